#include "korvane/metre/arbre.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/intrusive/unordered_set.hpp>

#include "appel/curseur_objet.hpp"
#include "korvane/appel/registre.hpp"

namespace korvane::metre {
namespace {

using appel::EntreeInvalide;
using Json = nlohmann::json;

enum class TypeNoeud { lot, poste, ligne };

constexpr std::string_view racine = "racine";

// Where a record sits, as errors name it; the text is only built for an error, since most
// records read without one and a tree has up to a million of them.
struct Chemin {
  std::string_view prefixe;  // "noeuds." for a tree's node
  std::string_view nom;

  [[nodiscard]] std::string texte() const { return std::string(prefixe).append(nom); }
  [[nodiscard]] std::string champ(std::string_view sousChamp) const {
    return texte().append(".").append(sousChamp);
  }
};

std::string cheminChamp(std::string_view chemin, std::string_view nom) {
  return Chemin{{}, chemin}.champ(nom);
}

// An optional text field of a record: empty when absent.
std::string texteFacultatif(const Json& noeud, const Chemin& chemin, std::string_view nom) {
  const auto trouve = noeud.find(nom);
  if (trouve == noeud.end()) {
    return {};
  }
  if (!trouve->is_string()) {
    throw EntreeInvalide(chemin.champ(nom), "texte attendu");
  }
  return trouve->get<std::string>();
}

TypeNoeud typeNoeud(const Json& noeud, const Chemin& chemin) {
  const std::string type = texteFacultatif(noeud, chemin, "type");
  if (type == "lot") {
    return TypeNoeud::lot;
  }
  if (type == "poste") {
    return TypeNoeud::poste;
  }
  if (type == "ligne") {
    return TypeNoeud::ligne;
  }
  throw EntreeInvalide(chemin.champ("type"), "type de noeud inconnu : " + type);
}

OrigineSaisie origine(const Json& noeud, const Chemin& chemin) {
  const std::string texte = texteFacultatif(noeud, chemin, "origine");
  if (texte.empty() || texte == "saisie") {
    return OrigineSaisie::saisie;
  }
  if (texte == "importee") {
    return OrigineSaisie::importee;
  }
  throw EntreeInvalide(chemin.champ("origine"), "origine inconnue : " + texte);
}

PosteMetre poste(const Json& noeud, const std::string& id, const Chemin& chemin) {
  return {id,
          texteFacultatif(noeud, chemin, "unite"),
          texteFacultatif(noeud, chemin, "quantiteSaisie"),
          origine(noeud, chemin),
          {}};
}

ChampsLigne champsLigne(const Json& ligne, const Chemin& chemin) {
  if (!ligne.is_object()) {
    throw EntreeInvalide(chemin.texte(), "objet attendu");
  }
  ChampsLigne champs;
  champs.nombre = texteFacultatif(ligne, chemin, "nombre");
  champs.longueur = texteFacultatif(ligne, chemin, "longueur");
  champs.largeur = texteFacultatif(ligne, chemin, "largeur");
  champs.hauteur = texteFacultatif(ligne, chemin, "hauteur");
  champs.formule = texteFacultatif(ligne, chemin, "formule");
  const auto deduction = ligne.find("deduction");
  if (deduction != ligne.end()) {
    if (!deduction->is_boolean()) {
      throw EntreeInvalide(chemin.champ("deduction"), "booléen attendu");
    }
    champs.deduction = deduction->get<bool>();
  }
  return champs;
}

// The records already placed, to refuse one listed twice. A tree has up to a million of them:
// the set links entries kept in one array sized for the tree (Boost.Intrusive) rather than
// allocating each one, and records, visited about in the order the parser allocated them, are
// hashed by their address unmixed, which keeps successive ones in neighbouring buckets.
class NoeudsPlaces {
 public:
  explicit NoeudsPlaces(std::size_t noeuds)
      : seaux_(std::bit_ceil(std::max<std::size_t>(noeuds, 1))),
        places_(Places::bucket_traits(seaux_.data(), seaux_.size())) {
    entrees_.reserve(noeuds + 1);  // never moved: the set points into it
  }
  NoeudsPlaces(const NoeudsPlaces&) = delete;
  NoeudsPlaces& operator=(const NoeudsPlaces&) = delete;
  NoeudsPlaces(NoeudsPlaces&&) = delete;
  NoeudsPlaces& operator=(NoeudsPlaces&&) = delete;
  ~NoeudsPlaces() = default;

  // False when the record was already placed. Only records of the tree given to the constructor
  // (at most its size, plus one refused) may be placed.
  bool placer(const Json* noeud) {
    entrees_.push_back(Entree{{}, noeud});
    if (places_.insert(entrees_.back()).second) {
      return true;
    }
    entrees_.pop_back();
    return false;
  }

 private:
  struct Entree : boost::intrusive::unordered_set_base_hook<
                      boost::intrusive::link_mode<boost::intrusive::normal_link>> {
    const Json* noeud;

    friend bool operator==(const Entree& a, const Entree& b) { return a.noeud == b.noeud; }
    friend std::size_t hash_value(const Entree& entree) {
      return reinterpret_cast<std::uintptr_t>(entree.noeud) / alignof(std::max_align_t);
    }
  };
  using Places = boost::intrusive::unordered_set<Entree, boost::intrusive::power_2_buckets<true>>;

  std::vector<Entree> entrees_;
  std::vector<Places::bucket_type> seaux_;
  Places places_;
};

// Walks the tree from the root, depth first with an explicit stack so that no nesting depth can
// exhaust the call stack. Child lists mostly name records in key order (an item, then its
// lines), so both objects are searched with cursors.
class Lecture {
 public:
  Lecture(const Json& noeuds, const Json& enfants)
      : noeuds_(noeuds), enfants_(enfants), places_(noeuds.size()) {}

  ArbreMetre lire() {
    ArbreMetre arbre;
    pile_.push_back({std::string(racine), std::nullopt, enfantsDe(racine, true), 0});
    while (!pile_.empty()) {
      Parent& parent = pile_.back();
      if (parent.suivant == parent.enfants->size()) {
        pile_.pop_back();
        continue;
      }
      const Json& idEnfant = (*parent.enfants)[parent.suivant++];
      visiter(idEnfant, arbre);
    }
    return arbre;
  }

 private:
  struct Parent {
    std::string id;
    std::optional<TypeNoeud> type;  // none for the root
    const Json* enfants;
    std::size_t suivant;
  };

  // The child list of a key: an array of ids; absent reads as empty except for the root.
  const Json* enfantsDe(std::string_view id, bool obligatoire) {
    static const Json aucun = Json::array();
    const Json* enfants = enfants_.trouver(id);
    if (enfants == nullptr) {
      if (obligatoire) {
        throw EntreeInvalide("enfants.racine", "champ manquant");
      }
      return &aucun;
    }
    if (!enfants->is_array()) {
      throw EntreeInvalide("enfants." + std::string(id), "liste attendue");
    }
    return enfants;
  }

  [[nodiscard]] std::string champParent() const { return "enfants." + pile_.back().id; }

  void visiter(const Json& idEnfant, ArbreMetre& arbre) {
    if (!idEnfant.is_string()) {
      throw EntreeInvalide(champParent(), "identifiant attendu");
    }
    const auto& id = idEnfant.get_ref<const std::string&>();
    const Json* noeud = noeuds_.trouver(id);
    if (noeud == nullptr) {
      throw EntreeInvalide(champParent(), "noeud inconnu : " + id);
    }
    const Chemin chemin{"noeuds.", id};
    if (!noeud->is_object()) {
      throw EntreeInvalide(chemin.texte(), "objet attendu");
    }
    if (!places_.placer(noeud)) {
      throw EntreeInvalide(champParent(), "noeud listé deux fois : " + id);
    }
    const TypeNoeud type = typeNoeud(*noeud, chemin);
    verifierPlacement(type, id);
    if (type == TypeNoeud::ligne) {
      arbre.postes.back().lignes.push_back({id, champsLigne(*noeud, chemin)});
      const Json* sousNoeuds = enfantsDe(id, false);
      if (!sousNoeuds->empty()) {
        throw EntreeInvalide("enfants." + id, "une ligne n'a pas d'enfants");
      }
      return;
    }
    if (type == TypeNoeud::poste) {
      arbre.postes.push_back(poste(*noeud, id, chemin));
    }
    pile_.push_back({id, type, enfantsDe(id, false), 0});
  }

  // Lots and items stand under the root or a lot; lines only under an item.
  void verifierPlacement(TypeNoeud type, const std::string& id) const {
    const std::optional<TypeNoeud> parent = pile_.back().type;
    const bool sousPoste = parent == TypeNoeud::poste;
    if ((type == TypeNoeud::ligne) != sousPoste) {
      throw EntreeInvalide(champParent(), "noeud mal placé : " + id);
    }
  }

  appel::CurseurObjet noeuds_;
  appel::CurseurObjet enfants_;
  std::vector<Parent> pile_;
  NoeudsPlaces places_;
};

const Json& objet(const Json& arbre, std::string_view nom) {
  const Json& valeur = appel::champ(arbre, nom);
  if (!valeur.is_object()) {
    throw EntreeInvalide(std::string(nom), "objet attendu");
  }
  return valeur;
}

}  // namespace

ChampsLigne lireChampsLigne(const Json& ligne, std::string_view chemin) {
  return champsLigne(ligne, Chemin{{}, chemin});
}

PosteMetre lirePosteMetre(const Json& noeud, const Json& lignes, std::string_view chemin) {
  if (!noeud.is_object()) {
    throw EntreeInvalide(std::string(chemin), "objet attendu");
  }
  if (!lignes.is_array()) {
    throw EntreeInvalide(cheminChamp(chemin, "lignes"), "liste attendue");
  }
  PosteMetre lu = poste(noeud, {}, Chemin{{}, chemin});
  lu.lignes.reserve(lignes.size());
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const std::string cheminLigne = cheminChamp(chemin, "lignes." + std::to_string(i));
    lu.lignes.push_back({{}, lireChampsLigne(lignes[i], cheminLigne)});
  }
  return lu;
}

ArbreMetre lireArbreMetre(const Json& arbre) {
  const Json& noeuds = objet(arbre, "noeuds");
  const Json& enfants = objet(arbre, "enfants");
  if (noeuds.size() > noeudsMaxArbre) {
    throw EntreeInvalide(
        "noeuds", "arbre trop grand : plus de " + std::to_string(noeudsMaxArbre) + " noeuds");
  }
  return Lecture(noeuds, enfants).lire();
}

}  // namespace korvane::metre
