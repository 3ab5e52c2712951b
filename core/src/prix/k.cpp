/*
 * Computes the coefficient K that turns a direct cost into a selling price. K is (1 + frais
 * chantier) / (1 − (FG + FA + aléas + bénéfice)), and the percentages are stored as text and
 * divided by 100 into fractions. The same code reads and writes the five percentages and the
 * rounding settings as JSON. It also solves for the bénéfice that yields a target K, and builds a
 * rounded unit price with its margin.
 */
#include "korvane/prix/k.hpp"

#include <array>
#include <utility>

#include "korvane/valeurs/nombres.hpp"

namespace korvane::prix {
namespace {

using valeurs::CalcError;

using Membre = std::string PourcentsK::*;

// lirePourcentsK and versJson both loop over this one table. A percentage added here is read and
// written without further changes.
constexpr std::array<std::pair<std::string_view, Membre>, 5> nomsPourcents{{
    {"fraisChantier", &PourcentsK::fraisChantier},
    {"fraisGeneraux", &PourcentsK::fraisGeneraux},
    {"fraisAdministratifs", &PourcentsK::fraisAdministratifs},
    {"aleas", &PourcentsK::aleas},
    {"benefice", &PourcentsK::benefice},
}};

Decimal fraction(std::string_view pourcent) {
  // A text that reads as no number counts as 0, while a CalcError from lireNombre propagates. For
  // example, "12.5" gives 0.125.
  return valeurs::lireNombre(pourcent).value_or(Decimal()) / Decimal(100);
}

void verifierPositif(const Decimal& valeur, std::string_view nom) {
  if (valeur.signe() < 0) {
    throw CalcError(std::string(nom) + " ne peut pas être négatif");
  }
}

}  // namespace

PourcentsK lirePourcentsK(const Json& stocke, const PourcentsK& base) {
  PourcentsK lus = base;
  for (const auto& [nom, membre] : nomsPourcents) {
    if (present(stocke, nom)) {
      lus.*membre = texteChamp(stocke, nom);
    }
  }
  return lus;
}

Json versJson(const PourcentsK& pourcents) {
  Json objet = Json::object();
  for (const auto& [nom, membre] : nomsPourcents) {
    objet[std::string(nom)] = pourcents.*membre;
  }
  return objet;
}

FractionsK pourcentsVersFractions(const PourcentsK& pourcents) {
  return {fraction(pourcents.fraisChantier), fraction(pourcents.fraisGeneraux),
          fraction(pourcents.fraisAdministratifs), fraction(pourcents.aleas),
          fraction(pourcents.benefice)};
}

// bénéfice is not checked for sign and may be negative. For example, FC 10 %, FG 12 %, no FA,
// aléas 3 % and B 5 % give numerator 1.10, denominator 0.80 and K = 1.375.
FractionK fractionK(const FractionsK& f) {
  const Decimal administratifs = f.fraisAdministratifs.value_or(Decimal());
  verifierPositif(f.fraisChantier, "fraisChantier");
  verifierPositif(f.fraisGeneraux, "fraisGeneraux");
  verifierPositif(administratifs, "fraisAdministratifs");
  verifierPositif(f.aleas, "aleas");
  const Decimal denominateur =
      Decimal(1) - (f.fraisGeneraux + administratifs + f.aleas + f.benefice);
  // A zero or negative denominator would make K infinite or negative, so it throws.
  if (denominateur.signe() <= 0) {
    throw CalcError("FG + FA + A + B doit rester strictement inférieur à 100 % du prix de vente");
  }
  return {Decimal(1) + f.fraisChantier, denominateur};
}

Decimal valeurK(const FractionsK& fractions) {
  const FractionK k = fractionK(fractions);
  return k.numerateur / k.denominateur;
}

// With K = 1.375, the margin is 1 − 1/1.375 ≈ 0.2727 of the selling price.
Decimal margeDeK(const Decimal& k) { return Decimal(1) - Decimal(1) / k; }

Decimal beneficePourK(std::string_view k, const FractionsK& autres) {
  std::optional<Decimal> cible;
  try {
    cible = valeurs::lireNombre(k);
  } catch (const CalcError&) {
    cible.reset();
  }
  if (!cible || cible->signe() <= 0) {
    throw CalcError("K doit être strictement positif");
  }
  // This rearranges K's formula to solve for B. With the example above and K 1.375: 1 − 0.12 − 0 −
  // 0.03 − 1.10/1.375 = 0.05.
  return Decimal(1) - autres.fraisGeneraux - autres.fraisAdministratifs.value_or(Decimal()) -
         autres.aleas - (Decimal(1) + autres.fraisChantier) / *cible;
}

Arrondi lireArrondi(const Json& stocke) {
  Arrondi arrondi;
  if (present(stocke, "pas")) {
    arrondi.pas = texteChamp(stocke, "pas");
  }
  if (present(stocke, "sens")) {
    arrondi.sens = texteChamp(stocke, "sens");
  }
  return arrondi;
}

Json versJson(const Arrondi& arrondi) { return {{"pas", arrondi.pas}, {"sens", arrondi.sens}}; }

Decimal arrondirPrix(const Decimal& valeur, const Arrondi& arrondi) {
  std::optional<Decimal> pas;
  try {
    pas = valeurs::lireNombre(arrondi.pas);
  } catch (const CalcError&) {
    pas.reset();
  }
  if (!pas || pas->signe() <= 0) {
    throw CalcError("Le pas d'arrondi doit être strictement positif");
  }
  // Rounds to a multiple of pas. For example, 122 with pas 5 gives 24.4 steps, which "superieur"
  // takes up to 125. Any other sens rounds to the nearest step, 120.
  const Decimal pasEntiers = valeur / *pas;
  return (arrondi.sens == "superieur" ? pasEntiers.plafond() : pasEntiers.arrondi(0)) * *pas;
}

PrixUnitaire prixUnitaire(const Decimal& debourse, const FractionsK& fractions,
                          const Arrondi& arrondi) {
  const FractionK fraction = fractionK(fractions);
  const Decimal k = fraction.numerateur / fraction.denominateur;
  // Only pu is rounded. k, puExact and marge keep full precision.
  const Decimal puExact = debourse * fraction.numerateur / fraction.denominateur;
  return {k,
          fraction.numerateur,
          fraction.denominateur,
          puExact,
          arrondirPrix(puExact, arrondi),
          margeDeK(k)};
}

Json versJson(const PrixUnitaire& prix) {
  return {{"k", prix.k.texte()},
          {"numerateur", prix.numerateur.texte()},
          {"denominateur", prix.denominateur.texte()},
          {"puExact", prix.puExact.texte()},
          {"pu", prix.pu.texte()},
          {"marge", prix.marge.texte()}};
}

}  // namespace korvane::prix
