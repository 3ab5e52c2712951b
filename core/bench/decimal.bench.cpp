// Our 40-digit decimal against libstdc++'s software decimal128 (34 digits) on the same mix of
// + − × ÷, measured in the same run; prints the time ratio.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <decimal/decimal>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "korvane/valeurs/decimal.hpp"

namespace {

using korvane::valeurs::Decimal;
using std::decimal::decimal128;

// Size of the operand pool. Every benchmark picks its operands by index modulo this count, so they
// cycle over the same 1024 values however many iterations run.
constexpr std::size_t nombreOperandes = 1024;

// Operands of full precision between 1 and 10^8 with up to 20 decimals: what a chain of
// quantities, prices and quotients carries.
struct Operande {
  std::string chiffres;  // 40 significant digits
  // Counted from the right of chiffres and drawn between 32 and 39. With 40 digits this leaves 1
  // to 8 digits before the point, which is where the range 1 to 10^8 comes from.
  int decimales;
};

// The generator is reseeded with 42 on each call, so preparer gets the same operands for Decimal
// and for decimal128, and every run does too.
std::vector<Operande> operandes() {
  std::mt19937_64 alea(42);
  std::vector<Operande> liste;
  for (std::size_t i = 0; i < nombreOperandes; ++i) {
    // The leading digit is 1 to 9, never 0, so every operand has its full count of significant
    // digits.
    std::string chiffres(1, static_cast<char>('1' + alea() % 9));
    for (int j = 1; j < Decimal::chiffresSignificatifs; ++j) {
      chiffres.push_back(static_cast<char>('0' + alea() % 10));
    }
    liste.push_back({chiffres, 32 + static_cast<int>(alea() % 8)});
  }
  return liste;
}

// The point goes decimales digits from the right: 40 digits with 35 decimals give 5 digits, a
// point, then 35 digits.
Decimal versNotre(const Operande& o) {
  std::string texte = o.chiffres;
  texte.insert(texte.size() - static_cast<std::size_t>(o.decimales), ".");
  return Decimal::depuisTexte(texte);
}

// decimal128 has no text conversion: built from its first 34 digits in two integer halves.
decimal128 versDecimal128(const Operande& o) {
  // Keeps only the first 34 digits, as two 17-digit halves that each fit a long long. The value is
  // haut × 10^17 + bas, a 34-digit integer.
  const auto haut = std::stoll(o.chiffres.substr(0, 17));
  const auto bas = std::stoll(o.chiffres.substr(17, 17));
  decimal128 valeur = decimal128(haut) * decimal128(100'000'000'000'000'000LL) + decimal128(bas);
  // Six digits were dropped, so decimales − 6 divisions by 10 restore the magnitude. With 35
  // decimals, 29 divisions leave 5 digits before the point, as in versNotre.
  for (int i = 0; i < o.decimales - 6; ++i) {
    valeur /= decimal128(10);
  }
  return valeur;
}

template <typename Nombre>
std::vector<Nombre> preparer(Nombre (*conversion)(const Operande&)) {
  std::vector<Nombre> valeurs;
  for (const auto& o : operandes()) {
    valeurs.push_back(conversion(o));
  }
  return valeurs;
}

// if constexpr keeps only the chosen operation in the timed loop. a runs through index i and b
// through i × 7 + 3, so i = 1 pairs positions 1 and 10.
template <typename Nombre, char operateur>
void operation(benchmark::State& etat, const std::vector<Nombre>& valeurs) {
  std::size_t i = 0;
  for (auto _ : etat) {
    const Nombre& a = valeurs[i % nombreOperandes];
    const Nombre& b = valeurs[(i * 7 + 3) % nombreOperandes];
    Nombre resultat;
    if constexpr (operateur == '+') {
      resultat = a + b;
    } else if constexpr (operateur == '-') {
      resultat = a - b;
    } else if constexpr (operateur == '*') {
      resultat = a * b;
    } else {
      resultat = a / b;
    }
    benchmark::DoNotOptimize(resultat);
    ++i;
  }
}

// (a + b) × c ÷ a − b added to a total: the mix the WebAssembly benchmark runs too.
template <typename Nombre>
void melange(benchmark::State& etat, const std::vector<Nombre>& valeurs) {
  std::size_t i = 0;
  Nombre total{};
  for (auto _ : etat) {
    const Nombre& a = valeurs[i % nombreOperandes];
    // Each iteration takes its own triple of operands. The divisor a is at least 1, so it is never
    // zero.
    const Nombre& b = valeurs[(i * 7 + 3) % nombreOperandes];
    const Nombre& c = valeurs[(i * 13 + 5) % nombreOperandes];
    total += (a + b) * c / a - b;
    ++i;
  }
  // Summing into total and calling DoNotOptimize once after the loop keeps the result live without
  // a call inside the timed loop.
  benchmark::DoNotOptimize(total);
}

// Keeps each benchmark's processor time per iteration (steadier than wall time on a shared
// machine) for the ratios printed at the end.
class Rapporteur : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Stored by full name in the benchmark's unit, nanoseconds by default, which the printout
      // assumes. A later run of the same name overwrites an earlier one.
      temps_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
  }
  [[nodiscard]] const std::map<std::string, double>& temps() const { return temps_; }

 private:
  std::map<std::string, double> temps_;
};

}  // namespace

int main(int argc, char** argv) {
  const auto notres = preparer<Decimal>(versNotre);
  const auto references = preparer<decimal128>(versDecimal128);
  // The final loop looks up "name/Decimal" and "name/decimal128", so these must match the
  // registered names.
  const std::array<std::string, 5> noms{"melange", "addition", "soustraction", "multiplication",
                                        "division"};
  benchmark::RegisterBenchmark("melange/Decimal", melange<Decimal>, notres);
  benchmark::RegisterBenchmark("melange/decimal128", melange<decimal128>, references);
  benchmark::RegisterBenchmark("addition/Decimal", operation<Decimal, '+'>, notres);
  benchmark::RegisterBenchmark("addition/decimal128", operation<decimal128, '+'>, references);
  benchmark::RegisterBenchmark("soustraction/Decimal", operation<Decimal, '-'>, notres);
  benchmark::RegisterBenchmark("soustraction/decimal128", operation<decimal128, '-'>, references);
  benchmark::RegisterBenchmark("multiplication/Decimal", operation<Decimal, '*'>, notres);
  benchmark::RegisterBenchmark("multiplication/decimal128", operation<decimal128, '*'>, references);
  benchmark::RegisterBenchmark("division/Decimal", operation<Decimal, '/'>, notres);
  benchmark::RegisterBenchmark("division/decimal128", operation<decimal128, '/'>, references);

  // Flags such as --benchmark_filter are read after registration. A filtered-out benchmark leaves
  // no time, and its line is then skipped.
  benchmark::Initialize(&argc, argv);
  Rapporteur rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  std::printf("\nDecimal (40 chiffres) / decimal128 (34 chiffres), temps processeur :\n");
  for (const auto& nom : noms) {
    const auto notre = rapporteur.temps().find(nom + "/Decimal");
    const auto reference = rapporteur.temps().find(nom + "/decimal128");
    if (notre != rapporteur.temps().end() && reference != rapporteur.temps().end()) {
      // For example, 12.0 ns against 8.0 ns prints a ratio of 1.50.
      std::printf("  %-15s %8.1f ns contre %8.1f ns : rapport %.2f (< 1 : plus rapide)\n",
                  nom.c_str(), notre->second, reference->second, notre->second / reference->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}
