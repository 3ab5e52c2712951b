// korvane: the desktop window showing the embedded interface.
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>

#include "application.hpp"
#include "contexte.hpp"
#include "identite.hpp"
#include "pile.hpp"
#ifdef KORVANE_ESSAI
#include "essai.hpp"
#endif

namespace {

// Only the test build runs the test hook, which runs a script in the page.
#ifdef KORVANE_ESSAI
constexpr korvane::hote::linux::PreparerVue preparerVue = &korvane::hote::linux::preparerEssai;
#else
constexpr korvane::hote::linux::PreparerVue preparerVue = nullptr;
#endif

}  // namespace

int main(int argc, char** argv) {
  using namespace korvane::hote;
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << identite.paquet << ' ' << identite.version << " (" << identite.description
              << ")\n";
    return 0;
  }
  std::optional<ContexteApplication> contexte;
  try {
    executerAvecPile(taillePileDemarrage, [&contexte] {
      contexte = construireContexte(tableInterface(), KORVANE_SERVICE_ORIGINE);
    });
  } catch (const std::exception& e) {
    std::cerr << "korvane : contexte de l'application impossible à construire : " << e.what()
              << '\n';
    return 101;
  }
  return linux::lancerApplication(*contexte, argc, argv, preparerVue);
}
