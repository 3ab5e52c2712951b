/*
 * Checks and normalizes user input, and throws 400 `demande_invalide` with the caller's field name
 * on refusal.
 */
#include "metier/validation.hpp"

#include <algorithm>

#include "metier/erreur.hpp"

namespace korvane::service {
namespace {

// Trims only space, tab, CR and LF; a text made only of these becomes empty.
std::string_view rogner(std::string_view texte) {
  constexpr std::string_view blancs = " \t\r\n";
  const auto debut = texte.find_first_not_of(blancs);
  if (debut == std::string_view::npos) {
    return {};
  }
  return texte.substr(debut, texte.find_last_not_of(blancs) - debut + 1);
}

bool controle(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string emailValide(std::string_view email, const std::string& champ) {
  std::string adresse(rogner(email));
  // Lower-cases ASCII letters only; bytes of other scripts pass unchanged.
  std::transform(adresse.begin(), adresse.end(), adresse.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  const auto arobase = adresse.find('@');
  const bool forme = arobase != std::string::npos && arobase > 0 &&
                     adresse.find('@', arobase + 1) == std::string::npos &&
                     adresse.find('.', arobase + 2) != std::string::npos && adresse.back() != '.';
  const bool caracteres = std::none_of(adresse.begin(), adresse.end(),
                                       [](unsigned char c) { return controle(c) || c == ' '; });
  // The 254-byte bound is measured after trimming.
  if (!forme || !caracteres || adresse.size() > 254) {
    throw demandeInvalide(champ);
  }
  return adresse;
}

std::string nomValide(std::string_view nom, const std::string& champ) {
  const auto rogne = rogner(nom);
  if (rogne.empty() || rogne.size() > 200 ||
      std::any_of(rogne.begin(), rogne.end(), [](unsigned char c) { return controle(c); })) {
    throw demandeInvalide(champ);
  }
  return std::string(rogne);
}

void motDePasseValide(std::string_view motDePasse, const std::string& champ) {
  // Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so ten accented letters
  // count as 10. The 1024 cap counts bytes.
  const auto pointsDeCode = std::count_if(motDePasse.begin(), motDePasse.end(),
                                          [](unsigned char c) { return (c & 0xC0U) != 0x80U; });
  if (pointsDeCode < 10 || motDePasse.size() > 1024) {
    throw demandeInvalide(champ);
  }
}

void roleValide(std::string_view role, const std::string& champ) {
  if (role != "admin" && role != "chiffreur" && role != "lecteur") {
    throw demandeInvalide(champ);
  }
}

void codeValide(std::string_view code, std::size_t longueur, const std::string& champ) {
  // Exactly `longueur` ASCII capitals: with a length of 2, CI passes while ci and C1 fail.
  if (code.size() != longueur ||
      !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    throw demandeInvalide(champ);
  }
}

}  // namespace korvane::service
