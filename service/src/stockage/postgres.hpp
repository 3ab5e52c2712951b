#pragma once

#include <memory>
#include <string>

#include "stockage/base.hpp"

namespace korvane::service {

// Connects to a PostgreSQL database (URL postgresql://…) and puts the schema in place, several
// service instances starting together included. Throws ErreurBase when it cannot.
std::unique_ptr<Base> ouvrirPostgres(const std::string& url);

}  // namespace korvane::service
