/*
 * Computes a contract's series of progress claims, one result per claim in the stored order. Each
 * result holds per-item cumulative quantities and amounts, then revision, advance repayment,
 * retention, VAT and net payable. marcheDuProjet builds the contract from the project: items with
 * quantity and unit price, an optional total and a VAT rate. serieSituations walks the claims,
 * carrying two things from one claim to the next: each item's previous cumulative quantity and the
 * advance already repaid. serieJson renders the series and turns a CalcError into an "erreur"
 * field, leaving the results null.
 */
#include "korvane/situations/serie.hpp"

#include <algorithm>

#include "korvane/dqe/resume.hpp"
#include "korvane/prix/pourcents.hpp"
#include "korvane/valeurs/nombres.hpp"

namespace korvane::situations {
namespace {

using valeurs::CalcError;

// A typed number of the record; blank reads as `vide`, anything unreadable throws.
Decimal nombre(std::string_view texte, std::int64_t vide) {
  return valeurs::lireNombre(texte).value_or(Decimal(vide));
}

Json texteOuNull(const std::optional<Decimal>& valeur) {
  return valeur ? Json(valeur->texte()) : Json(nullptr);
}

// The cumulative quantity a claim gives an item: its entry, else the previous one.
Decimal cumulDuPoste(const Situation& situation, const PosteMarche& poste,
                     const Decimal& precedent) {
  const auto entree = situation.cumuls.find(poste.id);
  if (entree == situation.cumuls.end()) {
    // With no entry, or an unreadable value, the item keeps its previous cumulative quantity and
    // shows no progress this period.
    return precedent;
  }
  const auto valeur = valeurs::lireNombre(entree->second.valeur);
  if (!valeur) {
    return precedent;
  }
  if (entree->second.mode == ModeCumul::quantite) {
    return *valeur;
  }
  if (!poste.quantiteMarche) {
    throw CalcError("Pourcentage sans quantité de marché");
  }
  // Percent mode applies to the contract quantity: 30 % of 200 gives 60.
  return *poste.quantiteMarche * *valeur / Decimal(100);
}

struct Taux {
  Decimal remboursement;
  Decimal retenue;
  Decimal tva;
};

// One claim: item amounts, capped totals, then adjustment, advance, retention, VAT and net.
ResultatSituation calculerSituation(const Situation& situation, const DossierSituations& dossier,
                                    const Marche& marche, std::vector<Decimal>& precedents,
                                    const Decimal& avanceRestante, const Taux& taux) {
  // All amounts are rounded to the contract's number of decimal places.
  const auto arrondir = [&](const Decimal& valeur) { return valeur.arrondi(marche.decimales); };
  ResultatSituation resultat;
  resultat.id = situation.id;
  resultat.numero = situation.numero;
  // The coefficient is computed per claim, since each claim carries its own index values.
  resultat.coefficient = coefficientRevision(dossier.formule, situation);
  resultat.postes.reserve(marche.postes.size());
  for (std::size_t i = 0; i < marche.postes.size(); ++i) {
    const PosteMarche& poste = marche.postes[i];
    const Decimal prix = poste.pu.value_or(Decimal());
    ResultatPosteSituation ligne;
    // precedents is indexed like marche.postes and updated in place below, so the next claim
    // starts from this claim's cumulative quantities.
    ligne.precedent = precedents[i];
    ligne.cumul = cumulDuPoste(situation, poste, precedents[i]);
    if (poste.quantiteMarche && ligne.cumul > *poste.quantiteMarche) {
      // Alerts are recorded but never stop the computation.
      ligne.alertes.push_back(Alerte::depassementQuantite);
    }
    if (ligne.cumul < ligne.precedent) {
      ligne.alertes.push_back(Alerte::recul);
    }
    ligne.montantCumul = arrondir(ligne.cumul * prix);
    // The period amount is the difference of the rounded cumulative amounts, so period amounts add
    // up to the cumulative amount. For example, unit price 1.333 with 2 decimals: cumulative 3
    // gives 4.00, previous 1 gives 1.33, period 2.67.
    const Decimal montantPrecedent = arrondir(ligne.precedent * prix);
    ligne.periode = ligne.cumul - ligne.precedent;
    ligne.montantPeriode = ligne.montantCumul - montantPrecedent;
    resultat.montantCumul += ligne.montantCumul;
    resultat.montantPrecedent += montantPrecedent;
    precedents[i] = ligne.cumul;
    resultat.postes.push_back(std::move(ligne));
  }
  if (marche.montant) {
    // Both totals are capped alike, so the claim after a capped one bills nothing new.
    resultat.plafonnee = resultat.montantCumul > *marche.montant;
    resultat.montantCumul = std::min(resultat.montantCumul, *marche.montant);
    resultat.montantPrecedent = std::min(resultat.montantPrecedent, *marche.montant);
  }
  const Decimal periode = resultat.montantCumul - resultat.montantPrecedent;
  resultat.montantPeriode = periode;
  resultat.revision =
      arrondir(periode * (nombre(resultat.coefficient.coefficient, 1) - Decimal(1)));
  const Decimal remboursement =
      std::max(arrondir(periode * taux.remboursement / Decimal(100)), Decimal());
  resultat.remboursementAvance = std::min(remboursement, avanceRestante);
  // Retention applies to period plus revision, before advance repayment and VAT.
  resultat.retenue = arrondir((periode + resultat.revision) * taux.retenue / Decimal(100));
  resultat.baseTva = periode + resultat.revision - resultat.remboursementAvance;
  resultat.tva = arrondir(resultat.baseTva * taux.tva / Decimal(100));
  // Net = VAT base + VAT − retention.
  resultat.netAPayer = resultat.baseTva + resultat.tva - resultat.retenue;
  return resultat;
}

Json posteJson(const ResultatPosteSituation& poste) {
  Json alertes = Json::array();
  for (const Alerte alerte : poste.alertes) {
    alertes.push_back(codeAlerte(alerte));
  }
  return {{"precedent", poste.precedent.texte()},
          {"cumul", poste.cumul.texte()},
          {"periode", poste.periode.texte()},
          {"montantCumul", poste.montantCumul.texte()},
          {"montantPeriode", poste.montantPeriode.texte()},
          {"alertes", std::move(alertes)}};
}

Json situationJson(const ResultatSituation& situation, const Marche& marche) {
  Json postes = Json::object();
  for (std::size_t i = 0; i < marche.postes.size(); ++i) {
    // situation.postes is built in the same order and size as marche.postes, so index i matches.
    postes[marche.postes[i].id] = posteJson(situation.postes[i]);
  }
  return {{"id", situation.id},
          {"numero", situation.numero},
          {"coefficient", situation.coefficient.coefficient},
          {"etatRevision", nomEtatRevision(situation.coefficient.etat)},
          {"postes", std::move(postes)},
          {"montantCumul", situation.montantCumul.texte()},
          {"montantPrecedent", situation.montantPrecedent.texte()},
          {"montantPeriode", situation.montantPeriode.texte()},
          {"plafonnee", situation.plafonnee},
          {"revision", situation.revision.texte()},
          {"remboursementAvance", situation.remboursementAvance.texte()},
          {"retenue", situation.retenue.texte()},
          {"baseTva", situation.baseTva.texte()},
          {"tva", situation.tva.texte()},
          {"netAPayer", situation.netAPayer.texte()}};
}

}  // namespace

std::string_view codeAlerte(Alerte alerte) {
  // Every alert other than recul maps to "depassement_quantite".
  return alerte == Alerte::recul ? "recul" : "depassement_quantite";
}

Marche marcheDuProjet(const prix::ContexteProjet& contexte) {
  Marche marche{{},
                std::nullopt,
                contexte.decimales,
                prix::tvaProjet(contexte.prix, contexte.parametres.tva)};
  const auto valeurs = dqe::valeursPostes(contexte);
  for (std::size_t i = 0; i < contexte.structure.elements.size(); ++i) {
    // Only elements of type poste become items; valeursPostes is indexed in step with
    // structure.elements.
    if (contexte.structure.elements[i].type == prix::TypeElement::poste) {
      marche.postes.push_back(
          {contexte.structure.elements[i].id, valeurs[i].quantite, valeurs[i].puHt});
    }
  }
  if (const auto dqe = dqe::resumeDqe(contexte)) {
    // Without a DQE summary there is no contract total, so neither capping nor an advance applies.
    marche.montant = dqe->dqe.totalHt;
  }
  return marche;
}

SerieSituations serieSituations(const DossierSituations& dossier, const Marche& marche) {
  const Reglages& reglages = dossier.reglages;
  // Blank rates read as 0.
  const Taux taux{nombre(reglages.tauxRemboursement, 0), nombre(reglages.tauxRetenue, 0),
                  nombre(marche.tauxTva, 0)};
  SerieSituations serie;
  if (marche.montant) {
    // Example: a total of 100000 with a 10 % advance gives 10000, rounded to the contract's
    // decimals.
    serie.montantAvance =
        (*marche.montant * nombre(reglages.avance, 0) / Decimal(100)).arrondi(marche.decimales);
  }
  std::vector<Decimal> precedents(marche.postes.size());
  Decimal rembourse;
  for (const Situation& situation : dossier.situations) {
    // The advance still owed is never negative.
    const Decimal restante = std::max(serie.montantAvance - rembourse, Decimal());
    serie.situations.push_back(
        calculerSituation(situation, dossier, marche, precedents, restante, taux));
    rembourse += serie.situations.back().remboursementAvance;
  }
  return serie;
}

Json serieJson(const DossierSituations& dossier, const Marche& marche) {
  Json resultat = {{"marche", texteOuNull(marche.montant)},
                   {"decimales", marche.decimales},
                   {"tauxTva", marche.tauxTva},
                   {"montantAvance", nullptr},
                   {"situations", nullptr},
                   {"erreur", nullptr}};
  try {
    const SerieSituations serie = serieSituations(dossier, marche);
    Json situations = Json::array();
    for (const ResultatSituation& situation : serie.situations) {
      situations.push_back(situationJson(situation, marche));
    }
    resultat["montantAvance"] = serie.montantAvance.texte();
    resultat["situations"] = std::move(situations);
  } catch (const CalcError& erreur) {
    resultat["erreur"] = erreur.what();
  }
  return resultat;
}

}  // namespace korvane::situations
