#pragma once

#include <httplib.h>

#include "http/corps.hpp"

namespace korvane::service {

// The request's body read strictly (see Corps).
inline Corps corpsDe(const httplib::Request& requete,
                     std::initializer_list<std::string_view> permis) {
  return {requete.get_header_value("content-type"), requete.body, permis};
}

}  // namespace korvane::service
