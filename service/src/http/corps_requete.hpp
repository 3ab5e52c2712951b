#pragma once

#include "http/corps.hpp"
#include "http/requete.hpp"

namespace korvane::service {

// The request's body read strictly (see Corps).
inline Corps corpsDe(const Requete& requete, std::initializer_list<std::string_view> permis) {
  return {requete.entete("content-type"), requete.corps, permis};
}

}  // namespace korvane::service
