/*
 * Runs the whole-project calculation. It builds a ContexteProjet from the entries, then the DQE
 * summary, then the price balance for the needed resources at the "maintenant" instant. It then
 * assembles one JSON result: currency, decimals, VAT, frozen flag, project K, results per item,
 * totals, means, DQE, checks, summary, progress, next step, and finally a document model. The
 * item, DQE and check members are built by the caller and handed over through MembresCroissants,
 * which are moved into the result.
 */
#include "korvane/projet/calcul.hpp"

#include <optional>
#include <string>
#include <vector>

#include "korvane/appel/registre.hpp"
#include "korvane/dqe/document.hpp"
#include "korvane/dqe/resume.hpp"
#include "korvane/dqe/verifications.hpp"
#include "korvane/prix/besoins.hpp"
#include "korvane/prix/contexte.hpp"
#include "korvane/prix/horodatage.hpp"
#include "korvane/prix/moyens.hpp"
#include "korvane/prix/pourcents.hpp"
#include "korvane/prix/totaux.hpp"
#include "korvane/projet/parcours.hpp"

namespace korvane::projet {
namespace {

using prix::ContexteProjet;
using valeurs::Decimal;

Json texteOuNull(const std::optional<Decimal>& valeur) {
  return valeur ? Json(valeur->texte()) : Json(nullptr);
}

// saisie, and any value not listed, both give "saisie".
std::string_view nomOrigineQuantite(metre::OriginePoste origine) {
  switch (origine) {
    case metre::OriginePoste::calculee:
      return "calculee";
    case metre::OriginePoste::importee:
      return "importee";
    case metre::OriginePoste::saisie:
      break;
  }
  return "saisie";
}

Json quantiteJson(const metre::ResultatPoste* resultat) {
  // An element with no quantity result gets a null quantity and origin and zero lines in error.
  if (resultat == nullptr) {
    return {{"quantite", nullptr}, {"origine", nullptr}, {"lignesEnErreur", 0}};
  }
  return {
      {"quantite", texteOuNull(resultat->quantite)},
      {"origine", resultat->origine ? Json(nomOrigineQuantite(*resultat->origine)) : Json(nullptr)},
      {"lignesEnErreur", resultat->lignesEnErreur}};
}

// The percentages in force for the project and the K they give (none when impossible).
Json kProjetJson(const ContexteProjet& contexte) {
  // A frozen snapshot's K percentages take precedence over the live project and company values.
  const prix::PourcentsK pourcents =
      contexte.prix.gel ? contexte.prix.gel->kProjet
                        : prix::pourcentsProjet(contexte.parametres.k, contexte.prix);
  Json fraction = nullptr;
  // Any CalcError while deriving K leaves fraction null instead of failing the whole calculation.
  try {
    const prix::FractionK k = prix::fractionK(prix::pourcentsVersFractions(pourcents));
    const Decimal valeur = k.numerateur / k.denominateur;
    fraction = {{"k", valeur.texte()},
                {"numerateur", k.numerateur.texte()},
                {"denominateur", k.denominateur.texte()},
                {"marge", prix::margeDeK(valeur).texte()}};
  } catch (const valeurs::CalcError&) {
    fraction = nullptr;
  }
  return {{"pourcents", prix::versJson(pourcents)}, {"fraction", std::move(fraction)}};
}

Json moyensJson(const ContexteProjet& contexte, const prix::TotauxPrix& totaux,
                const std::vector<prix::PosteQuantifie>& postes) {
  // The means totals are computed against the project's total debourse.
  const prix::TotauxMoyens moyens = prix::totauxMoyens(contexte.prix.moyens, totaux.debourse);
  Json lignes = Json::array();
  for (const auto& total : moyens.lignes) {
    lignes.push_back(texteOuNull(total));
  }
  int postesIncomplets = 0;
  for (const auto& poste : postes) {
    // This uses the same test as totauxPrix: an item lacking a quantity or a debourse is counted
    // as incomplete.
    postesIncomplets += poste.quantite && poste.calcul->debourse ? 0 : 1;
  }
  return {{"lignes", std::move(lignes)},
          {"total", moyens.total.texte()},
          {"lignesEnErreur", moyens.lignesEnErreur},
          {"pourcent", texteOuNull(moyens.pourcent)},
          {"debourseProjet", totaux.debourse.texte()},
          {"postesIncomplets", postesIncomplets}};
}

}  // namespace

std::int64_t instantMaintenant(std::string_view maintenant) {
  const auto instant = prix::instantIso(maintenant);
  if (!instant) {
    // An unreadable instant stops the calculation with an error that names the "maintenant" field.
    throw appel::EntreeInvalide("maintenant", "date-heure ISO 8601 attendue");
  }
  return *instant;
}

std::vector<prix::PosteQuantifie> postesQuantifies(const ContexteProjet& contexte) {
  std::vector<prix::PosteQuantifie> postes;
  // Only elements that have a calculation are kept, in element order. A missing quantity result
  // becomes an empty quantity.
  for (std::size_t i = 0; i < contexte.structure.elements.size(); ++i) {
    if (const auto* calcul = contexte.calcul(i)) {
      const auto* quantite = contexte.quantite(i);
      postes.push_back({quantite != nullptr ? quantite->quantite : std::nullopt, calcul});
    }
  }
  return postes;
}

Json totauxJson(const prix::TotauxPrix& totaux) {
  return {{"postes", totaux.postes},
          {"chiffres", totaux.chiffres},
          {"debourse", totaux.debourse.texte()},
          {"vente", totaux.vente.texte()},
          {"marge", texteOuNull(prix::margeGlobale(totaux))}};
}

Json posteJson(const ContexteProjet& contexte, std::size_t element) {
  // Requires calcul(element) to be non-null, and postesJson checks this before calling.
  return {{"quantite", quantiteJson(contexte.quantite(element))},
          {"calcul", prix::versJson(*contexte.calcul(element))}};
}

Json postesJson(const ContexteProjet& contexte) {
  Json postes = Json::object();
  // The loop goes in sorted id order so that each ajouterMembre call appends at the end of the
  // object.
  for (const std::size_t i : contexte.structure.ordreIds) {
    if (contexte.calcul(i) != nullptr) {
      prix::ajouterMembre(postes, contexte.structure.elements[i].id, posteJson(contexte, i));
    }
  }
  return postes;
}

EntreeCalcul lireEntreeCalcul(const Json& entree) {
  prix::EntreesProjet entrees = prix::lireEntreesProjet(entree);
  return {entrees, appel::texte(entree, "maintenant")};
}

Json resultatProjet(const ContexteProjet& contexte, std::string_view statut,
                    const std::optional<dqe::ResumeDqe>& dqe, const prix::BilanPrix& bilan,
                    MembresCroissants membres) {
  const auto postes = postesQuantifies(contexte);
  const prix::TotauxPrix totaux = prix::totauxPrix(postes);
  // The summary is computed once and used for both the "resume" key and the next step.
  const auto resume = resumeProjet(contexte, dqe);
  return {
      {"devise", contexte.devise},
      {"decimales", contexte.decimales},
      {"tva", prix::tvaProjet(contexte.prix, contexte.parametres.tva)},
      {"fige", contexte.prix.gel.has_value()},
      {"kProjet", kProjetJson(contexte)},
      {"postes", std::move(membres.postes)},
      {"totaux", totauxJson(totaux)},
      {"moyens", moyensJson(contexte, totaux, postes)},
      {"dqe", std::move(membres.dqe)},
      {"verifications", std::move(membres.verifications)},
      {"resume", resume ? versJson(*resume) : Json(nullptr)},
      {"parcours", versJson(parcoursProjet(contexte, bilan))},
      {"etape", versJson(etapeSuivante(statut, resume))},
  };
}

Json dqeJson(const std::optional<dqe::ResumeDqe>& dqe, const prix::StructureMetre& structure) {
  return dqe ? dqe::versJson(*dqe, structure) : Json(nullptr);
}

Json documentJson(const std::optional<dqe::ResumeDqe>& dqe, const prix::StructureMetre& structure) {
  // Gives null when there is no DQE summary.
  return dqe ? dqe::modeleDocument(structure, dqe->valeurs, dqe->dqe, dqe->tauxTva, dqe->decimales)
             : Json(nullptr);
}

Json calculProjet(const prix::EntreesProjet& entrees, std::string_view maintenant) {
  // The instant is parsed first, so an invalid "maintenant" fails before any other work is done.
  const std::int64_t instant = instantMaintenant(maintenant);
  const ContexteProjet contexte(entrees);
  const auto dqe = dqe::resumeDqe(contexte);
  const prix::BilanPrix bilan = prix::bilanPrix(
      contexte.etat, contexte.projetId,
      prix::ressourcesNecessaires(contexte.structure, contexte.prix, contexte.etat.ouvrages),
      instant);
  Json resultat =
      resultatProjet(contexte, entrees.statut, dqe, bilan,
                     {postesJson(contexte), dqeJson(dqe, contexte.structure),
                      dqe::groupement(dqe::verificationsParElement(contexte), bilan.anciens)});
  // The document model is added after the main object is built.
  resultat["document"] = documentJson(dqe, contexte.structure);
  return resultat;
}

}  // namespace korvane::projet
