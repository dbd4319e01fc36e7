/*
 * Overrides the theme's spacing for a single GTK text field through a style provider of its own,
 * then fixes its size, so that other fields keep their look.
 */
#include "text_field_style.h"

#include <gtk/gtk.h>
#include <wx/textctrl.h>

void ShrinkTextField(wxTextCtrl* field, const wxSize& size) {
  GtkWidget* widget = field->GetHandle();
  if (widget != nullptr) {
    static const char css[] =
        "entry { min-height: 0; padding: 0 2px; margin: 0; border: none; box-shadow: none; "
        "border-radius: 0; }";
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                   GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The style context holds its own reference to the provider, so the one from creation is
    // dropped here.
    g_object_unref(provider);
  }
  field->SetMinSize(size);
  field->SetSize(size);
}
