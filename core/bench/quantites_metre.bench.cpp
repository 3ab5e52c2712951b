// quantitesMetre on generated take-off trees (JSON files named on the command line, after Google
// Benchmark's own flags, smallest first). For each tree: the computation alone on a tree already
// read, and the whole door call on its text with the part spent reading and writing JSON; then
// the time ratio of the last tree to the first (processor times).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "banc.hpp"
#include "korvane/appel/appel.hpp"
#include "korvane/metre/arbre.hpp"
#include "korvane/metre/quantites.hpp"

namespace {

struct Arbre {
  std::string nom;
  std::string texte;
  std::string reponse;  // the door's answer, for the size of the writing
  korvane::metre::ArbreMetre lu;
};

void quantites(benchmark::State& etat, const Arbre* arbre) {
  for (auto _ : etat) {
    benchmark::DoNotOptimize(korvane::metre::quantitesMetre(arbre->lu));
  }
}

void appel(benchmark::State& etat, const Arbre* arbre) {
  for (auto _ : etat) {
    benchmark::DoNotOptimize(korvane::appel::appeler("calculMetre", arbre->texte));
  }
}

void json(benchmark::State& etat, const Arbre* arbre) {
  korvane::bench::lectureEcritureJson(etat, arbre->texte, arbre->reponse);
}

}  // namespace

using korvane::bench::Releve;

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<Arbre> arbres;
  for (int i = 1; i < argc; ++i) {
    auto texte = korvane::bench::lireFichier(argv[i]);
    if (!texte) {
      std::fprintf(stderr, "arbre illisible : %s\n", argv[i]);
      return 1;
    }
    Arbre arbre{argv[i], std::move(*texte), {}, {}};
    arbre.reponse = korvane::appel::appeler("calculMetre", arbre.texte);
    arbre.lu = korvane::metre::lireArbreMetre(nlohmann::json::parse(arbre.texte));
    arbres.push_back(std::move(arbre));
  }
  if (arbres.empty()) {
    std::fprintf(stderr, "usage: korvane-bench-quantites_metre [options] ARBRE.json…\n");
    return 1;
  }
  for (const Arbre& arbre : arbres) {
    benchmark::RegisterBenchmark(("quantitesMetre/" + arbre.nom).c_str(), quantites, &arbre)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("calculMetre/" + arbre.nom).c_str(), appel, &arbre)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("json/" + arbre.nom).c_str(), json, &arbre)
        ->Unit(benchmark::kMillisecond);
  }
  Releve releve;
  benchmark::RunSpecifiedBenchmarks(&releve);
  for (const Arbre& arbre : arbres) {
    std::printf(
        "%s : part du JSON dans l'appel %.1f %%\n", arbre.nom.c_str(),
        100 * releve.secondes["json/" + arbre.nom] / releve.secondes["calculMetre/" + arbre.nom]);
  }
  const auto rapport = [&](const std::string& mesure) {
    return releve.secondes[mesure + "/" + arbres.back().nom] /
           releve.secondes[mesure + "/" + arbres.front().nom];
  };
  std::printf("rapport dernier/premier arbre : quantitesMetre %.2f, appel complet %.2f\n",
              rapport("quantitesMetre"), rapport("calculMetre"));
  return 0;
}
