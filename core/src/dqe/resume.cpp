#include "korvane/dqe/resume.hpp"

#include "korvane/dqe/document.hpp"
#include "korvane/prix/pourcents.hpp"

namespace korvane::dqe {

std::vector<ValeursPoste> valeursPostes(const prix::ContexteProjet& contexte) {
  std::vector<ValeursPoste> valeurs(contexte.structure.elements.size());
  for (std::size_t i = 0; i < valeurs.size(); ++i) {
    if (const auto* quantite = contexte.quantite(i)) {
      valeurs[i].quantite = quantite->quantite;
    }
    if (const auto* calcul = contexte.calcul(i); calcul != nullptr && calcul->prix) {
      valeurs[i].puHt = calcul->prix->pu;
    }
  }
  return valeurs;
}

std::optional<ResumeDqe> resumeDqe(const prix::ContexteProjet& contexte) {
  if (contexte.structure.racine.empty()) {
    return std::nullopt;
  }
  ResumeDqe resume{{},
                   contexte.devise,
                   contexte.decimales,
                   prix::tvaProjet(contexte.prix, contexte.parametres.tva),
                   0,
                   valeursPostes(contexte)};
  try {
    resume.dqe = totauxDqe(contexte.structure, resume.valeurs, fractionTva(resume.tauxTva),
                           resume.decimales);
  } catch (const valeurs::CalcError&) {
    return std::nullopt;
  }
  for (const auto& element : contexte.structure.elements) {
    resume.postes += element.type == prix::TypeElement::poste ? 1 : 0;
  }
  return resume;
}

Json versJson(const ResumeDqe& resume, const prix::StructureMetre& structure) {
  Json montants = Json::object();
  Json sousTotaux = Json::object();
  Json pus = Json::object();
  Json quantites = Json::object();
  for (const std::size_t i : structure.ordreIds) {
    const auto& element = structure.elements[i];
    const auto& montant = resume.dqe.montants[i];
    if (element.type == prix::TypeElement::lot) {
      prix::ajouterMembre(sousTotaux, element.id, montant.value_or(Decimal()).texte());
      continue;
    }
    prix::ajouterMembre(montants, element.id, montant ? Json(montant->texte()) : Json(nullptr));
    const ValeursPoste& valeurs = resume.valeurs[i];
    prix::ajouterMembre(pus, element.id,
                        valeurs.puHt ? Json(valeurs.puHt->texte()) : Json(nullptr));
    prix::ajouterMembre(quantites, element.id,
                        valeurs.quantite ? Json(valeurs.quantite->texte()) : Json(nullptr));
  }
  Json incomplets = Json::array();
  for (const std::size_t i : resume.dqe.postesIncomplets) {
    incomplets.push_back(structure.elements[i].id);
  }
  return {{"dqe",
           {{"montants", std::move(montants)},
            {"sousTotaux", std::move(sousTotaux)},
            {"totalHt", resume.dqe.totalHt.texte()},
            {"tva", resume.dqe.tva.texte()},
            {"totalTtc", resume.dqe.totalTtc.texte()},
            {"postesIncomplets", std::move(incomplets)}}},
          {"devise", resume.devise},
          {"postes", resume.postes},
          {"pus", std::move(pus)},
          {"quantites", std::move(quantites)}};
}

}  // namespace korvane::dqe
