#pragma once

#include <cstdint>
#include <string>

namespace korvane::service {

// Now, in Unix seconds.
std::int64_t maintenant();

// ISO 8601 date-time in UTC ("2025-03-01T08:00:00Z") of Unix seconds.
std::string dateIso(std::int64_t secondes);

}  // namespace korvane::service
