#pragma once

#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

namespace korvane::appel {

// Lookups by key in one JSON object whose successive keys mostly follow the key order, as a
// take-off tree's child lists do ("p7", "p7-l0", "p7-l1"…). Each search first tries where the
// previous one ended and the key after it: a run of neighbouring keys costs a few comparisons on
// records already in the cache, where a search from the top of a large ordered map misses the
// cache at almost every level. Any other key falls back to that search.
class CurseurObjet {
 public:
  // `objet` must be a JSON object and outlive the cursor.
  explicit CurseurObjet(const nlohmann::json& objet)
      : objet_(objet.get_ref<const nlohmann::json::object_t&>()), position_(objet_.begin()) {}

  // The value under the key, or null when there is none. Never fails.
  const nlohmann::json* trouver(std::string_view cle) {
    position_ = premiereNonInferieure(cle);
    return position_ != objet_.end() && position_->first == cle ? &position_->second : nullptr;
  }

 private:
  using Position = nlohmann::json::object_t::const_iterator;

  // Whether `position` holds the first key not before `cle`.
  [[nodiscard]] bool estBorne(Position position, std::string_view cle) const {
    return (position == objet_.end() || cle <= std::string_view(position->first)) &&
           (position == objet_.begin() || std::string_view(std::prev(position)->first) < cle);
  }

  [[nodiscard]] Position premiereNonInferieure(std::string_view cle) const {
    if (estBorne(position_, cle)) {
      return position_;
    }
    if (position_ != objet_.end() && estBorne(std::next(position_), cle)) {
      return std::next(position_);
    }
    return objet_.lower_bound(cle);
  }

  const nlohmann::json::object_t& objet_;
  Position position_;  // where the previous search ended
};

}  // namespace korvane::appel
