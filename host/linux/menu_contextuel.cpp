/*
 * Trims the web view's right-click menu each time the "context-menu" signal fires. filtrer removes
 * every item whose stock action is not in actionsEdition, keeping separators. rangerSeparateurs
 * then tidies the separators, and an empty menu is not shown at all. Both loops remove items while
 * walking by index, so the index moves forward only when an item stays.
 */
#include "menu_contextuel.hpp"

#include <algorithm>
#include <array>

namespace korvane::hote::linux {
namespace {

// Items that the page adds itself have a custom stock action that is not in this list, so they are
// removed too.
constexpr std::array actionsEdition{
    WEBKIT_CONTEXT_MENU_ACTION_COPY,
    WEBKIT_CONTEXT_MENU_ACTION_CUT,
    WEBKIT_CONTEXT_MENU_ACTION_PASTE,
    WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT,
    WEBKIT_CONTEXT_MENU_ACTION_DELETE,
    WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL,
    WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD,
    WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD,
    WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS,
    WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND,
    WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING,
    WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING,
    WEBKIT_CONTEXT_MENU_ACTION_IGNORE_GRAMMAR,
    WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS,
    WEBKIT_CONTEXT_MENU_ACTION_UNICODE,
    WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI,
};

bool estSeparateur(WebKitContextMenuItem* element) {
  return webkit_context_menu_item_is_separator(element) != FALSE;
}

// Drops separators left at either end or side by side once entries are gone.
void rangerSeparateurs(WebKitContextMenu* menu) {
  // Starting at true drops a separator at the head. For example, [separator, Copy, separator,
  // separator, Paste, separator] becomes [Copy, separator, Paste]: the first separator goes, the
  // doubled one goes, and the last goes because it ends the menu.
  bool precedentSeparateur = true;
  for (guint i = 0; i < webkit_context_menu_get_n_items(menu);) {
    WebKitContextMenuItem* element = webkit_context_menu_get_item_at_position(menu, i);
    const bool separateur = estSeparateur(element);
    // The count is read again on each turn because removals shorten the menu.
    const bool dernier = i + 1 == webkit_context_menu_get_n_items(menu);
    if (separateur && (precedentSeparateur || dernier)) {
      webkit_context_menu_remove(menu, element);
    } else {
      precedentSeparateur = separateur;
      ++i;
    }
  }
}

gboolean filtrer(WebKitWebView* /*vue*/, WebKitContextMenu* menu, GdkEvent* /*evenement*/,
                 WebKitHitTestResult* /*cible*/, gpointer /*donnees*/) {
  for (guint i = 0; i < webkit_context_menu_get_n_items(menu);) {
    WebKitContextMenuItem* element = webkit_context_menu_get_item_at_position(menu, i);
    const auto action = webkit_context_menu_item_get_stock_action(element);
    if (estSeparateur(element) ||
        std::ranges::find(actionsEdition, action) != actionsEdition.end()) {
      ++i;
    } else {
      webkit_context_menu_remove(menu, element);
    }
  }
  rangerSeparateurs(menu);
  // TRUE shows no menu at all, which is what is left when nothing can be edited.
  return webkit_context_menu_get_n_items(menu) == 0 ? TRUE : FALSE;
}

}  // namespace

void limiterMenuContextuel(WebKitWebView* vue) {
  g_signal_connect(vue, "context-menu", G_CALLBACK(&filtrer), nullptr);
}

}  // namespace korvane::hote::linux
