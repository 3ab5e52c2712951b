/*
 * Tests the in-memory file server. servirChemin looks a request path up in a content table, falls
 * back to the start page for interface routes, picks a content type and decides whether the answer
 * carries the security policy. decoderPourcent decodes percent escapes. The last test checks that
 * tableInterface embeds every file of the built interface directory, byte for byte.
 */
#include "service_contenu.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "table_essai.hpp"

namespace korvane::hote {
namespace {

using namespace std::string_literals;

// Any string would do as the policy: the tests only check that it reaches the answers that carry
// one, unchanged.
constexpr std::string_view politique = "default-src 'self'";

const std::string pageDemarrage = "<!doctype html><title>KORVANE</title>";
const std::string moduleIfc = "\0asm\1\0\0\0moteur"s;
const std::string police = "wOF2\0\1\0\0police"s;
const std::string icone = "\0\0\1\0\1\0icone"s;
const std::string image = "\x89PNG\r\n\x1a\nimage"s;

// A function-local static compresses the table once, on first use, and keeps the entries' views
// valid for every test that reads it.
const TableEssai& tableEssai() {
  static const TableEssai table({
      {"/index.html", pageDemarrage},
      {"/favicon.ico", icone},
      {"/favicon.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>"},
      {"/apple-touch-icon.png", image},
      {"/aide.html", "<p>aide</p>"},
      {"/guide/index.html", "<p>guide</p>"},
      {"/assets/index-BLSsGAVm.js", "export const a = 1;"},
      {"/assets/module-C1.mjs", "export const b = 2;"},
      {"/assets/index-DGompTZg.css", "body{margin:0}"},
      {"/assets/web-ifc-B7x.wasm", moduleIfc},
      {"/assets/inter-latin-wght-normal-B-_oQOMI.woff2", police},
      {"/assets/logo positif.svg", "<svg/>"},
      {"/assets/donnees.json", "{}"},
      {"/assets/tampon.bin", "octets"},
      {"/assets/notes.txt", "notes"},
  });
  return table;
}

struct Cas {
  std::string demande;
  std::string corps;
  std::string type;
  bool politique;
};

TEST(ServirChemin, SuitLOrdreDeRechercheEtLesTypes) {
  // An exact path is served as it is. "/aide" finds "/aide.html", "/guide/" finds
  // "/guide/index.html", and any other unmatched path gets the start page. Escapes such as %20 and
  // %69 are decoded before the lookup.
  const std::vector<Cas> cas{
      {"/", pageDemarrage, "text/html", true},
      {"", pageDemarrage, "text/html", true},
      {"/index.html", pageDemarrage, "text/html", true},
      // Reloading on interface routes gets the start page.
      {"/affaires/8f0c/metre", pageDemarrage, "text/html", true},
      {"/parametres/entreprise/", pageDemarrage, "text/html", true},
      {"/aide", "<p>aide</p>", "text/html", true},
      {"/guide/", "<p>guide</p>", "text/html", true},
      // Scripts and styles carry no policy header.
      {"/assets/index-BLSsGAVm.js", "export const a = 1;", "text/javascript", false},
      {"/assets/module-C1.mjs", "export const b = 2;", "text/javascript", false},
      {"/assets/index-DGompTZg.css", "body{margin:0}", "text/css", false},
      {"/assets/web-ifc-B7x.wasm", moduleIfc, "application/wasm", false},
      {"/assets/inter-latin-wght-normal-B-_oQOMI.woff2", police, "font/woff2", false},
      {"/favicon.ico", icone, "image/vnd.microsoft.icon", false},
      {"/apple-touch-icon.png", image, "image/png", false},
      {"/favicon.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>", "image/svg+xml", false},
      {"/assets/logo%20positif.svg", "<svg/>", "image/svg+xml", false},
      {"/assets/%69ndex-DGompTZg.css", "body{margin:0}", "text/css", false},
      {"/assets/donnees.json", "{}", "application/json", false},
      {"/assets/tampon.bin", "octets", "application/octet-stream", false},
      {"/assets/notes.txt", "notes", "text/html", false},
  };
  for (const auto& [demande, corps, type, avecPolitique] : cas) {
    const auto reponse = servirChemin(tableEssai().table(), demande, politique);
    ASSERT_TRUE(reponse) << demande;
    EXPECT_EQ(reponse->corps, corps) << demande;
    EXPECT_EQ(reponse->typeContenu, type) << demande;
    EXPECT_EQ(reponse->politiqueSecurite.has_value(), avecPolitique) << demande;
    if (avecPolitique) {
      EXPECT_EQ(*reponse->politiqueSecurite, politique) << demande;
    }
  }
}

// Without "/index.html" the fallback has nothing to serve, so routes get no answer, while a file
// present in the table is still found.
TEST(ServirChemin, SansPageDeDemarrageRienNeRepond) {
  const TableEssai table({{"/assets/a.js", "a"}});
  EXPECT_FALSE(servirChemin(table.table(), "/affaires", politique));
  EXPECT_TRUE(servirChemin(table.table(), "/assets/a.js", politique));
}

TEST(DecoderPourcent, DecodeLesEchappementsEtGardeLesAutres) {
  // Malformed or truncated escapes stay as written. In "%%41" the first percent is kept because
  // "%4" does not follow it, and then %41 becomes A. Hex digits may be in either case, %2F yields
  // a slash, and "+" stays a plus.
  const std::vector<std::pair<std::string, std::string>> cas{
      {"/mon%20fichier", "/mon fichier"},
      {"%41%62", "Ab"},
      {"%c3%A9t%C3%a9", "été"},
      {"%2F", "/"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz%4g", "%zz%4g"},
      {"%%41", "%A"},
      {"a+b", "a+b"},
  };
  for (const auto& [texte, attendu] : cas) {
    EXPECT_EQ(decoderPourcent(texte), attendu) << texte;
  }
}

// Binary mode makes the comparison with the decompressed entry exact, byte for byte.
std::string lireFichier(const std::filesystem::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

// Each regular file must be found under its relative path, with a leading slash and forward
// slashes, and must decompress to the same bytes. Equal counts then prove the table holds nothing
// else.
TEST(TableInterface, EmbarqueChaqueFichierDeLInterfaceConstruite) {
  const std::filesystem::path dist = KORVANE_INTERFACE_DIST;
  const TableContenu table = tableInterface();
  EXPECT_NO_THROW(verifierTable(table));
  std::size_t fichiers = 0;
  for (const auto& element : std::filesystem::recursive_directory_iterator(dist)) {
    if (!element.is_regular_file()) {
      continue;
    }
    ++fichiers;
    const std::string chemin =
        "/" + std::filesystem::relative(element.path(), dist).generic_string();
    const EntreeContenu* entree = trouverEntree(table, chemin);
    ASSERT_NE(entree, nullptr) << chemin;
    EXPECT_EQ(decompresser(*entree), lireFichier(element.path())) << chemin;
  }
  EXPECT_EQ(table.size(), fichiers);
}

}  // namespace
}  // namespace korvane::hote
