#include "korvane/prix/prix_projet.hpp"

#include <array>
#include <utility>

namespace korvane::prix {
namespace {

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
  return OrigineBenefice::projet;
}

SourcePoste lireSource(std::string_view nom) {
  if (nom == "direct") {
    return SourcePoste::direct;
  }
  return nom == "sous_traitance" ? SourcePoste::sousTraitance : SourcePoste::ouvrage;
}

PrixPoste lirePrixPoste(const Json& stocke) {
  PrixPoste poste;
  poste.source = lireSource(texteChamp(stocke, "source"));
  poste.ouvrageId = texteOptionnel(stocke, "ouvrageId");
  if (stocke.is_object() && stocke.contains("composition") && stocke["composition"].is_array()) {
    poste.composition = lireLignesComposition(stocke["composition"]);
  }
  poste.debourse = texteChamp(stocke, "debourse");
  poste.benefice = texteChamp(stocke, "benefice");
  return poste;
}

Gel lireGel(const Json& stocke) {
  Gel gel{lireArrondi(objetChamp(stocke, "arrondi")),
          texteChamp(stocke, "tva"),
          lirePourcentsK(objetChamp(stocke, "kProjet"), {}),
          {}};
  for (const auto& [id, fige] : objetChamp(stocke, "postes").items()) {
    const Json& k = objetChamp(fige, "k");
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

std::string_view nomOrigineBenefice(OrigineBenefice origine) {
  for (const auto& [valeur, nom] : nomsOrigines) {
    if (valeur == origine) {
      return nom;
    }
  }
  return {};
}

Json versJson(const DetailK& detail) {
  Json objet = {{"pourcents", versJson(detail.pourcents)},
                {"origineBenefice", nomOrigineBenefice(detail.origineBenefice)}};
  if (detail.lotSource) {
    objet["lotSource"] = *detail.lotSource;
  }
  return objet;
}

PrixProjet lirePrixProjet(const Json& stocke) {
  PrixProjet prix;
  prix.k = objetChamp(stocke, "k");
  for (const auto& [lot, benefice] : objetChamp(stocke, "beneficeLots").items()) {
    prix.beneficeLots.emplace(lot,
                              benefice.is_string() ? benefice.get<std::string>() : benefice.dump());
  }
  for (const auto& [id, poste] : objetChamp(stocke, "postes").items()) {
    prix.postes.emplace(id, lirePrixPoste(poste));
  }
  prix.moyens = tableauChamp(stocke, "moyens");
  if (present(stocke, "majorationMateriaux")) {
    prix.majorationMateriaux = texteChamp(stocke, "majorationMateriaux");
  }
  if (present(stocke, "tva")) {
    prix.tva = texteChamp(stocke, "tva");
  }
  if (stocke.is_object() && stocke.contains("gel") && stocke["gel"].is_object()) {
    prix.gel = lireGel(stocke["gel"]);
  }
  return prix;
}

const PrixPoste& prixPoste(const PrixProjet& prix, const std::string& posteId) {
  static const PrixPoste parDefaut;
  const auto trouve = prix.postes.find(posteId);
  return trouve == prix.postes.end() ? parDefaut : trouve->second;
}

}  // namespace korvane::prix
