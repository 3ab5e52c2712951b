/*
 * Checks the command-line parser. Every option must be read into its field, malformed command
 * lines must be rejected with std::invalid_argument, and the backup command must read a data
 * directory plus a file path.
 */
#include "options.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvane::service {
namespace {

TEST(Options, LitToutesLesOptions) {
  const auto options = lireOptions({"--listen",
                                    "127.0.0.1:9001",
                                    "--data",
                                    "/tmp/d",
                                    "--interface",
                                    "/tmp/i",
                                    "--database",
                                    "postgresql://korvane@127.0.0.1/korvane",
                                    "--origine",
                                    "http://localhost:5173",
                                    "--origine-publique",
                                    "https://korvane.exemple:8443",
                                    "--tls-cert",
                                    "/tmp/c.pem",
                                    "--tls-key",
                                    "/tmp/k.pem",
                                    "--fils",
                                    "64",
                                    "--connexions-max",
                                    "100",
                                    "--delai-entetes",
                                    "3",
                                    "--proxy-de-confiance",
                                    "10.0.0.9",
                                    "--tentatives-compte",
                                    "3",
                                    "--tentatives-client",
                                    "40",
                                    "--fenetre-tentatives",
                                    "600"});
  EXPECT_EQ(options.hote, "127.0.0.1");
  EXPECT_EQ(options.port, 9001);
  EXPECT_EQ(options.donnees, "/tmp/d");
  EXPECT_EQ(options.interface, "/tmp/i");
  EXPECT_EQ(options.baseDeDonnees, "postgresql://korvane@127.0.0.1/korvane");
  EXPECT_EQ(options.origines, (std::vector<std::string>{"korvane://app", "http://localhost:5173"}));
  ASSERT_TRUE(options.originePublique);
  // A public origin is split into the origin string and an https flag, which is true for this
  // https address.
  EXPECT_EQ(options.originePublique->origine, "https://korvane.exemple:8443");
  EXPECT_TRUE(options.originePublique->https);
  EXPECT_EQ(options.certificatTls, "/tmp/c.pem");
  EXPECT_EQ(options.cleTls, "/tmp/k.pem");
  EXPECT_EQ(options.fils, 64U);
  EXPECT_EQ(options.connexionsMax, 100U);
  EXPECT_EQ(options.delaiEntetes, 3U);
  EXPECT_EQ(options.proxysDeConfiance, std::vector<std::string>{"10.0.0.9"});
  EXPECT_EQ(options.tentativesParCompte, 3);
  EXPECT_EQ(options.tentativesParClient, 40);
  EXPECT_EQ(options.fenetreTentatives, 600);
}

TEST(Options, RefuseLesLignesDeCommandeMalFormees) {
  // Each line breaks one rule. --data is missing; --listen lacks a port, has one above 65535 or
  // has letters in it; an option lacks its value or is unknown; the database scheme is refused; a
  // TLS certificate comes without a key; a count or limit is zero; the public origin lacks a
  // scheme, ends in a slash, uses ftp or port 0; or the attempt window is negative.
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--listen", "127.0.0.1:9001"},
           {"--data", "/tmp/d", "--listen", "127.0.0.1"},
           {"--data", "/tmp/d", "--listen", "127.0.0.1:70000"},
           {"--data", "/tmp/d", "--listen", "127.0.0.1:80x"},
           {"--data"},
           {"--data", "/tmp/d", "--inconnue", "1"},
           {"--data", "/tmp/d", "--database", "mysql://base"},
           {"--data", "/tmp/d", "--tls-cert", "/tmp/c.pem"},
           {"--data", "/tmp/d", "--fils", "0"},
           {"--data", "/tmp/d", "--origine-publique", "korvane.exemple"},
           {"--data", "/tmp/d", "--origine-publique", "https://k.exemple/"},
           {"--data", "/tmp/d", "--origine-publique", "ftp://k.exemple"},
           {"--data", "/tmp/d", "--origine-publique", "https://k.exemple:0"},
           {"--data", "/tmp/d", "--connexions-max", "0"},
           {"--data", "/tmp/d", "--tentatives-compte", "0"},
           {"--data", "/tmp/d", "--fenetre-tentatives", "-1"}}) {
    // The last argument identifies the failing case in the test output.
    EXPECT_THROW(lireOptions(arguments), std::invalid_argument) << arguments.back();
  }
}

TEST(Options, LitLaSauvegarde) {
  const auto options = lireOptionsSauvegarde({"--data", "/tmp/d", "/tmp/copie.sqlite3"});
  EXPECT_EQ(options.donnees, "/tmp/d");
  EXPECT_EQ(options.fichier, "/tmp/copie.sqlite3");
  // Without the backup file argument the command line is rejected.
  EXPECT_THROW(lireOptionsSauvegarde({"--data", "/tmp/d"}), std::invalid_argument);
}

}  // namespace
}  // namespace korvane::service
