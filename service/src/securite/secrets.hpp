#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane::service {

// A new secret token: 256 random bits, base64url without padding (43 characters).
std::string nouveauJeton();

// What is stored of a token: its BLAKE2b-256 hash in hexadecimal, so that a copy of the
// database gives no usable session or invitation.
std::string empreinteJeton(std::string_view jeton);

// A new random identifier (UUID version 4).
std::string nouvelIdentifiant();

// Argon2id hash of a password, in libsodium's self-describing text form. At most two hashes
// run at once (each needs 64 MiB). Throws std::runtime_error when memory is lacking.
std::string hacherMotDePasse(std::string_view motDePasse);

// Whether a password matches a stored hash (false for a malformed hash).
bool verifierMotDePasse(std::string_view motDePasse, const std::string& empreinte);

// Password verifications run by this process (real and spent ones), for monitoring and tests.
std::uint64_t verificationsMotDePasse();

// Spends the time of a verification without a stored hash, so that an unknown e-mail cannot be
// told from a wrong password by the answer's delay.
void verifierMotDePasseFictif(std::string_view motDePasse);

}  // namespace korvane::service
