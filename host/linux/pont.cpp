#include "pont.hpp"

#include "identite.hpp"

namespace korvane::hote::linux {
namespace {

// The handler lives in a script world of its own, so no page script sees it. Only the relay,
// injected into that world in the top frame alone, reaches it; a subframe has neither the
// handler nor the relay.
constexpr const char* mondePont = "korvane-pont";

// In the bridge's world: each "korvane-commande" event on the top document, detail
// {"id", "message"} as JSON text, is posted to the handler, and the answer comes back as a
// "korvane-reponse" event, detail {"id", "valeur"} or {"id", "erreur"}. Texts cross worlds as
// they stand, where objects would not.
constexpr const char* relaisMonde = R"js((() => {
  const gestionnaire = window.webkit.messageHandlers.korvane;
  document.addEventListener("korvane-commande", (evenement) => {
    if (typeof evenement.detail !== "string") return;
    let demande;
    try {
      demande = JSON.parse(evenement.detail);
    } catch {
      return;
    }
    const repondre = (reponse) =>
      document.dispatchEvent(
        new CustomEvent("korvane-reponse", { detail: JSON.stringify({ id: demande.id, ...reponse }) }),
      );
    gestionnaire.postMessage(demande.message).then(
      (valeur) => repondre({ valeur: valeur ?? null }),
      (erreur) => repondre({ erreur: String(erreur?.message ?? erreur) }),
    );
  });
})();)js";

// In the page's world of the top frame: window.korvanePont.postMessage(message), a promise of
// the command's result, rejected with an Error holding the host's text.
constexpr const char* relaisPage = R"js((() => {
  const attentes = new Map();
  let suivant = 0;
  document.addEventListener("korvane-reponse", (evenement) => {
    if (typeof evenement.detail !== "string") return;
    const reponse = JSON.parse(evenement.detail);
    const attente = attentes.get(reponse.id);
    if (attente === undefined) return;
    attentes.delete(reponse.id);
    if ("erreur" in reponse) attente.rejeter(new Error(reponse.erreur));
    else attente.resoudre(reponse.valeur);
  });
  const postMessage = (message) =>
    new Promise((resoudre, rejeter) => {
      suivant += 1;
      attentes.set(suivant, { resoudre, rejeter });
      const detail = JSON.stringify({ id: suivant, message });
      document.dispatchEvent(new CustomEvent("korvane-commande", { detail }));
    });
  Object.defineProperty(window, "korvanePont", { value: Object.freeze({ postMessage }) });
})();)js";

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

void ajouterScript(WebKitUserContentManager* gestionnaire, WebKitUserScript* script) {
  webkit_user_content_manager_add_script(gestionnaire, script);
  webkit_user_script_unref(script);
}

}  // namespace

void installerPont(WebKitUserContentManager* gestionnaire, WebKitWebView* vue,
                   MagasinSecrets& magasin) {
  webkit_user_content_manager_register_script_message_handler_with_reply(gestionnaire, "korvane",
                                                                         mondePont);
  g_signal_connect_data(
      gestionnaire, "script-message-with-reply-received::korvane", G_CALLBACK(recevoir),
      new Pont{.vue = vue, .magasin = magasin},
      [](gpointer pont, GClosure* /*fermeture*/) { delete static_cast<Pont*>(pont); },
      G_CONNECT_DEFAULT);
  ajouterScript(gestionnaire,
                webkit_user_script_new_for_world(relaisMonde, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                                 mondePont, nullptr, nullptr));
  ajouterScript(gestionnaire, webkit_user_script_new(
                                  relaisPage, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                  WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
}

}  // namespace korvane::hote::linux
