#include "korvane/valeurs/decimal.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <limits>
#include <utility>

#include "valeurs/division_limbe.hpp"
#include "valeurs/entier_fixe.hpp"

namespace korvane::valeurs {

namespace {

using entier::bitsLimbe;
using entier::Entier;

// Every intermediate result is exact in this width before it is rounded: a product holds 80
// digits, a sum aligned for its rounding at most 83, a scaled dividend 81; 10^83 < 2^276.
constexpr std::size_t limbesLarge = (276 + bitsLimbe - 1) / bitsLimbe;
using Large = Entier<limbesLarge>;

// A sum aligned by up to 17 places stays below 2 × 10^57 < 2^191: fewer words to round.
constexpr int ecartEtroit = 17;
constexpr std::size_t limbesEtroits = (191 + bitsLimbe - 1) / bitsLimbe;

// The powers of ten a Large holds: floor(bits × log10 2), 1233 / 4096 being just below log10 2.
constexpr int puissanceMax = static_cast<int>(limbesLarge) * bitsLimbe * 1233 >> 12;
constexpr std::array<Large, puissanceMax + 1> dix = [] {
  std::array<Large, puissanceMax + 1> table{};
  Large courante = entier::depuisEntier<limbesLarge>(1);
  for (auto& valeur : table) {
    valeur = courante;
    entier::multiplierMot(courante, 10);
  }
  return table;
}();

// Powers of ten that fit one word, as divisors.
constexpr int chiffresParLimbe = bitsLimbe == 64 ? 19 : 9;
struct DiviseurDix : division::Diviseur {
  Limbe valeur;
  Limbe moitie;
  constexpr explicit DiviseurDix(Limbe puissance)
      : Diviseur(puissance), valeur(puissance), moitie(puissance / 2) {}
};
constexpr Limbe puissanceLimbe(Limbe base, std::size_t exposant) {
  Limbe valeur = 1;
  for (std::size_t i = 0; i < exposant; ++i) {
    valeur *= base;
  }
  return valeur;
}
constexpr auto diviseursDix = []<std::size_t... k>(std::index_sequence<k...>) {
  return std::array{DiviseurDix(puissanceLimbe(10, k))...};
}
(std::make_index_sequence<chiffresParLimbe + 1>{});

// Powers of five that fit one word, as divisors.
constexpr int cinqParLimbe = bitsLimbe == 64 ? 27 : 13;
constexpr auto diviseursCinq = []<std::size_t... k>(std::index_sequence<k...>) {
  return std::array{division::Diviseur(puissanceLimbe(5, k))...};
}
(std::make_index_sequence<cinqParLimbe + 1>{});

// The tables are only read at places the callers have bounded.
template <typename Table>
constexpr const auto& lire(const Table& table, int k) {
  return *std::next(table.begin(), k);
}

// n ← n × 10^k, one word of digits at a time.
template <std::size_t N>
void multiplierDix(Entier<N>& n, int k) {
  for (; k > chiffresParLimbe; k -= chiffresParLimbe) {
    entier::multiplierMot(n, lire(diviseursDix, chiffresParLimbe).valeur);
  }
  entier::multiplierMot(n, lire(diviseursDix, k).valeur);
}

// n ← floor(n / 10^k) for k > 0; returns the remainder of the last word of digits divided off
// (the lowest k − 1 digits mod 19 or 9 are dropped before it) and that word's divisor.
template <std::size_t N>
std::pair<Limbe, const DiviseurDix*> diviserDix(Entier<N>& n, int k) {
  unsigned taille = entier::taille(n);
  for (; k > chiffresParLimbe; k -= chiffresParLimbe) {
    division::diviser(n.data(), taille, lire(diviseursDix, chiffresParLimbe));
    taille -= taille > 0 && n.data()[taille - 1] == 0 ? 1 : 0;
  }
  const DiviseurDix& dernier = lire(diviseursDix, k);
  return {division::diviser(n.data(), taille, dernier), &dernier};
}

// The rounding of an n below 10^(40 + k) by 10^k, 5^k being wider than a word and k at most
// what a sum can drop, goes through a precomputed reciprocal of 5^k (Barrett's method): one product
// of words that hold a quotient estimates floor(2n / 10^k) = floor((n >> (k − 1)) / 5^k), and
// one remainder of a few words corrects it. Passes of single-word divisions would each wait for
// the previous word's remainder.
constexpr int premierReciproque = cinqParLimbe + 1;
constexpr int dernierReciproque = 43;  // a sum holds at most 83 digits
// Both factors of the estimate stay below 2^137; 2 × 5^43 < 2^101.
constexpr std::size_t limbesQuotient = (137 + bitsLimbe - 1) / bitsLimbe;
constexpr std::size_t limbesCinq = (101 + bitsLimbe - 1) / bitsLimbe;

// x = n >> (k − 1) below 2^X, d = 5^k of b bits: the estimate (x >> (b − 2)) × floor(2^(X + 2) /
// d) >> (X + 4 − b) falls short of x / d by less than 1: under 1/2 from the dividend's dropped
// bits, 1/4 from the reciprocal's, 1/8 from the partial products the estimate leaves out.
struct ReciproqueCinq {
  Entier<limbesCinq> cinq;         // d
  Entier<limbesQuotient> inverse;  // floor(2^(X + 2) / d)
  int decalageDividende;           // k − 1 + b − 2
  int decalageProduit;             // X + 4 − b
};

// X: the bits of the largest n >> (k − 1) rounded by 10^k.
constexpr int bitsDividende(int k) {
  return entier::bits(lire(dix, Decimal::chiffresSignificatifs + k)) - (k - 1);
}

constexpr Entier<limbesCinq> cinqPuissance(int k) {
  auto cinq = entier::depuisEntier<limbesCinq>(1);
  for (int i = 0; i < k; ++i) {
    entier::multiplierMot(cinq, 5);
  }
  return cinq;
}

// floor(2^(X + 2) / 5^k), whole.
constexpr Large inverseCinq(int k) {
  const auto exposant = static_cast<unsigned>(bitsDividende(k) + 2);
  Large inverse{};
  *std::next(inverse.begin(), exposant / bitsLimbe) = Limbe{1} << (exposant % bitsLimbe);
  for (int i = 0; i < k; ++i) {  // floor(floor(x / 5) / 5) = floor(x / 25)
    entier::diviserMot(inverse, 5);
  }
  return inverse;
}

constexpr ReciproqueCinq reciproqueCinq(int k) {
  const auto cinq = cinqPuissance(k);
  const int bitsCinq = entier::bits(cinq);
  return {cinq, entier::convertir<limbesQuotient>(inverseCinq(k)), k - 1 + bitsCinq - 2,
          bitsDividende(k) + 4 - bitsCinq};
}

constexpr auto reciproquesCinq = []<std::size_t... i>(std::index_sequence<i...>) {
  return std::array{reciproqueCinq(premierReciproque + static_cast<int>(i))...};
}
(std::make_index_sequence<dernierReciproque - premierReciproque + 1>{});

// The columns of partial products the estimate leaves out: c of them sum to less than
// c² × 2^((c + 1) × bitsLimbe), kept below 1/8 of the estimate's unit.
constexpr std::size_t colonnesOmises = [] {
  int decalageMin = std::numeric_limits<int>::max();
  for (const auto& r : reciproquesCinq) {
    decalageMin = std::min(decalageMin, r.decalageProduit);
  }
  std::size_t colonnes = 0;
  while ((static_cast<int>(colonnes) + 2) * bitsLimbe +
             2 * static_cast<int>(std::bit_width(colonnes + 1)) <=
         decalageMin - 3) {
    ++colonnes;
  }
  return colonnes;
}();

// Each factor, the estimate and twice 5^k fit their words.
static_assert([] {
  constexpr int bitsQuotient = static_cast<int>(limbesQuotient) * bitsLimbe;
  for (int k = premierReciproque; k <= dernierReciproque; ++k) {
    const int bitsCinq = entier::bits(cinqPuissance(k));
    if (entier::bits(inverseCinq(k)) > bitsQuotient ||
        bitsDividende(k) - (bitsCinq - 2) > bitsQuotient ||
        bitsCinq + 1 > static_cast<int>(limbesCinq) * bitsLimbe) {
      return false;
    }
  }
  return true;
}());

// n ← floor(n / 10^k) for n below 10^(40 + k) and k covered by reciproquesCinq; returns whether
// the remainder reaches half of 10^k.
template <std::size_t N>
bool diviserDixMoitieParReciproque(Entier<N>& n, int k) {
  const ReciproqueCinq& r = lire(reciproquesCinq, k - premierReciproque);
  const auto dividende = entier::decale<limbesQuotient>(n, r.decalageDividende);
  auto quotient = entier::decale<limbesQuotient>(
      entier::produit<2 * limbesQuotient, colonnesOmises>(dividende, r.inverse), r.decalageProduit);
  // The estimate is exact or one short: the remainder, below 2 × 5^k, tells which.
  auto reste = entier::decale<limbesCinq>(n, k - 1);
  entier::soustraire(reste, entier::produit<limbesCinq>(quotient, r.cinq));
  if (entier::comparer(reste, r.cinq) != std::strong_ordering::less) {
    entier::ajouterMot(quotient, 1);
  }
  const bool moitie = (quotient.front() & 1U) != 0;
  n = entier::convertir<N>(entier::decale<limbesQuotient>(quotient, 1));
  return moitie;
}

// n ← floor(n / 10^k) for k > 0 and n below 10^(40 + k); returns whether the remainder reaches
// half of 10^k. That is floor(2n / 10^k) = floor((n >> (k − 1)) / 5^k) = 2 × floor(n / 10^k) +
// the answer: one word's division when 10^k fits a word, else a shift then one pass of 5^k when
// it fits a word, the reciprocal above, or passes dividing by the largest power of five a word
// holds (more digits per word than powers of ten).
template <std::size_t N>
bool diviserDixMoitie(Entier<N>& n, int k) {
  if (k <= chiffresParLimbe) {
    const DiviseurDix& diviseur = lire(diviseursDix, k);
    return division::diviser(n.data(), entier::taille(n), diviseur) >= diviseur.moitie;
  }
  if (k >= premierReciproque && k <= dernierReciproque) {
    return diviserDixMoitieParReciproque(n, k);
  }
  entier::decalerDroite(n, k - 1);
  unsigned taille = entier::taille(n);
  for (; k > cinqParLimbe; k -= cinqParLimbe) {
    division::diviser(n.data(), taille, lire(diviseursCinq, cinqParLimbe));
    taille -= taille > 0 && n.data()[taille - 1] == 0 ? 1 : 0;
  }
  division::diviser(n.data(), taille, lire(diviseursCinq, k));
  const bool moitie = (n.front() & 1U) != 0;
  entier::decalerDroite(n, 1);
  return moitie;
}

// Number of decimal digits of a positive integer.
template <std::size_t N>
int chiffres(const Entier<N>& n) {
  const int estime = (entier::bits(n) * 1233) >> 12;  // floor(bits × log10 2), or one too many
  return estime + (entier::comparer(n, lire(dix, estime)) != std::strong_ordering::less ? 1 : 0);
}

}  // namespace

struct Decimal::Calcul {
  // A term whose digits all lie this many places below the other's 40th digit, or further,
  // only counts for the direction of the rounding: one unit there stands for it.
  static constexpr int ecartNegligeable = 42;

  template <std::size_t N>
  static Decimal construire(const Entier<N>& coefficient, int exposant, bool negatif) {
    Decimal resultat;
    resultat.coefficient_ = entier::convertir<limbesCoefficient>(coefficient);
    resultat.exposant_ = exposant;
    resultat.negatif_ = negatif;
    return resultat;
  }

  template <std::size_t N = limbesLarge>
  static Entier<N> elargir(const Coefficient& coefficient) {
    return entier::convertir<N>(coefficient);
  }

  // The exact value ±n × 10^exposant rounded half-up to 40 digits, its last digit kept at or
  // above exposantMinimal, n being overwritten. Throws CalcError when the result reaches 10^1000.
  template <std::size_t N>
  static Decimal arrondir(Entier<N>& n, int exposant, bool negatif) {
    if (entier::estZero(n)) {
      return {};
    }
    const int nombreChiffres = chiffres(n);
    int retires = std::max(nombreChiffres - chiffresSignificatifs, exposantMinimal - exposant);
    if (retires <= 0) {
      verifierPlafond(exposant + nombreChiffres - 1);
      return construire(n, exposant, negatif);
    }
    if (retires > nombreChiffres) {
      return {};  // below half of the smallest place
    }
    int exposantTete = exposant + nombreChiffres - 1;
    if (diviserDixMoitie(n, retires)) {
      entier::ajouterMot(n, 1);
      if (entier::comparer(n, lire(dix, chiffresSignificatifs)) == std::strong_ordering::equal) {
        n = entier::convertir<N>(lire(dix, chiffresSignificatifs - 1));
        ++retires;
        ++exposantTete;
      }
    }
    if (entier::estZero(n)) {
      return {};
    }
    verifierPlafond(exposantTete);
    return construire(n, exposant + retires, negatif);
  }

  static void verifierPlafond(int exposantTete) {
    if (exposantTete > exposantMax) {
      throw CalcError("Nombre trop grand");
    }
  }

  static Decimal avecSigne(const Decimal& valeur, bool negatif) {
    Decimal resultat = valeur;
    resultat.negatif_ = negatif && !valeur.estZero();
    return resultat;
  }

  // a + (±b), the sign of b given apart so that subtraction costs no copy.
  static Decimal additionner(const Decimal& a, const Decimal& b, bool bNegatif) {
    if (b.estZero()) {
      return a;
    }
    if (a.estZero()) {
      return avecSigne(b, bNegatif);
    }
    const bool aEnHaut = a.exposant_ >= b.exposant_;
    const Decimal& haut = aEnHaut ? a : b;
    const Decimal& bas = aEnHaut ? b : a;
    const bool hautNegatif = aEnHaut ? a.negatif_ : bNegatif;
    const bool basNegatif = aEnHaut ? bNegatif : a.negatif_;
    int ecart = haut.exposant_ - bas.exposant_;
    int exposant = bas.exposant_;
    bool unite = false;
    // Measured from the larger term's 40th digit, the truncated digits that decide the
    // rounding lie at most two places below it; a smaller term entirely further down moves
    // them exactly as one unit there would.
    if (ecart >= ecartNegligeable) {
      const int remplissage = chiffresSignificatifs - chiffres(haut.coefficient_);
      if (ecart - remplissage >= ecartNegligeable) {
        ecart = remplissage + ecartNegligeable;
        exposant = haut.exposant_ - ecart;
        unite = true;
      }
    }
    const Termes termes{haut, bas, hautNegatif, basNegatif, ecart, exposant, unite};
    return ecart <= ecartEtroit ? sommer<limbesEtroits>(termes) : sommer<limbesLarge>(termes);
  }

  // The two terms of a sum, aligned on the lower one's exponent (or on a unit standing for it).
  struct Termes {
    const Decimal& haut;
    const Decimal& bas;
    bool hautNegatif;
    bool basNegatif;
    int ecart;
    int exposant;
    bool unite;
  };

  template <std::size_t N>
  static Decimal sommer(const Termes& t) {
    Entier<N> petit = t.unite ? entier::depuisEntier<N>(1) : elargir<N>(t.bas.coefficient_);
    Entier<N> grand = elargir<N>(t.haut.coefficient_);
    multiplierDix(grand, t.ecart);
    if (t.hautNegatif == t.basNegatif) {
      entier::ajouter(grand, petit);
      return arrondir(grand, t.exposant, t.hautNegatif);
    }
    if (entier::comparer(grand, petit) != std::strong_ordering::less) {
      entier::soustraire(grand, petit);
      return arrondir(grand, t.exposant, t.hautNegatif);
    }
    entier::soustraire(petit, grand);
    return arrondir(petit, t.exposant, t.basNegatif);
  }

  static Decimal multiplier(const Decimal& a, const Decimal& b) {
    Large produit = entier::produit<limbesLarge>(a.coefficient_, b.coefficient_);
    return arrondir(produit, a.exposant_ + b.exposant_, a.negatif_ != b.negatif_);
  }

  // coefficient × 10^k: one product of coefficient-sized words when 10^k fits a coefficient's
  // words (the usual scale of a division), else a pass per word of digits.
  static Large mettreALEchelle(const Coefficient& coefficient, int k) {
    constexpr int puissanceCoefficient =
        static_cast<int>(limbesCoefficient) * bitsLimbe * 1233 >> 12;
    if (k <= puissanceCoefficient) {
      return entier::produit<limbesLarge>(coefficient,
                                          entier::convertir<limbesCoefficient>(lire(dix, k)));
    }
    Large resultat = elargir(coefficient);
    multiplierDix(resultat, k);
    return resultat;
  }

  // The dividend is scaled so that the integer quotient has at least 41 digits: with half-up
  // rounding the 41st digit of the truncated quotient decides, whatever the remainder.
  static Decimal diviser(const Decimal& a, const Decimal& b) {
    if (b.estZero()) {
      throw CalcError("Division par zéro");
    }
    if (a.estZero()) {
      return {};
    }
    const int decalage = std::max(
        0, chiffresSignificatifs + 1 + chiffres(b.coefficient_) - chiffres(a.coefficient_));
    Large quotient = mettreALEchelle(a.coefficient_, decalage);
    const unsigned tailleB = entier::taille(b.coefficient_);
    if (tailleB == 1) {
      division::diviser(quotient.data(), entier::taille(quotient),
                        division::Diviseur(b.coefficient_.front()));
    } else {
      division::diviserLong<limbesLarge + 1>(quotient.data(), entier::taille(quotient),
                                             b.coefficient_.data(), tailleB);
    }
    // The quotient has 41 or 42 digits.
    auto etroit = entier::convertir<limbesEtroits>(quotient);
    return arrondir(etroit, a.exposant_ - b.exposant_ - decalage, a.negatif_ != b.negatif_);
  }

  // Compares |a| and |b|, both non-zero.
  static std::strong_ordering comparerGrandeurs(const Decimal& a, const Decimal& b) {
    const int teteA = a.exposant_ + chiffres(a.coefficient_);
    const int teteB = b.exposant_ + chiffres(b.coefficient_);
    if (teteA != teteB) {
      return teteA <=> teteB;
    }
    // Same leading place: aligning shifts by at most 39 places and stays below 10^40.
    Coefficient aligneA = a.coefficient_;
    Coefficient aligneB = b.coefficient_;
    if (a.exposant_ >= b.exposant_) {
      multiplierDix(aligneA, a.exposant_ - b.exposant_);
    } else {
      multiplierDix(aligneB, b.exposant_ - a.exposant_);
    }
    return entier::comparer(aligneA, aligneB);
  }

  // Integer quotient and remainder of the coefficient by 10^places (places > 0).
  static std::pair<Coefficient, Coefficient> couper(const Decimal& valeur, int places) {
    if (places > chiffres(valeur.coefficient_)) {
      return {Coefficient{}, valeur.coefficient_};
    }
    Coefficient quotient = valeur.coefficient_;
    diviserDix(quotient, places);
    Coefficient reste = quotient;
    multiplierDix(reste, places);
    Coefficient difference = valeur.coefficient_;
    entier::soustraire(difference, reste);
    return {quotient, difference};
  }

  // The integer part towards zero, moved one unit away from zero when `eloigner` and the value
  // is not an integer.
  static Decimal entierVoisin(const Decimal& valeur, bool eloigner) {
    if (valeur.exposant_ >= 0 || valeur.estZero()) {
      return valeur;
    }
    auto [quotient, reste] = couper(valeur, -valeur.exposant_);
    if (eloigner && !entier::estZero(reste)) {
      entier::ajouterMot(quotient, 1);
    }
    return construire(elargir(quotient), 0, valeur.negatif_ && !entier::estZero(quotient));
  }

  static std::string chiffresTexte(Coefficient n) {
    std::string texte;
    while (!entier::estZero(n)) {
      auto [bloc, diviseur] = diviserDix(n, chiffresParLimbe);
      const bool dernier = entier::estZero(n);
      for (int i = 0; i < chiffresParLimbe && (!dernier || bloc != 0); ++i) {
        texte.push_back(static_cast<char>('0' + bloc % 10));
        bloc /= 10;
      }
    }
    std::reverse(texte.begin(), texte.end());
    return texte;
  }

  // The value's magnitude as an integer below 10^40, when it is one.
  static std::optional<Coefficient> grandeurEntiere(const Decimal& valeur) {
    if (valeur.exposant_ < 0) {
      auto [quotient, reste] = couper(valeur, -valeur.exposant_);
      if (!entier::estZero(reste)) {
        return std::nullopt;
      }
      return quotient;
    }
    if (valeur.exposant_ + chiffres(valeur.coefficient_) > 19) {
      return std::nullopt;
    }
    Coefficient grandeur = valeur.coefficient_;
    multiplierDix(grandeur, valeur.exposant_);
    return grandeur;
  }
};

namespace {

bool estBlanc(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view sansBlancs(std::string_view texte) {
  while (!texte.empty() && estBlanc(texte.front())) {
    texte.remove_prefix(1);
  }
  while (!texte.empty() && estBlanc(texte.back())) {
    texte.remove_suffix(1);
  }
  return texte;
}

[[noreturn]] void refuser(std::string_view texte) {
  constexpr std::size_t apercu = 60;
  std::string message = "Valeur décimale invalide : ";
  message += texte.substr(0, apercu);
  if (texte.size() > apercu) {
    message += "…";
  }
  throw CalcError(message);
}

}  // namespace

Decimal::Decimal(std::int64_t valeur)
    : coefficient_(entier::depuisEntier<limbesCoefficient>(
          valeur < 0 ? 0 - static_cast<std::uint64_t>(valeur)
                     : static_cast<std::uint64_t>(valeur))),
      negatif_(valeur < 0) {}

Decimal Decimal::depuisMantisse(std::int64_t mantisse, int exposant) {
  // Bounded first so that no exponent arithmetic below can overflow.
  if (mantisse == 0 || exposant < exposantMinimal - 20) {
    return {};
  }
  if (exposant > exposantMax) {
    throw CalcError("Nombre trop grand");
  }
  const Decimal valeur(mantisse);
  Large grandeur = Calcul::elargir(valeur.coefficient_);
  return Calcul::arrondir(grandeur, exposant, valeur.negatif_);
}

Decimal Decimal::depuisTexte(std::string_view texte) {
  const std::string_view nombre = sansBlancs(texte);
  if (nombre.empty()) {
    throw CalcError("Valeur décimale vide");
  }
  if (nombre.size() > longueurTexteMax) {
    refuser(texte);
  }
  std::size_t position = 0;
  const bool negatif = nombre[0] == '-';
  position += negatif ? 1 : 0;

  // The first 41 significant digits are kept; later ones only shift the exponent, since the
  // truncated 41st digit alone decides a half-up rounding.
  Large garde{};
  Limbe bloc = 0;
  int chiffresBloc = 0;
  int gardes = 0;
  int abandonnes = 0;
  int decimales = 0;
  int vus = 0;
  bool point = false;
  for (; position < nombre.size(); ++position) {
    const char c = nombre[position];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') {
      refuser(texte);
    }
    ++vus;
    decimales += point ? 1 : 0;
    if (gardes == 0 && chiffresBloc == 0 && c == '0') {
      continue;
    }
    if (gardes + chiffresBloc > chiffresSignificatifs) {
      ++abandonnes;
      continue;
    }
    bloc = bloc * 10 + static_cast<Limbe>(c - '0');
    if (++chiffresBloc == chiffresParLimbe) {
      multiplierDix(garde, chiffresParLimbe);
      entier::ajouterMot(garde, bloc);
      gardes += chiffresParLimbe;
      bloc = 0;
      chiffresBloc = 0;
    }
  }
  if (vus == 0) {
    refuser(texte);
  }
  multiplierDix(garde, chiffresBloc);
  entier::ajouterMot(garde, bloc);
  try {
    return Calcul::arrondir(garde, abandonnes - decimales, negatif);
  } catch (const CalcError&) {
    refuser(texte);
  }
}

std::string Decimal::texte() const {
  if (estZero()) {
    return "0";
  }
  std::string chiffres = Calcul::chiffresTexte(coefficient_);
  const auto dernier = chiffres.find_last_not_of('0');
  const auto zerosFinaux = static_cast<int>(chiffres.size() - dernier - 1);
  chiffres.resize(dernier + 1);
  const int exposant = exposant_ + zerosFinaux;
  const int longueur = static_cast<int>(chiffres.size());

  std::string resultat = negatif_ ? "-" : "";
  if (exposant >= 0) {
    resultat += chiffres;
    resultat.append(static_cast<std::size_t>(exposant), '0');
  } else if (longueur + exposant > 0) {
    const auto entiers = chiffres.size() - static_cast<std::size_t>(-exposant);
    resultat.append(chiffres, 0, entiers);
    resultat += '.';
    resultat.append(chiffres, entiers);
  } else {
    resultat += "0.";
    resultat.append(static_cast<std::size_t>(-(longueur + exposant)), '0');
    resultat += chiffres;
  }
  return resultat;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  return Decimal::Calcul::additionner(a, b, b.negatif_);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
  return Decimal::Calcul::additionner(a, b, !b.negatif_ && !b.estZero());
}

Decimal operator*(const Decimal& a, const Decimal& b) { return Decimal::Calcul::multiplier(a, b); }

Decimal operator/(const Decimal& a, const Decimal& b) { return Decimal::Calcul::diviser(a, b); }

Decimal Decimal::operator-() const { return Calcul::avecSigne(*this, !negatif_); }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  const int signeA = a.signe();
  const int signeB = b.signe();
  if (signeA != signeB || signeA == 0) {
    return signeA <=> signeB;
  }
  return signeA > 0 ? Decimal::Calcul::comparerGrandeurs(a, b)
                    : Decimal::Calcul::comparerGrandeurs(b, a);
}

bool operator==(const Decimal& a, const Decimal& b) {
  return (a <=> b) == std::strong_ordering::equal;
}

bool Decimal::estZero() const { return entier::estZero(coefficient_); }

int Decimal::signe() const {
  if (estZero()) {
    return 0;
  }
  return negatif_ ? -1 : 1;
}

Decimal Decimal::valeurAbsolue() const { return Calcul::avecSigne(*this, false); }

Decimal Decimal::arrondi(int decimales) const {
  const std::int64_t places = -static_cast<std::int64_t>(decimales) - exposant_;
  if (places <= 0 || estZero()) {
    return *this;
  }
  if (places > chiffresSignificatifs) {
    return {};  // below a tenth of the last kept place
  }
  auto [quotient, reste] = Calcul::couper(*this, static_cast<int>(places));
  auto moitie = entier::convertir<limbesCoefficient>(lire(dix, static_cast<int>(places) - 1));
  entier::multiplierMot(moitie, 5);
  if (entier::comparer(reste, moitie) != std::strong_ordering::less) {
    entier::ajouterMot(quotient, 1);
  }
  return Calcul::construire(Calcul::elargir(quotient), -decimales,
                            negatif_ && !entier::estZero(quotient));
}

Decimal Decimal::plafond() const { return Calcul::entierVoisin(*this, !negatif_); }

Decimal Decimal::plancher() const { return Calcul::entierVoisin(*this, negatif_); }

Decimal Decimal::partieEntiere() const { return Calcul::entierVoisin(*this, false); }

std::optional<std::int64_t> Decimal::versEntier() const {
  const auto grandeur = Calcul::grandeurEntiere(*this);
  const auto limite =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negatif_ ? 1U : 0U);
  if (!grandeur || entier::comparer(*grandeur, entier::depuisEntier<limbesCoefficient>(limite)) ==
                       std::strong_ordering::greater) {
    return std::nullopt;
  }
  const std::uint64_t valeur = entier::bas64(*grandeur);
  return negatif_ ? static_cast<std::int64_t>(0 - valeur) : static_cast<std::int64_t>(valeur);
}

Decimal versDecimal(std::string_view texte) { return Decimal::depuisTexte(texte); }

Decimal arrondirDecimales(const Decimal& valeur, std::int64_t decimales) {
  if (decimales < 0) {
    throw CalcError("Nombre de décimales invalide : " + std::to_string(decimales));
  }
  // Past the smallest representable place there is nothing left to round.
  const auto places = std::min<std::int64_t>(decimales, -Decimal::exposantMinimal);
  return valeur.arrondi(static_cast<int>(places));
}

}  // namespace korvane::valeurs
