// Automatic linking of 5,000 take-off items against a library of 1,000 assemblies: the index of
// stems against every pair scored in turn, measured in the same run over the same scoring. The
// designations are generated (fixed seed) from French trade phrases: the items are written as an
// estimator would write them (plurals, accents, locations, other dosages) against the library's
// wording. Checks that both give the same proposals, then prints the ratio, pairs over index.
//   korvane-bench-liaison [options de Google Benchmark] [--postes=N] [--ouvrages=N]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "banc.hpp"
#include "korvane/liaison/propositions.hpp"

namespace {

using korvane::liaison::Libelle;
using korvane::liaison::Parcours;
using Hasard = std::mt19937;

// A trade phrase: its parts, each a list of choices; a part may be left out (empty choice).
struct Modele {
  // Each inner list holds the alternatives for one part, taken in order. libelle picks one per
  // part, and an empty alternative leaves that part out of the designation.
  std::vector<std::vector<std::string_view>> parties;
  // The unit is drawn anew for each designation, so spellings such as "m³" and "m3", or "u" and
  // "U", are mixed between items and assemblies.
  std::vector<std::string_view> unites;
};

// A function-local static, built on the first call and shared by every draw after it. Each phrase
// has at least one part and one unit, and each part at least one choice, as tirer needs.
const std::vector<Modele>& modeles() {
  static const std::vector<Modele> liste{
      {{{"Béton armé", "Béton", "Béton de propreté"},
        {"dosé à 350 kg/m³", "dosé à 300 kg/m³", "dosé à 250 kg/m³", ""},
        {"pour poteaux", "pour poutres", "pour semelles filantes", "pour semelles isolées",
         "pour voiles", "pour dalles pleines", "pour longrines", "pour linteaux", "pour chaînages"},
        {"y compris coffrage", "y compris vibration", ""}},
       {"m³", "m3"}},
      {{{"Maçonnerie en", "Mur en", "Cloison en"},
        {"agglomérés creux", "agglomérés pleins", "briques creuses", "briques pleines",
         "blocs de béton cellulaire"},
        {"de 10 cm", "de 15 cm", "de 20 cm", "de 25 cm"},
        {"hourdés au mortier de ciment", "montés à la colle", ""}},
       {"m²", "m2"}},
      {{{"Enduit", "Enduits", "Crépi"},
        {"ciment", "à la chaux", "monocouche", "plâtre"},
        {"intérieur", "extérieur", ""},
        {"taloché", "gratté", "lissé", "écrasé"},
        {"sur murs", "sur plafonds", "sur façades", ""}},
       {"m²"}},
      {{{"Carrelage", "Revêtement de sol", "Faïence murale"},
        {"en grès cérame", "en granito", "en terre cuite", "en pierre naturelle"},
        {"30x30", "45x45", "60x60", "20x20"},
        {"pose collée", "pose scellée"},
        {"y compris plinthes", "y compris joints", ""}},
       {"m²", "M2"}},
      {{{"Peinture", "Peintures"},
        {"acrylique", "glycérophtalique", "vinylique", "époxy"},
        {"deux couches", "trois couches"},
        {"sur murs intérieurs", "sur plafonds", "sur boiseries", "sur menuiseries métalliques",
         "sur façades"}},
       {"m²"}},
      {{{"Porte", "Fenêtre", "Châssis", "Porte-fenêtre"},
        {"en bois rouge", "en aluminium", "en PVC", "métallique"},
        {"à un vantail", "à deux vantaux", "coulissante", "oscillo-battante"},
        {"de 0,90 x 2,10 m", "de 1,20 x 1,40 m", "de 0,80 x 2,10 m", ""},
        {"y compris quincaillerie", "y compris serrure", ""}},
       {"u", "U", "ens"}},
      {{{"Canalisation", "Tuyau", "Conduite"},
        {"en PVC", "en PEHD", "en cuivre", "en acier galvanisé"},
        {"diamètre 100", "diamètre 125", "diamètre 160", "diamètre 40", "diamètre 32"},
        {"pour évacuation des eaux usées", "pour adduction d'eau potable", "pour eaux pluviales",
         ""}},
       {"ml", "m"}},
      {{{"Câble", "Câblage", "Fourreau"},
        {"électrique U1000 R2V", "souple", "annelé"},
        {"3G1,5", "3G2,5", "5G6", "5G10", ""},
        {"sous conduit", "sur chemin de câbles", "encastré", ""}},
       {"ml"}},
      {{{"Étanchéité", "Complexe d'étanchéité"},
        {"multicouche", "bicouche", "monocouche", "liquide"},
        {"sur toiture-terrasse", "sur acrotères", "sous carrelage", "des fondations"},
        {"y compris relevés", "avec protection gravillons", ""}},
       {"m²"}},
      {{{"Faux plafond", "Plafond suspendu", "Doublage"},
        {"en plaques de plâtre BA13", "en dalles minérales 60x60", "en lames PVC"},
        {"sur ossature métallique", "sur fourrures", ""},
        {"y compris isolant", ""}},
       {"m²"}},
      {{{"Isolation", "Isolant"},
        {"en laine de verre", "en laine de roche", "en polystyrène expansé", "en polyuréthane"},
        {"épaisseur 100 mm", "épaisseur 200 mm", "épaisseur 60 mm", "épaisseur 120 mm"},
        {"sous toiture", "des murs", "des planchers", ""}},
       {"m²"}},
      {{{"Fouille", "Fouilles", "Terrassement"},
        {"en rigole", "en puits", "en pleine masse"},
        {"en terrain meuble", "en terrain rocheux", "en terrain ordinaire"},
        {"profondeur 1,50 m", "profondeur 2 m", ""},
        {"y compris évacuation des déblais", "y compris remblai", ""}},
       {"m³"}},
      {{{"Appareil sanitaire", "Lavabo", "WC", "Évier", "Receveur de douche"},
        {"en porcelaine vitrifiée", "en grès émaillé", "en inox", "en résine"},
        {"suspendu", "sur colonne", "à poser", ""},
        {"y compris robinetterie", "y compris raccordements", ""}},
       {"u", "ens"}},
      {{{"Charpente", "Ferme", "Panne"},
        {"en bois traité", "métallique", "en lamellé-collé"},
        {"portée 6 m", "portée 8 m", "portée 12 m", ""},
        {"y compris assemblages", "y compris traitement fongicide", ""}},
       {"m³", "kg", "ml"}},
      {{{"Couverture", "Toiture"},
        {"en tuiles mécaniques", "en tôles bac acier", "en ardoises", "en tuiles canal"},
        {"sur liteaux", "sur pannes", "sur voligeage", ""},
        {"y compris faîtage", "y compris rives", ""}},
       {"m²"}},
      {{{"Garde-corps", "Main courante", "Grille de défense", "Portail"},
        {"en acier galvanisé", "en fer forgé", "en inox", "en aluminium thermolaqué"},
        {"hauteur 1,00 m", "hauteur 1,20 m", "hauteur 2,00 m", ""},
        {"scellé", "fixé à la française", "fixé à l'anglaise", ""}},
       {"ml", "u"}},
      {{{"Bordure", "Caniveau", "Regard de visite", "Regard"},
        {"préfabriqué", "en béton coulé en place", "en fonte ductile", ""},
        {"type T2", "type CC1", "type A2", "40x40", "60x60"},
        {"y compris fondation", "y compris tampon", ""}},
       {"ml", "u"}},
      {{{"Tableau électrique", "Prise de courant", "Interrupteur", "Point lumineux", "Luminaire"},
        {"encastré", "en saillie", "étanche IP55", "à LED", ""},
        {"simple allumage", "va-et-vient", "2P+T 16 A", "18 W", "36 W", ""},
        {"y compris raccordement", "y compris boîte", ""}},
       {"u", "ens"}},
      {{{"Climatiseur", "Split système", "Extracteur d'air", "Gaine de ventilation"},
        {"mural", "cassette", "gainable", "hélicoïde", "spiralée"},
        {"9000 BTU", "12000 BTU", "24000 BTU", "diamètre 125", "diamètre 160", ""},
        {"y compris liaisons frigorifiques", "y compris mise en service", ""}},
       {"u", "ml"}},
      {{{"Chauffe-eau", "Ballon d'eau chaude", "Chauffe-eau solaire"},
        {"électrique", "thermodynamique", "à accumulation", ""},
        {"100 litres", "150 litres", "200 litres", "300 litres"},
        {"vertical mural", "sur socle", ""}},
       {"u"}},
      {{{"Démolition", "Dépose", "Piquage"},
        {"de maçonnerie", "de carrelage", "d'enduit", "de cloisons", "de faux plafond",
         "de menuiseries"},
        {"existante", "ancienne", ""},
        {"y compris évacuation aux décharges", "avec tri sélectif", ""}},
       {"m²", "m³", "u"}},
      {{{"Parquet", "Sol souple", "Revêtement PVC"},
        {"massif chêne", "contrecollé", "stratifié", "en lés", "en dalles"},
        {"épaisseur 14 mm", "épaisseur 8 mm", "épaisseur 2 mm", ""},
        {"pose flottante", "pose collée", "pose clouée"},
        {"y compris sous-couche", "y compris barres de seuil", ""}},
       {"m²"}},
      {{{"Vitrage", "Miroir", "Verrière"},
        {"feuilleté", "trempé", "double vitrage", "simple"},
        {"44.2", "4/16/4", "6 mm", "10 mm", ""},
        {"y compris parcloses", "sur menuiserie existante", ""}},
       {"m²"}},
      {{{"Placard", "Façade de placard", "Dressing", "Plan de travail"},
        {"en mélaminé", "en médium à peindre", "en stratifié", "en granit"},
        {"portes coulissantes", "portes battantes", "avec aménagement intérieur", "épaisseur 30 mm",
         ""},
        {"largeur 1,20 m", "largeur 1,80 m", "largeur 2,40 m", ""}},
       {"u", "ml", "ens"}},
      {{{"Fosse septique", "Puisard", "Séparateur de graisses", "Regard de répartition"},
        {"toutes eaux", "préfabriqué", "maçonné", ""},
        {"3 000 litres", "5 000 litres", "capacité 1 m³", ""},
        {"y compris terrassement", "y compris raccordements", ""}},
       {"u", "ens"}},
      {{{"Engazonnement", "Plantation", "Haie", "Arrosage automatique"},
        {"par semis", "en plaques", "d'arbres tiges", "d'arbustes", "enterré"},
        {"y compris terre végétale", "y compris tuteurage", "y compris programmateur", ""}},
       {"m²", "u", "ml"}},
      {{{"Échafaudage", "Installation de chantier", "Clôture de chantier", "Base vie"},
        {"de pied", "roulant", "en panneaux grillagés", "avec bungalows", ""},
        {"montage et démontage", "location mensuelle", "y compris branchements provisoires", ""}},
       {"m²", "ff", "ens", "mois"}},
      {{{"Chape", "Ragréage", "Forme de pente", "Dallage"},
        {"ciment", "autolissant", "fibré", "anhydrite", "en béton armé"},
        {"épaisseur 5 cm", "épaisseur 3 mm", "épaisseur 12 cm", ""},
        {"sur isolant", "sur terre-plein", "avec treillis soudé", ""}},
       {"m²"}},
  };
  return liste;
}

// Three of the twelve entries are empty, so an item gets no location one time in four (3 / 12).
const std::vector<std::string_view> lieux{"",
                                          "",
                                          "",
                                          "au rez-de-chaussée",
                                          "à l'étage",
                                          "niveau 1",
                                          "bâtiment A",
                                          "bâtiment B",
                                          "en sous-sol",
                                          "zone sanitaires",
                                          "logements collectifs",
                                          "façade nord"};

// Uniform over 0 … n − 1; every list passed to it here is non-empty.
std::size_t tirer(Hasard& hasard, std::size_t n) {
  return std::uniform_int_distribution<std::size_t>(0, n - 1)(hasard);
}

// A designation drawn from a trade phrase; an item's also gets a location now and then.
Libelle libelle(Hasard& hasard, std::string id, bool poste) {
  // The phrase is drawn uniformly among all the models.
  const Modele& modele = modeles()[tirer(hasard, modeles().size())];
  std::string designation;
  for (const auto& partie : modele.parties) {
    // There is one draw per part even when the choice comes out empty. The number of draws
    // therefore depends only on the phrase, which keeps the sequence reproducible.
    const std::string_view choix = partie[tirer(hasard, partie.size())];
    if (!choix.empty()) {
      // Parts are joined by single spaces, with none before the first kept part. "Peinture",
      // "acrylique", "deux couches" and "sur plafonds" give "Peinture acrylique deux couches sur
      // plafonds".
      designation.append(designation.empty() ? "" : " ").append(choix);
    }
  }
  // Only items get a location, after " - ", as in "… sur plafonds - bâtiment A"; assemblies keep
  // the library's bare wording. The location is drawn for every item, even when it comes out
  // empty.
  if (poste) {
    const std::string_view lieu = lieux[tirer(hasard, lieux.size())];
    if (!lieu.empty()) {
      designation.append(" - ").append(lieu);
    }
  }
  // The second field is always empty here. The unit is the last draw for each designation, after
  // the phrase, its parts and any location.
  return {std::move(id), "", std::move(designation),
          std::string(modele.unites[tirer(hasard, modele.unites.size())])};
}

// The two sides of the linking: the items to be linked, and the assembly library they are matched
// against.
struct Donnees {
  std::vector<Libelle> postes;
  std::vector<Libelle> ouvrages;
};

Donnees generer(std::size_t nombrePostes, std::size_t nombreOuvrages) {
  // A fixed seed makes the data the same on every run. Assemblies are drawn before items from this
  // one generator, so changing --ouvrages also changes every generated item.
  Hasard hasard(20261217);
  Donnees donnees;
  for (std::size_t i = 0; i < nombreOuvrages; ++i) {
    // Ids run "o0", "o1", … for assemblies and "p0", "p1", … for items.
    donnees.ouvrages.push_back(libelle(hasard, "o" + std::to_string(i), false));
  }
  for (std::size_t i = 0; i < nombrePostes; ++i) {
    donnees.postes.push_back(libelle(hasard, "p" + std::to_string(i), true));
  }
  return donnees;
}

// Times one whole linking call with the given traversal; donnees is only read.
void lier(benchmark::State& etat, const Donnees* donnees, Parcours parcours) {
  for (auto _ : etat) {
    // DoNotOptimize keeps the returned proposals, so the call cannot be dropped.
    benchmark::DoNotOptimize(
        korvane::liaison::propositionsLiaison(donnees->postes, donnees->ouvrages, parcours));
  }
}

// Returns the number after prefix when argument starts with it, and otherwise defaut unchanged.
// "--postes=200" with prefix "--postes=" gives 200, while "--ouvrages=50" leaves it at defaut.
// std::stoul throws on text that does not begin with a number.
std::size_t lireNombre(std::string_view argument, std::string_view prefixe, std::size_t defaut) {
  return argument.starts_with(prefixe) ? std::stoul(std::string(argument.substr(prefixe.size())))
                                       : defaut;
}

}  // namespace

int main(int argc, char** argv) {
  // Initialize first removes Google Benchmark's own flags from argc and argv, so the loop below
  // sees only the remaining arguments.
  benchmark::Initialize(&argc, argv);
  std::size_t postes = 5000;
  std::size_t ouvrages = 1000;
  // Each argument is tried against both prefixes; when one is given twice, the last wins.
  for (int i = 1; i < argc; ++i) {
    postes = lireNombre(argv[i], "--postes=", postes);
    ouvrages = lireNombre(argv[i], "--ouvrages=", ouvrages);
  }
  // Generated once, before registration. The benchmarks hold a pointer to donnees, which lives
  // until main returns, after they have run.
  const Donnees donnees = generer(postes, ouvrages);
  // Called without a traversal, so it uses the function's default. The next call asks for pairs
  // explicitly, and the two results are compared before any timing.
  const auto parIndex = korvane::liaison::propositionsLiaison(donnees.postes, donnees.ouvrages);
  const auto parPaires =
      korvane::liaison::propositionsLiaison(donnees.postes, donnees.ouvrages, Parcours::paires);
  // Counts the item lines that received a proposal, and below them those flagged sure, both from
  // the default traversal's result.
  const auto proposes = std::count_if(parIndex.begin(), parIndex.end(),
                                      [](const auto& ligne) { return ligne.propose.has_value(); });
  const auto surs =
      std::count_if(parIndex.begin(), parIndex.end(), [](const auto& ligne) { return ligne.sur; });
  std::printf("%zu postes, %zu ouvrages : %ld proposés, %ld sûrs ; propositions identiques : %s\n",
              postes, ouvrages, static_cast<long>(proposes), static_cast<long>(surs),
              parIndex == parPaires ? "oui" : "NON");
  // A mismatch ends with status 1 before any benchmark runs, so the ratio is only measured over
  // identical proposals.
  if (parIndex != parPaires) {
    return 1;
  }
  // These names are the keys read back from releve.repetitions below, so the two must stay in
  // step.
  benchmark::RegisterBenchmark("liaison/index", lier, &donnees, Parcours::index)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("liaison/paires", lier, &donnees, Parcours::paires)
      ->Unit(benchmark::kMillisecond);
  // Releve keeps every repetition's processor time, which the median and the worst case below
  // need.
  korvane::bench::Releve releve;
  benchmark::RunSpecifiedBenchmarks(&releve);
  // One time per repetition, in seconds, with aggregates left out by Releve. Without
  // --benchmark_repetitions, each list holds a single time.
  const auto& index = releve.repetitions["liaison/index"];
  const auto& paires = releve.repetitions["liaison/paires"];
  // mediane sorts its own copy, so index stays in run order for max_element.
  const double medianeIndex = korvane::bench::mediane(index);
  // The slowest index repetition. Dividing the pairs' median by it gives the cautious ratio on
  // which the target is judged.
  const double pireIndex = *std::max_element(index.begin(), index.end());
  const double medianePaires = korvane::bench::mediane(paires);
  // Times are multiplied by 1e3 to print milliseconds. For example, a pairs median of 0.900 s over
  // an index worst of 0.080 s gives 11.25, so the target of 10 prints "atteinte".
  std::printf(
      "index : médiane %.1f ms, pire %.1f ms ; paires : médiane %.1f ms ; rapport paires / index "
      "%.1f (pire %.1f) ; cible ≥ 10 : %s\n",
      medianeIndex * 1e3, pireIndex * 1e3, medianePaires * 1e3, medianePaires / medianeIndex,
      medianePaires / pireIndex, medianePaires / pireIndex >= 10 ? "atteinte" : "manquée");
  benchmark::Shutdown();
  return 0;
}
