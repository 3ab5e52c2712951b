#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "korvane/dqe/resume.hpp"
#include "korvane/prix/besoins.hpp"
#include "korvane/prix/contexte.hpp"

namespace korvane::projet {

using prix::Json;
using valeurs::Decimal;

// The project summary: the bill of quantities' figures the register and the overview show.
struct ResumeProjet {
  Decimal totalHt;
  std::string devise;
  int postes = 0;
  int incomplets = 0;    // items without amount
  int sansQuantite = 0;  // items without quantity
};

// None when the bill of quantities is. Never fails.
std::optional<ResumeProjet> resumeProjet(const prix::ContexteProjet& contexte,
                                         const std::optional<dqe::ResumeDqe>& dqe);

// The study's progress path.
struct Parcours {
  int postes = 0;
  int mesures = 0;   // items whose quantity is known
  int chiffres = 0;  // items with a selling price
  int kImpossibles = 0;
  bool installationVide = false;  // a site-installation lot holds no item at any depth
  int prixAnciens = 0;            // needed resources whose library price is old
  int sansPrix = 0;               // needed resources without any price
  bool metre = false;
  bool chiffrage = false;
  bool coefficients = false;
  bool offre = false;
};

// Never fails.
Parcours parcoursProjet(const prix::ContexteProjet& contexte, const prix::BilanPrix& bilan);

// The next step of a project: its code, the section it leads to, the count it shows and the
// progress percentage.
struct EtapeSuivante {
  std::string_view code;
  std::optional<std::string_view> section;
  std::optional<int> nombre;
  int progression = 0;
};

// From the project's status and summary. Never fails.
EtapeSuivante etapeSuivante(std::string_view statut, const std::optional<ResumeProjet>& resume);

Json versJson(const ResumeProjet& resume);
Json versJson(const Parcours& parcours);
Json versJson(const EtapeSuivante& etape);

}  // namespace korvane::projet
