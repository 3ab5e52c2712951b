/*
 * Takes a snapshot of the bill of quantities: each item becomes a LigneVersion written with the
 * same keys lireLignesVersion reads back, so a stored snapshot can later be passed to
 * comparerVersions. Lots are skipped; only the currency and pre-tax total accompany the lines, and
 * no snapshot is made when resumeDqe gives none.
 */
#include "korvane/dqe/photographie.hpp"

#include "korvane/dqe/versions.hpp"

namespace korvane::dqe {

Json photographie(const ResumeDqe& resume, const prix::StructureMetre& structure) {
  Json lignes = Json::array();
  for (std::size_t i = 0; i < structure.elements.size(); ++i) {
    const auto& element = structure.elements[i];
    if (element.type == prix::TypeElement::poste) {
      lignes.push_back(versJson(LigneVersion{element.id, element.code, element.designation,
                                             element.unite, resume.valeurs[i].quantite,
                                             resume.valeurs[i].puHt, resume.dqe.montants[i]}));
    }
  }
  return {{"devise", resume.devise},
          {"totalHt", resume.dqe.totalHt.texte()},
          {"lignes", std::move(lignes)}};
}

std::optional<Json> photographieDqe(const prix::ContexteProjet& contexte) {
  const auto resume = resumeDqe(contexte);
  if (!resume) {
    return std::nullopt;
  }
  return photographie(*resume, contexte.structure);
}

}  // namespace korvane::dqe
