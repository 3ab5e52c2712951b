/*
 * Tests the start-up helpers. construireContexte turns a content table and a service origin into a
 * window context whose policy lists that origin under connect-src. executerAvecPile runs a
 * function on a thread with at least the requested stack and rethrows its exceptions. The address
 * checks separate the application's own origin from everything else.
 */
#include "contexte.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <stdexcept>

#include "identite.hpp"
#include "pile.hpp"
#include "table_essai.hpp"

namespace korvane::hote {
namespace {

TEST(ConstruireContexte, PorteLaPolitiqueAvecLOrigineDuService) {
  const TableEssai table({{"/index.html", "<html>"}});
  const auto contexte = construireContexte(table.table(), "https://korvane.example:8443");
  EXPECT_EQ(contexte.politique,
            "default-src 'self'; connect-src 'self' http://localhost:3000 "
            "https://korvane.example:8443; style-src 'self' 'unsafe-inline'; font-src 'self' "
            "data:; img-src 'self' data: blob:; script-src 'self' 'wasm-unsafe-eval'");
  EXPECT_EQ(contexte.fenetre.titre, "KORVANE");
  EXPECT_EQ(contexte.identite.identifiant, "net.korvane.desktop");
}

TEST(ConstruireContexte, RefuseUneOrigineOuUneTableInvalide) {
  const TableEssai table({{"/index.html", "<html>"}});
  // Some origins are refused for their form: empty, no scheme, a scheme other than http or https,
  // no host, or a path. Others are refused for a semicolon, quote, space or comma that would
  // splice extra text into the policy.
  for (const char* origine :
       {"", "127.0.0.1:8080", "ftp://hote", "http://", "http://hote/api",
        "http://hote; script-src *", "http://hote 'unsafe-eval'", "http://a,b"}) {
    EXPECT_THROW(construireContexte(table.table(), origine), std::invalid_argument) << origine;
  }
  const TableEssai sansPage({{"/assets/a.js", "a"}});
  EXPECT_THROW(construireContexte(sansPage.table(), "http://127.0.0.1:8080"),
               std::invalid_argument);
}

TEST(ExecuterAvecPile, DonneLaPileDemandeeEtRelanceLesErreurs) {
  std::size_t taille = 0;
  executerAvecPile(taillePileDemarrage, [&taille] {
    pthread_attr_t attributs{};
    // The stack size is read from inside the function, so it is the stack the function actually
    // ran on.
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributs), 0);
    pthread_attr_getstacksize(&attributs, &taille);
    pthread_attr_destroy(&attributs);
  });
  EXPECT_GE(taille, taillePileDemarrage);
  EXPECT_THROW(executerAvecPile(taillePileDemarrage, [] { throw std::invalid_argument("x"); }),
               std::invalid_argument);
}

TEST(AdresseApplication, ReconnaitLOrigineDeLApplicationSeulement) {
  const std::vector<std::pair<std::string, bool>> cas{
      {"korvane://app/index.html", true},
      {"korvane://app/affaires/1?onglet=metre#ligne", true},
      {"korvane://app", true},
      {"korvane://application/index.html", false},
      {"korvane://app.example/", false},
      {"korvane://app@ailleurs/", false},
      {"https://app/index.html", false},
      {"KORVANE://app/", false},
  };
  // Only the exact lowercase scheme with host "app" matches. A longer host, a user-info part or
  // another scheme fails, while any path, query or fragment is allowed.
  for (const auto& [adresse, attendu] : cas) {
    EXPECT_EQ(estAdresseApplication(adresse), attendu) << adresse;
  }
  // Navigation also admits about:blank and blob URLs of the application's origin, but not blob
  // URLs of other origins or file URLs.
  const std::vector<std::pair<std::string, bool>> navigations{
      {"korvane://app/affaires", true},
      {"blob:korvane://app/0f6a", true},
      {"about:blank", true},
      {"blob:https://ailleurs.example/0f6a", false},
      {"https://ailleurs.example/", false},
      {"file:///etc/passwd", false},
  };
  for (const auto& [adresse, attendu] : navigations) {
    EXPECT_EQ(navigationAutorisee(adresse), attendu) << adresse;
  }
}

}  // namespace
}  // namespace korvane::hote
