#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvane::appel {

using Json = nlohmann::json;

// A function of the door: JSON in, JSON out. Throws EntreeInvalide on a wrong shape.
using Gestionnaire = Json (*)(const Json& entree);

struct Appel {
  std::string_view nom;
  Gestionnaire gestionnaire;
};

// A reader of file bytes behind the door: bytes in, its result as JSON text out (a read
// document is written directly, without a JSON tree). Throws as a Gestionnaire does.
using LecteurOctets = std::string (*)(std::span<const std::uint8_t> octets);

struct AppelOctets {
  std::string_view nom;
  LecteurOctets lecteur;
};

// Input of the wrong shape: the field that is wrong and why.
class EntreeInvalide : public std::runtime_error {
 public:
  EntreeInvalide(std::string champ, const std::string& message)
      : std::runtime_error(message), champ_(std::move(champ)) {}
  [[nodiscard]] const std::string& champ() const noexcept { return champ_; }

 private:
  std::string champ_;
};

// A call the door refuses before computing: its code ("fonction_inconnue"…) and message.
class ErreurAppel : public std::runtime_error {
 public:
  ErreurAppel(std::string code, const std::string& message)
      : std::runtime_error(message), code_(std::move(code)) {}
  [[nodiscard]] const std::string& code() const noexcept { return code_; }

 private:
  std::string code_;
};

// The door's answer text for a computation: {"ok":true,"resultat":…}, or the error object of
// whatever it threw. Never throws; an empty text means memory ran out.
std::string repondre(const std::function<Json()>& calcul) noexcept;

// Typed reads of an input object; each throws EntreeInvalide naming the field.
const Json& champ(const Json& objet, std::string_view nom);
std::string texte(const Json& objet, std::string_view nom);
long long entier(const Json& objet, std::string_view nom);

// Each domain lists its functions; the door gathers these lists.
std::span<const Appel> appelsDocuments();
std::span<const Appel> appelsValeurs();
std::span<const Appel> appelsMetre();
std::span<const Appel> appelsPrix();
std::span<const Appel> appelsDqe();
std::span<const Appel> appelsProjet();
std::span<const Appel> appelsSituations();
std::span<const Appel> appelsBudget();
std::span<const Appel> appelsHausse();
std::span<const Appel> appelsLiaison();
std::span<const Appel> appelsImports();
// The readers of file bytes.
std::span<const AppelOctets> appelsOctets();

}  // namespace korvane::appel
