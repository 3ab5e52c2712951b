#include "pont.hpp"

#include "identite.hpp"

namespace korvane::hote::linux {
namespace {

struct Pont {
  WebKitWebView* vue;
  MagasinSecrets& magasin;
};

gboolean recevoir(WebKitUserContentManager* /*gestionnaire*/, JSCValue* message,
                  WebKitScriptMessageReply* reponse, gpointer donnees) {
  const auto& pont = *static_cast<const Pont*>(donnees);
  const gchar* adresse = webkit_web_view_get_uri(pont.vue);
  if (adresse == nullptr || !estAdresseApplication(adresse)) {
    webkit_script_message_reply_return_error_message(reponse, "origine non autorisée");
    return TRUE;
  }
  g_autofree gchar* texte = jsc_value_to_json(message, 0);
  const auto resultat = executerCommande(texte != nullptr ? texte : "", pont.magasin);
  if (!resultat.reussie) {
    webkit_script_message_reply_return_error_message(reponse, resultat.texte.c_str());
    return TRUE;
  }
  g_autoptr(JSCValue) valeur =
      jsc_value_new_from_json(jsc_value_get_context(message), resultat.texte.c_str());
  webkit_script_message_reply_return_value(reponse, valeur);
  return TRUE;
}

}  // namespace

void installerPont(WebKitUserContentManager* gestionnaire, WebKitWebView* vue,
                   MagasinSecrets& magasin) {
  webkit_user_content_manager_register_script_message_handler_with_reply(gestionnaire, "korvane",
                                                                         nullptr);
  g_signal_connect_data(
      gestionnaire, "script-message-with-reply-received::korvane", G_CALLBACK(recevoir),
      new Pont{.vue = vue, .magasin = magasin},
      [](gpointer pont, GClosure* /*fermeture*/) { delete static_cast<Pont*>(pont); },
      G_CONNECT_DEFAULT);
}

}  // namespace korvane::hote::linux
