/*
 * Matches filter patterns to indexes and file names to a pattern's extension, by text alone.
 */
#include "save_file_dialog.h"

#include <wx/arrstr.h>
#include <wx/filedlg.h>

int FilterIndexOf(const wxString& filter, const wxString& pattern) {
  wxArrayString descriptions, patterns;
  const int count = wxParseCommonDialogsFilter(filter, descriptions, patterns);
  for (int i = 0; i < count; ++i) {
    if (patterns[i] == pattern) return i;
  }
  return 0;
}

wxString NameForPattern(const wxString& name, const wxString& pattern) {
  if (!pattern.StartsWith("*.") || pattern.find_first_of("*?;", 2) != wxString::npos) return name;
  const wxString extension = pattern.Mid(2);
  if (extension.empty()) return name;
  // The last dot counts, but not one at the start: with "*.png", "a.b.jpg" becomes "a.b.png" and
  // ".cfg" becomes ".cfg.png".
  const int dot = name.Find('.', true);
  return (dot > 0 ? name.Left(dot) : name) + "." + extension;
}
