/*
 * Provides the import entry points of the core: header detection, row classification, building a
 * take-off and reading and analysing a price list. Each handler reads its JSON input into imports
 * structures, calls the matching imports function, and writes the result back as JSON. The {ligne,
 * colonnes} mapping links the steps: detecting a header returns it, and the caller sends it back
 * as "correspondance" to classify take-off rows or to read price-list rows. The handlers are
 * listed by name in a table that appelsImports exposes.
 */
#include <array>
#include <unordered_map>

#include "korvane/appel/registre.hpp"
#include "korvane/imports/entete.hpp"
#include "korvane/imports/metre.hpp"
#include "korvane/imports/tarif.hpp"
#include "korvane/valeurs/nombres.hpp"

namespace korvane::appel {
namespace {

using imports::Correspondance;
using imports::LigneImport;
using imports::TypeImport;

// The take-off header must contain a designation column before it can be chosen.
constexpr std::array<std::string_view, 1> requisMetre{"designation"};
// The price-list header must contain both a designation and a price column.
constexpr std::array<std::string_view, 2> requisTarif{"designation", "prix"};

// Gives the same shape that lireCorrespondance reads back, so detection output can be returned
// unchanged.
Json correspondanceEnJson(const Correspondance& correspondance) {
  return {{"ligne", correspondance.ligne}, {"colonnes", correspondance.colonnes}};
}

Correspondance lireCorrespondance(const Json& entree) {
  const auto& objet = champ(entree, "correspondance");
  // The header row index is required. Columns are filled in below.
  Correspondance lue{entier(objet, "ligne"), {}};
  const auto& colonnes = champ(objet, "colonnes");
  if (!colonnes.is_object()) {
    throw EntreeInvalide("colonnes", "objet attendu");
  }
  for (const auto& [nom, colonne] : colonnes.items()) {
    // Each column index must be a JSON integer, and an error names the offending field.
    if (!colonne.is_number_integer()) {
      throw EntreeInvalide(nom, "entier attendu");
    }
    lue.colonnes.emplace(nom, colonne.get<std::int64_t>());
  }
  return lue;
}

// Any value not listed here, including ignore, is written as "ignore".
std::string_view nomType(TypeImport type) {
  switch (type) {
    case TypeImport::lot:
      return "lot";
    case TypeImport::poste:
      return "poste";
    case TypeImport::ignore:
      break;
  }
  return "ignore";
}

Json ligneImportEnJson(const LigneImport& ligne) {
  Json json = {{"source", ligne.source},
               {"code", ligne.code},
               {"designation", ligne.designation},
               {"unite", ligne.unite},
               {"type", nomType(ligne.type)},
               {"quantite", ligne.quantite ? Json(*ligne.quantite) : Json(nullptr)}};
  // The alert key is present only when there is something to report.
  if (!ligne.alerte.empty()) {
    json["alerte"] = ligne.alerte;
  }
  return json;
}

LigneImport lireLigneImport(const Json& json) {
  // The type starts as lot. An explicit "lot" keeps it, and any value other than lot, poste or
  // ignore is rejected.
  LigneImport ligne{entier(json, "source"),
                    texte(json, "code"),
                    texte(json, "designation"),
                    texte(json, "unite"),
                    TypeImport::lot,
                    std::nullopt,
                    {}};
  const auto type = texte(json, "type");
  if (type == "poste") {
    ligne.type = TypeImport::poste;
  } else if (type == "ignore") {
    ligne.type = TypeImport::ignore;
  } else if (type != "lot") {
    throw EntreeInvalide("type", "lot, poste ou ignore attendu");
  }
  // The "quantite" field must be present, but only string text is kept. Null or a number leaves
  // the quantity empty.
  if (const auto& quantite = champ(json, "quantite"); quantite.is_string()) {
    ligne.quantite = quantite.get<std::string>();
  }
  return ligne;
}

// Reads a required array field, converting each element with `lire` in order. A non-array raises
// EntreeInvalide, and conversion errors from `lire` pass through.
template <typename T, typename Lire>
std::vector<T> lireListe(const Json& entree, std::string_view nom, Lire lire) {
  const auto& liste = champ(entree, nom);
  if (!liste.is_array()) {
    throw EntreeInvalide(std::string(nom), "liste attendue");
  }
  std::vector<T> lus;
  lus.reserve(liste.size());
  for (const auto& element : liste) {
    lus.push_back(lire(element));
  }
  return lus;
}

// {feuille} → {ligne, colonnes}
Json appelDetecterEnteteMetre(const Json& entree) {
  const auto lignes = imports::lireLignesFeuille(champ(entree, "feuille"));
  return correspondanceEnJson(imports::detecterEntete(lignes, imports::champsMetre(), requisMetre));
}

// {feuille, correspondance} → [LigneImport]
Json appelClasserLignesMetre(const Json& entree) {
  const auto lignes = imports::lireLignesFeuille(champ(entree, "feuille"));
  Json resultat = Json::array();
  for (const auto& ligne : imports::classerLignes(lignes, lireCorrespondance(entree))) {
    resultat.push_back(ligneImportEnJson(ligne));
  }
  return resultat;
}

// {arbre, lignes: [LigneImport], mode, ids: [id…]} → the take-off tree
Json appelConstruireMetreImport(const Json& entree) {
  const auto lignes = lireListe<LigneImport>(entree, "lignes", lireLigneImport);
  // Every id must be a string; one non-string entry rejects the whole call.
  const auto ids = lireListe<std::string>(entree, "ids", [](const Json& id) {
    if (!id.is_string()) {
      throw EntreeInvalide("ids", "texte attendu");
    }
    return id.get<std::string>();
  });
  const auto mode = texte(entree, "mode");
  // The tree is optional. When it is absent, null is passed on.
  const auto arbre = entree.find("arbre");
  return imports::construireMetre(arbre == entree.end() ? Json(nullptr) : *arbre, lignes, mode,
                                  ids);
}

// {feuille} → {ligne, colonnes}
Json appelDetecterEnteteTarif(const Json& entree) {
  const auto lignes = imports::lireLignesFeuille(champ(entree, "feuille"));
  return correspondanceEnJson(imports::detecterEntete(lignes, imports::champsTarif(), requisTarif));
}

Json ligneTarifEnJson(const imports::LigneTarif& ligne) {
  return {{"source", ligne.source},
          {"code", ligne.code},
          {"designation", ligne.designation},
          {"unite", ligne.unite},
          {"prix", ligne.prix}};
}

// {feuille, correspondance} → [{source, code, designation, unite, prix}]
Json appelLireLignesTarif(const Json& entree) {
  const auto lignes = imports::lireLignesFeuille(champ(entree, "feuille"));
  Json resultat = Json::array();
  for (const auto& ligne : imports::lireLignesTarif(lignes, lireCorrespondance(entree))) {
    resultat.push_back(ligneTarifEnJson(ligne));
  }
  return resultat;
}

// Any status not listed, including inchange, is written as "inchange".
std::string_view nomStatut(imports::StatutTarif statut) {
  switch (statut) {
    case imports::StatutTarif::hausse:
      return "hausse";
    case imports::StatutTarif::baisse:
      return "baisse";
    case imports::StatutTarif::sans_prix:
      return "sans_prix";
    case imports::StatutTarif::nouvelle:
      return "nouvelle";
    case imports::StatutTarif::inchange:
      break;
  }
  return "inchange";
}

// {ressources: [{id, code, designation, unite}] in catalogue order, prix: {ressourceId: valeur}
// (the library's current prices), lignes: [price-list rows], seuil?: "20"} → the analysed rows,
// sorted for review, each with `coche`, its default selection.
Json appelAnalyserTarif(const Json& entree) {
  const auto ressources =
      lireListe<imports::RessourceTarif>(entree, "ressources", [](const Json& r) {
        return imports::RessourceTarif{texte(r, "id"), texte(r, "code"), texte(r, "designation"),
                                       texte(r, "unite")};
      });
  // Prices that are not strings are silently left out, so those resources behave as if they had no
  // current price.
  std::unordered_map<std::string, std::string> prix;
  const auto& prixJson = champ(entree, "prix");
  if (!prixJson.is_object()) {
    throw EntreeInvalide("prix", "objet attendu");
  }
  for (const auto& [id, valeur] : prixJson.items()) {
    if (valeur.is_string()) {
      prix.emplace(id, valeur.get<std::string>());
    }
  }
  const auto lignes = lireListe<imports::LigneTarif>(entree, "lignes", [](const Json& l) {
    return imports::LigneTarif{entier(l, "source"), texte(l, "code"), texte(l, "designation"),
                               texte(l, "unite"), texte(l, "prix")};
  });
  // A missing threshold defaults to "20". A threshold that does not read as a number is an error,
  // not a fallback.
  const auto seuilTexte = entree.contains("seuil") ? texte(entree, "seuil") : std::string("20");
  const auto seuil = valeurs::lireNombreOuRien(seuilTexte);
  if (!seuil) {
    throw EntreeInvalide("seuil", "nombre attendu");
  }
  Json resultat = Json::array();
  for (const auto& a : imports::analyserTarif(ressources, prix, lignes, *seuil)) {
    auto json = ligneTarifEnJson(a.ligne);
    // Optional results become JSON null, and an empty `par` is also written as null.
    json["ressourceId"] = a.ressourceId ? Json(*a.ressourceId) : Json(nullptr);
    json["par"] = a.par.empty() ? Json(nullptr) : Json(a.par);
    json["statut"] = nomStatut(a.statut);
    json["ancien"] = a.ancien ? Json(*a.ancien) : Json(nullptr);
    json["ecart"] = a.ecart ? Json(a.ecart->texte()) : Json(nullptr);
    json["alerte"] = a.alerte;
    json["coche"] = a.coche;
    resultat.push_back(std::move(json));
  }
  return resultat;
}

// The table maps each call name to its handler; appelsImports exposes it as a span.
constexpr std::array appels{
    Appel{"analyserTarif", appelAnalyserTarif},
    Appel{"classerLignesMetre", appelClasserLignesMetre},
    Appel{"construireMetreImport", appelConstruireMetreImport},
    Appel{"detecterEnteteMetre", appelDetecterEnteteMetre},
    Appel{"detecterEnteteTarif", appelDetecterEnteteTarif},
    Appel{"lireLignesTarif", appelLireLignesTarif},
};

}  // namespace

std::span<const Appel> appelsImports() { return appels; }

}  // namespace korvane::appel
