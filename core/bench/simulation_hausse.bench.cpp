// The price increase simulation through the core's door: N projects of the reference size (a
// JSON file named on the command line, after Google Benchmark's own flags) in one
// `simulerHausse` call, against N separate `calculProjet` calls on the same projects, measured
// in the same run. Half the projects are in study, half frozen (their pricing record frozen by
// `figer`). Prints the ratio of processor times, simulation over calculProjet calls; then the
// same simulation over open project sessions (one in study, one frozen, each named N/2 times:
// nothing is shared between the rows of one call), which reuses each session's figures.
//   korvane-bench-simulation_hausse [options] [--projets=N] PROJET.json   (N = 50 by default)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "banc.hpp"
#include "korvane/appel/appel.hpp"
#include "korvane/appel/sessions.hpp"

namespace {

using nlohmann::json;

struct Entrees {
  std::string simulation;            // one call for every project
  std::string simulationSessions;    // the same over open sessions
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
  json sessions = json::array();
  for (const json& modele : {reference, fige}) {
    const json ouverte = json::parse(korvane::appel::ouvrirSession(modele.dump()));
    sessions.push_back(ouverte.at("resultat").at("session"));
  }
  json numeros = json::array();
  for (int i = 0; i < nombre; ++i) {
    numeros.push_back(sessions[static_cast<std::size_t>(i % 2)]);
  }
  const json simulationSessions = {{"sessions", numeros}, {"regles", simulation["regles"]}};
  return {simulation.dump(), simulationSessions.dump(), {reference.dump(), fige.dump()}, nombre};
}

void simulation(benchmark::State& etat, const Entrees* entrees) {
  for (auto _ : etat) {
    benchmark::DoNotOptimize(korvane::appel::appeler("simulerHausse", entrees->simulation));
  }
}

void simulationSessions(benchmark::State& etat, const Entrees* entrees) {
  for (auto _ : etat) {
    benchmark::DoNotOptimize(korvane::appel::simulerHausseSessions(entrees->simulationSessions));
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
  const std::string nomSessions = std::string("sessions/").append(std::to_string(nombre));
  benchmark::RegisterBenchmark(nomSessions.c_str(), simulationSessions, &entrees)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  Releve releve;
  benchmark::RunSpecifiedBenchmarks(&releve);
  std::printf("rapport simulerHausse (1 appel) / calculProjet (%d appels) : %.2f\n", nombre,
              releve.secondes[nomSimulation] / releve.secondes[nomCalculs]);
  const double calculs = korvane::bench::mediane(releve.repetitions[nomCalculs]);
  const auto& sessions = releve.repetitions[nomSessions];
  const double median = korvane::bench::mediane(sessions);
  const double pire = *std::max_element(sessions.begin(), sessions.end());
  std::printf(
      "simulation sur les sessions : médiane %.1f ms, pire %.1f ms ; rapport calculProjet (%d "
      "appels) / simulation %.1f (pire %.1f) ; cible ≥ 5 : %s\n",
      median * 1e3, pire * 1e3, nombre, calculs / median, calculs / pire,
      calculs / pire >= 5 ? "atteinte" : "manquée");
  benchmark::Shutdown();
  return 0;
}
