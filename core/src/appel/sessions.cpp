/*
 * Keeps open project sessions in one process-wide map from number to SessionProjet. ouvrirSession
 * parses a project, stores it and returns its number; figuresSession, appliquerSession and
 * simulerHausseSessions find sessions by that number; fermerSession removes one. Each entry point
 * wraps its work in repondre, so an unknown number or unreadable JSON comes back as an error
 * envelope.
 */
#include "korvane/appel/sessions.hpp"

#include <memory>
#include <unordered_map>

#include "korvane/appel/registre.hpp"
#include "korvane/hausse/simulation.hpp"
#include "korvane/projet/session.hpp"

namespace korvane::appel {
namespace {

using Sessions = std::unordered_map<int, std::unique_ptr<projet::SessionProjet>>;

Sessions& sessions() {
  static Sessions ouvertes;
  return ouvertes;
}

projet::SessionProjet& trouver(int session) {
  const auto trouvee = sessions().find(session);
  if (trouvee == sessions().end()) {
    throw ErreurAppel("session_inconnue", "session inconnue : " + std::to_string(session));
  }
  return *trouvee->second;
}

Json lire(std::string_view texte) {
  // Same parsing rule as appeler: a discarded value instead of an exception, reported as
  // json_invalide.
  Json lu = Json::parse(texte, nullptr, false);
  if (lu.is_discarded()) {
    throw ErreurAppel("json_invalide", "entrée JSON illisible");
  }
  return lu;
}

}  // namespace

std::string ouvrirSession(std::string_view entree) noexcept {
  return repondre([&]() -> Json {
    // Numbers start at 1 and are never reused, even after fermerSession. The counter moves only
    // after the session is built, so a project that fails to load uses up no number.
    static int derniere = 0;
    auto session = std::make_unique<projet::SessionProjet>(lire(entree));
    const int numero = ++derniere;
    // Numbers are unique, so emplace always inserts here.
    sessions().emplace(numero, std::move(session));
    return {{"session", numero}};
  });
}

std::string figuresSession(int session) noexcept {
  return repondre([&] { return trouver(session).figures(); });
}

std::string appliquerSession(int session, std::string_view patch) noexcept {
  return repondre([&] {
    projet::SessionProjet& ouverte = trouver(session);
    // The session is found before the patch is parsed, so an unknown number is reported even when
    // the patch is unreadable too.
    return ouverte.appliquer(lire(patch));
  });
}

std::string simulerHausseSessions(std::string_view entree) noexcept {
  return repondre([&] {
    const Json lue = lire(entree);
    const Json& numeros = champ(lue, "sessions");
    const Json& regles = champ(lue, "regles");
    if (!numeros.is_array()) {
      throw EntreeInvalide("sessions", "liste attendue");
    }
    if (!regles.is_array()) {
      throw EntreeInvalide("regles", "liste attendue");
    }
    // The rules are read once and applied to every listed session.
    const std::vector<hausse::Regle> lues = hausse::lireRegles(regles);
    Json lignes = Json::array();
    // Lines follow the order of the list; a skipped session leaves no line, so a line's position
    // need not match its number's position, and a number listed twice is computed twice.
    for (const Json& numero : numeros) {
      if (!numero.is_number_integer()) {
        throw EntreeInvalide("sessions", "numéro de session attendu");
      }
      projet::SessionProjet& session = trouver(numero.get<int>());
      const Json& projet = session.entree();
      // A project without "affaire" throws EntreeInvalide for that field and stops the whole
      // simulation.
      const auto groupe =
          hausse::groupeDuStatut(prix::texteChamp(champ(projet, "affaire"), "statut"));
      const auto metre = projet.find("metre");
      if (!groupe || metre == projet.end() || metre->is_null()) {
        continue;  // as simulerHausse leaves them out
      }
      lignes.push_back(hausse::versJson(
          hausse::ligneSimulation(session.contexte(), *groupe,
                                  hausse::haussesRessources(champ(projet, "ressources"), lues))));
    }
    return lignes;
  });
}

// An unknown number is ignored; erasing destroys the session through its unique_ptr.
void fermerSession(int session) noexcept { sessions().erase(session); }

}  // namespace korvane::appel
