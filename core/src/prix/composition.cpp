/*
 * Costs the resource lines of a composition and derives figures from them. couter turns one line
 * into quantity times (1 + loss fraction) times unit price, or into an error code.
 * debourseComposition sums the good lines and counts the others. repartitionParNature expresses
 * per-nature sums as percentages of that total. prixMajores wraps a price lookup so that material
 * and labour prices are multiplied by their mark-up factors. The remaining functions map the enums
 * to and from text codes.
 */
#include "korvane/prix/composition.hpp"

#include <array>
#include <utility>

#include "korvane/valeurs/nombres.hpp"

namespace korvane::prix {
namespace {

using valeurs::CalcError;

// One table serves both nomNature and lireNature, so the names stay the same in both directions.
constexpr std::array<std::pair<Nature, std::string_view>, 4> nomsNatures{{
    {Nature::materiau, "materiau"},
    {Nature::mainOeuvre, "main_oeuvre"},
    {Nature::materiel, "materiel"},
    {Nature::sousTraitance, "sous_traitance"},
}};

LigneCoutee couter(const LigneCout& ligne) {
  const auto quantite = valeurs::lireNombreOuRien(ligne.quantite);
  // An unreadable or negative quantity is refused; zero is accepted.
  if (!quantite || quantite->signe() < 0) {
    return {std::nullopt, ErreurLigne::quantiteInvalide};
  }
  std::optional<Decimal> perte;
  // pourcentVersFraction may throw on bad text. When it gives no value, the loss counts as zero in
  // the product below.
  try {
    perte = valeurs::pourcentVersFraction(ligne.pertePourcent);
  } catch (const CalcError&) {
    return {std::nullopt, ErreurLigne::perteInvalide};
  }
  if (perte && perte->signe() < 0) {
    return {std::nullopt, ErreurLigne::perteInvalide};
  }
  const auto prix =
      ligne.prixUnitaire ? valeurs::lireNombreOuRien(*ligne.prixUnitaire) : std::nullopt;
  if (!prix) {
    return {std::nullopt, ErreurLigne::prixManquant};
  }
  // With quantity 10, a loss fraction of 0.05 and price 4, the amount is 10 × 1.05 × 4 = 42.
  return {*quantite * (Decimal(1) + perte.value_or(Decimal())) * *prix, {}};
}

// Factor 1 + p/100 of a mark-up text; none when empty, unreadable or 0.
std::optional<Decimal> facteurMajoration(std::string_view pourcent) {
  // A mark-up of 12 gives the factor 1 + 12/100 = 1.12; a mark-up of 0 gives none, like an absent
  // one.
  const auto valeur = valeurs::lireNombreOuRien(pourcent);
  if (!valeur || valeur->estZero()) {
    return std::nullopt;
  }
  return Decimal(1) + *valeur / Decimal(100);
}

}  // namespace

std::string_view nomNature(Nature nature) {
  for (const auto& [valeur, nom] : nomsNatures) {
    if (valeur == nature) {
      return nom;
    }
  }
  // A value missing from the table gives an empty name.
  return {};
}

std::optional<Nature> lireNature(std::string_view nom) {
  for (const auto& [valeur, texte] : nomsNatures) {
    if (texte == nom) {
      return valeur;
    }
  }
  return std::nullopt;
}

std::string_view codeErreurLigne(ErreurLigne erreur) {
  switch (erreur) {
    case ErreurLigne::quantiteInvalide:
      return "quantite_invalide";
    case ErreurLigne::perteInvalide:
      return "perte_invalide";
    case ErreurLigne::prixManquant:
      // The break leads to the return below, so prixManquant and any value outside the listed
      // cases map to prix_manquant.
      break;
  }
  return "prix_manquant";
}

ResultatComposition debourseComposition(std::span<const LigneCout> lignes) {
  ResultatComposition resultat;
  resultat.lignes.reserve(lignes.size());
  for (const LigneCout& ligne : lignes) {
    const LigneCoutee coutee = couter(ligne);
    if (coutee.montant) {
      resultat.total += *coutee.montant;
    } else {
      ++resultat.lignesEnErreur;
    }
    resultat.lignes.push_back(coutee);
  }
  return resultat;
}

std::optional<std::map<Nature, Decimal>> repartitionParNature(
    const ResultatComposition& resultat, std::span<const std::optional<Nature>> natures) {
  // A zero total gives none, so the division below never divides by zero.
  if (resultat.total.estZero()) {
    return std::nullopt;
  }
  std::map<Nature, Decimal> sommes;
  // Natures match the lines by index and the shorter list sets the limit; lines with no amount or
  // no nature add nothing.
  for (std::size_t i = 0; i < resultat.lignes.size() && i < natures.size(); ++i) {
    if (resultat.lignes[i].montant && natures[i]) {
      sommes[*natures[i]] += *resultat.lignes[i].montant;
    }
  }
  for (auto& [nature, somme] : sommes) {
    // Each sum becomes a percentage of the total: 30 of 120 gives 25.
    somme = somme / resultat.total * Decimal(100);
  }
  return sommes;
}

FonctionPrix prixMajores(FonctionPrix prix, FonctionNature nature,
                         std::string_view majorationMateriaux, std::string_view chargesSociales) {
  auto materiaux = facteurMajoration(majorationMateriaux);
  auto mainOeuvre = facteurMajoration(chargesSociales);
  // With neither mark-up set, the original lookup is returned unchanged.
  if (!materiaux && !mainOeuvre) {
    return prix;
  }
  // The factors are copied into the lambda, so the returned function needs none of this call's
  // arguments to stay alive.
  return [prix = std::move(prix), nature = std::move(nature), materiaux,
          mainOeuvre](std::string_view ressourceId) -> std::optional<std::string> {
    auto base = prix(ressourceId);
    if (!base) {
      return base;
    }
    const auto genre = nature(ressourceId);
    const std::optional<Decimal>* facteur = nullptr;
    if (genre == Nature::materiau) {
      facteur = &materiaux;
    } else if (genre == Nature::mainOeuvre) {
      facteur = &mainOeuvre;
    }
    // Resources of other natures, or of a nature with no mark-up, keep their base price text.
    if (facteur == nullptr || !*facteur) {
      return base;
    }
    const auto valeur = valeurs::lireNombreOuRien(*base);
    // A base price that cannot be read as a number is returned as it was.
    return valeur ? (*valeur * **facteur).texte() : base;
  };
}

}  // namespace korvane::prix
