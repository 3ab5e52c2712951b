/*
 * Checks a price-revision formula (a fixed part plus terms, each a coefficient times an index over
 * its base) and computes a claim's revision coefficient from it. validerFormule records each kind
 * of error at most once. coefficientRevision uses the claim's manual coefficient when there is no
 * formula. It falls back to "1", with a state giving the reason, when the formula is invalid or an
 * index is missing. The enums map to fixed text codes for the JSON output.
 */
#include "korvane/situations/revision.hpp"

#include <algorithm>
#include <set>

#include "korvane/valeurs/nombres.hpp"
#include "korvane/valeurs/texte.hpp"

namespace korvane::situations {
namespace {

// A number of the formula: none when missing, unreadable or negative.
std::optional<Decimal> nombrePositif(std::string_view texte) {
  const auto valeur = valeurs::lireNombreOuRien(texte);
  return valeur && valeur->signe() >= 0 ? valeur : std::nullopt;
}

void signaler(std::vector<ErreurFormule>& erreurs, ErreurFormule erreur) {
  // Errors are kept in order of first detection, without duplicates.
  if (std::find(erreurs.begin(), erreurs.end(), erreur) == erreurs.end()) {
    erreurs.push_back(erreur);
  }
}

bool sansFormule(const std::optional<FormuleRevision>& formule) {
  // A formula with no terms and a blank fixed part counts as absent, so the manual coefficient
  // applies.
  return !formule || (formule->termes.empty() && valeurs::rognerTexte(formule->fixe).empty());
}

}  // namespace

std::string_view codeErreurFormule(ErreurFormule erreur) {
  switch (erreur) {
    case ErreurFormule::nombreInvalide:
      return "nombre_invalide";
    case ErreurFormule::codeVide:
      return "code_vide";
    case ErreurFormule::codeDouble:
      return "code_double";
    case ErreurFormule::baseNulle:
      return "base_nulle";
    case ErreurFormule::somme:
      break;
  }
  return "somme";
}

std::string_view nomEtatRevision(EtatRevision etat) {
  switch (etat) {
    case EtatRevision::formule:
      return "formule";
    case EtatRevision::formuleInvalide:
      return "formule_invalide";
    case EtatRevision::indicesManquants:
      return "indices_manquants";
    case EtatRevision::manuel:
      break;
  }
  return "manuel";
}

ValidationFormule validerFormule(const FormuleRevision& formule) {
  ValidationFormule validation;
  bool toutesLisibles = true;
  auto lire = [&](std::string_view texte) {
    // Negative numbers are reported here but still count as readable, so they enter the sum below.
    if (!nombrePositif(texte)) {
      signaler(validation.erreurs, ErreurFormule::nombreInvalide);
    }
    const auto valeur = valeurs::lireNombreOuRien(texte);
    toutesLisibles = toutesLisibles && valeur.has_value();
    return valeur.value_or(Decimal());
  };
  Decimal somme = lire(formule.fixe);
  for (const TermeRevision& terme : formule.termes) {
    somme += lire(terme.coefficient);
    // Bases are checked for readability but never added to the sum.
    lire(terme.base);
  }
  std::set<std::string, std::less<>> codes;
  for (const TermeRevision& terme : formule.termes) {
    const std::string cle = cleIndice(terme.code);
    if (cle.empty()) {
      signaler(validation.erreurs, ErreurFormule::codeVide);
    } else if (!codes.insert(cle).second) {
      signaler(validation.erreurs, ErreurFormule::codeDouble);
    }
  }
  for (const TermeRevision& terme : formule.termes) {
    const auto base = valeurs::lireNombreOuRien(terme.base);
    // An unreadable base is already reported as nombreInvalide; only a readable zero is reported
    // here.
    if (base && base->estZero()) {
      signaler(validation.erreurs, ErreurFormule::baseNulle);
    }
  }
  // The sum is reported only when every number parsed. For example, 0.15 + 0.60 + 0.25 = 1 passes,
  // while 0.15 + 0.60 gives somme 0.75 with the somme error.
  if (toutesLisibles) {
    validation.somme = somme;
    if (somme != Decimal(1)) {
      signaler(validation.erreurs, ErreurFormule::somme);
    }
  }
  return validation;
}

Revision coefficientRevision(const std::optional<FormuleRevision>& formule,
                             const Situation& situation) {
  if (sansFormule(formule)) {
    const bool vide = valeurs::rognerTexte(situation.coefficientRevision).empty();
    // A blank manual coefficient reads as "1"; any other text is returned unchecked.
    return {vide ? "1" : situation.coefficientRevision, EtatRevision::manuel};
  }
  if (!validerFormule(*formule).erreurs.empty()) {
    return {"1", EtatRevision::formuleInvalide};
  }
  // The validation guarantees readable, non-negative numbers and non-zero bases.
  Decimal coefficient = *nombrePositif(formule->fixe);
  for (const TermeRevision& terme : formule->termes) {
    const auto indice = situation.indices.find(cleIndice(terme.code));
    const auto valeur =
        indice == situation.indices.end() ? std::nullopt : nombrePositif(indice->second);
    if (!valeur) {
      return {"1", EtatRevision::indicesManquants};
    }
    // Example: fixe 0.15 and one term with coefficient 0.85, index 120 and base 100 give 0.15 +
    // 0.85 × 120 / 100 = 1.17.
    coefficient += *nombrePositif(terme.coefficient) * *valeur / *nombrePositif(terme.base);
  }
  // The coefficient is rounded to 4 decimals before it becomes text.
  return {coefficient.arrondi(4).texte(), EtatRevision::formule};
}

}  // namespace korvane::situations
