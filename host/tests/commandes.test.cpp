/*
 * Tests executerCommande against an in-memory store that records each call. The tests check the
 * six commands' results, check that refusals leave the store untouched, and check that a store
 * failure's text reaches the caller unchanged.
 */
#include "commandes.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace korvane::hote {
namespace {

// A store in memory that records every call and can be made to fail.
class MagasinMemoire final : public MagasinSecrets {
 public:
  // Each call is recorded before the lookup, so a failing call still appears in appels.
  std::optional<std::string> lire(Compte compte) override {
    noter("lire", compte);
    const auto trouve = items.find(std::string(nomCompte(compte)));
    return trouve == items.end() ? std::nullopt : std::optional(trouve->second);
  }
  void ecrire(Compte compte, std::string_view contenu) override {
    noter("ecrire", compte);
    items[std::string(nomCompte(compte))] = contenu;
  }
  void effacer(Compte compte) override {
    noter("effacer", compte);
    items.erase(std::string(nomCompte(compte)));
  }

  // Items are keyed by account name, as the real store keys them by account.
  std::map<std::string, std::string> items;
  // Holds one "action account" entry per call, in order, such as "lire session".
  std::vector<std::string> appels;
  // When set, every call throws ErreurMagasin with this text after being recorded.
  std::optional<std::string> panne;

 private:
  void noter(const char* action, Compte compte) {
    appels.push_back(std::string(action) + " " + std::string(nomCompte(compte)));
    if (panne) {
      throw ErreurMagasin(*panne);
    }
  }
};

// One step: the message, the expected success and text, and the store calls it should make.
struct Cas {
  std::string message;
  bool reussie;
  std::string texte;
  std::vector<std::string> appels;
};

TEST(ExecuterCommande, LesSixCommandesLisentEcriventEtEffacent) {
  // One store serves the whole suite, so the steps depend on each other: a read after a write sees
  // the value written.
  MagasinMemoire magasin;
  // The write stores a, a quote, b and é. Reads return it as JSON text, with the quote escaped and
  // é left as UTF-8. The last read shows that erasing ia_config left the session item in place.
  const std::vector<Cas> suite{
      {R"({"commande":"jeton_lire","arguments":{}})", true, "null", {"lire session"}},
      {R"({"commande":"jeton_effacer","arguments":{}})", true, "null", {"effacer session"}},
      {R"({"commande":"jeton_ecrire","arguments":{"jeton":"a\"b\u00e9"}})",
       true,
       "null",
       {"ecrire session"}},
      {R"({"commande":"jeton_lire"})", true, R"("a\"bé")", {"lire session"}},
      {R"({"commande":"ia_lire","arguments":{}})", true, "null", {"lire ia_config"}},
      {R"({"commande":"ia_ecrire","arguments":{"config":"{}"}})",
       true,
       "null",
       {"ecrire ia_config"}},
      {R"({"commande":"ia_lire","arguments":{}})", true, R"("{}")", {"lire ia_config"}},
      {R"({"commande":"ia_effacer","arguments":{}})", true, "null", {"effacer ia_config"}},
      {R"({"commande":"ia_lire","arguments":{}})", true, "null", {"lire ia_config"}},
      {R"({"commande":"jeton_lire","arguments":{}})", true, R"("a\"bé")", {"lire session"}},
  };
  for (const auto& [message, reussie, texte, appels] : suite) {
    // Cleared so that only this step's calls are compared.
    magasin.appels.clear();
    const auto reponse = executerCommande(message, magasin);
    EXPECT_EQ(reponse.reussie, reussie) << message;
    EXPECT_EQ(reponse.texte, texte) << message;
    EXPECT_EQ(magasin.appels, appels) << message;
  }
}

TEST(ExecuterCommande, RefuseSansToucherAuMagasin) {
  // Names are matched exactly: a different case, a trailing space and an empty name are all
  // unknown. A non-string name, a missing name or a message that is not a JSON object is
  // malformed.
  const std::vector<std::pair<std::string, std::string>> cas{
      {R"({"commande":"jeton_voler","arguments":{}})", "commande inconnue : jeton_voler"},
      {R"({"commande":"JETON_LIRE"})", "commande inconnue : JETON_LIRE"},
      {R"({"commande":"jeton_lire "})", "commande inconnue : jeton_lire "},
      {R"({"commande":""})", "commande inconnue : "},
      {R"({"commande":7})", "message de commande mal formé"},
      {R"({"arguments":{}})", "message de commande mal formé"},
      {R"("jeton_lire")", "message de commande mal formé"},
      {"{pas du json", "message de commande mal formé"},
      {R"({"commande":"jeton_lire","arguments":[]})",
       "les arguments d'une commande forment un objet"},
      {R"({"commande":"jeton_ecrire","arguments":{}})",
       "argument « jeton » manquant ou non textuel"},
      {R"({"commande":"jeton_ecrire","arguments":{"jeton":null}})",
       "argument « jeton » manquant ou non textuel"},
      {R"({"commande":"ia_ecrire","arguments":{"config":{"cle":"x"}}})",
       "argument « config » manquant ou non textuel"},
  };
  for (const auto& [message, erreur] : cas) {
    // A fresh store for each case. An empty call list proves that each refusal came before the
    // store was reached.
    MagasinMemoire magasin;
    const auto reponse = executerCommande(message, magasin);
    EXPECT_FALSE(reponse.reussie) << message;
    EXPECT_EQ(reponse.texte, erreur) << message;
    EXPECT_TRUE(magasin.appels.empty()) << message;
  }
}

TEST(ExecuterCommande, RendLeTexteDUnePanneDuMagasin) {
  MagasinMemoire magasin;
  // Any text works here. The test checks that it comes back unchanged, with no internal-error
  // prefix, for a read, a write and an erase.
  magasin.panne = "Cannot autolaunch D-Bus without X11 $DISPLAY";
  for (const char* message :
       {R"({"commande":"jeton_lire"})", R"({"commande":"jeton_ecrire","arguments":{"jeton":"t"}})",
        R"({"commande":"ia_effacer"})"}) {
    const auto reponse = executerCommande(message, magasin);
    EXPECT_FALSE(reponse.reussie) << message;
    EXPECT_EQ(reponse.texte, *magasin.panne) << message;
  }
}

}  // namespace
}  // namespace korvane::hote
