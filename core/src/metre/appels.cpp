/*
 * Exposes the take-off calculations as named JSON calls, listed in a table that appelsMetre
 * returns. Each handler reads its fields from the input JSON, runs the metre function, and
 * converts the result back with an enJson overload. Decimals always cross as their text form,
 * never as JSON numbers. A malformed field raises EntreeInvalide naming that field, while a
 * formula that cannot be developed or turned into lines comes back as JSON null.
 */
#include <array>

#include "korvane/appel/registre.hpp"
#include "korvane/metre/developpement.hpp"
#include "korvane/metre/formule.hpp"
#include "korvane/metre/quantites.hpp"
#include "korvane/metre/verifications.hpp"
#include "korvane/valeurs/unites.hpp"

namespace korvane::appel {
namespace {

using metre::ErreurLigne;
using metre::OriginePoste;
using valeurs::Decimal;

// An absent value becomes JSON null, and a present one becomes its decimal text.
Json texteOuNul(const std::optional<Decimal>& valeur) {
  return valeur ? Json(valeur->texte()) : Json(nullptr);
}

// All three origins are mapped. An out-of-range value yields an empty name.
std::string_view nomOrigine(OriginePoste origine) {
  switch (origine) {
    case OriginePoste::calculee:
      return "calculee";
    case OriginePoste::saisie:
      return "saisie";
    case OriginePoste::importee:
      return "importee";
  }
  return {};
}

// Any error other than incomplet is reported as "invalide". Only an incomplete line carries the
// dimension it lacks.
Json enJson(const metre::ResultatLigne& resultat) {
  if (resultat.quantite) {
    return {{"ok", true}, {"quantite", resultat.quantite->texte()}};
  }
  Json json = {{"ok", false},
               {"erreur", resultat.erreur == ErreurLigne::incomplet ? "incomplet" : "invalide"},
               {"message", resultat.message}};
  if (resultat.erreur == ErreurLigne::incomplet) {
    json["dimension"] = resultat.dimension;
  }
  return json;
}

// The quantity and the origin are each null when the item has none.
Json enJson(const metre::ResultatPoste& resultat) {
  return {{"quantite", texteOuNul(resultat.quantite)},
          {"origine", resultat.origine ? Json(nomOrigine(*resultat.origine)) : Json(nullptr)},
          {"lignesEnErreur", resultat.lignesEnErreur}};
}

Json enJson(const metre::ChampsLigne& ligne) {
  return {{"nombre", ligne.nombre},   {"longueur", ligne.longueur}, {"largeur", ligne.largeur},
          {"hauteur", ligne.hauteur}, {"formule", ligne.formule},   {"deduction", ligne.deduction}};
}

Json enJson(const metre::Terme& terme) {
  Json facteurs = Json::array();
  for (const Decimal& facteur : terme.facteurs) {
    facteurs.push_back(facteur.texte());
  }
  return {{"signe", terme.signe}, {"facteurs", std::move(facteurs)}};
}

// The inverse of enJson for a term. signe must be exactly 1 or -1, and each factor must be a
// string read by versDecimal. Example: {"signe": -1, "facteurs": ["2", "0.5"]}. The first bad
// field throws.
metre::Terme terme(const Json& json) {
  const long long signe = entier(json, "signe");
  if (signe != 1 && signe != -1) {
    throw EntreeInvalide("signe", "1 ou -1 attendu");
  }
  const Json& facteurs = champ(json, "facteurs");
  if (!facteurs.is_array()) {
    throw EntreeInvalide("facteurs", "liste attendue");
  }
  metre::Terme lu{static_cast<int>(signe), {}};
  for (const Json& facteur : facteurs) {
    if (!facteur.is_string()) {
      throw EntreeInvalide("facteurs", "texte attendu");
    }
    lu.facteurs.push_back(valeurs::versDecimal(facteur.get_ref<const std::string&>()));
  }
  return lu;
}

// Errors from evaluerFormule propagate to the caller unchanged.
Json appelEvaluerFormule(const Json& entree) {
  return metre::evaluerFormule(texte(entree, "formule")).texte();
}

// Null stands for a formula that developperFormule rejects. Otherwise the result is one {signe,
// facteurs} object per term, in expansion order.
Json appelDevelopperFormule(const Json& entree) {
  const auto termes = metre::developperFormule(texte(entree, "formule"));
  if (!termes) {
    return nullptr;
  }
  Json liste = Json::array();
  for (const metre::Terme& t : *termes) {
    liste.push_back(enJson(t));
  }
  return liste;
}

// Terms are read in order, and the first malformed one throws before anything is summed.
Json appelSommeTermes(const Json& entree) {
  const Json& liste = champ(entree, "termes");
  if (!liste.is_array()) {
    throw EntreeInvalide("termes", "liste attendue");
  }
  std::vector<metre::Terme> termes;
  for (const Json& t : liste) {
    termes.push_back(terme(t));
  }
  return metre::sommeTermes(termes).texte();
}

// Null when no set of lines reproduces the given quantity.
Json appelLignesDepuisFormule(const Json& entree) {
  const auto lignes = metre::lignesDepuisFormule(texte(entree, "formule"), texte(entree, "unite"),
                                                 texte(entree, "quantite"));
  if (!lignes) {
    return nullptr;
  }
  Json liste = Json::array();
  for (const metre::ChampsLigne& ligne : *lignes) {
    liste.push_back(enJson(ligne));
  }
  return liste;
}

// The line's own fields are read under "ligne", so errors name that path.
Json appelQuantiteLigne(const Json& entree) {
  return enJson(metre::quantiteLigne(metre::lireChampsLigne(champ(entree, "ligne"), "ligne"),
                                     texte(entree, "unite")));
}

// Any code other than quantite_nulle is reported as "dimension_inutile".
std::string_view nomVerification(metre::CodeVerification code) {
  return code == metre::CodeVerification::quantite_nulle ? "quantite_nulle" : "dimension_inutile";
}

// One item's figures from its own lines, so an edit recomputes only the item it touched.
Json appelQuantitesPoste(const Json& entree) {
  // Each line is computed with the item's unit, in input order. quantitePoste and
  // verificationsPoste both take these line results, so the lines must be filled first.
  const metre::PosteMetre poste =
      metre::lirePosteMetre(champ(entree, "poste"), champ(entree, "lignes"), "poste");
  metre::QuantitesPoste quantites;
  quantites.lignes.reserve(poste.lignes.size());
  for (const metre::LigneMetre& ligne : poste.lignes) {
    quantites.lignes.push_back(metre::quantiteLigne(ligne.champs, poste.unite));
  }
  quantites.poste = metre::quantitePoste(poste, quantites.lignes);
  Json lignes = Json::array();
  for (const metre::ResultatLigne& resultat : quantites.lignes) {
    lignes.push_back(enJson(resultat));
  }
  Json verifications = Json::array();
  // The checks need both the item and its computed quantities.
  for (const metre::CodeVerification code : metre::verificationsPoste(poste, quantites)) {
    verifications.push_back(nomVerification(code));
  }
  return {{"poste", enJson(quantites.poste)},
          {"lignes", std::move(lignes)},
          {"verifications", std::move(verifications)}};
}

// Everything the take-off views need from one tree, in one crossing.
Json appelCalculMetre(const Json& entree) {
  // quantites runs parallel to arbre.postes, and each entry's lines run parallel to that item's
  // lines. The indexed lookups below rely on this.
  const metre::ArbreMetre arbre = metre::lireArbreMetre(entree);
  const auto quantites = metre::quantitesMetre(arbre);
  // Both maps are keyed by node id, so the views can find any line or item directly.
  Json lignes = Json::object();
  Json postes = Json::object();
  for (std::size_t i = 0; i < arbre.postes.size(); ++i) {
    const metre::PosteMetre& poste = arbre.postes[i];
    postes[poste.id] = enJson(quantites[i].poste);
    for (std::size_t j = 0; j < poste.lignes.size(); ++j) {
      lignes[poste.lignes[j].id] = enJson(quantites[i].lignes[j]);
    }
  }
  Json points = Json::array();
  for (const metre::PointAVerifier& point : metre::pointsAVerifierMetre(arbre, quantites)) {
    points.push_back({{"code", nomVerification(point.code)}, {"posteId", point.posteId}});
  }
  // Every item's unit, in tree order, including empty ones, is what unitesRecentes receives.
  std::vector<std::string> unitesPostes;
  unitesPostes.reserve(arbre.postes.size());
  for (const metre::PosteMetre& poste : arbre.postes) {
    unitesPostes.push_back(poste.unite);
  }
  return {{"lignes", std::move(lignes)},
          {"postes", std::move(postes)},
          {"pointsAVerifier", std::move(points)},
          {"unitesRecentes", valeurs::unitesRecentes(unitesPostes)}};
}

// Pairs each call name with its handler. The array is static, so the span that appelsMetre returns
// stays valid for the whole run.
constexpr std::array appels{
    Appel{"calculMetre", appelCalculMetre},
    Appel{"developperFormule", appelDevelopperFormule},
    Appel{"evaluerFormule", appelEvaluerFormule},
    Appel{"lignesDepuisFormule", appelLignesDepuisFormule},
    Appel{"quantiteLigne", appelQuantiteLigne},
    Appel{"quantitesPoste", appelQuantitesPoste},
    Appel{"sommeTermes", appelSommeTermes},
};

}  // namespace

std::span<const Appel> appelsMetre() { return appels; }

}  // namespace korvane::appel
