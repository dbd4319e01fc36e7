// The language file "language.txt" of the settings folder: a two-letter code and nothing else.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <string>

// The toolkit language (wxLanguage) a code selects: "fr", "it", "es", "pt", "de", "ru" and
// "zh" their languages (letter case counts), anything else English.
int LanguageFromCode(const std::string& code);

// The code recorded for `language`: the plain identifier of one of the seven languages gives its
// code, every other language (regional variants included) "en".
std::string CodeForLanguage(int language);

// A real language file holds two letters; a larger one is no language file.
constexpr std::int64_t kMaxLanguageFileBytes = 4096;

// The first two non-blank characters of the file at `path` (fewer when it holds fewer); empty
// when what is there is not a regular file of at most kMaxLanguageFileBytes; nothing when it
// cannot be opened (there is no file yet).
std::optional<std::string> ReadLanguageFileCode(const wxString& path);

// The language the code of the file at `path` selects (see ReadLanguageFileCode); nothing when it
// cannot be opened.
std::optional<int> ReadLanguageFile(const wxString& path);

// Writes `code` without a line end, replacing the file; false when it cannot be written or
// something other than a regular file is there.
bool WriteLanguageFile(const wxString& path, const std::string& code);
