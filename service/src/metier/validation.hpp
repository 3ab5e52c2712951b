#pragma once

#include <string>
#include <string_view>

namespace korvane::service {

// Checks of what users type. Each throws ErreurApi `demande_invalide` naming `champ`.

// Trimmed, lower-cased address; refused unless it looks like local@domain.tld.
std::string emailValide(std::string_view email, const std::string& champ);
// Trimmed name, refused when empty or longer than 200 characters.
std::string nomValide(std::string_view nom, const std::string& champ);
// Refused when shorter than 10 characters (code points) or longer than 1024 bytes.
void motDePasseValide(std::string_view motDePasse, const std::string& champ);
// `admin`, `chiffreur` or `lecteur`.
void roleValide(std::string_view role, const std::string& champ);
// Exactly `longueur` capital letters A to Z (country and currency codes).
void codeValide(std::string_view code, std::size_t longueur, const std::string& champ);

}  // namespace korvane::service
