/*
 * Runs named calls on JSON text input and wraps every outcome in one JSON envelope:
 * {"ok":true,"resultat":…} or {"ok":false,"erreur":{"code","message"[,"champ"]}}. registre gathers
 * the handlers of every domain's list into one table sorted by name, built once, and trouver
 * searches it by binary search. repondreGarde turns each exception kind into an error code, and
 * repondre adds a last catch that gives an empty text. appelerOctets searches the byte-reading
 * handlers in their own list one by one and splices the text they return into the envelope
 * unchanged.
 */
#include "korvane/appel/appel.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <vector>

#include "korvane/appel/registre.hpp"
#include "korvane/valeurs/decimal.hpp"

namespace korvane::appel {
namespace {

const std::vector<Appel>& registre() {
  // A function-local static, so the table is built on the first call only; sorting by name is what
  // lets trouver use lower_bound, and when two domains give the same name lower_bound lands on the
  // first of them.
  static const std::vector<Appel> tous = [] {
    std::vector<Appel> liste;
    for (const auto domaine :
         {appelsDocuments, appelsValeurs, appelsMetre, appelsPrix, appelsDqe, appelsProjet,
          appelsSituations, appelsBudget, appelsHausse, appelsLiaison, appelsImports}) {
      const auto appels = domaine();
      liste.insert(liste.end(), appels.begin(), appels.end());
    }
    std::sort(liste.begin(), liste.end(),
              [](const Appel& a, const Appel& b) { return a.nom < b.nom; });
    return liste;
  }();
  return tous;
}

const Appel* trouver(std::string_view nom) {
  const auto& liste = registre();
  const auto trouve =
      std::lower_bound(liste.begin(), liste.end(), nom,
                       [](const Appel& a, std::string_view n) { return a.nom < n; });
  // lower_bound returns the first name not before the one sought, so the equality test is what
  // turns an absent name into null.
  return trouve != liste.end() && trouve->nom == nom ? &*trouve : nullptr;
}

std::string echec(std::string_view code, std::string_view message, std::string_view champ = {}) {
  Json erreur = {{"code", code}, {"message", message}};
  if (!champ.empty()) {
    erreur["champ"] = champ;
  }
  // The replace handler makes dump write U+FFFD for invalid UTF-8 in a message or field name
  // instead of throwing, so an error text taken from the input cannot make the envelope fail.
  return Json{{"ok", false}, {"erreur", std::move(erreur)}}.dump(-1, ' ', false,
                                                                 Json::error_handler_t::replace);
}

// Answers every failure of the computation with an error object; may throw only while building
// one.
std::string repondreGarde(const std::function<Json()>& calcul) {
  // calcul runs before the envelope is built, so anything it throws lands in the clauses below;
  // they are tried in order, so the std::exception clause only gets what the earlier ones did not
  // match.
  try {
    return Json{{"ok", true}, {"resultat", calcul()}}.dump(-1, ' ', false,
                                                           Json::error_handler_t::replace);
  } catch (const ErreurAppel& e) {
    return echec(e.code(), e.what());
  } catch (const EntreeInvalide& e) {
    return echec("entree_invalide", e.what(), e.champ());
  } catch (const valeurs::CalcError& e) {
    return echec("calcul", e.what());
  } catch (const std::bad_alloc&) {
    // A fixed, short message, so answering an out-of-memory failure needs little memory; if even
    // this throws, repondre catches it.
    return echec("memoire", "mémoire insuffisante");
  } catch (const std::exception& e) {
    return echec("interne", e.what());
  }
}

Json nomsFonctions() {
  Json noms = Json::array();
  for (const Appel& appel : registre()) {
    noms.push_back(appel.nom);
  }
  return noms;
}

}  // namespace

std::string repondre(const std::function<Json()>& calcul) noexcept {
  try {
    return repondreGarde(calcul);
  } catch (...) {
    // Not even an error object could be built: the caller reads an empty text as out of memory.
    return {};
  }
}

std::string appeler(std::string_view fonction, std::string_view entree) noexcept {
  return repondre([&]() -> Json {
    // the door lists its own functions, for callers that check their declarations against it
    if (fonction == "listeFonctions") {
      return nomsFonctions();
    }
    const Appel* appel = trouver(fonction);
    if (appel == nullptr) {
      throw ErreurAppel("fonction_inconnue", "fonction inconnue : " + std::string(fonction));
    }
    // With exceptions turned off, parse returns a discarded value instead of throwing. The
    // function is looked up first, so an unknown name with unreadable input is reported as
    // fonction_inconnue.
    const Json donnees = Json::parse(entree, nullptr, false);
    if (donnees.is_discarded()) {
      throw ErreurAppel("json_invalide", "entrée JSON illisible");
    }
    return appel->gestionnaire(donnees);
  });
}

std::string appelerOctets(std::string_view fonction,
                          std::span<const std::uint8_t> octets) noexcept {
  std::string resultat;
  auto reponse = repondre([&]() -> Json {
    const auto lecteurs = appelsOctets();
    const auto trouve = std::find_if(lecteurs.begin(), lecteurs.end(),
                                     [&](const AppelOctets& a) { return a.nom == fonction; });
    if (trouve == lecteurs.end()) {
      throw ErreurAppel("fonction_inconnue", "fonction inconnue : " + std::string(fonction));
    }
    // The handler's text is kept outside the lambda, and the lambda returns null, so a success
    // passes through repondre as {"ok":true,"resultat":null} and only serves to tell success from
    // failure.
    resultat = trouve->lecteur(octets);
    return nullptr;
  });
  // Any error envelope goes back unchanged.
  if (!reponse.starts_with(R"({"ok":true)")) {
    return reponse;
  }
  try {
    // The handler's text is inserted without being parsed or escaped, so it has to be JSON text
    // already; the concatenation can throw only for lack of memory.
    return R"({"ok":true,"resultat":)" + resultat + "}";
  } catch (...) {
    return {};  // out of memory, as for the other door
  }
}

std::string listeFonctions() { return nomsFonctions().dump(); }

}  // namespace korvane::appel
