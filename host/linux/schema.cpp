/*
 * Answers WebKit's requests for the application's custom scheme from the embedded content table.
 * servir checks that the full address is on the application's origin, asks servirChemin for the
 * bytes, and hands the result to repondre to build a response, or to refuser to finish with an
 * error. installerSchema registers servir with the ContexteApplication as its user data and marks
 * the scheme secure and CORS-enabled. WebKit keeps only a pointer to that context, so it must stay
 * alive as long as the web context.
 */
#include "schema.hpp"

#include <gio/gio.h>

#include <exception>
#include <string>

#include "identite.hpp"
#include "service_contenu.hpp"

namespace korvane::hote::linux {
namespace {

// Every refusal finishes the request as G_IO_ERROR_NOT_FOUND with the given text: a foreign
// address, a missing file and an unreadable entry alike.
void refuser(WebKitURISchemeRequest* requete, const char* message) {
  GError* erreur = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message);
  webkit_uri_scheme_request_finish_error(requete, erreur);
  g_error_free(erreur);
}

void repondre(WebKitURISchemeRequest* requete, ReponseContenu reponse) {
  const auto taille = static_cast<gint64>(reponse.corps.size());
  // The body moves to the heap so that GBytes can hand the bytes to WebKit without a copy. The
  // free function deletes the string once the last reference to the bytes is dropped.
  auto* corps = new std::string(std::move(reponse.corps));
  g_autoptr(GBytes) octets = g_bytes_new_with_free_func(
      corps->data(), corps->size(), [](gpointer c) { delete static_cast<std::string*>(c); }, corps);
  g_autoptr(GInputStream) flux = g_memory_input_stream_new_from_bytes(octets);
  g_autoptr(WebKitURISchemeResponse) envoi = webkit_uri_scheme_response_new(flux, taille);
  // Copied into a std::string because the setters need a NUL-terminated char*, which a string_view
  // does not promise.
  const std::string type(reponse.typeContenu);
  webkit_uri_scheme_response_set_content_type(envoi, type.c_str());
  // The page sees only these headers, so the type is repeated among them.
  SoupMessageHeaders* entetes = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(entetes, "Content-Type", type.c_str());
  if (reponse.politiqueSecurite) {
    soup_message_headers_append(entetes, "Content-Security-Policy",
                                reponse.politiqueSecurite->c_str());
  }
  webkit_uri_scheme_response_set_http_headers(envoi, entetes);
  webkit_uri_scheme_request_finish_with_response(requete, envoi);
}

void servir(WebKitURISchemeRequest* requete, gpointer donnees) {
  const auto& contexte = *static_cast<const ContexteApplication*>(donnees);
  if (!estAdresseApplication(webkit_uri_scheme_request_get_uri(requete))) {
    refuser(requete, "adresse hors de l'application");
    return;
  }
  try {
    auto reponse = servirChemin(contexte.table, webkit_uri_scheme_request_get_path(requete),
                                contexte.politique);
    if (!reponse) {
      refuser(requete, "fichier introuvable");
      return;
    }
    repondre(requete, std::move(*reponse));
  } catch (const std::exception& e) {
    refuser(requete, e.what());
  }
}

}  // namespace

void installerSchema(WebKitWebContext* contexteWeb, ContexteApplication& contexte) {
  const std::string schema(schemaApplication);
  // No destroy notify is passed, so WebKit never frees the context; the caller owns it.
  webkit_web_context_register_uri_scheme(contexteWeb, schema.c_str(), &servir, &contexte, nullptr);
  WebKitSecurityManager* securite = webkit_web_context_get_security_manager(contexteWeb);
  webkit_security_manager_register_uri_scheme_as_secure(securite, schema.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(securite, schema.c_str());
}

}  // namespace korvane::hote::linux
