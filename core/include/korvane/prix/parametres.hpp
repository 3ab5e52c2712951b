#pragma once

#include <string>

#include "korvane/prix/k.hpp"
#include "korvane/prix/lecture.hpp"

namespace korvane::prix {

// What the pricing chain reads of the company settings (`ParametresEntreprise`), with the
// defaults a missing field takes.
struct ParametresEntreprise {
  PourcentsK k{"10", "12", "0", "3", "10"};
  std::string majorationMateriaux = "0";
  std::string chargesSociales = "0";
  std::string heuresParJour = "8";
  Arrondi arrondi;
  std::string tva = "18";
  std::string devise = "XOF";
  std::string margeMin = "5";
  std::string partMainOeuvreMax = "80";
};

// Each field overlaid on its default; never fails (a mistyped value reads as unreadable text).
ParametresEntreprise lireParametres(const Json& stocke);

}  // namespace korvane::prix
