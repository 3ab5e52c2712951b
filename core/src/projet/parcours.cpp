/*
 * Derives progress information for the project. ResumeProjet is built from the DQE summary.
 * Parcours counts items, measured, priced and impossible-K items over the structure and sets step
 * flags. EtapeSuivante picks the next action from the project status and the summary. Each result
 * has a JSON writer.
 */
#include "korvane/projet/parcours.hpp"

#include <vector>

namespace korvane::projet {

using prix::TypeElement;

std::optional<ResumeProjet> resumeProjet(const prix::ContexteProjet& contexte,
                                         const std::optional<dqe::ResumeDqe>& dqe) {
  if (!dqe) {
    return std::nullopt;
  }
  // sansQuantite starts at 0 and is counted below. dqe->valeurs must hold one entry per structure
  // element, at the same index.
  ResumeProjet resume{dqe->dqe.totalHt, dqe->devise, dqe->postes,
                      static_cast<int>(dqe->dqe.postesIncomplets.size()), 0};
  for (std::size_t i = 0; i < contexte.structure.elements.size(); ++i) {
    if (contexte.structure.elements[i].type == TypeElement::poste && !dqe->valeurs[i].quantite) {
      ++resume.sansQuantite;
    }
  }
  return resume;
}

Parcours parcoursProjet(const prix::ContexteProjet& contexte, const prix::BilanPrix& bilan) {
  Parcours parcours;
  parcours.prixAnciens = bilan.anciens;
  parcours.sansPrix = bilan.sansPrix;
  const auto& elements = contexte.structure.elements;
  // Items under each lot, at any depth: counted backwards, children before their lot.
  std::vector<int> postesSous(elements.size(), 0);
  // Elements are stored in preorder, so each child's index is greater than its parent's. Walking
  // backwards therefore adds every descendant's count before its lot is reached.
  for (std::size_t i = elements.size(); i-- > 0;) {
    const auto& element = elements[i];
    if (element.type == TypeElement::poste) {
      ++parcours.postes;
      const auto* quantite = contexte.quantite(i);
      parcours.mesures += quantite != nullptr && quantite->quantite ? 1 : 0;
      const auto* calcul = contexte.calcul(i);
      parcours.chiffres += calcul != nullptr && calcul->prix ? 1 : 0;
      parcours.kImpossibles += calcul != nullptr && calcul->kImpossible ? 1 : 0;
      postesSous[i] = 1;
    } else if (element.installation && postesSous[i] == 0) {
      parcours.installationVide = true;
    }
    if (element.parent) {
      postesSous[*element.parent] += postesSous[i];
    }
  }
  // With no items at all, every step flag stays false.
  const bool postes = parcours.postes > 0;
  parcours.metre = postes && parcours.mesures == parcours.postes;
  parcours.chiffrage = postes && parcours.chiffres == parcours.postes;
  parcours.coefficients = postes && parcours.kImpossibles == 0;
  parcours.offre =
      parcours.metre && parcours.chiffrage && parcours.coefficients && !parcours.installationVide;
  return parcours;
}

EtapeSuivante etapeSuivante(std::string_view statut, const std::optional<ResumeProjet>& resume) {
  int progression = 0;
  if (resume && resume->postes > 0) {
    // round(100 × done ÷ items), half-up on whole numbers
    progression =
        (200 * (resume->postes - resume->incomplets) + resume->postes) / (2 * resume->postes);
  }
  // Non-draft statuses are decided before the summary is looked at. Any status other than those
  // listed is "close".
  if (statut == "remise") {
    return {"attendre", std::nullopt, std::nullopt, progression};
  }
  if (statut == "gagnee" || statut == "execution") {
    return {"executer", "situations", std::nullopt, progression};
  }
  if (statut != "brouillon") {
    return {"close", std::nullopt, std::nullopt, progression};
  }
  // A draft with no summary or no items reports progression 0.
  if (!resume || resume->postes == 0) {
    return {"commencer", "metre", std::nullopt, 0};
  }
  // Missing quantities are reported before incomplete prices, because measuring comes first.
  if (resume->sansQuantite > 0) {
    return {"mesurer", "metre", resume->sansQuantite, progression};
  }
  if (resume->incomplets > 0) {
    return {"chiffrer", "prix", resume->incomplets, progression};
  }
  // This point is reached only when every item is measured and complete, so progression is set to
  // 100.
  return {"remettre", "offre", std::nullopt, 100};
}

Json versJson(const ResumeProjet& resume) {
  return {{"totalHt", resume.totalHt.texte()},
          {"devise", resume.devise},
          {"postes", resume.postes},
          {"incomplets", resume.incomplets},
          {"sansQuantite", resume.sansQuantite}};
}

Json versJson(const Parcours& parcours) {
  return {{"postes", parcours.postes},
          {"mesures", parcours.mesures},
          {"chiffres", parcours.chiffres},
          {"kImpossibles", parcours.kImpossibles},
          {"installationVide", parcours.installationVide},
          {"prixAnciens", parcours.prixAnciens},
          {"sansPrix", parcours.sansPrix},
          {"etapes",
           {{"metre", parcours.metre},
            {"chiffrage", parcours.chiffrage},
            {"coefficients", parcours.coefficients},
            {"offre", parcours.offre}}}};
}

Json versJson(const EtapeSuivante& etape) {
  Json objet = {{"code", etape.code},
                {"section", etape.section ? Json(*etape.section) : Json(nullptr)},
                {"progression", etape.progression}};
  // The "nombre" key is written only when a count is present.
  if (etape.nombre) {
    objet["nombre"] = *etape.nombre;
  }
  return objet;
}

}  // namespace korvane::projet
