/*
 * Decides which addresses belong to the application's origin and which the view may load.
 */
#include "identite.hpp"

namespace korvane::hote {

bool estAdresseApplication(std::string_view adresse) noexcept {
  if (!adresse.starts_with(origineApplication)) {
    return false;
  }
  adresse.remove_prefix(origineApplication.size());
  // "korvane://app.example" or "korvane://app@ailleurs" name another host.
  return adresse.empty() || adresse.front() == '/' || adresse.front() == '?' ||
         adresse.front() == '#';
}

bool navigationAutorisee(std::string_view adresse) noexcept {
  if (adresse.starts_with("blob:")) {
    adresse.remove_prefix(5);
  } else if (adresse == "about:blank" || adresse == "about:srcdoc") {
    return true;
  }
  return estAdresseApplication(adresse);
}

}  // namespace korvane::hote
