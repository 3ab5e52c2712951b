// The edit path of a project session against a whole calculProjet of the same project, in the
// same run. Arguments after Google Benchmark's own flags: the project's JSON file, then a JSON
// file of edits [{nom, patchs: [two merge patches undoing each other], cible}], both written by
// interface/valeurs/bench/sessionProjet.mjs. Each edit alternates its two patches on one open
// session, so that every answer follows a real change. Prints, for each edit, the median and the
// worst repetition and the ratio of calculProjet's median to them against the edit's target
// (none: reported only).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "banc.hpp"
#include "korvane/appel/appel.hpp"
#include "korvane/appel/sessions.hpp"

namespace {

struct Edition {
  std::string nom;
  std::vector<std::string> patchs;
  double cible = 0;  // 0: reported only
  int session = 0;
};

void calcul(benchmark::State& etat, const std::string* entree) {
  for (auto _ : etat) {
    benchmark::DoNotOptimize(korvane::appel::appeler("calculProjet", *entree));
  }
}

void edition(benchmark::State& etat, const Edition* lue) {
  std::size_t tour = 0;
  for (auto _ : etat) {
    benchmark::DoNotOptimize(
        korvane::appel::appliquerSession(lue->session, lue->patchs[tour++ % lue->patchs.size()]));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s [options de Google Benchmark] PROJET.json EDITIONS.json\n",
                 argv[0]);
    return 2;
  }
  const auto entree = korvane::bench::lireFichier(argv[1]);
  const auto texteEditions = korvane::bench::lireFichier(argv[2]);
  if (!entree || !texteEditions) {
    std::fprintf(stderr, "fichier illisible\n");
    return 2;
  }
  std::vector<Edition> editions;
  for (const auto& lue : nlohmann::json::parse(*texteEditions)) {
    Edition edition{lue.at("nom"), {}, lue.value("cible", 0.0), 0};
    for (const auto& patch : lue.at("patchs")) {
      edition.patchs.push_back(patch.dump());
    }
    const auto ouverture = nlohmann::json::parse(korvane::appel::ouvrirSession(*entree));
    edition.session = ouverture.at("resultat").at("session");
    editions.push_back(std::move(edition));
  }
  benchmark::RegisterBenchmark("calculProjet", calcul, &*entree)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(2.0);
  for (const Edition& lue : editions) {
    benchmark::RegisterBenchmark(("session/" + lue.nom).c_str(), edition, &lue)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
  }
  korvane::bench::Releve releve;
  benchmark::RunSpecifiedBenchmarks(&releve);
  const double complet = korvane::bench::mediane(releve.repetitions["calculProjet"]);
  std::printf("calculProjet : médiane %.1f ms\n", complet * 1e3);
  for (const Edition& lue : editions) {
    const auto& temps = releve.repetitions["session/" + lue.nom];
    const double median = korvane::bench::mediane(temps);
    const double pire = *std::max_element(temps.begin(), temps.end());
    std::printf(
        "session, %s : médiane %.3f ms, pire %.3f ms ; rapport calculProjet / session %.1f "
        "(pire %.1f)",
        lue.nom.c_str(), median * 1e3, pire * 1e3, complet / median, complet / pire);
    if (lue.cible > 0) {
      std::printf(" ; cible ≥ %.0f : %s", lue.cible,
                  complet / pire >= lue.cible ? "atteinte" : "manquée");
    }
    std::printf("\n");
  }
  benchmark::Shutdown();
  return 0;
}
