/*
 * Keeps each secret as a libsecret item found by two string attributes: service, set to the
 * application identifier, and account, set to the account name. lire, ecrire and effacer each
 * build the attribute table and call the synchronous libsecret function. signaler turns any GError
 * into ErreurMagasin, which keeps a missing item and a store failure apart: the first gives
 * nullopt and the second throws.
 */
#include "trousseau.hpp"

#include <libsecret/secret.h>

#include "identite.hpp"

namespace korvane::hote::linux {
namespace {

// A generic password keyed by service and account, as on other platforms' keychains.
const SecretSchema* schema() {
  // Built once, on first use, by a lambda. SecretSchema is a plain C struct, and s{} zero-fills
  // the unused attribute slots.
  static const SecretSchema defini = [] {
    SecretSchema s{};
    s.name = "net.korvane.desktop";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &defini;
}

// The attributes that name one item: the application's identifier and the account.
GHashTable* attributs(Compte compte) {
  // The table frees its g_strdup copies of keys and values, so the temporary strings below may go
  // out of scope.
  GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
  const std::string service(identite.identifiant);
  const std::string nom(nomCompte(compte));
  g_hash_table_insert(table, g_strdup("service"), g_strdup(service.c_str()));
  g_hash_table_insert(table, g_strdup("account"), g_strdup(nom.c_str()));
  return table;
}

void signaler(GError* erreur) {
  if (erreur != nullptr) {
    // Only the message is kept; g_autoptr frees the GError in the caller while the throw unwinds.
    throw ErreurMagasin(erreur->message);
  }
}

}  // namespace

std::optional<std::string> Trousseau::lire(Compte compte) {
  g_autoptr(GHashTable) cles = attributs(compte);
  g_autoptr(GError) erreur = nullptr;
  SecretValue* valeur = secret_password_lookupv_binary_sync(schema(), cles, nullptr, &erreur);
  signaler(erreur);
  if (valeur == nullptr) {
    return std::nullopt;
  }
  gsize taille = 0;
  // The value is stored as binary, so it may hold NUL bytes; the length returned by
  // secret_value_get keeps them.
  const gchar* octets = secret_value_get(valeur, &taille);
  std::string contenu(octets, taille);
  secret_value_unref(valeur);
  return contenu;
}

void Trousseau::ecrire(Compte compte, std::string_view contenu) {
  g_autoptr(GHashTable) cles = attributs(compte);
  // This label is shown for the item in the keyring, for example "KORVANE : session".
  const std::string libelle = std::string(identite.nom) + " : " + std::string(nomCompte(compte));
  SecretValue* valeur =
      secret_value_new(contenu.data(), static_cast<gssize>(contenu.size()), "text/plain");
  g_autoptr(GError) erreur = nullptr;
  secret_password_storev_binary_sync(schema(), cles, SECRET_COLLECTION_DEFAULT, libelle.c_str(),
                                     valeur, nullptr, &erreur);
  // The value is released before signaler can throw.
  secret_value_unref(valeur);
  signaler(erreur);
}

void Trousseau::effacer(Compte compte) {
  g_autoptr(GHashTable) cles = attributs(compte);
  g_autoptr(GError) erreur = nullptr;
  // FALSE without an error means there was nothing to remove, which counts as removed.
  secret_password_clearv_sync(schema(), cles, nullptr, &erreur);
  signaler(erreur);
}

}  // namespace korvane::hote::linux
