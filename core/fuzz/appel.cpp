// The door with any name and input: the name is what comes before the first line break, the
// JSON input what follows. Whatever they are, the answer is one JSON object that either gives a
// result or an error.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "korvane/appel/appel.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  const auto saut = texte.find('\n');
  const std::string_view fonction = texte.substr(0, saut);
  const std::string_view entree =
      saut == std::string_view::npos ? std::string_view() : texte.substr(saut + 1);
  const auto reponse =
      nlohmann::json::parse(korvane::appel::appeler(fonction, entree), nullptr, false);
  if (!reponse.is_object() || !reponse.contains("ok") ||
      reponse.contains("resultat") == reponse.contains("erreur")) {
    __builtin_trap();
  }
  return 0;
}
