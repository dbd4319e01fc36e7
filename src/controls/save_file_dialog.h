// The toolkit's file dialog in save mode with an overwrite prompt, whose proposed name keeps the
// extension of the filter shown: the user who picks another filter sees the name change with it.
#pragma once

#include <wx/string.h>

// Runs the dialog modally without a parent, starting in `folder`, proposing `name`, with the
// filter `index` of `filter` ("description|patterns|...") selected. The path chosen, or empty
// when the user gave none.
wxString ChooseSaveFile(const wxString& title, const wxString& folder, const wxString& name,
                        const wxString& filter, int index);

// The index of the filter of `filter` whose patterns are exactly `pattern` ("*.jpg"); 0 when
// none is.
int FilterIndexOf(const wxString& filter, const wxString& pattern);

// `name` with its extension replaced by the one of `pattern` when the pattern names a single
// extension ("*.png"); `name` itself otherwise ("*", "*.a;*.b").
wxString NameForPattern(const wxString& name, const wxString& pattern);
