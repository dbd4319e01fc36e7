/*
 * Runs the save dialog and listens to the GTK chooser beneath it for a change of filter. The
 * handler finds the position of the filter now shown, takes the pattern at that position and lets
 * NameForPattern rewrite the typed name. It is connected only after the filter and name are set,
 * so that setting them does not rename the proposal.
 */
#include <gtk/gtk.h>

#include <wx/arrstr.h>
#include <wx/filedlg.h>

#include "save_file_dialog.h"

namespace {

struct FilterPatterns {
  GtkFileChooser* chooser;
  wxArrayString patterns;
};

// The chooser's filters are the dialog's, in its order: the one shown gives the extension.
void OnFilterChanged(GObject*, GParamSpec*, gpointer data) {
  const auto* filters = static_cast<FilterPatterns*>(data);
  GtkFileFilter* shown = gtk_file_chooser_get_filter(filters->chooser);
  GSList* all = gtk_file_chooser_list_filters(filters->chooser);
  const int index = g_slist_index(all, shown);
  // The list is the caller's to free; the filters in it are not.
  g_slist_free(all);
  if (index < 0 || size_t(index) >= filters->patterns.size()) return;
  gchar* current = gtk_file_chooser_get_current_name(filters->chooser);
  if (current == nullptr) return;
  const wxString name = wxString::FromUTF8(current);
  g_free(current);
  const wxString renamed = NameForPattern(name, filters->patterns[size_t(index)]);
  if (renamed != name) gtk_file_chooser_set_current_name(filters->chooser, renamed.utf8_str());
}

}  // namespace

wxString ChooseSaveFile(const wxString& title, const wxString& folder, const wxString& name,
                        const wxString& filter, int index) {
  wxFileDialog dialog(nullptr, title, folder, name, filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  FilterPatterns filters{GTK_FILE_CHOOSER(dialog.m_widget), {}};
  wxArrayString descriptions;
  wxParseCommonDialogsFilter(filter, descriptions, filters.patterns);
  dialog.SetFilterIndex(index);
  // The toolkit gives a name without an extension the first filter's; the name proposed is kept.
  dialog.SetFilename(name);
  const gulong handler =
      g_signal_connect(filters.chooser, "notify::filter", G_CALLBACK(OnFilterChanged), &filters);
  const wxString path = dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
  // The handler points at the local `filters`, which is destroyed before `dialog`, so it has to be
  // disconnected first.
  g_signal_handler_disconnect(filters.chooser, handler);
  return path;
}
