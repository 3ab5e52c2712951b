#pragma once

#include <stdexcept>
#include <string>

namespace korvane::service {

// A refusal the client is told about: HTTP status, error `code` and, for bad input, the `champ`
// at fault.
class ErreurApi : public std::runtime_error {
 public:
  ErreurApi(int statut, std::string code, std::string champ = {})
      : std::runtime_error(code),
        statut_(statut),
        code_(std::move(code)),
        champ_(std::move(champ)) {}
  [[nodiscard]] int statut() const { return statut_; }
  [[nodiscard]] const std::string& code() const { return code_; }
  [[nodiscard]] const std::string& champ() const { return champ_; }

 private:
  int statut_;
  std::string code_;
  std::string champ_;
};

// 400 `demande_invalide` for the request field `champ`.
inline ErreurApi demandeInvalide(std::string champ) {
  return {400, "demande_invalide", std::move(champ)};
}

}  // namespace korvane::service
