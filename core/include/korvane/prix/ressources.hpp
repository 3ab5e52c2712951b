#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "korvane/prix/composition.hpp"
#include "korvane/prix/lecture.hpp"

namespace korvane::prix {

// What the pricing chain reads of the company's resources state (`EtatRessources`).

struct LigneComposition {
  std::string id;
  std::optional<std::string> ressourceId;
  std::string quantite;
  std::string perte;
};

struct Ouvrage {
  std::string id;
  std::vector<LigneComposition> lignes;
};

struct Ressource {
  std::string unite;
  std::optional<Nature> nature;
};

struct PrixBibliotheque {
  std::string valeur;
  std::string majLe;
  std::string source;  // "saisie" when the entry has none
};

struct Bibliotheque {
  std::string id;
  std::string nom;
  std::string zone;
  std::string devise;
  std::string periode;
  std::string typeOrigine;  // "entreprise" when the library has no origin
  std::unordered_map<std::string, PrixBibliotheque> prix;
};

struct EtatRessources {
  std::unordered_map<std::string, Ressource> ressources;
  std::unordered_map<std::string, Bibliotheque> bibliotheques;
  std::vector<std::string> ordreBibliotheques;
  std::unordered_map<std::string, Ouvrage> ouvrages;
  std::map<std::string, std::optional<std::string>, std::less<>> affectations;
  std::map<std::string, std::unordered_map<std::string, std::string>, std::less<>> surcharges;
};

// Never fails: missing or mistyped parts read as empty.
EtatRessources lireEtatRessources(const Json& etat);

// Composition lines of a stored list (an assembly's `lignes` or an item's own copy).
std::vector<LigneComposition> lireLignesComposition(const Json& lignes);

// The entries of the state, read as lireEtatRessources reads them (a session reads again only
// the entries an edit reached). Never fail.
Ressource lireRessource(const Json& stockee);
Bibliotheque lireBibliotheque(const std::string& id, const Json& stockee);
PrixBibliotheque lirePrixBibliotheque(const Json& stocke);
Ouvrage lireOuvrage(const std::string& id, const Json& stocke);
std::vector<std::string> lireOrdreBibliotheques(const Json& etat);
std::map<std::string, std::optional<std::string>, std::less<>> lireAffectations(const Json& etat);
std::unordered_map<std::string, std::string> lireSurchargesProjet(const Json& prix);

// The library a project uses: its assignment (none when null or unknown), else the default
// (first) library. Never fails.
const Bibliotheque* bibliothequeDuProjet(const EtatRessources& etat, std::string_view projetId);

enum class GenrePrix { surcharge, bibliotheque };

struct PrixResolu {
  std::string valeur;
  GenrePrix genre = GenrePrix::surcharge;
  const Bibliotheque* bibliotheque = nullptr;  // with genre bibliotheque
  const PrixBibliotheque* entree = nullptr;    // with genre bibliotheque
};

// The project price, else the project library's price, else none. Never fails.
std::optional<PrixResolu> prixPourProjet(const EtatRessources& etat, std::string_view projetId,
                                         std::string_view ressourceId);

struct PrixAilleurs {
  std::string valeur;
  std::string bibliothequeId;
  std::string majLe;
  std::string source;
};

// The latest price of the resource in another library of the same currency; the first library
// in order wins a tie. Never fails.
std::optional<PrixAilleurs> meilleurPrixAilleurs(const EtatRessources& etat,
                                                 std::string_view ressourceId,
                                                 std::string_view devise,
                                                 std::string_view bibliothequeExclue);

// The project's price function before mark-ups, and the nature of each resource.
FonctionPrix fonctionPrixProjet(const EtatRessources& etat, std::string_view projetId);
FonctionNature fonctionNature(const EtatRessources& etat);

}  // namespace korvane::prix
