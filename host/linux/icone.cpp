/*
 * Renders the embedded SVG at 32, 128 and 256 pixels, each size from a fresh memory stream, and
 * keeps each image that loads. The images become the default icon list for every window, and this
 * function's list and references are then released.
 */
#include "icone.hpp"

#include <gtk/gtk.h>

#include <array>

namespace korvane::hote::linux {

void poserIcone() {
  const std::string_view svg = iconeSvg();
  GList* icones = nullptr;
  for (const int taille : std::array{32, 128, 256}) {
    g_autoptr(GInputStream) flux =
        g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr);
    GdkPixbuf* image =
        gdk_pixbuf_new_from_stream_at_scale(flux, taille, taille, TRUE, nullptr, nullptr);
    if (image != nullptr) {
      icones = g_list_append(icones, image);
    }
  }
  gtk_window_set_default_icon_list(icones);
  g_list_free_full(icones, g_object_unref);
}

}  // namespace korvane::hote::linux
