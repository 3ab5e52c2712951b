#include "options.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvane::service {
namespace {

TEST(Options, LitAdresseDonneesEtInterface) {
  const auto options =
      lireOptions({"--listen", "127.0.0.1:9001", "--data", "/tmp/d", "--interface", "/tmp/i"});
  EXPECT_EQ(options.hote, "127.0.0.1");
  EXPECT_EQ(options.port, 9001);
  EXPECT_EQ(options.donnees, "/tmp/d");
  EXPECT_EQ(options.interface, "/tmp/i");
}

TEST(Options, RefuseLesLignesDeCommandeMalFormees) {
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"--listen", "127.0.0.1:9001"},
                                             {"--data", "/tmp/d", "--listen", "127.0.0.1"},
                                             {"--data", "/tmp/d", "--listen", "127.0.0.1:70000"},
                                             {"--data", "/tmp/d", "--listen", "127.0.0.1:80x"},
                                             {"--data"},
                                             {"--data", "/tmp/d", "--inconnue", "1"}}) {
    EXPECT_THROW(lireOptions(arguments), std::invalid_argument) << arguments.front();
  }
}

}  // namespace
}  // namespace korvane::service
