// Reading office documents through the core's byte door (files named on the command line,
// after Google Benchmark's own flags), and the inflater the core carries (Boost.Beast's port of
// zlib's inflate, header-only, so the same in WebAssembly) against zlib itself on the same
// deflate streams: every entry of each archive, deflated again by zlib at its default level.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <boost/beast/zlib/inflate_stream.hpp>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "banc.hpp"
#include "korvane/appel/appel.hpp"
#include "korvane/documents/archive.hpp"

namespace {

// One archive entry recompressed by deflater. paquet is the raw deflate stream, and taille is the
// entry's uncompressed size, which sizes each inflater's output buffer.
struct Flux {
  std::string paquet;
  std::size_t taille = 0;
};

// A named file: its bytes as given to the byte door, and one Flux per archive entry.
struct Fichier {
  std::string nom;
  std::vector<std::uint8_t> octets;
  std::vector<Flux> flux;
};

// Raw deflate: window bits −15 mean no zlib header or trailer, as inside a zip. The buffer is
// sized by deflateBound so that one Z_FINISH ends the stream, then it is cut to total_out.
std::string deflater(const std::string& texte) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string sortie(deflateBound(&z, texte.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(texte.data()));  // NOLINT
  z.avail_in = static_cast<uInt>(texte.size());
  z.next_out = reinterpret_cast<Bytef*>(sortie.data());  // NOLINT
  z.avail_out = static_cast<uInt>(sortie.size());
  deflate(&z, Z_FINISH);
  sortie.resize(z.total_out);
  deflateEnd(&z);
  return sortie;
}

void lire(benchmark::State& etat, const Fichier* fichier) {
  for (auto _ : etat) {
    benchmark::DoNotOptimize(korvane::appel::appelerOctets("lireDocument", fichier->octets));
  }
}

void beast(benchmark::State& etat, const Fichier* fichier) {
  for (auto _ : etat) {
    for (const auto& f : fichier->flux) {
      // One byte more than the inflated entry, the same room the zlib benchmark gives.
      std::string sortie(f.taille + 1, '\0');
      boost::beast::zlib::z_params z;
      // This padded copy of the input is made inside the timed loop, so its cost counts in Beast's
      // time.
      std::string entree = f.paquet + std::string(8, '\0');
      z.next_in = entree.data();
      z.avail_in = entree.size();
      z.next_out = sortie.data();
      z.avail_out = sortie.size();
      // A fresh inflater per stream, just as the zlib benchmark pairs inflateInit2 and inflateEnd
      // for each stream.
      boost::beast::zlib::inflate_stream inflateur;
      boost::beast::error_code erreur;
      inflateur.write(z, boost::beast::zlib::Flush::finish, erreur);
      benchmark::DoNotOptimize(sortie);
    }
  }
}

void zlib(benchmark::State& etat, const Fichier* fichier) {
  for (auto _ : etat) {
    for (const auto& f : fichier->flux) {
      std::string sortie(f.taille + 1, '\0');
      z_stream z{};
      // Window bits −15 read the raw streams that deflater wrote.
      inflateInit2(&z, -15);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(f.paquet.data()));  // NOLINT
      z.avail_in = static_cast<uInt>(f.paquet.size());
      z.next_out = reinterpret_cast<Bytef*>(sortie.data());  // NOLINT
      z.avail_out = static_cast<uInt>(sortie.size());
      inflate(&z, Z_FINISH);
      inflateEnd(&z);
      benchmark::DoNotOptimize(sortie);
    }
  }
}

}  // namespace

using korvane::bench::Releve;

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<Fichier> fichiers;
  for (int i = 1; i < argc; ++i) {
    const auto texte = korvane::bench::lireFichier(argv[i]);
    if (!texte) {
      std::fprintf(stderr, "fichier illisible : %s\n", argv[i]);
      return 2;
    }
    Fichier fichier{argv[i], {texte->begin(), texte->end()}, {}};
    const korvane::documents::ArchiveZip archive(fichier.octets);
    // Every entry is read and deflated again once here, before any timing.
    for (const auto& nom : archive.noms()) {
      const auto contenu = archive.lire(nom).value();
      fichier.flux.push_back({deflater(contenu), contenu.size()});
    }
    fichiers.push_back(std::move(fichier));
  }
  for (const auto& fichier : fichiers) {
    // The benchmarks keep pointers into fichiers, which stays unchanged until they have run.
    benchmark::RegisterBenchmark(("lire/" + fichier.nom).c_str(), lire, &fichier);
    benchmark::RegisterBenchmark(("beast/" + fichier.nom).c_str(), beast, &fichier);
    benchmark::RegisterBenchmark(("zlib/" + fichier.nom).c_str(), zlib, &fichier);
  }
  Releve releve;
  benchmark::RunSpecifiedBenchmarks(&releve);
  std::printf("\nfichier | inflate Beast / zlib (temps processeur)\n");
  for (const auto& fichier : fichiers) {
    // A value above 1 means Beast is slower: 0.012 s against 0.010 s prints 1.20.
    std::printf("%s | %.2f\n", fichier.nom.c_str(),
                releve.secondes["beast/" + fichier.nom] / releve.secondes["zlib/" + fichier.nom]);
  }
  benchmark::Shutdown();
  return 0;
}
