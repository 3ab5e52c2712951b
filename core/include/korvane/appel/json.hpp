#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace korvane::appel {

// Memory of the JSON documents of one door call: objects and arrays are carved one after the
// other from large blocks and given back all at once when the call ends, so that a document of
// millions of nodes costs neither a malloc nor a free per node, and the records read from it
// stay close together in the ordinary heap. Outside a call (static data, direct calls of the
// domain functions) documents use the ordinary heap.
class AreneAppel {
 public:
  // Opens the calling thread's arena for the duration of a door call; a call made inside
  // another shares the outer one. Never throws.
  class Portee {
   public:
    Portee() noexcept;
    ~Portee();
    Portee(const Portee&) = delete;
    Portee& operator=(const Portee&) = delete;
    Portee(Portee&&) = delete;
    Portee& operator=(Portee&&) = delete;
  };

  // Whether the calling thread is inside a door call.
  [[nodiscard]] static bool ouverte() noexcept;
  // Room for `taille` bytes aligned on `alignement` (at most alignof(std::max_align_t)) in the
  // open arena; throws std::bad_alloc when memory runs out.
  [[nodiscard]] static void* allouer(std::size_t taille, std::size_t alignement);
};

// The allocator of the core's JSON documents: the arena inside a door call, the heap outside.
// A document never crosses the boundary of a call: those made inside one are destroyed before
// it ends, and the core keeps no document built outside that a call would modify.
template <typename T>
struct AllocateurJson {
  using value_type = T;

  AllocateurJson() = default;
  template <typename U>
  // NOLINTNEXTLINE(google-explicit-constructor,hicpp-explicit-conversions): rebinding
  AllocateurJson(const AllocateurJson<U>& /*autre*/) noexcept {}

  [[nodiscard]] T* allocate(std::size_t nombre) {
    if (AreneAppel::ouverte()) {
      return static_cast<T*>(AreneAppel::allouer(nombre * sizeof(T), alignof(T)));
    }
    return std::allocator<T>{}.allocate(nombre);
  }

  void deallocate(T* adresse, std::size_t nombre) noexcept {
    if (!AreneAppel::ouverte()) {
      std::allocator<T>{}.deallocate(adresse, nombre);
    }
  }

  template <typename U>
  friend bool operator==(const AllocateurJson& /*a*/, const AllocateurJson<U>& /*b*/) noexcept {
    return true;
  }
};

// The core's JSON document: nlohmann's, with object keys in order and the allocator above.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, double, AllocateurJson>;

}  // namespace korvane::appel
