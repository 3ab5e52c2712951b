#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

#include "korvane/appel/json.hpp"

namespace korvane::appel {
namespace {

// A block of raw memory, given back to the heap with its owner.
struct Bloc {
  struct Liberer {
    void operator()(std::byte* memoire) const noexcept { ::operator delete(memoire); }
  };
  std::unique_ptr<std::byte, Liberer> memoire;
  std::size_t taille;

  explicit Bloc(std::size_t octets)
      : memoire(static_cast<std::byte*>(::operator new(octets))), taille(octets) {}
};

// Blocks are kept from one call to the next up to this total, so that the usual calls find their
// memory ready instead of having the system map and clear it again; the larger blocks of a big
// call go back to the heap with it, where the rest of the program can use them. Each block is
// twice the size of the one before.
constexpr std::size_t taillePremierBloc = std::size_t{64} * 1024;
constexpr std::size_t totalGarde = std::size_t{64} * 1024 * 1024;

struct Arene {
  std::vector<Bloc> blocs;
  std::size_t actif = 0;  // the block being carved
  void* libre = nullptr;
  std::size_t reste = 0;

  // Moves to the first block after the active one that holds `minimum` bytes, made if need be.
  void blocSuivant(std::size_t minimum) {
    std::size_t suivant = blocs.empty() ? 0 : actif + 1;
    while (suivant < blocs.size() && blocs[suivant].taille < minimum) {
      ++suivant;
    }
    if (suivant == blocs.size()) {
      blocs.emplace_back(
          std::max(blocs.empty() ? taillePremierBloc : 2 * blocs.back().taille, minimum));
    }
    actif = suivant;
    libre = blocs[actif].memoire.get();
    reste = blocs[actif].taille;
  }

  void vider() noexcept {
    std::size_t total = 0;
    std::size_t gardes = 0;
    while (gardes < blocs.size() && total + blocs[gardes].taille <= totalGarde) {
      total += blocs[gardes++].taille;
    }
    blocs.erase(std::next(blocs.begin(), static_cast<std::ptrdiff_t>(gardes)), blocs.end());
    actif = 0;
    libre = blocs.empty() ? nullptr : blocs.front().memoire.get();
    reste = blocs.empty() ? 0 : blocs.front().taille;
  }
};

thread_local Arene arene;
// Kept apart from the arena so that checking it costs no thread-local initialisation.
thread_local int profondeur = 0;

}  // namespace

AreneAppel::Portee::Portee() noexcept { ++profondeur; }

AreneAppel::Portee::~Portee() {
  if (--profondeur == 0) {
    arene.vider();
  }
}

bool AreneAppel::ouverte() noexcept { return profondeur > 0; }

void* AreneAppel::allouer(std::size_t taille, std::size_t alignement) {
  if (std::align(alignement, taille, arene.libre, arene.reste) == nullptr) {
    arene.blocSuivant(taille + alignement);
    std::align(alignement, taille, arene.libre, arene.reste);
  }
  void* adresse = arene.libre;
  arene.libre = static_cast<std::byte*>(arene.libre) + taille;
  arene.reste -= taille;
  return adresse;
}

}  // namespace korvane::appel
