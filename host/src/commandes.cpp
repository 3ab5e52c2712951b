/*
 * Turns one JSON bridge message into a call on a MagasinSecrets. executerCommande parses and
 * checks the message. trouverCommande maps the name, through a fixed sorted table, to an account
 * and an action. executer then performs the action and formats its result as JSON text. Every
 * refusal happens before the store is called, and store exceptions are caught and returned as
 * error text.
 */
#include "commandes.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace korvane::hote {
namespace {

enum class Action { lire, ecrire, effacer };

struct Commande {
  std::string_view nom;
  Compte compte;
  Action action;
  std::string_view argument;  // the text argument of a write, empty otherwise
};

// Sorted by name.
constexpr std::array commandes{
    Commande{"ia_ecrire", Compte::configurationIa, Action::ecrire, "config"},
    Commande{"ia_effacer", Compte::configurationIa, Action::effacer, ""},
    Commande{"ia_lire", Compte::configurationIa, Action::lire, ""},
    Commande{"jeton_ecrire", Compte::session, Action::ecrire, "jeton"},
    Commande{"jeton_effacer", Compte::session, Action::effacer, ""},
    Commande{"jeton_lire", Compte::session, Action::lire, ""},
};

const Commande* trouverCommande(std::string_view nom) noexcept {
  // A binary search, correct only while the rows stay sorted by nom. The equality test turns the
  // insertion point into an exact match, so "JETON_LIRE" and "jeton_lire " both give nullptr.
  const auto* const trouvee = std::ranges::lower_bound(commandes, nom, {}, &Commande::nom);
  return trouvee != commandes.end() && trouvee->nom == nom ? &*trouvee : nullptr;
}

ReponseCommande refus(std::string texte) { return {.reussie = false, .texte = std::move(texte)}; }

ReponseCommande executer(const Commande& commande, const nlohmann::json& arguments,
                         MagasinSecrets& magasin) {
  switch (commande.action) {
    case Action::lire: {
      const auto contenu = magasin.lire(commande.compte);
      // A missing item becomes JSON null, and a present one becomes a JSON string.
      const nlohmann::json resultat = contenu ? nlohmann::json(*contenu) : nlohmann::json();
      // The dump is compact and keeps non-ASCII characters as UTF-8. Invalid UTF-8 bytes are
      // replaced instead of throwing. A stored value a"bé comes back as the text "a\"bé".
      return {.reussie = true,
              .texte = resultat.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
    }
    case Action::ecrire: {
      const auto valeur = arguments.find(commande.argument);
      // Only a JSON string is accepted. null, a number or an object is refused before the store is
      // reached.
      if (valeur == arguments.end() || !valeur->is_string()) {
        return refus("argument « " + std::string(commande.argument) + " » manquant ou non textuel");
      }
      magasin.ecrire(commande.compte, valeur->get_ref<const std::string&>());
      return {.reussie = true, .texte = "null"};
    }
    case Action::effacer:
      magasin.effacer(commande.compte);
      return {.reussie = true, .texte = "null"};
  }
  // Reached only if the action holds a value outside the enum.
  return refus("action inconnue");
}

}  // namespace

std::string_view nomCompte(Compte compte) noexcept {
  // Any value other than session maps to ia_config.
  return compte == Compte::session ? "session" : "ia_config";
}

ReponseCommande executerCommande(std::string_view message, MagasinSecrets& magasin) noexcept {
  try {
    // With exceptions off, bad JSON parses to a discarded value. That value is not an object, so
    // the message is reported as malformed.
    const auto lu = nlohmann::json::parse(message, nullptr, false);
    const auto nom = lu.is_object() ? lu.find("commande") : lu.end();
    if (!lu.is_object() || nom == lu.end() || !nom->is_string()) {
      return refus("message de commande mal formé");
    }
    const Commande* commande = trouverCommande(nom->get_ref<const std::string&>());
    if (commande == nullptr) {
      return refus("commande inconnue : " + nom->get<std::string>());
    }
    const auto arguments = lu.find("arguments");
    if (arguments != lu.end() && !arguments->is_object()) {
      return refus("les arguments d'une commande forment un objet");
    }
    // A message without arguments gets an empty object. Reads and erases then work, and a write is
    // refused for its missing argument.
    return executer(*commande, arguments != lu.end() ? *arguments : nlohmann::json::object(),
                    magasin);
  } catch (const ErreurMagasin& e) {
    return refus(e.what());
  } catch (const std::exception& e) {
    return refus(std::string("erreur interne : ") + e.what());
  }
}

}  // namespace korvane::hote
