/*
 * Checks that adresseClient believes the forwarded-address header only when the peer is one of the
 * listed proxies. It takes the nearest untrusted entry, trimmed, and falls back to the peer
 * otherwise.
 */
#include "http/adresse_client.hpp"

#include <gtest/gtest.h>

namespace korvane::service {
namespace {

TEST(AdresseClient, LEnTeteNEstCruQueDeLaPartDUnProxyDeConfiance) {
  const std::vector<std::string> proxys{"127.0.0.1", "10.0.0.9"};
  struct Cas {
    const char* pair;
    const char* transmis;
    const char* attendue;
  };
  // The cases expect the following. An untrusted peer keeps its own address. A trusted peer yields
  // the last entry of the header, skipping trailing trusted proxies. Surrounding spaces are
  // trimmed. An empty header, an invalid one, or one that holds only a proxy gives the peer.
  for (const auto& [pair, transmis, attendue] : std::vector<Cas>{
           {"203.0.113.7", "198.51.100.2", "203.0.113.7"},
           {"127.0.0.1", "198.51.100.2", "198.51.100.2"},
           {"127.0.0.1", "1.2.3.4, 198.51.100.2", "198.51.100.2"},
           {"127.0.0.1", "198.51.100.2, 10.0.0.9", "198.51.100.2"},
           {"127.0.0.1", " 2001:db8::1 ", "2001:db8::1"},
           {"127.0.0.1", "", "127.0.0.1"},
           {"127.0.0.1", "pas-une-adresse", "127.0.0.1"},
           {"127.0.0.1", "10.0.0.9", "127.0.0.1"},
       }) {
    EXPECT_EQ(adresseClient(pair, transmis, proxys), attendue) << pair << " / " << transmis;
  }
}

}  // namespace
}  // namespace korvane::service
