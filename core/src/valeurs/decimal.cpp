#include "korvane/valeurs/decimal.hpp"

#include "valeurs/division_limbe.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace korvane::valeurs {

namespace mp = boost::multiprecision;

// Every intermediate result is exact in this type before it is rounded: a product holds 80
// digits, a sum aligned over 80 places 120 digits, a scaled dividend 121 digits.
using Large =
    mp::number<mp::cpp_int_backend<512, 512, mp::unsigned_magnitude, mp::unchecked, void>>;

struct Decimal::Calcul {
  static constexpr int puissanceMax = 96;  // 10^96 < 2^320
  // A term whose digits all lie this many places below the other's 40th digit, or further,
  // only counts for the direction of the rounding: one unit there stands for it.
  static constexpr int ecartNegligeable = 42;

  template <typename Entier, int N>
  static std::array<Entier, N + 1> puissances() {
    std::array<Entier, N + 1> table{};
    Entier courante = 1;
    for (auto& valeur : table) {
      valeur = courante;
      courante *= 10;
    }
    return table;
  }

  static const std::array<Large, puissanceMax + 1> dix;
  // Powers of ten that fit one limb, as divisors.
  static constexpr int chiffresParLimbe = division::bitsLimbe == 64 ? 19 : 9;
  struct DiviseurDix : division::Diviseur {
    division::Limbe valeur;
    division::Limbe moitie;
    explicit DiviseurDix(division::Limbe puissance)
        : Diviseur(puissance), valeur(puissance), moitie(puissance / 2) {}
  };
  static const std::vector<DiviseurDix> diviseursDix;
  static const std::array<Coefficient, chiffresSignificatifs + 1> dixCoefficient;

  // The tables are only read at places the callers have bounded.
  template <typename Table>
  static const auto& lire(const Table& table, int k) {
    return *std::next(table.begin(), k);
  }
  static const Large& puissance(const Large& /*type*/, int k) { return lire(dix, k); }
  static const Coefficient& puissance(const Coefficient& /*type*/, int k) {
    return lire(dixCoefficient, k);
  }

  // Number of decimal digits of a positive integer.
  template <typename Entier>
  static int chiffres(const Entier& n) {
    const auto bits = static_cast<int>(mp::msb(n)) + 1;
    const int estime = (bits * 1233) >> 12;  // floor(bits × log10 2), possibly one too many
    return estime + (n >= puissance(n, estime) ? 1 : 0);
  }

  static Decimal construire(const Large& coefficient, int exposant, bool negatif) {
    Decimal resultat;
    resultat.coefficient_ = static_cast<Coefficient>(coefficient);
    resultat.exposant_ = exposant;
    resultat.negatif_ = negatif;
    return resultat;
  }

  // The exact value ±n × 10^exposant rounded half-up to 40 digits, its last digit kept at or
  // above exposantMinimal. Throws CalcError when the result reaches 10^1000.
  static Decimal arrondir(const Large& n, int exposant, bool negatif) {
    if (n.is_zero()) {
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
    // Lower chunks of digits are dropped whole; the last chunk's remainder holds the digit
    // that decides.
    Large quotient = n;
    int restants = retires;
    for (; restants > chiffresParLimbe; restants -= chiffresParLimbe) {
      division::diviser(quotient, lire(diviseursDix, chiffresParLimbe));
    }
    const division::Limbe reste = division::diviser(quotient, lire(diviseursDix, restants));
    if (reste >= lire(diviseursDix, restants).moitie) {
      ++quotient;
      if (quotient == lire(dix, chiffresSignificatifs)) {
        quotient = lire(dix, chiffresSignificatifs - 1);
        ++retires;
      }
    }
    if (quotient.is_zero()) {
      return {};
    }
    verifierPlafond(exposant + retires + chiffres(quotient) - 1);
    return construire(quotient, exposant + retires, negatif);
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
    Large petit(bas.coefficient_);
    // Measured from the larger term's 40th digit, the truncated digits that decide the
    // rounding lie at most two places below it; a smaller term entirely further down moves
    // them exactly as one unit there would.
    if (ecart >= ecartNegligeable) {
      const int remplissage = chiffresSignificatifs - chiffres(haut.coefficient_);
      if (ecart - remplissage >= ecartNegligeable) {
        ecart = remplissage + ecartNegligeable;
        exposant = haut.exposant_ - ecart;
        petit = 1;
      }
    }
    Large grand(haut.coefficient_);
    if (ecart <= chiffresParLimbe) {
      grand *= lire(diviseursDix, ecart).valeur;
    } else {
      grand *= lire(dix, ecart);
    }
    if (hautNegatif == basNegatif) {
      return arrondir(grand + petit, exposant, hautNegatif);
    }
    if (grand >= petit) {
      return arrondir(grand - petit, exposant, hautNegatif);
    }
    return arrondir(petit - grand, exposant, basNegatif);
  }

  static Decimal multiplier(const Decimal& a, const Decimal& b) {
    return arrondir(Large(a.coefficient_) * Large(b.coefficient_), a.exposant_ + b.exposant_,
                    a.negatif_ != b.negatif_);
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
    Large quotient = Large(a.coefficient_) * lire(dix, decalage);
    if (b.coefficient_.backend().size() == 1) {
      division::diviser(quotient, division::Diviseur(*b.coefficient_.backend().limbs()));
    } else {
      division::diviserLong(quotient, Large(b.coefficient_));
    }
    return arrondir(quotient, a.exposant_ - b.exposant_ - decalage, a.negatif_ != b.negatif_);
  }

  // Compares |a| and |b|, both non-zero.
  static std::strong_ordering comparerGrandeurs(const Decimal& a, const Decimal& b) {
    const int teteA = a.exposant_ + chiffres(a.coefficient_);
    const int teteB = b.exposant_ + chiffres(b.coefficient_);
    if (teteA != teteB) {
      return teteA <=> teteB;
    }
    // Same leading place: aligning shifts by at most 39 places and stays below 10^40.
    if (a.exposant_ >= b.exposant_) {
      const Coefficient aligne = a.coefficient_ * lire(dixCoefficient, a.exposant_ - b.exposant_);
      return aligne.compare(b.coefficient_) <=> 0;
    }
    const Coefficient aligne = b.coefficient_ * lire(dixCoefficient, b.exposant_ - a.exposant_);
    return a.coefficient_.compare(aligne) <=> 0;
  }

  // Integer quotient and remainder of the coefficient by 10^places (places > 0).
  static std::pair<Coefficient, Coefficient> couper(const Decimal& valeur, int places) {
    if (places > chiffres(valeur.coefficient_)) {
      return {Coefficient(0), valeur.coefficient_};
    }
    Coefficient quotient;
    Coefficient reste;
    mp::divide_qr(valeur.coefficient_, lire(dixCoefficient, places), quotient, reste);
    return {quotient, reste};
  }

  // The integer part towards zero, moved one unit away from zero when `eloigner` and the value
  // is not an integer.
  static Decimal entier(const Decimal& valeur, bool eloigner) {
    if (valeur.exposant_ >= 0 || valeur.estZero()) {
      return valeur;
    }
    auto [quotient, reste] = couper(valeur, -valeur.exposant_);
    if (eloigner && !reste.is_zero()) {
      ++quotient;
    }
    return construire(Large(quotient), 0, valeur.negatif_ && !quotient.is_zero());
  }

  static std::string chiffresTexte(Coefficient n) {
    constexpr std::uint64_t tranche = 10'000'000'000'000'000'000ULL;  // 10^19
    std::string texte;
    while (!n.is_zero()) {
      Coefficient quotient;
      Coefficient reste;
      mp::divide_qr(n, Coefficient(tranche), quotient, reste);
      auto bloc = reste.convert_to<std::uint64_t>();
      const bool dernier = quotient.is_zero();
      for (int i = 0; i < 19 && (!dernier || bloc != 0); ++i) {
        texte.push_back(static_cast<char>('0' + bloc % 10));
        bloc /= 10;
      }
      n = quotient;
    }
    std::reverse(texte.begin(), texte.end());
    return texte;
  }
};

const std::array<Large, Decimal::Calcul::puissanceMax + 1> Decimal::Calcul::dix =
    puissances<Large, puissanceMax>();
const std::vector<Decimal::Calcul::DiviseurDix> Decimal::Calcul::diviseursDix = [] {
  std::vector<DiviseurDix> table;
  division::Limbe puissance = 1;
  for (int k = 0; k <= chiffresParLimbe; ++k, puissance *= 10) {
    table.emplace_back(puissance);
  }
  return table;
}();
const std::array<Decimal::Coefficient, Decimal::chiffresSignificatifs + 1>
    Decimal::Calcul::dixCoefficient = puissances<Coefficient, chiffresSignificatifs>();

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

Decimal::Decimal(std::int64_t entier)
    : coefficient_(entier < 0 ? 0 - static_cast<std::uint64_t>(entier)
                              : static_cast<std::uint64_t>(entier)),
      negatif_(entier < 0) {}

Decimal Decimal::depuisMantisse(std::int64_t mantisse, int exposant) {
  // Bounded first so that no exponent arithmetic below can overflow.
  if (mantisse == 0 || exposant < exposantMinimal - 20) {
    return {};
  }
  if (exposant > exposantMax) {
    throw CalcError("Nombre trop grand");
  }
  const Decimal entier(mantisse);
  return Calcul::arrondir(Large(entier.coefficient_), exposant, entier.negatif_);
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
  Large garde;
  std::uint64_t bloc = 0;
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
    bloc = bloc * 10 + static_cast<std::uint64_t>(c - '0');
    if (++chiffresBloc == 19) {
      garde = garde * Calcul::lire(Calcul::dix, 19) + bloc;
      gardes += 19;
      bloc = 0;
      chiffresBloc = 0;
    }
  }
  if (vus == 0) {
    refuser(texte);
  }
  garde = garde * Calcul::lire(Calcul::dix, chiffresBloc) + bloc;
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

bool Decimal::estZero() const { return coefficient_.is_zero(); }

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
  if (reste >= Calcul::lire(Calcul::dixCoefficient, static_cast<int>(places)) / 2) {
    ++quotient;
  }
  return Calcul::construire(Large(quotient), -decimales, negatif_ && !quotient.is_zero());
}

Decimal Decimal::plafond() const { return Calcul::entier(*this, !negatif_); }

Decimal Decimal::plancher() const { return Calcul::entier(*this, negatif_); }

Decimal Decimal::partieEntiere() const { return Calcul::entier(*this, false); }

std::optional<std::int64_t> Decimal::versEntier() const {
  if (estZero()) {
    return 0;
  }
  Large grandeur(coefficient_);
  if (exposant_ < 0) {
    auto [quotient, reste] = Calcul::couper(*this, -exposant_);
    if (!reste.is_zero()) {
      return std::nullopt;
    }
    grandeur = Large(quotient);
  } else if (exposant_ + Calcul::chiffres(coefficient_) > 19) {
    return std::nullopt;
  } else {
    grandeur *= Calcul::lire(Calcul::dix, exposant_);
  }
  const auto limite =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negatif_ ? 1U : 0U);
  if (grandeur > limite) {
    return std::nullopt;
  }
  const auto valeur = grandeur.convert_to<std::uint64_t>();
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
