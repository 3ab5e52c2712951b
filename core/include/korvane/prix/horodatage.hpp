#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvane::prix {

// Milliseconds since 1970-01-01T00:00:00Z of an ISO 8601 date ("2025-03-01", read as UTC
// midnight) or date-time ("2025-03-01T10:20:30.123Z", "…+01:00"; no zone reads as UTC).
// None for any other text; never fails.
std::optional<std::int64_t> instantIso(std::string_view texte);

}  // namespace korvane::prix
