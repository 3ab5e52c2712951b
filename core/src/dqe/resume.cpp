/*
 * Builds a ResumeDqe from a project context: per-element quantities and unit prices taken from the
 * context, the project's VAT rate, the computed totals and the item count. entreesJson then
 * serializes it keyed by element id, either in full through versJson or, through changementsJson,
 * keeping only the amounts, prices and quantities that differ from an earlier summary. Totals,
 * currency and item count are written every time.
 */
#include "korvane/dqe/resume.hpp"

#include <algorithm>

#include "korvane/dqe/document.hpp"
#include "korvane/prix/pourcents.hpp"

namespace korvane::dqe {

std::vector<ValeursPoste> valeursPostes(const prix::ContexteProjet& contexte) {
  // One entry per element, lots included, so indices match structure.elements; lots keep both
  // values blank and totauxDqe ignores them.
  std::vector<ValeursPoste> valeurs(contexte.structure.elements.size());
  for (std::size_t i = 0; i < valeurs.size(); ++i) {
    if (const auto* quantite = contexte.quantite(i)) {
      valeurs[i].quantite = quantite->quantite;
    }
    // An item with no quantity record or no computed price keeps that side blank and is later
    // counted as incomplete.
    if (const auto* calcul = contexte.calcul(i); calcul != nullptr && calcul->prix) {
      valeurs[i].puHt = calcul->prix->pu;
    }
  }
  return valeurs;
}

std::optional<ResumeDqe> resumeDqe(const prix::ContexteProjet& contexte) {
  // An empty take-off or a CalcError from the totals, such as a negative quantity, yields no
  // summary at all.
  if (contexte.structure.racine.empty()) {
    return std::nullopt;
  }
  // The rate is kept as text from tvaProjet and only converted through fractionTva for the totals,
  // so an unreadable rate computes with zero VAT.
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

namespace {

Json texteOuNull(const std::optional<Decimal>& valeur) {
  return valeur ? Json(valeur->texte()) : Json(nullptr);
}

// versJson with, given an earlier state, only what differs from it.
Json entreesJson(const ResumeDqe& resume, const prix::StructureMetre& structure,
                 const ResumeDqe* avant, const RangAvant& rangAvant) {
  Json montants = Json::object();
  Json sousTotaux = Json::object();
  Json pus = Json::object();
  Json quantites = Json::object();
  for (const std::size_t i : structure.ordreIds) {
    const auto& element = structure.elements[i];
    const auto& montant = resume.dqe.montants[i];
    std::optional<std::size_t> rang;
    // With an earlier state, rangAvant maps the current index to the earlier one, none when the
    // element is new, which makes every member count as changed; without a mapping the same index
    // is assumed.
    if (avant != nullptr) {
      rang = rangAvant ? rangAvant(i) : std::optional(i);
    }
    // True with no earlier state or rank, or when the member differs, so versJson writes every
    // member.
    const auto change = [&](const auto& membre) {
      return !rang || !(membre(*avant, *rang) == membre(resume, i));
    };
    const auto montantDe = [](const ResumeDqe& r, std::size_t k) -> const auto& {
      return r.dqe.montants[k];
    };
    // Lots only report their subtotal, written as a zero text when absent, under `sousTotaux`.
    if (element.type == prix::TypeElement::lot) {
      if (change(montantDe)) {
        prix::ajouterMembre(sousTotaux, element.id, montant.value_or(Decimal()).texte());
      }
      continue;
    }
    const ValeursPoste& valeurs = resume.valeurs[i];
    if (change(montantDe)) {
      prix::ajouterMembre(montants, element.id, texteOuNull(montant));
    }
    if (change(
            [](const ResumeDqe& r, std::size_t k) -> const auto& { return r.valeurs[k].puHt; })) {
      prix::ajouterMembre(pus, element.id, texteOuNull(valeurs.puHt));
    }
    if (change([](const ResumeDqe& r, std::size_t k) -> const auto& {
          return r.valeurs[k].quantite;
        })) {
      prix::ajouterMembre(quantites, element.id, texteOuNull(valeurs.quantite));
    }
  }
  // The three totals are written even when unchanged.
  Json dqe = {{"montants", std::move(montants)},
              {"sousTotaux", std::move(sousTotaux)},
              {"totalHt", resume.dqe.totalHt.texte()},
              {"tva", resume.dqe.tva.texte()},
              {"totalTtc", resume.dqe.totalTtc.texte()}};
  const auto& incomplets = resume.dqe.postesIncomplets;
  // The lists match when they have the same length and each current index maps, in order, to the
  // earlier one.
  const auto memeIncomplet = [&](std::size_t i, std::size_t ancien) {
    return (rangAvant ? rangAvant(i) : std::optional(i)) == ancien;
  };
  // Omitted when unchanged, so a missing key means "as before" while an empty array means no item
  // is incomplete.
  if (avant == nullptr || incomplets.size() != avant->dqe.postesIncomplets.size() ||
      !std::equal(incomplets.begin(), incomplets.end(), avant->dqe.postesIncomplets.begin(),
                  memeIncomplet)) {
    Json ids = Json::array();
    for (const std::size_t i : incomplets) {
      ids.push_back(structure.elements[i].id);
    }
    dqe["postesIncomplets"] = std::move(ids);
  }
  return {{"dqe", std::move(dqe)},
          {"devise", resume.devise},
          {"postes", resume.postes},
          {"pus", std::move(pus)},
          {"quantites", std::move(quantites)}};
}

}  // namespace

Json versJson(const ResumeDqe& resume, const prix::StructureMetre& structure) {
  return entreesJson(resume, structure, nullptr, {});
}

Json changementsJson(const ResumeDqe& resume, const prix::StructureMetre& structure,
                     const ResumeDqe& avant, const RangAvant& rangAvant) {
  return entreesJson(resume, structure, &avant, rangAvant);
}

}  // namespace korvane::dqe
