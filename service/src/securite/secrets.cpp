/*
 * Makes random tokens and identifiers, and hashes tokens and passwords with libsodium. Each entry
 * point first makes sure libsodium was initialised once. Password hashing and verification also
 * hold one of two process-wide slots while they run.
 */
#include "securite/secrets.hpp"

#include <sodium.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <semaphore>
#include <stdexcept>

namespace korvane::service {
namespace {

// One semaphore for the whole process, created on first use; its count of 2 caps how many password
// hashes run at once.
std::counting_semaphore<2>& hachagesEnCours() {
  static std::counting_semaphore<2> semaphore(2);
  return semaphore;
}

// Holds a slot from construction to destruction, so the slot is released even when hashing throws.
// Copying and moving are deleted so each acquire has exactly one release.
class Creneau {
 public:
  Creneau() { hachagesEnCours().acquire(); }
  Creneau(const Creneau&) = delete;
  Creneau& operator=(const Creneau&) = delete;
  Creneau(Creneau&&) = delete;
  Creneau& operator=(Creneau&&) = delete;
  ~Creneau() { hachagesEnCours().release(); }
};

void initialiserSodium() {
  // Runs once: sodium_init gives 1 when already done and -1 on failure. A failure stays recorded,
  // so every later call throws.
  static const bool pret = sodium_init() >= 0;
  if (!pret) {
    throw std::runtime_error("libsodium ne s'initialise pas");
  }
}

}  // namespace

std::string nouveauJeton() {
  initialiserSodium();
  std::array<unsigned char, 32> octets{};
  randombytes_buf(octets.data(), octets.size());
  std::string texte(
      sodium_base64_ENCODED_LEN(octets.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(texte.data(), texte.size(), octets.data(), octets.size(),
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  // The encoded length counts a terminating NUL; cutting at it leaves the 43 characters for 32
  // bytes.
  texte.resize(texte.find('\0'));
  return texte;
}

std::string empreinteJeton(std::string_view jeton) {
  initialiserSodium();
  std::array<unsigned char, crypto_generichash_BYTES> empreinte{};
  crypto_generichash(empreinte.data(), empreinte.size(),
                     reinterpret_cast<const unsigned char*>(jeton.data()), jeton.size(), nullptr,
                     0);
  std::string hexa(empreinte.size() * 2 + 1, '\0');
  sodium_bin2hex(hexa.data(), hexa.size(), empreinte.data(), empreinte.size());
  hexa.pop_back();
  return hexa;
}

std::string nouvelIdentifiant() {
  initialiserSodium();
  std::array<std::uint8_t, 16> octets{};
  randombytes_buf(octets.data(), octets.size());
  // Sets the high nibble of byte 6 to 4 and the top two bits of byte 8 to 10, as UUID version 4
  // requires.
  octets[6] = static_cast<std::uint8_t>((octets[6] & 0x0FU) | 0x40U);
  octets[8] = static_cast<std::uint8_t>((octets[8] & 0x3FU) | 0x80U);
  std::string texte(octets.size() * 2 + 1, '\0');
  sodium_bin2hex(texte.data(), texte.size(), octets.data(), octets.size());
  texte.pop_back();
  // Each position already counts the dashes inserted before it, which gives the 8-4-4-4-12 layout
  // of the 32 hex digits.
  for (const std::size_t tiret : {8U, 13U, 18U, 23U}) {
    texte.insert(tiret, 1, '-');
  }
  return texte;
}

std::string hacherMotDePasse(std::string_view motDePasse) {
  initialiserSodium();
  const Creneau creneau;
  std::array<char, crypto_pwhash_STRBYTES> empreinte{};
  if (crypto_pwhash_str(empreinte.data(), motDePasse.data(), motDePasse.size(),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("mémoire insuffisante pour hacher un mot de passe");
  }
  return empreinte.data();
}

namespace {
std::atomic<std::uint64_t> verifications{0};
}  // namespace

std::uint64_t verificationsMotDePasse() { return verifications.load(); }

bool verifierMotDePasse(std::string_view motDePasse, const std::string& empreinte) {
  initialiserSodium();
  const Creneau creneau;
  // Counted before the check, so calls from verifierMotDePasseFictif are counted too.
  ++verifications;
  return crypto_pwhash_str_verify(empreinte.c_str(), motDePasse.data(), motDePasse.size()) == 0;
}

void verifierMotDePasseFictif(std::string_view motDePasse) {
  // Computed once, on the first call, which therefore also pays for one hash. The verification's
  // result is ignored.
  static const std::string fictive = hacherMotDePasse("korvane-empreinte-fictive");
  verifierMotDePasse(motDePasse, fictive);
}

}  // namespace korvane::service
