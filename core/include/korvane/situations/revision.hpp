#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/situations/dossier.hpp"
#include "korvane/valeurs/decimal.hpp"

namespace korvane::situations {

using valeurs::Decimal;

enum class ErreurFormule { nombreInvalide, codeVide, codeDouble, baseNulle, somme };

// The stored code of a formula error ("nombre_invalide"…).
std::string_view codeErreurFormule(ErreurFormule erreur);

struct ValidationFormule {
  std::vector<ErreurFormule> erreurs;  // each error once, in the order found
  std::optional<Decimal> somme;        // a + Σ b; none when one of them does not read
};

// Never fails: unreadable or negative numbers are reported as errors.
ValidationFormule validerFormule(const FormuleRevision& formule);

enum class EtatRevision { manuel, formule, formuleInvalide, indicesManquants };

std::string_view nomEtatRevision(EtatRevision etat);

struct Revision {
  std::string coefficient;  // as typed when manual ("1" when blank), else canonical
  EtatRevision etat = EtatRevision::manuel;
};

// The adjustment coefficient of a claim: typed by hand without a formula, else computed from
// the formula and the claim's indices, rounded half-up to 4 decimals. Never fails: an invalid
// formula or a missing index gives "1" with the state saying why.
Revision coefficientRevision(const std::optional<FormuleRevision>& formule,
                             const Situation& situation);

}  // namespace korvane::situations
