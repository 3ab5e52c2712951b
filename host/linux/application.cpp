/*
 * Runs the desktop window. lancerApplication initialises GTK, names the program, sets the icon and
 * runs a GtkApplication whose "activate" either raises the existing window or builds one holding a
 * WebKit view on the start page. The shared state is the Application value on lancerApplication's
 * stack; it is passed as user data to "activate", to the window's "destroy" handler and to the
 * SIGTERM and SIGINT sources, so it must outlive g_application_run. The view gets its own data
 * folders, the application scheme, the bridge, a navigation policy and a trimmed context menu,
 * then the build's own preparer.
 */
#include "application.hpp"

#include <glib-unix.h>
#include <webkit2/webkit2.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "icone.hpp"
#include "menu_contextuel.hpp"
#include "pont.hpp"
#include "schema.hpp"
#include "trousseau.hpp"

namespace korvane::hote::linux {
namespace {

// fenetre is null while no window exists; the handlers below read it to tell a first activation
// from a later one. trousseau is handed by reference to the bridge, so it lives as long as the
// view that uses it.
struct Application {
  ContexteApplication contexte;
  Trousseau trousseau;
  GtkWindow* fenetre = nullptr;
  PreparerVue preparer = nullptr;
};

// Page data (local storage above all) lives in the user's folders under the application's
// identifier, apart from any other WebKit program.
WebKitWebContext* creerContexteWeb(ContexteApplication& contexte) {
  const std::string identifiant(contexte.identite.identifiant);
  // With the identifier "x", data goes under the user data folder (by default ~/.local/share/x)
  // and the cache under the user cache folder, both derived from the XDG folders.
  const auto donnees = (std::filesystem::path(g_get_user_data_dir()) / identifiant).string();
  const auto cache = (std::filesystem::path(g_get_user_cache_dir()) / identifiant).string();
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): GObject takes its properties so.
  g_autoptr(WebKitWebsiteDataManager) gestionnaire = webkit_website_data_manager_new(
      "base-data-directory", donnees.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  // g_autoptr drops only this function's reference to the manager on return; the caller receives
  // the context's reference.
  WebKitWebContext* contexteWeb = webkit_web_context_new_with_website_data_manager(gestionnaire);
  installerSchema(contexteWeb, contexte);
  return contexteWeb;
}

void ouvrirAilleurs(WebKitNavigationAction* action, const gchar* adresse) {
  const std::string_view cible(adresse);
  // Only a navigation started by a user gesture leaves the application, so a script cannot open
  // outside pages on its own. Only http, https and mailto addresses are handed to the system; any
  // other address is dropped.
  const bool lienSuivi = webkit_navigation_action_is_user_gesture(action) != FALSE;
  if (lienSuivi && (cible.starts_with("https://") || cible.starts_with("http://") ||
                    cible.starts_with("mailto:"))) {
    g_app_info_launch_default_for_uri(adresse, nullptr, nullptr);
  }
}

// The window shows only the application; a link the user follows elsewhere opens in the
// system's browser.
gboolean deciderNavigation(WebKitWebView* /*vue*/, WebKitPolicyDecision* decision,
                           WebKitPolicyDecisionType type, gpointer /*donnees*/) {
  // A response decision is about a resource already being received; returning FALSE leaves it to
  // WebKit's default handling.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    return FALSE;
  }
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const gchar* adresse = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // An allowed address proceeds only as an in-place navigation. A new-window request is always
  // ignored, even for an allowed address, so a second window never opens. A disallowed address is
  // ignored in both cases and may then be opened outside.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && navigationAutorisee(adresse)) {
    return FALSE;
  }
  webkit_policy_decision_ignore(decision);
  if (!navigationAutorisee(adresse)) {
    ouvrirAilleurs(action, adresse);
  }
  // TRUE tells WebKit this handler has made the decision.
  return TRUE;
}

WebKitWebView* creerVue(Application& application) {
  auto& contexte = application.contexte;
  // g_autoptr releases this function's references on return; from then on the context, content
  // manager and settings are held through the view built from them.
  g_autoptr(WebKitWebContext) contexteWeb = creerContexteWeb(contexte);
  g_autoptr(WebKitUserContentManager) gestionnaire = webkit_user_content_manager_new();
  g_autoptr(WebKitSettings) reglages = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(reglages,
                                              contexte.fenetre.outilsDeveloppement ? TRUE : FALSE);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): these are construct-only properties.
  auto* vue = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexteWeb,
                                           "user-content-manager", gestionnaire, "settings",
                                           reglages, nullptr));
  // The bridge is installed before any page loads. It takes the application's trousseau by
  // reference, which is why Application outlives the view.
  installerPont(gestionnaire, vue, application.trousseau);
  g_signal_connect(vue, "decide-policy", G_CALLBACK(&deciderNavigation), nullptr);
  limiterMenuContextuel(vue);
  // The preparer runs last, on a fully built view and before the start page is requested.
  if (application.preparer != nullptr) {
    application.preparer(vue);
  }
  return vue;
}

void basculerPleinEcran(GSimpleAction* /*action*/, GVariant* /*parametre*/, gpointer fenetre) {
  // A window without a GdkWindow yet counts as not full screen, so the first toggle enters full
  // screen.
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(fenetre));
  const bool pleinEcran =
      surface != nullptr && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  if (pleinEcran) {
    gtk_window_unfullscreen(GTK_WINDOW(fenetre));
  } else {
    gtk_window_fullscreen(GTK_WINDOW(fenetre));
  }
}

void fermer(GSimpleAction* /*action*/, GVariant* /*parametre*/, gpointer fenetre) {
  gtk_window_close(GTK_WINDOW(fenetre));
}

// The platform's usual keys for what a desktop application's standard menu offers: quit, close
// the window, full screen. Editing keys are the web view's own.
void ajouterRaccourcis(GtkApplication* gtk, GtkApplicationWindow* fenetre) {
  // The entries go into the window's own action map, hence the "win." prefix below; the window is
  // their user data.
  const std::array actions{
      GActionEntry{"fermer", &fermer, nullptr, nullptr, nullptr, {}},
      GActionEntry{"plein-ecran", &basculerPleinEcran, nullptr, nullptr, nullptr, {}},
  };
  g_action_map_add_action_entries(G_ACTION_MAP(fenetre), actions.data(),
                                  static_cast<gint>(actions.size()), fenetre);
  // Both arrays end in null, as GTK requires. Control+Q and Control+W both close the only window,
  // after which g_application_run returns.
  const std::array<const gchar*, 3> fermeture{"<Primary>q", "<Primary>w", nullptr};
  const std::array<const gchar*, 2> pleinEcran{"F11", nullptr};
  gtk_application_set_accels_for_action(gtk, "win.fermer", fermeture.data());
  gtk_application_set_accels_for_action(gtk, "win.plein-ecran", pleinEcran.data());
}

// Cleared on destroy, so a later activation builds a new window and a late signal never closes a
// destroyed one.
void oublierFenetre(GtkWidget* /*fenetre*/, gpointer donnees) {
  static_cast<Application*>(donnees)->fenetre = nullptr;
}

void activer(GtkApplication* gtk, gpointer donnees) {
  auto& application = *static_cast<Application*>(donnees);
  if (application.fenetre != nullptr) {
    gtk_window_present(application.fenetre);
    return;
  }
  const auto& reglages = application.contexte.fenetre;
  GtkWidget* fenetre = gtk_application_window_new(gtk);
  application.fenetre = GTK_WINDOW(fenetre);
  g_signal_connect(fenetre, "destroy", G_CALLBACK(&oublierFenetre), &application);
  const std::string libelle(reglages.libelle);
  const std::string titre(reglages.titre);
  gtk_widget_set_name(fenetre, libelle.c_str());
  gtk_window_set_title(application.fenetre, titre.c_str());
  gtk_window_set_default_size(application.fenetre, reglages.largeur, reglages.hauteur);
  GdkGeometry limites{};
  limites.min_width = reglages.largeurMinimale;
  limites.min_height = reglages.hauteurMinimale;
  gtk_window_set_geometry_hints(application.fenetre, nullptr, &limites, GDK_HINT_MIN_SIZE);
  // Full screen is requested before the window is shown; the default size still applies when it
  // leaves full screen.
  if (reglages.pleinEcran) {
    gtk_window_fullscreen(application.fenetre);
  }
  ajouterRaccourcis(gtk, GTK_APPLICATION_WINDOW(fenetre));

  WebKitWebView* vue = creerVue(application);
  gtk_container_add(GTK_CONTAINER(fenetre), GTK_WIDGET(vue));
  const std::string depart(pageDemarrage);
  // The view is added and starts loading before everything is shown. The view then takes the focus
  // so keys reach the page at once.
  webkit_web_view_load_uri(vue, depart.c_str());
  gtk_widget_show_all(fenetre);
  gtk_widget_grab_focus(GTK_WIDGET(vue));
}

// A termination request closes the window as the user would, so the process ends the same way.
gboolean fermerSurSignal(gpointer donnees) {
  auto& application = *static_cast<Application*>(donnees);
  if (application.fenetre != nullptr) {
    gtk_window_close(application.fenetre);
  }
  // The source is kept, so every later signal is handled too; once the window is gone, a signal
  // does nothing.
  return G_SOURCE_CONTINUE;
}

}  // namespace

int lancerApplication(const ContexteApplication& contexte, int argc, char** argv,
                      PreparerVue preparer) {
  // gtk_init_check fails when there is no display; the process then ends with status 1 before any
  // GTK object exists.
  if (gtk_init_check(&argc, &argv) == FALSE) {
    std::cerr << "korvane : impossible d'ouvrir l'affichage (DISPLAY ou WAYLAND_DISPLAY)\n";
    return 1;
  }
  const std::string nom(contexte.identite.nom);
  const std::string identifiant(contexte.identite.identifiant);
  g_set_application_name(nom.c_str());
  poserIcone();

  Application application{
      .contexte = contexte, .trousseau = {}, .fenetre = nullptr, .preparer = preparer};
  g_autoptr(GtkApplication) gtk =
      gtk_application_new(identifiant.c_str(), G_APPLICATION_DEFAULT_FLAGS);
  g_signal_connect(gtk, "activate", G_CALLBACK(&activer), &application);
  // These sources point at `application`, a local; they are removed right after the loop returns,
  // before `application` goes away.
  const guint terminaison = g_unix_signal_add(SIGTERM, &fermerSurSignal, &application);
  const guint interruption = g_unix_signal_add(SIGINT, &fermerSurSignal, &application);
  const int etat = g_application_run(G_APPLICATION(gtk), argc, argv);
  g_source_remove(terminaison);
  g_source_remove(interruption);
  return etat;
}

}  // namespace korvane::hote::linux
