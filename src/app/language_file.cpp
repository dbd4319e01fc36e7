#include "language_file.h"

#include <wx/intl.h>
#include <wx/wxcrt.h>

#include <cstdio>

namespace {

struct LanguageCode {
  const char* code;
  int language;
};

const LanguageCode kCodes[] = {
    {"fr", wxLANGUAGE_FRENCH},     {"it", wxLANGUAGE_ITALIAN}, {"es", wxLANGUAGE_SPANISH},
    {"pt", wxLANGUAGE_PORTUGUESE}, {"de", wxLANGUAGE_GERMAN},  {"ru", wxLANGUAGE_RUSSIAN},
    {"zh", wxLANGUAGE_CHINESE},
};

}  // namespace

int LanguageFromCode(const std::string& code) {
  for (const LanguageCode& c : kCodes) {
    if (code == c.code) return c.language;
  }
  return wxLANGUAGE_ENGLISH;
}

std::string CodeForLanguage(int language) {
  for (const LanguageCode& c : kCodes) {
    if (language == c.language) return c.code;
  }
  return "en";
}

std::optional<int> ReadLanguageFile(const wxString& path) {
  std::FILE* file = wxFopen(path, "r");
  if (file == nullptr) return std::nullopt;
  char code[3] = {0, 0, 0};
  if (std::fscanf(file, "%2s", code) != 1) code[0] = 0;
  std::fclose(file);
  return LanguageFromCode(code);
}

bool WriteLanguageFile(const wxString& path, const std::string& code) {
  std::FILE* file = wxFopen(path, "w");
  if (file == nullptr) return false;
  bool written = std::fputs(code.c_str(), file) >= 0;
  return std::fclose(file) == 0 && written;
}
