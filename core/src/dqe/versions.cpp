/*
 * Compares two versions of a bill's item lines read from JSON: lines are matched by id, and each
 * is marked added, removed, modified or identical with its quantity, unit-price and amount
 * differences. Totals of both versions, their difference and the percentage change come with the
 * lines, which versJson turns back into JSON.
 */
#include "korvane/dqe/versions.hpp"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace korvane::dqe {
namespace {

// A missing or unreadable number becomes blank instead of rejecting the whole version.
std::optional<Decimal> decimalOuRien(const Json& ligne, std::string_view nom) {
  const auto texte = prix::texteOptionnel(ligne, nom);
  if (!texte) {
    return std::nullopt;
  }
  try {
    return valeurs::versDecimal(*texte);
  } catch (const valeurs::CalcError&) {
    return std::nullopt;
  }
}

Json texteOuNull(const std::optional<Decimal>& valeur) {
  return valeur ? Json(valeur->texte()) : Json(nullptr);
}

// b − a when both exist; none otherwise.
std::optional<Decimal> ecart(const std::optional<Decimal>& a, const std::optional<Decimal>& b) {
  return a && b ? std::optional(*b - *a) : std::nullopt;
}

// Whether one side has a value the other lacks, or both differ.
bool differe(const std::optional<Decimal>& a, const std::optional<Decimal>& b) {
  return a.has_value() != b.has_value() || (a && *a != *b);
}

constexpr std::string_view nomStatut(StatutComparaison statut) {
  switch (statut) {
    case StatutComparaison::ajoute:
      return "ajoute";
    case StatutComparaison::retire:
      return "retire";
    case StatutComparaison::modifie:
      return "modifie";
    case StatutComparaison::identique:
      break;
  }
  return "identique";
}

// A missing amount counts as zero in the amount gap. Example: A at 2 × 10 = 20 and B at 4 × 5 = 20
// give a zero amount gap, but the quantities differ, so the line is modified with gaps 2 and −5.
LigneComparaison comparer(const LigneVersion* a, const LigneVersion* b) {
  const Decimal montantA = a != nullptr ? a->montant.value_or(Decimal()) : Decimal();
  const Decimal montantB = b != nullptr ? b->montant.value_or(Decimal()) : Decimal();
  LigneComparaison ligne{
      a, b, std::nullopt, std::nullopt, montantB - montantA, StatutComparaison::identique};
  if (a == nullptr) {
    ligne.statut = StatutComparaison::ajoute;
  } else if (b == nullptr) {
    ligne.statut = StatutComparaison::retire;
  } else {
    ligne.ecartQuantite = ecart(a->quantite, b->quantite);
    ligne.ecartPu = ecart(a->pu, b->pu);
    // Identical also requires the same presence of quantity and price: a blank on one side only
    // makes the line modified.
    const bool identique = ligne.ecartMontant.estZero() && !differe(a->quantite, b->quantite) &&
                           !differe(a->pu, b->pu);
    ligne.statut = identique ? StatutComparaison::identique : StatutComparaison::modifie;
  }
  return ligne;
}

}  // namespace

// Anything but an array reads as an empty version.
std::vector<LigneVersion> lireLignesVersion(const Json& lignes) {
  std::vector<LigneVersion> lues;
  if (!lignes.is_array()) {
    return lues;
  }
  lues.reserve(lignes.size());
  for (const Json& ligne : lignes) {
    lues.push_back({prix::texteChamp(ligne, "id"), prix::texteChamp(ligne, "code"),
                    prix::texteChamp(ligne, "designation"), prix::texteChamp(ligne, "unite"),
                    decimalOuRien(ligne, "quantite"), decimalOuRien(ligne, "pu"),
                    decimalOuRien(ligne, "montant")});
  }
  return lues;
}

Json versJson(const LigneVersion& ligne) {
  return {{"id", ligne.id},
          {"code", ligne.code},
          {"designation", ligne.designation},
          {"unite", ligne.unite},
          {"quantite", texteOuNull(ligne.quantite)},
          {"pu", texteOuNull(ligne.pu)},
          {"montant", texteOuNull(ligne.montant)}};
}

Comparaison comparerVersions(std::span<const LigneVersion> reference,
                             std::span<const LigneVersion> comparees) {
  // For a duplicated id in the reference only the first line is matched. Keys view the spans'
  // strings, which outlive both local sets.
  std::unordered_map<std::string_view, const LigneVersion*> parId;
  for (const LigneVersion& ligne : reference) {
    parId.try_emplace(ligne.id, &ligne);
  }
  Comparaison comparaison;
  std::unordered_set<std::string_view> vues;
  // Compared lines come first in their own order, then reference lines absent from them.
  for (const LigneVersion& ligne : comparees) {
    const auto a = parId.find(ligne.id);
    comparaison.lignes.push_back(comparer(a == parId.end() ? nullptr : a->second, &ligne));
    vues.insert(ligne.id);
    comparaison.totalB += ligne.montant.value_or(Decimal());
  }
  // totalA sums every reference line, unmatched duplicates included.
  for (const LigneVersion& ligne : reference) {
    if (!vues.contains(ligne.id)) {
      comparaison.lignes.push_back(comparer(&ligne, nullptr));
    }
    comparaison.totalA += ligne.montant.value_or(Decimal());
  }
  comparaison.ecart = comparaison.totalB - comparaison.totalA;
  // The percentage is computed only when totalA is non-zero: 200 to 230 gives an gap of 30 and
  // 15.0 %.
  if (!comparaison.totalA.estZero()) {
    comparaison.pourcent = (comparaison.ecart / comparaison.totalA * Decimal(100)).arrondi(1);
  }
  return comparaison;
}

Json versJson(const Comparaison& comparaison) {
  Json lignes = Json::array();
  for (const LigneComparaison& ligne : comparaison.lignes) {
    // Descriptive fields come from the compared line when present, so a renamed designation shows
    // its newer text.
    const LigneVersion& cote = ligne.b != nullptr ? *ligne.b : *ligne.a;
    lignes.push_back({{"id", cote.id},
                      {"code", cote.code},
                      {"designation", cote.designation},
                      {"unite", cote.unite},
                      {"a", ligne.a != nullptr ? versJson(*ligne.a) : Json(nullptr)},
                      {"b", ligne.b != nullptr ? versJson(*ligne.b) : Json(nullptr)},
                      {"ecartQuantite", texteOuNull(ligne.ecartQuantite)},
                      {"ecartPu", texteOuNull(ligne.ecartPu)},
                      {"ecartMontant", ligne.ecartMontant.texte()},
                      {"statut", nomStatut(ligne.statut)}});
  }
  return {{"lignes", std::move(lignes)},
          {"totalA", comparaison.totalA.texte()},
          {"totalB", comparaison.totalB.texte()},
          {"ecart", comparaison.ecart.texte()},
          {"pourcent", texteOuNull(comparaison.pourcent)}};
}

}  // namespace korvane::dqe
