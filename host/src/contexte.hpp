#pragma once

#include <string>
#include <string_view>

#include "contenu.hpp"
#include "identite.hpp"

namespace korvane::hote {

// The one window, in logical pixels.
struct ReglagesFenetre {
  std::string_view libelle = "main";
  std::string_view titre = identite.nom;
  int largeur = 1440;
  int hauteur = 900;
  int largeurMinimale = 1100;
  int hauteurMinimale = 700;
  bool pleinEcran = false;
  bool outilsDeveloppement = false;
};

// Everything the shell needs before it opens the window.
struct ContexteApplication {
  Identite identite;
  ReglagesFenetre fenetre;
  std::string politique;
  TableContenu table;
};

// Size of the stack the context is built on.
inline constexpr std::size_t taillePileDemarrage = std::size_t{8} << 20U;

// Builds and checks the context. Throws std::invalid_argument naming the fault when the table is
// unfit (see verifierTable) or the service origin is not a bare http(s) origin.
ContexteApplication construireContexte(TableContenu table, std::string_view origineService);

}  // namespace korvane::hote
