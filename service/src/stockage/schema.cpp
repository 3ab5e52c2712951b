#include "stockage/schema.hpp"

#include <array>
#include <string_view>

namespace korvane::service {

// Written in the SQL both SQLite and PostgreSQL accept. Dates are Unix seconds; a document's
// `contenu` is its JSON text, NULL once deleted (the row stays so that polling reports it).
void creerSchema(Connexion& connexion) {
  constexpr std::array<std::string_view, 12> instructions{
      R"(CREATE TABLE IF NOT EXISTS utilisateurs (
           id TEXT PRIMARY KEY,
           email TEXT NOT NULL UNIQUE,
           nom TEXT NOT NULL,
           mot_de_passe TEXT NOT NULL,
           derniere_organisation TEXT,
           cree_le BIGINT NOT NULL))",
      R"(CREATE TABLE IF NOT EXISTS organisations (
           id TEXT PRIMARY KEY,
           nom TEXT NOT NULL,
           pays TEXT NOT NULL,
           devise TEXT NOT NULL,
           partage_donnees INTEGER NOT NULL DEFAULT 0,
           partage_accorde_le BIGINT,
           cree_le BIGINT NOT NULL,
           compteur BIGINT NOT NULL DEFAULT 0))",
      R"(CREATE TABLE IF NOT EXISTS membres (
           organisation_id TEXT NOT NULL REFERENCES organisations (id),
           utilisateur_id TEXT NOT NULL REFERENCES utilisateurs (id),
           role TEXT NOT NULL,
           depuis BIGINT NOT NULL,
           PRIMARY KEY (organisation_id, utilisateur_id)))",
      "CREATE INDEX IF NOT EXISTS membres_par_utilisateur ON membres (utilisateur_id)",
      R"(CREATE TABLE IF NOT EXISTS sessions (
           empreinte TEXT PRIMARY KEY,
           utilisateur_id TEXT NOT NULL REFERENCES utilisateurs (id),
           organisation_id TEXT,
           expire_le BIGINT NOT NULL,
           vu_le BIGINT))",
      R"(CREATE TABLE IF NOT EXISTS invitations (
           id TEXT PRIMARY KEY,
           empreinte TEXT NOT NULL UNIQUE,
           organisation_id TEXT NOT NULL REFERENCES organisations (id),
           email TEXT NOT NULL,
           role TEXT NOT NULL,
           expire_le BIGINT NOT NULL,
           acceptee_le BIGINT))",
      "CREATE INDEX IF NOT EXISTS invitations_par_organisation ON invitations (organisation_id)",
      R"(CREATE TABLE IF NOT EXISTS documents (
           organisation_id TEXT NOT NULL REFERENCES organisations (id),
           type TEXT NOT NULL,
           cle TEXT NOT NULL,
           version BIGINT NOT NULL,
           contenu TEXT,
           horodatage BIGINT NOT NULL,
           PRIMARY KEY (organisation_id, type, cle)))",
      "CREATE INDEX IF NOT EXISTS documents_par_horodatage ON documents (organisation_id, "
      "horodatage)",
      // Bytes of document text each company stores.
      R"(CREATE TABLE IF NOT EXISTS volumes (
           organisation_id TEXT PRIMARY KEY REFERENCES organisations (id),
           octets BIGINT NOT NULL))",
      // Attempts at sign-in, registration and invitation acceptance, per key, in the current
      // window that began at `debut`.
      R"(CREATE TABLE IF NOT EXISTS tentatives (
           cle TEXT PRIMARY KEY,
           debut BIGINT NOT NULL,
           nombre BIGINT NOT NULL))",
      "CREATE INDEX IF NOT EXISTS tentatives_par_debut ON tentatives (debut)",
  };
  for (const auto instruction : instructions) {
    connexion.executer(instruction, {});
  }
  // Columns absent from databases made before them: a session's last use (idle timeout), and
  // each company's change number, which goes on from its documents' numbers of the counter once
  // shared by all companies.
  connexion.ajouterColonne("sessions", "vu_le BIGINT");
  if (connexion.ajouterColonne("organisations", "compteur BIGINT NOT NULL DEFAULT 0")) {
    connexion.executer(
        "UPDATE organisations SET compteur = COALESCE((SELECT MAX(horodatage) FROM documents d "
        "WHERE d.organisation_id = organisations.id), 0)",
        {});
  }
}

}  // namespace korvane::service
