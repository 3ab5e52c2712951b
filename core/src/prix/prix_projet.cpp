/*
 * Turns a project's stored pricing JSON into PrixProjet: K percentages, benefit per lot, prices
 * per item, means, optional majoration and VAT, and an optional frozen snapshot (Gel) with fixed
 * results per item. It also maps benefit origins to and from their names and writes a DetailK back
 * to JSON. prixPoste gives every reader a price record even for items with none stored.
 */
#include "korvane/prix/prix_projet.hpp"

#include <array>
#include <utility>

namespace korvane::prix {
namespace {

// Used in both directions: lireOrigine maps a name to a value, and nomOrigineBenefice maps a value
// to a name.
constexpr std::array<std::pair<OrigineBenefice, std::string_view>, 4> nomsOrigines{{
    {OrigineBenefice::poste, "poste"},
    {OrigineBenefice::lot, "lot"},
    {OrigineBenefice::projet, "projet"},
    {OrigineBenefice::entreprise, "entreprise"},
}};

OrigineBenefice lireOrigine(std::string_view nom) {
  for (const auto& [origine, texte] : nomsOrigines) {
    if (texte == nom) {
      return origine;
    }
  }
  // Any name not in the table, including a missing one, reads as projet.
  return OrigineBenefice::projet;
}

SourcePoste lireSource(std::string_view nom) {
  if (nom == "direct") {
    return SourcePoste::direct;
  }
  // Any text other than "direct" or "sous_traitance", including an absent field, reads as ouvrage.
  return nom == "sous_traitance" ? SourcePoste::sousTraitance : SourcePoste::ouvrage;
}

Gel lireGel(const Json& stocke) {
  Gel gel{lireArrondi(objetChamp(stocke, "arrondi")),
          texteChamp(stocke, "tva"),
          lirePourcentsK(objetChamp(stocke, "kProjet"), {}),
          {}};
  for (const auto& [id, fige] : objetChamp(stocke, "postes").items()) {
    const Json& k = objetChamp(fige, "k");
    // Only an integer lignesEnErreur counts. A non-object record or any other kind of value gives
    // 0.
    const Json& lignes = fige.is_object() ? fige.value("lignesEnErreur", Json()) : Json();
    gel.postes.emplace(
        id, PosteFige{present(fige, "debourse") ? std::optional(texteChamp(fige, "debourse"))
                                                : std::nullopt,
                      lignes.is_number_integer() ? lignes.get<int>() : 0,
                      DetailK{lirePourcentsK(objetChamp(k, "pourcents"), {}),
                              lireOrigine(texteChamp(k, "origineBenefice")),
                              texteOptionnel(k, "lotSource")}});
  }
  return gel;
}

}  // namespace

PrixPoste lirePrixPoste(const Json& stocke) {
  PrixPoste poste;
  poste.source = lireSource(texteChamp(stocke, "source"));
  poste.ouvrageId = texteOptionnel(stocke, "ouvrageId");
  // composition is read only when it is an array. Otherwise the default-constructed member stays.
  if (stocke.is_object() && stocke.contains("composition") && stocke["composition"].is_array()) {
    poste.composition = lireLignesComposition(stocke["composition"]);
  }
  poste.debourse = texteChamp(stocke, "debourse");
  poste.benefice = texteChamp(stocke, "benefice");
  return poste;
}

std::unordered_map<std::string, PrixPoste> lirePrixPostes(const Json& prix) {
  std::unordered_map<std::string, PrixPoste> postes;
  for (const auto& [id, poste] : objetChamp(prix, "postes").items()) {
    postes.emplace(id, lirePrixPoste(poste));
  }
  return postes;
}

std::map<std::string, std::string, std::less<>> lireBeneficeLots(const Json& stocke) {
  std::map<std::string, std::string, std::less<>> benefices;
  for (const auto& [lot, benefice] : stocke.items()) {
    // A value that is not a string keeps its JSON text through dump. For example, the number 12.5
    // is stored as "12.5".
    benefices.emplace(lot, benefice.is_string() ? benefice.get<std::string>() : benefice.dump());
  }
  return benefices;
}

std::optional<Gel> lireGelProjet(const Json& prix) {
  if (prix.is_object() && prix.contains("gel") && prix["gel"].is_object()) {
    return lireGel(prix["gel"]);
  }
  return std::nullopt;
}

std::string_view nomOrigineBenefice(OrigineBenefice origine) {
  for (const auto& [valeur, nom] : nomsOrigines) {
    if (valeur == origine) {
      return nom;
    }
  }
  // Every value listed in nomsOrigines returns before this point. Only an enum value outside the
  // table gets an empty view.
  return {};
}

Json versJson(const DetailK& detail) {
  Json objet = {{"pourcents", versJson(detail.pourcents)},
                {"origineBenefice", nomOrigineBenefice(detail.origineBenefice)}};
  // The lotSource key is written only when the optional holds a value.
  if (detail.lotSource) {
    objet["lotSource"] = *detail.lotSource;
  }
  return objet;
}

PrixProjet lirePrixProjet(const Json& stocke) {
  PrixProjet prix;
  prix.k = objetChamp(stocke, "k");
  prix.beneficeLots = lireBeneficeLots(objetChamp(stocke, "beneficeLots"));
  // The item prices come from the "postes" member of the same stored object.
  prix.postes = lirePrixPostes(stocke);
  prix.moyens = tableauChamp(stocke, "moyens");
  prix.majorationMateriaux = textePresent(stocke, "majorationMateriaux");
  prix.tva = textePresent(stocke, "tva");
  prix.gel = lireGelProjet(stocke);
  return prix;
}

const PrixPoste& prixPoste(const PrixProjet& prix, const std::string& posteId) {
  // A single static default is returned by reference for items with no stored price. It lives for
  // the whole program, so callers can keep the reference.
  static const PrixPoste parDefaut;
  const auto trouve = prix.postes.find(posteId);
  return trouve == prix.postes.end() ? parDefaut : trouve->second;
}

}  // namespace korvane::prix
