// Writes one seed per name the door answers into the folder given: the name, a line break and an
// empty object. The door's fuzzer starts from them so that every function is reached.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "korvane/appel/appel.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: graines_appel DOSSIER\n";
    return 2;
  }
  try {
    const std::filesystem::path dossier(argv[1]);
    for (const auto& nom : nlohmann::json::parse(korvane::appel::listeFonctions())) {
      const auto& texte = nom.get_ref<const std::string&>();
      std::ofstream(dossier / texte) << texte << "\n{}";
    }
  } catch (const std::exception& erreur) {
    std::cerr << erreur.what() << '\n';
    return 1;
  }
  return 0;
}
