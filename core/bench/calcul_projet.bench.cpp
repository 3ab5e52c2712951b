// calculProjet through the core's door on reference projects (JSON files named on the command
// line, after Google Benchmark's own flags). For each project: the whole call, and the part spent
// reading and writing JSON (parsing the input, writing an answer of the same size), whose share
// of the call is printed with the time ratio of the last project to the first (processor times).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "banc.hpp"
#include "korvane/appel/appel.hpp"

namespace {

struct Projet {
  std::string nom;
  std::string entree;
  std::string sortie;  // the door's answer, for the size of the writing
};

void appel(benchmark::State& etat, const Projet* projet) {
  for (auto _ : etat) {
    benchmark::DoNotOptimize(korvane::appel::appeler("calculProjet", projet->entree));
  }
}

void json(benchmark::State& etat, const Projet* projet) {
  korvane::bench::lectureEcritureJson(etat, projet->entree, projet->sortie);
}

}  // namespace

using korvane::bench::Releve;

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<Projet> projets;
  for (int i = 1; i < argc; ++i) {
    auto texte = korvane::bench::lireFichier(argv[i]);
    if (!texte) {
      std::fprintf(stderr, "fichier illisible : %s\n", argv[i]);
      return 2;
    }
    Projet projet{std::string(argv[i]), std::move(*texte), {}};
    projet.sortie = korvane::appel::appeler("calculProjet", projet.entree);
    projets.push_back(std::move(projet));
  }
  if (projets.empty()) {
    std::fprintf(stderr, "usage: %s [options de Google Benchmark] PROJET.json…\n", argv[0]);
    return 2;
  }
  for (const Projet& projet : projets) {
    benchmark::RegisterBenchmark(("calculProjet/" + projet.nom).c_str(), appel, &projet)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark(("json/" + projet.nom).c_str(), json, &projet)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
  }
  Releve releve;
  benchmark::RunSpecifiedBenchmarks(&releve);
  for (const Projet& projet : projets) {
    std::printf("part JSON de l'appel (%s) : %.1f %%\n", projet.nom.c_str(),
                100.0 * releve.secondes["json/" + projet.nom] /
                    releve.secondes["calculProjet/" + projet.nom]);
  }
  if (projets.size() > 1) {
    std::printf("rapport de temps %s / %s : %.2f\n", projets.back().nom.c_str(),
                projets.front().nom.c_str(),
                releve.secondes["calculProjet/" + projets.back().nom] /
                    releve.secondes["calculProjet/" + projets.front().nom]);
  }
  benchmark::Shutdown();
  return 0;
}
