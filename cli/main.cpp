// korvane-cli: the core's command-line face.
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "korvane/appel/appel.hpp"

namespace {

constexpr std::string_view usage =
    "usage: korvane-cli fonctions\n"
    "       korvane-cli appel FONCTION   (entrée JSON sur l'entrée standard)\n";

std::string lireEntreeStandard() {
  return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
}

// Prints the door's answer; the exit status says whether the call succeeded.
int appel(std::string_view fonction, const std::string& entree) {
  const std::string sortie = korvane::appel::appeler(fonction, entree);
  const bool reussi = sortie.starts_with(R"({"ok":true)");
  (reussi ? std::cout : std::cerr) << sortie << '\n';
  return reussi ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view commande = argc > 1 ? argv[1] : "";
  if (commande == "fonctions" && argc == 2) {
    std::cout << korvane::appel::listeFonctions() << '\n';
    return 0;
  }
  if (commande == "appel" && argc == 3) {
    return appel(argv[2], lireEntreeStandard());
  }
  std::cerr << usage;
  return 2;
}
