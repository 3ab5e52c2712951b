#pragma once

#include <boost/config.hpp>
#include <cstdint>

namespace korvane::valeurs {

// The machine word of exact arithmetic and the double word its products fit in. WebAssembly
// multiplies two 32-bit words into 64 bits natively but a 64 × 64 → 128-bit product only
// through a library call, so it works on 32-bit words.
#if defined(__EMSCRIPTEN__)
using Limbe = std::uint32_t;
using DoubleLimbe = std::uint64_t;
using DoubleLimbeSigne = std::int64_t;
#else
using Limbe = std::uint64_t;
using DoubleLimbe = boost::uint128_type;
using DoubleLimbeSigne = boost::int128_type;
#endif

}  // namespace korvane::valeurs
