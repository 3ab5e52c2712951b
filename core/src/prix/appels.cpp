// The pricing functions at the core's door.
#include <array>
#include <deque>
#include <memory>

#include "korvane/appel/registre.hpp"
#include "korvane/prix/besoins.hpp"
#include "korvane/prix/composition.hpp"
#include "korvane/prix/contexte.hpp"
#include "korvane/prix/equipe.hpp"
#include "korvane/prix/fonction_prix.hpp"
#include "korvane/prix/gel.hpp"
#include "korvane/prix/horodatage.hpp"
#include "korvane/prix/k.hpp"
#include "korvane/prix/moyens.hpp"
#include "korvane/prix/pourcents.hpp"
#include "korvane/prix/revision.hpp"
#include "korvane/prix/totaux.hpp"
#include "korvane/valeurs/devises.hpp"

namespace korvane::appel {
namespace {

using valeurs::Decimal;

// An absent value becomes JSON null and a present one its text, so decimals always travel as
// strings.
Json texteOuNul(const std::optional<Decimal>& valeur) {
  return valeur ? Json(valeur->texte()) : Json(nullptr);
}

// Reads the named field as text, then converts it; conversion failures come from versDecimal.
Decimal decimal(const Json& entree, std::string_view nom) {
  return valeurs::versDecimal(texte(entree, nom));
}

// Any non-string, null or number included, gives no value instead of an error.
std::optional<std::string> texteOuRien(const Json& valeur) {
  return valeur.is_string() ? std::optional(valeur.get<std::string>()) : std::nullopt;
}

// Rejects a field of the wrong kind with EntreeInvalide naming that field.
const Json& liste(const Json& entree, std::string_view nom) {
  const Json& valeur = champ(entree, nom);
  if (!valeur.is_array()) {
    throw EntreeInvalide(std::string(nom), "liste attendue");
  }
  return valeur;
}

const Json& objet(const Json& entree, std::string_view nom) {
  const Json& valeur = champ(entree, nom);
  if (!valeur.is_object()) {
    throw EntreeInvalide(std::string(nom), "objet attendu");
  }
  return valeur;
}

// Every call built on K percentages reads them from the pourcents field.
prix::PourcentsK pourcents(const Json& entree) {
  return prix::lirePourcentsK(champ(entree, "pourcents"), {});
}

// quantite and pertePourcent are read as text. A missing or non-string prixUnitaire gives no
// value, so that line will cost as prix_manquant.
std::vector<prix::LigneCout> lignesCout(const Json& entree) {
  std::vector<prix::LigneCout> lues;
  for (const Json& ligne : liste(entree, "lignes")) {
    lues.push_back({prix::texteChamp(ligne, "quantite"), prix::texteChamp(ligne, "pertePourcent"),
                    texteOuRien(ligne.value("prixUnitaire", Json()))});
  }
  return lues;
}

// A generator handing out the ids given in the input, in order.
prix::GenerateurId generateur(const Json& entree) {
  // Held by shared_ptr so every copy of the returned callable draws from the same queue. A
  // non-string id rejects the whole input before any work is done.
  auto restants = std::make_shared<std::deque<std::string>>();
  for (const Json& id : liste(entree, "ids")) {
    if (!id.is_string()) {
      throw EntreeInvalide("ids", "texte attendu");
    }
    restants->push_back(id.get<std::string>());
  }
  return [restants] {
    // Throws only when more new ids are asked for than the input supplied.
    if (restants->empty()) {
      throw EntreeInvalide("ids", "pas assez d'identifiants neufs");
    }
    std::string id = std::move(restants->front());
    restants->pop_front();
    return id;
  };
}

Json appelDebourseComposition(const Json& entree) {
  const auto resultat = prix::debourseComposition(lignesCout(entree));
  Json lignes = Json::array();
  for (const auto& ligne : resultat.lignes) {
    // Each line is either ok with its amount or not ok with its error code; the total covers only
    // the ok lines.
    lignes.push_back(ligne.montant
                         ? Json{{"ok", true}, {"montant", ligne.montant->texte()}}
                         : Json{{"ok", false}, {"erreur", prix::codeErreurLigne(ligne.erreur)}});
  }
  return {{"lignes", std::move(lignes)},
          {"total", resultat.total.texte()},
          {"lignesEnErreur", resultat.lignesEnErreur}};
}

Json appelRepartitionParNature(const Json& entree) {
  std::vector<std::optional<prix::Nature>> lues;
  // Natures match the lines by index. A non-string or unknown name gives none, and that line stays
  // out of every share.
  for (const Json& nature : liste(entree, "natures")) {
    lues.push_back(nature.is_string() ? prix::lireNature(nature.get<std::string>()) : std::nullopt);
  }
  const auto repartition =
      prix::repartitionParNature(prix::debourseComposition(lignesCout(entree)), lues);
  if (!repartition) {
    // repartitionParNature gives none when the cost total is zero, and the caller then receives
    // null.
    return nullptr;
  }
  Json parts = Json::object();
  for (const auto& [nature, part] : *repartition) {
    parts[std::string(prix::nomNature(nature))] = part.texte();
  }
  return parts;
}

Json appelPrixMajores(const Json& entree) {
  const Json& prixBase = objet(entree, "prix");
  const Json& natures = champ(entree, "natures");
  // The result has one key per key of prix, null where the marked-up lookup gives no price;
  // natures are looked up per id through texteChamp.
  const auto majore = prix::prixMajores(
      [&](std::string_view id) { return texteOuRien(prixBase.value(std::string(id), Json())); },
      [&](std::string_view id) { return prix::lireNature(prix::texteChamp(natures, id)); },
      texte(entree, "majorationMateriaux"), texte(entree, "chargesSociales"));
  Json resultat = Json::object();
  for (const auto& [id, valeur] : prixBase.items()) {
    const auto prixMajore = majore(id);
    resultat[id] = prixMajore ? Json(*prixMajore) : Json(nullptr);
  }
  return resultat;
}

Json appelPrixRevises(const Json& entree) {
  const Decimal facteur = prix::facteurRevision(texte(entree, "pourcent"));
  const auto decimales = valeurs::decimalesDevise(texte(entree, "devise"));
  Json resultat = Json::object();
  for (const auto& [id, ancien] : objet(entree, "prix").items()) {
    // A non-string old price gives null rather than an error.
    const auto revise = ancien.is_string()
                            ? prix::prixRevise(ancien.get<std::string>(), facteur, decimales)
                            : std::nullopt;
    resultat[id] = texteOuNul(revise);
  }
  return resultat;
}

Json appelFacteurTemps(const Json& entree) {
  // Null when facteurTemps gives no factor.
  return texteOuNul(prix::facteurTemps(texte(entree, "unite"), texte(entree, "heuresParJour")));
}

Json appelTempsParUnite(const Json& entree) {
  return prix::tempsParUnite(texte(entree, "nombre"), texte(entree, "unite"),
                             texte(entree, "rendement"), texte(entree, "heuresParJour"))
      .texte();
}

Json appelCoutEquipeParUnite(const Json& entree) {
  std::vector<prix::MembreCout> membres;
  for (const Json& membre : liste(entree, "membres")) {
    // nombre stays as text while coutParJour is converted to a Decimal.
    membres.push_back({texte(membre, "nombre"), decimal(membre, "coutParJour")});
  }
  return prix::coutEquipeParUnite(membres, texte(entree, "rendement")).texte();
}

Json appelReconstruireLignesEquipe(const Json& entree) {
  // New line ids come from the ids list, in order, through generateur.
  return prix::reconstruireLignesEquipe(champ(entree, "etat"), texte(entree, "ouvrageId"),
                                        texte(entree, "heuresParJour"), generateur(entree));
}

Json appelModifierOuvrageEtReconstruire(const Json& entree) {
  return prix::modifierOuvrageEtReconstruire(champ(entree, "etat"), texte(entree, "ouvrageId"),
                                             champ(entree, "champs"),
                                             texte(entree, "heuresParJour"), generateur(entree));
}

Json fractionsJson(const prix::FractionsK& f) {
  return {{"fraisChantier", f.fraisChantier.texte()},
          {"fraisGeneraux", f.fraisGeneraux.texte()},
          {"fraisAdministratifs", f.fraisAdministratifs.value_or(Decimal()).texte()},
          {"aleas", f.aleas.texte()},
          {"benefice", f.benefice.texte()}};
}

Json appelPourcentsVersFractions(const Json& entree) {
  return fractionsJson(prix::pourcentsVersFractions(pourcents(entree)));
}

Json appelFractionK(const Json& entree) {
  const auto fraction = prix::fractionK(prix::pourcentsVersFractions(pourcents(entree)));
  return {{"numerateur", fraction.numerateur.texte()},
          {"denominateur", fraction.denominateur.texte()}};
}

Json appelValeurK(const Json& entree) {
  return prix::valeurK(prix::pourcentsVersFractions(pourcents(entree))).texte();
}

Json appelMargeDeK(const Json& entree) { return prix::margeDeK(decimal(entree, "k")).texte(); }

Json appelBeneficePourK(const Json& entree) {
  // benefice is returned as a fraction; pourcent is that value times 100 passed through
  // arrondi(4).
  const Decimal benefice =
      prix::beneficePourK(texte(entree, "k"), prix::pourcentsVersFractions(pourcents(entree)));
  return {{"benefice", benefice.texte()},
          {"pourcent", (benefice * Decimal(100)).arrondi(4).texte()}};
}

Json appelArrondirPrix(const Json& entree) {
  return prix::arrondirPrix(decimal(entree, "valeur"), prix::lireArrondi(champ(entree, "arrondi")))
      .texte();
}

Json appelPrixUnitaire(const Json& entree) {
  return prix::versJson(prix::prixUnitaire(decimal(entree, "debourse"),
                                           prix::pourcentsVersFractions(pourcents(entree)),
                                           prix::lireArrondi(champ(entree, "arrondi"))));
}

Json appelPourcentsProjet(const Json& entree) {
  return prix::versJson(prix::pourcentsProjet(prix::lirePourcentsK(champ(entree, "entreprise"), {}),
                                              prix::lirePrixProjet(champ(entree, "prix"))));
}

Json appelPourcentsPoste(const Json& entree) {
  return prix::versJson(prix::pourcentsPoste(prix::lirePourcentsK(champ(entree, "entreprise"), {}),
                                             prix::lirePrixProjet(champ(entree, "prix")),
                                             prix::lireStructureMetre(champ(entree, "metre")),
                                             texte(entree, "noeudId")));
}

Json appelCalculPoste(const Json& entree) {
  const prix::ContexteProjet contexte(prix::lireEntreesProjet(entree));
  const std::string posteId = texte(entree, "posteId");
  const auto element = contexte.structure.index.find(posteId);
  // An id missing from the index and an id with no calculation are both reported as an unknown
  // item.
  if (element == contexte.structure.index.end() || contexte.calcul(element->second) == nullptr) {
    throw EntreeInvalide("posteId", "poste inconnu : " + posteId);
  }
  return prix::versJson(*contexte.calcul(element->second));
}

Json appelTotauxPrix(const Json& entree) {
  std::vector<prix::CalculPoste> calculs;
  std::vector<std::optional<Decimal>> quantites;
  for (const Json& poste : liste(entree, "postes")) {
    // Only debourse, lignesEnErreur and the pu of prix are rebuilt from the JSON; nothing else in
    // a CalculPoste is read.
    const Json& calcul = champ(poste, "calcul");
    const Json& prixUnitaire = calcul.value("prix", Json());
    prix::CalculPoste lu;
    // A debourse or quantite that is not a string becomes none; a string must convert, or decimal
    // throws.
    lu.debourse = calcul.value("debourse", Json()).is_string()
                      ? std::optional(decimal(calcul, "debourse"))
                      : std::nullopt;
    lu.lignesEnErreur = static_cast<int>(entier(calcul, "lignesEnErreur"));
    if (prixUnitaire.is_object()) {
      lu.prix = prix::PrixUnitaire{};
      lu.prix->pu = decimal(prixUnitaire, "pu");
    }
    calculs.push_back(std::move(lu));
    quantites.push_back(poste.value("quantite", Json()).is_string()
                            ? std::optional(decimal(poste, "quantite"))
                            : std::nullopt);
  }
  std::vector<prix::PosteQuantifie> postes;
  for (std::size_t i = 0; i < calculs.size(); ++i) {
    // The pointers are taken only after calculs is fully filled, so no later push_back can move
    // what they point to.
    postes.push_back({quantites[i], &calculs[i]});
  }
  const prix::TotauxPrix totaux = prix::totauxPrix(postes);
  return {{"postes", totaux.postes},
          {"chiffres", totaux.chiffres},
          {"debourse", totaux.debourse.texte()},
          {"vente", totaux.vente.texte()},
          {"marge", texteOuNul(prix::margeGlobale(totaux))}};
}

Json appelTotalMoyen(const Json& entree) {
  return prix::totalMoyen(champ(entree, "moyen")).texte();
}

Json appelTotauxMoyens(const Json& entree) {
  // A null debourseProjet gives none; any other value must be decimal text.
  const Json& debourse = champ(entree, "debourseProjet");
  const auto totaux = prix::totauxMoyens(
      champ(entree, "moyens"),
      debourse.is_null() ? std::nullopt : std::optional(decimal(entree, "debourseProjet")));
  Json lignes = Json::array();
  for (const auto& total : totaux.lignes) {
    lignes.push_back(texteOuNul(total));
  }
  return {{"lignes", std::move(lignes)},
          {"total", totaux.total.texte()},
          {"lignesEnErreur", totaux.lignesEnErreur},
          {"pourcent", texteOuNul(totaux.pourcent)}};
}

Json appelTvaProjet(const Json& entree) {
  return prix::tvaProjet(prix::lirePrixProjet(champ(entree, "prix")),
                         texte(entree, "tvaEntreprise"));
}

Json appelPrixPourProjet(const Json& entree) {
  const auto etat = prix::lireEtatRessources(champ(entree, "ressources"));
  const auto resolu =
      prix::prixPourProjet(etat, texte(entree, "projetId"), texte(entree, "ressourceId"));
  if (!resolu) {
    return nullptr;
  }
  // A project override answers with its value only; a library price also gives its library id,
  // update date and source.
  if (resolu->genre == prix::GenrePrix::surcharge) {
    return {{"type", "projet"}, {"valeur", resolu->valeur}};
  }
  return {{"type", "bibliotheque"},
          {"valeur", resolu->valeur},
          {"bibliothequeId", resolu->bibliotheque->id},
          {"majLe", resolu->entree->majLe},
          {"source", resolu->entree->source}};
}

Json appelMeilleurPrixAilleurs(const Json& entree) {
  const auto etat = prix::lireEtatRessources(champ(entree, "ressources"));
  const auto meilleur =
      prix::meilleurPrixAilleurs(etat, texte(entree, "ressourceId"), texte(entree, "devise"),
                                 texteOuRien(champ(entree, "bibliothequeExclue")).value_or(""));
  if (!meilleur) {
    return nullptr;
  }
  return {{"valeur", meilleur->valeur},
          {"bibliothequeId", meilleur->bibliothequeId},
          {"majLe", meilleur->majLe},
          {"source", meilleur->source}};
}

Json appelRessourcesNecessaires(const Json& entree) {
  const auto etat = prix::lireEtatRessources(champ(entree, "ressources"));
  const auto necessaires =
      prix::ressourcesNecessaires(prix::lireStructureMetre(champ(entree, "metre")),
                                  prix::lirePrixProjet(champ(entree, "prix")), etat.ouvrages);
  return necessaires;
}

std::int64_t maintenant(const Json& entree) {
  // Parses the ISO 8601 text as an instant and throws EntreeInvalide when it cannot be read.
  const auto instant = prix::instantIso(texte(entree, "maintenant"));
  if (!instant) {
    throw EntreeInvalide("maintenant", "date-heure ISO 8601 attendue");
  }
  return *instant;
}

Json appelNombrePrixAnciens(const Json& entree) {
  const auto etat = prix::lireEtatRessources(champ(entree, "ressources"));
  const auto necessaires =
      prix::ressourcesNecessaires(prix::lireStructureMetre(champ(entree, "metre")),
                                  prix::lirePrixProjet(champ(entree, "prix")), etat.ouvrages);
  // Only the count of stale prices is returned from the bilan.
  return prix::bilanPrix(etat, texte(entree, "projetId"), necessaires, maintenant(entree)).anciens;
}

Json appelFiger(const Json& entree) {
  // Called only to reject a bad date before any work; the text itself is what figer receives.
  maintenant(entree);
  const prix::EntreesProjet projet = prix::lireEntreesProjet(entree);
  return prix::figer(projet.prix, projet.projetId, prix::lireStructureMetre(projet.metre),
                     prix::lireEtatRessources(projet.ressources),
                     prix::lireParametres(projet.parametres), texte(entree, "maintenant"));
}

Json appelLiberer(const Json& entree) { return prix::liberer(champ(entree, "prix")); }

// Maps each public call name to its handler; appelsPrix exposes the whole table.
constexpr std::array appels{
    Appel{"arrondirPrix", appelArrondirPrix},
    Appel{"beneficePourK", appelBeneficePourK},
    Appel{"calculPoste", appelCalculPoste},
    Appel{"coutEquipeParUnite", appelCoutEquipeParUnite},
    Appel{"debourseComposition", appelDebourseComposition},
    Appel{"facteurTemps", appelFacteurTemps},
    Appel{"figer", appelFiger},
    Appel{"fractionK", appelFractionK},
    Appel{"liberer", appelLiberer},
    Appel{"margeDeK", appelMargeDeK},
    Appel{"meilleurPrixAilleurs", appelMeilleurPrixAilleurs},
    Appel{"modifierOuvrageEtReconstruire", appelModifierOuvrageEtReconstruire},
    Appel{"nombrePrixAnciens", appelNombrePrixAnciens},
    Appel{"pourcentsPoste", appelPourcentsPoste},
    Appel{"pourcentsProjet", appelPourcentsProjet},
    Appel{"pourcentsVersFractions", appelPourcentsVersFractions},
    Appel{"prixMajores", appelPrixMajores},
    Appel{"prixPourProjet", appelPrixPourProjet},
    Appel{"prixRevises", appelPrixRevises},
    Appel{"prixUnitaire", appelPrixUnitaire},
    Appel{"reconstruireLignesEquipe", appelReconstruireLignesEquipe},
    Appel{"repartitionParNature", appelRepartitionParNature},
    Appel{"ressourcesNecessaires", appelRessourcesNecessaires},
    Appel{"tempsParUnite", appelTempsParUnite},
    Appel{"totalMoyen", appelTotalMoyen},
    Appel{"totauxMoyens", appelTotauxMoyens},
    Appel{"totauxPrix", appelTotauxPrix},
    Appel{"tvaProjet", appelTvaProjet},
    Appel{"valeurK", appelValeurK},
};

}  // namespace

std::span<const Appel> appelsPrix() { return appels; }

}  // namespace korvane::appel
