// The price increase simulation through the core's door: N projects of the reference size (a
// JSON file named on the command line, after Google Benchmark's own flags) in one
// `simulerHausse` call, against N separate `calculProjet` calls on the same projects, measured
// in the same run. Half the projects are in study, half frozen (their pricing record frozen by
// `figer`). Prints the ratio of processor times, simulation over calculProjet calls.
//   korvane-bench-simulation_hausse [options] [--projets=N] PROJET.json   (N = 50 by default)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "banc.hpp"
#include "korvane/appel/appel.hpp"

namespace {

using nlohmann::json;

struct Entrees {
  std::string simulation;            // one call for every project
  std::vector<std::string> projets;  // calculProjet inputs: one in study, one frozen
  int nombre = 0;
};

json resultat(std::string_view fonction, const json& entree) {
  json reponse = json::parse(korvane::appel::appeler(fonction, entree.dump()));
  if (!reponse.at("ok").get<bool>()) {
    std::fprintf(stderr, "%s : %s\n", std::string(fonction).c_str(), reponse.dump().c_str());
    std::exit(2);
  }
  return std::move(reponse.at("resultat"));
}

Entrees preparer(const json& reference, int nombre) {
  json fige = reference;
  fige["prix"] = resultat("figer", reference);
  fige["affaire"]["statut"] = "execution";
  json projets = json::array();
  for (int i = 0; i < nombre; ++i) {
    const json& modele = i % 2 == 0 ? reference : fige;
    json affaire = modele["affaire"];
    affaire["id"] = "bench-" + std::to_string(i);
    projets.push_back({{"affaire", affaire}, {"metre", modele["metre"]}, {"prix", modele["prix"]}});
  }
  const json simulation = {
      {"projets", std::move(projets)},
      {"ressources", reference["ressources"]},
      {"parametres", reference["parametres"]},
      {"regles",
       {{{"id", "r1"}, {"nature", "materiau"}, {"mot", "1"}, {"pourcent", "12"}},
        {{"id", "r2"}, {"nature", "materiau"}, {"mot", ""}, {"pourcent", "8"}},
        {{"id", "r3"}, {"nature", "toutes"}, {"mot", ""}, {"pourcent", "3"}}}}};
  return {simulation.dump(), {reference.dump(), fige.dump()}, nombre};
}

void simulation(benchmark::State& etat, const Entrees* entrees) {
  for (auto _ : etat) {
    benchmark::DoNotOptimize(korvane::appel::appeler("simulerHausse", entrees->simulation));
  }
}

void calculsProjets(benchmark::State& etat, const Entrees* entrees) {
  for (auto _ : etat) {
    for (int i = 0; i < entrees->nombre; ++i) {
      const auto& entree = entrees->projets[static_cast<std::size_t>(i % 2)];
      benchmark::DoNotOptimize(korvane::appel::appeler("calculProjet", entree));
    }
  }
}

}  // namespace

using korvane::bench::Releve;

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  int nombre = 50;
  const char* fichier = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--projets=")) {
      nombre = std::stoi(std::string(argument.substr(10)));
    } else {
      fichier = argv[i];
    }
  }
  const auto texte = korvane::bench::lireFichier(fichier != nullptr ? fichier : "");
  if (!texte || nombre < 1) {
    std::fprintf(stderr, "usage: %s [options de Google Benchmark] [--projets=N] PROJET.json\n",
                 argv[0]);
    return 2;
  }
  const Entrees entrees = preparer(json::parse(*texte), nombre);
  const std::string nomSimulation = std::string("simulerHausse/").append(std::to_string(nombre));
  const std::string nomCalculs = std::string("calculProjet/").append(std::to_string(nombre));
  benchmark::RegisterBenchmark(nomSimulation.c_str(), simulation, &entrees)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  benchmark::RegisterBenchmark(nomCalculs.c_str(), calculsProjets, &entrees)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  Releve releve;
  benchmark::RunSpecifiedBenchmarks(&releve);
  std::printf("rapport simulerHausse (1 appel) / calculProjet (%d appels) : %.2f\n", nombre,
              releve.secondes[nomSimulation] / releve.secondes[nomCalculs]);
  benchmark::Shutdown();
  return 0;
}
