/*
 * Test hook. preparerEssai reads two environment variables when the view is built. With a print
 * file set, the view's "print" signal prints straight to PDF and skips the dialog. With a script
 * file set, the script's text is copied to the heap and tied to "load-changed". When the first
 * load finishes, lancer disconnects itself and runs the text as an async function, and terminer
 * prints one JSON line, either the result or the error. The copied script and the file name are
 * freed by the destroy notifiers given to g_signal_connect_data.
 */
#include "essai.hpp"

#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

namespace korvane::hote::linux {
namespace {

void imprimerErreur(const std::string& message) {
  // std::endl flushes, so the process reading standard output gets each line at once.
  std::cout << nlohmann::json{{"ok", false}, {"erreur", message}}.dump() << std::endl;
}

void terminer(GObject* vue, GAsyncResult* resultat, gpointer /*donnees*/) {
  g_autoptr(GError) erreur = nullptr;
  g_autoptr(JSCValue) valeur = webkit_web_view_call_async_javascript_function_finish(
      WEBKIT_WEB_VIEW(vue), resultat, &erreur);
  if (valeur == nullptr) {
    imprimerErreur(erreur != nullptr ? erreur->message : "échec du script d'essai");
    return;
  }
  // A result with no JSON form (undefined, for example) gives null, which is printed as null.
  g_autofree gchar* json = jsc_value_to_json(valeur, 0);
  std::cout << R"({"ok":true,"resultat":)" << (json != nullptr ? json : "null") << '}' << std::endl;
}

void lancer(WebKitWebView* vue, WebKitLoadEvent evenement, gpointer script) {
  // Only the finished event counts; the started, redirected and committed steps pass through.
  if (evenement != WEBKIT_LOAD_FINISHED) {
    return;
  }
  // Once: a reload by the script must not run it again. Disconnecting frees the script.
  const std::string corps = *static_cast<const std::string*>(script);
  g_signal_handlers_disconnect_by_func(vue, reinterpret_cast<gpointer>(&lancer), script);
  webkit_web_view_call_async_javascript_function(
      vue, corps.c_str(), static_cast<gssize>(corps.size()), nullptr, nullptr, "korvane-essai.js",
      nullptr, &terminer, nullptr);
}

// In place of the print dialog, the page is printed at once to the PDF file the test names.
gboolean imprimerEnPdf(WebKitWebView* /*vue*/, WebKitPrintOperation* operation, gpointer fichier) {
  g_autoptr(GtkPrintSettings) reglages = gtk_print_settings_new();
  gtk_print_settings_set_printer(reglages, "Print to File");
  gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  g_autofree gchar* adresse =
      g_filename_to_uri(static_cast<const gchar*>(fichier), nullptr, nullptr);
  gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_URI, adresse);
  webkit_print_operation_set_print_settings(operation, reglages);
  webkit_print_operation_print(operation);
  // TRUE claims the signal, so WebKit opens no print dialog of its own.
  return TRUE;
}

}  // namespace

void preparerEssai(WebKitWebView* vue) {
  if (const gchar* pdf = g_getenv("KORVANE_ESSAI_IMPRESSION"); pdf != nullptr) {
    g_signal_connect_data(
        vue, "print", G_CALLBACK(&imprimerEnPdf), g_strdup(pdf),
        [](gpointer fichier, GClosure* /*fermeture*/) { g_free(fichier); }, G_CONNECT_DEFAULT);
  }
  const gchar* fichier = g_getenv("KORVANE_ESSAI_SCRIPT");
  if (fichier == nullptr) {
    return;
  }
  g_autofree gchar* contenu = nullptr;
  gsize taille = 0;
  g_autoptr(GError) erreur = nullptr;
  // A script file that cannot be read is reported in the same JSON form, and nothing is connected.
  if (g_file_get_contents(fichier, &contenu, &taille, &erreur) == FALSE) {
    imprimerErreur(erreur->message);
    return;
  }
  g_signal_connect_data(
      vue, "load-changed", G_CALLBACK(&lancer), new std::string(contenu, taille),
      [](gpointer script, GClosure* /*fermeture*/) { delete static_cast<std::string*>(script); },
      G_CONNECT_DEFAULT);
}

}  // namespace korvane::hote::linux
