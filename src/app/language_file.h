// The language file "language.txt" of the settings folder: a two-letter code and nothing else.
#pragma once

#include <wx/string.h>

#include <optional>
#include <string>

// The toolkit language (wxLanguage) a code selects: "fr", "it", "es", "pt", "de", "ru" and
// "zh" their languages (letter case counts), anything else English.
int LanguageFromCode(const std::string& code);

// The code recorded for `language`: the plain identifier of one of the seven languages gives its
// code, every other language (regional variants included) "en".
std::string CodeForLanguage(int language);

// The language the file at `path` selects from its first two non-blank characters (English
// when it holds none); nothing when the file cannot be opened.
std::optional<int> ReadLanguageFile(const wxString& path);

// Writes `code` without a line end, replacing the file; false when it cannot be written.
bool WriteLanguageFile(const wxString& path, const std::string& code);
