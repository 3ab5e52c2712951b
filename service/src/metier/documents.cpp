#include "metier/documents.hpp"

#include <algorithm>
#include <array>

#include "metier/droits.hpp"
#include "metier/erreur.hpp"
#include "metier/quotas.hpp"

namespace korvane::service {

void verifierAdresseDocument(std::string_view type, std::string_view cle) {
  // The stores the interface synchronises.
  constexpr std::array<std::string_view, 10> types{
      "affaire", "affaires-ordre", "metre",      "prix",       "situations",
      "couts",   "versions",       "ressources", "parametres", "modeles"};
  if (std::find(types.begin(), types.end(), type) == types.end()) {
    throw ErreurApi(400, "type_inconnu");
  }
  constexpr std::string_view ponctuation = "-._~:@";
  const bool cleValide = !cle.empty() && cle.size() <= 200 && cle != "." && cle != ".." &&
                         std::all_of(cle.begin(), cle.end(), [&](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9') ||
                                  ponctuation.find(c) != std::string_view::npos;
                         });
  if (!cleValide) {
    throw demandeInvalide("cle");
  }
}

std::string listerDocuments(Connexion& connexion, const Appelant& appelant,
                            std::optional<std::int64_t> depuis, const Page& page) {
  const auto marque = depuis.value_or(0);
  const auto tailles = connexion.executer(
      "SELECT horodatage, COALESCE(length(contenu), 0) FROM documents "
      "WHERE organisation_id = ? AND horodatage > ? ORDER BY horodatage LIMIT ?",
      {appelant.organisationId, marque, static_cast<std::int64_t>(page.documents) + 1});
  std::int64_t jusqua = marque;
  std::int64_t octets = 0;
  std::size_t nombre = 0;
  for (const auto& ligne : tailles) {
    const auto taille = entier(ligne[1]);
    if (nombre == page.documents || (nombre > 0 && octets + taille > page.octets)) {
      break;
    }
    octets += taille;
    ++nombre;
    jusqua = entier(ligne[0]);
  }
  const bool suite = nombre < tailles.size();
  // A document written again meanwhile has left the page for a later number: it comes next.
  const auto lignes = connexion.executer(
      "SELECT type, cle, version, contenu, horodatage FROM documents "
      "WHERE organisation_id = ? AND horodatage > ? AND horodatage <= ? ORDER BY horodatage",
      {appelant.organisationId, marque, jusqua});
  std::int64_t horodatage = marque;
  // Stored contents are already JSON text: they are copied, not parsed again.
  std::string documents;
  for (const auto& ligne : lignes) {
    documents += documents.empty() ? "" : ",";
    documents += R"({"type":)" + nlohmann::json(*ligne[0]).dump() + R"(,"cle":)" +
                 nlohmann::json(*ligne[1]).dump() + R"(,"version":)" + *ligne[2] +
                 R"(,"contenu":)" + ligne[3].value_or("null") + "}";
    horodatage = std::max(horodatage, entier(ligne[4]));
  }
  // Written again meanwhile, the last documents of the page may have left it: the marker still
  // covers the page, whose numbers nothing else can take.
  horodatage = std::max(horodatage, jusqua);
  return R"({"horodatage":")" + std::to_string(horodatage) + R"(","suite":)" +
         (suite ? "true" : "false") + R"(,"documents":[)" + documents + "]}";
}

namespace {

// The company's next change number: each company counts its own writes, so that its marker tells
// nothing of the others'. Exact across instances, since the company's writes hold its lock.
std::int64_t horodatageSuivant(Connexion& connexion, const std::string& organisationId) {
  return entier(connexion
                    .executer("UPDATE organisations SET compteur = compteur + 1 WHERE id = ? "
                              "RETURNING compteur",
                              {organisationId})
                    .at(0)
                    .at(0));
}

}  // namespace

ResultatEcriture ecrireDocument(Connexion& connexion, const Appelant& appelant,
                                const Ecriture& ecriture, const Quotas& quotas) {
  exigerEcriture(appelant);
  connexion.verrouillerOrganisation(appelant.organisationId);
  const auto stocke = connexion.executer(
      "SELECT version, contenu FROM documents WHERE organisation_id = ? AND type = ? AND cle = ?",
      {appelant.organisationId, ecriture.type, ecriture.cle});
  ResultatEcriture resultat;
  if (!stocke.empty()) {
    resultat.existe = true;
    resultat.version = entier(stocke.front()[0]);
    resultat.contenu = stocke.front()[1];
  }
  const auto texte = ecriture.contenu.is_null() ? std::string() : ecriture.contenu.dump();
  if (ecriture.version != resultat.version) {
    // A write sent again after its first attempt committed (its answer lost) finds its own
    // content one version on: it succeeded, and nothing is written again.
    const bool rejouee =
        resultat.version == ecriture.version + 1 &&
        (ecriture.contenu.is_null() ? !resultat.contenu : resultat.contenu == texte);
    resultat.conflit = !rejouee;
    return resultat;
  }
  if (ecriture.type == "parametres") {
    exigerDroitParametres(appelant,
                          resultat.contenu ? nlohmann::json::parse(*resultat.contenu) : nullptr,
                          ecriture.contenu);
  }
  verifierTailleDocument(quotas, texte.size());
  const auto ancienne = resultat.contenu ? resultat.contenu->size() : std::size_t{0};
  ajusterVolume(connexion, appelant.organisationId,
                static_cast<std::int64_t>(texte.size()) - static_cast<std::int64_t>(ancienne),
                quotas);
  const auto contenu = ecriture.contenu.is_null() ? Parametre(nullptr) : Parametre(texte);
  resultat.version += 1;
  connexion.executer(
      "INSERT INTO documents (organisation_id, type, cle, version, contenu, horodatage) "
      "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (organisation_id, type, cle) DO UPDATE SET "
      "version = excluded.version, contenu = excluded.contenu, horodatage = excluded.horodatage",
      {appelant.organisationId, ecriture.type, ecriture.cle, resultat.version, contenu,
       horodatageSuivant(connexion, appelant.organisationId)});
  return resultat;
}

}  // namespace korvane::service
