/*
 * Attaches one shared style sheet to the style context of a given entry widget, at a priority
 * above the desktop theme's.
 */
#include "native_text_field.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace {

// A GTK 3 entry asks for about 34 pixels whatever its font; the fields here are 14 to 20.
constexpr char kCompactEntryCss[] =
    "entry { min-height: 0; padding-top: 0; padding-bottom: 0; border-width: 0; "
    "box-shadow: none; }";

// The provider is created on the first call and kept for the rest of the process; later calls
// return the same one.
GtkCssProvider* CompactEntryProvider() {
  static GtkCssProvider* provider = [] {
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, kCompactEntryCss, -1, nullptr);
    return css;
  }();
  return provider;
}

}  // namespace

void ShrinkNativeTextField(wxWindow* field) {
  // A window has no handle before it is created.
  if (field == nullptr || field->GetHandle() == nullptr) return;
  GtkWidget* widget = static_cast<GtkWidget*>(field->GetHandle());
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                 GTK_STYLE_PROVIDER(CompactEntryProvider()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}
