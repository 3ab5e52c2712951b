#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "stockage/base.hpp"

namespace korvane::service {

// Counts attempts per key (an account, a client address) over a fixed window. An attempt is
// counted before the work it guards, so that parallel requests cannot pass the limit together.
// The counts live in the database: every instance sharing it shares the limits.
class Limiteur {
 public:
  Limiteur(Base& base, std::int64_t limite, std::chrono::seconds fenetre)
      : base_(base), limite_(limite), fenetre_(fenetre) {}

  // Counts one attempt for the key; false when the key had already used up its window.
  [[nodiscard]] bool tenter(const std::string& cle);
  void oublier(const std::string& cle);
  [[nodiscard]] std::chrono::seconds fenetre() const { return fenetre_; }

 private:
  Base& base_;
  std::int64_t limite_;
  std::chrono::seconds fenetre_;
  std::atomic<std::uint32_t> tentatives_{0};
};

}  // namespace korvane::service
