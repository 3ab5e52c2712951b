/*
 * Turns sheet rows into a métré tree in two steps. classerLignes reads each row below the header
 * through the column mapping, marks it as lot, poste or ignored total line, and checks its
 * quantity. construireMetre then adds a node per non-ignored row, taking ids from ids in row
 * order. Numeric codes set the nesting: a stack of open lots is unwound until the top lot's code
 * prefixes the new one, and that lot becomes the parent.
 */
#include "korvane/imports/metre.hpp"

#include <algorithm>

#include "korvane/appel/registre.hpp"
#include "korvane/valeurs/nombres.hpp"
#include "korvane/valeurs/texte.hpp"
#include "korvane/valeurs/unites.hpp"
#include "korvane/valeurs/utf8.hpp"

namespace korvane::imports {
namespace {

bool estMotJs(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// True when mot begins the text as a whole word: "tva 20%" and "tva" match "tva", but "tvac" does
// not.
bool commenceParMot(std::string_view texte, std::string_view mot) {
  return texte.starts_with(mot) && (texte.size() == mot.size() || !estMotJs(texte[mot.size()]));
}

// Walks the text one UTF-8 character at a time, so a multi-byte blank is dropped whole and every
// other character is copied unchanged.
std::string sansEspaces(std::string_view texte) {
  std::string resultat;
  for (std::size_t position = 0; position < texte.size();) {
    const auto caractere = valeurs::caractereA(texte, position);
    if (!valeurs::estBlanc(caractere.point)) {
      resultat.append(texte.substr(position, caractere.taille));
    }
    position += caractere.taille;
  }
  return resultat;
}

// Digits, optionally groups of a point and digits, optionally one final point.
bool estCodeNumerique(std::string_view code) {
  // chiffre records whether the last character was a digit, so each point must follow a digit:
  // "1", "1.2" and "1.2." pass, while "", ".1", "1..2" and "1a" fail.
  bool chiffre = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] >= '0' && code[i] <= '9') {
      chiffre = true;
    } else if (code[i] != '.' || !chiffre) {
      return false;
    } else {
      chiffre = false;
      if (i + 1 == code.size()) {
        return true;
      }
    }
  }
  return chiffre;
}

// Drops one trailing point, so "1.2." and "1.2" compare alike.
std::string_view souche(std::string_view code) {
  return code.ends_with('.') ? code.substr(0, code.size() - 1) : code;
}

// A lot still open for nesting, with its node id and its trimmed code.
struct LotOuvert {
  std::string id;
  std::string code;
};

}  // namespace

// Expects an already normalised designation. "sous-total", "sous total" and "soustotal" all match,
// and "tva" and "ttc" match only as whole words.
bool estLigneDeTotal(std::string_view designation) {
  auto texte = designation;
  if (texte.starts_with("sous")) {
    auto reste = texte.substr(4);
    if (reste.starts_with(' ') || reste.starts_with('-')) {
      reste.remove_prefix(1);
    }
    if (reste.starts_with("total")) {
      return true;
    }
  }
  return texte.starts_with("total") || texte.starts_with("montant") ||
         texte.starts_with("report") || texte.starts_with("a reporter") ||
         commenceParMot(texte, "tva") || commenceParMot(texte, "ttc");
}

std::vector<LigneImport> classerLignes(std::span<const LigneFeuille> lignes,
                                       const Correspondance& correspondance) {
  std::vector<LigneImport> classees;
  for (const auto& ligne : lignes) {
    // Rows up to and including the header row carry no data.
    if (ligne.index <= correspondance.ligne) {
      continue;
    }
    LigneImport classee{ligne.index,
                        celluleDuChamp(ligne, correspondance, "code"),
                        celluleDuChamp(ligne, correspondance, "designation"),
                        celluleDuChamp(ligne, correspondance, "unite"),
                        TypeImport::lot,
                        std::nullopt,
                        {}};
    const auto quantite = celluleDuChamp(ligne, correspondance, "quantite");
    // A row with neither code nor designation is dropped, not kept as ignored.
    if (classee.code.empty() && classee.designation.empty()) {
      continue;
    }
    if (estLigneDeTotal(normaliserEntete(classee.designation))) {
      classee.type = TypeImport::ignore;
    } else if (!classee.unite.empty() || !quantite.empty()) {
      classee.type = TypeImport::poste;
      const auto texte = valeurs::separateursLus(sansEspaces(quantite));
      // An empty quantity counts as readable and leaves quantite unset. An unreadable one gives
      // quantite_illisible, which wins over sans_unite.
      bool lisible = true;
      if (!texte.empty()) {
        const auto nombre = valeurs::lireNombreOuRien(texte);
        lisible = nombre.has_value();
        if (nombre) {
          classee.quantite = nombre->texte();
        }
      }
      if (!lisible) {
        classee.alerte = "quantite_illisible";
      } else if (classee.unite.empty()) {
        classee.alerte = "sans_unite";
      }
    }
    classees.push_back(std::move(classee));
  }
  return classees;
}

nlohmann::json construireMetre(const nlohmann::json& arbre, std::span<const LigneImport> lignes,
                               std::string_view mode, std::span<const std::string> ids) {
  nlohmann::json resultat;
  // remplacer starts from an empty tree; ajouter copies arbre and checks its shape first.
  if (mode == "remplacer") {
    resultat = {{"noeuds", nlohmann::json::object()},
                {"enfants", {{"racine", nlohmann::json::array()}}}};
  } else if (mode == "ajouter") {
    resultat = arbre;
    if (!resultat.is_object() || !resultat["noeuds"].is_object() ||
        !resultat["enfants"].is_object()) {
      throw appel::EntreeInvalide("arbre", "arbre du métré attendu");
    }
    if (!resultat["enfants"]["racine"].is_array()) {
      resultat["enfants"]["racine"] = nlohmann::json::array();
    }
  } else {
    throw appel::EntreeInvalide("mode", "ajouter ou remplacer attendu");
  }
  auto& noeuds = resultat["noeuds"];
  auto& enfants = resultat["enfants"];
  std::vector<LotOuvert> pile;
  // Pops open lots until the top lot's code is a prefix of the new one. With lots 1 and 1.2 open,
  // code 1.3 pops 1.2 and stops at 1, since "1.3" starts with "1.". Code 10 pops 1 as well, since
  // "10" does not start with "1.". A lot with a non-numeric code stops the unwinding.
  const auto fermer = [&](std::string_view code) {
    const auto tige = souche(code);
    while (!pile.empty() && estCodeNumerique(pile.back().code)) {
      const auto haut = std::string(souche(pile.back().code)) + ".";
      if (tige.starts_with(haut)) {
        break;
      }
      pile.pop_back();
    }
  };
  std::size_t suivant = 0;
  for (const auto& ligne : lignes) {
    if (ligne.type == TypeImport::ignore) {
      continue;
    }
    // Ignored rows take no id; every other row takes the next id, in order.
    if (suivant >= ids.size()) {
      throw appel::EntreeInvalide("ids", "un identifiant par ligne importée");
    }
    const auto& id = ids[suivant++];
    if (noeuds.contains(id) || id == "racine") {
      throw appel::EntreeInvalide("ids", "identifiant déjà utilisé : " + id);
    }
    const std::string code(valeurs::rognerTexte(ligne.code));
    const bool numerique = estCodeNumerique(code);
    if (numerique) {
      fermer(code);
    } else if (ligne.type == TypeImport::lot) {
      // A non-numeric lot starts a new branch at the root, while a non-numeric poste stays under
      // the current lot.
      pile.clear();
    }
    const std::string parent = pile.empty() ? "racine" : pile.back().id;
    nlohmann::json noeud = {{"id", id},
                            {"parent", parent},
                            {"type", ligne.type == TypeImport::lot ? "lot" : "poste"},
                            {"code", ligne.code},
                            {"designation", ligne.designation}};
    if (ligne.type == TypeImport::poste) {
      noeud["unite"] = valeurs::normaliserUnite(ligne.unite).code;
      noeud["quantiteSaisie"] = ligne.quantite.value_or("");
      noeud["origine"] = "importee";
      noeud["referencePlan"] = "";
      noeud["note"] = "";
    }
    noeuds[id] = std::move(noeud);
    enfants[parent].push_back(id);
    // Each node gets an empty children list, so later rows can attach to it.
    enfants[id] = nlohmann::json::array();
    if (ligne.type == TypeImport::lot) {
      pile.push_back({id, code});
    }
  }
  return resultat;
}

}  // namespace korvane::imports
