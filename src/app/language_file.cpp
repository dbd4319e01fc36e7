/*
 * Translates between toolkit language numbers and two-letter codes, and reads and writes the small
 * file that keeps one code. Both directions search the same table, and English is the answer when
 * the search fails, so it has no row of its own.
 */
#include "language_file.h"

#include <wx/intl.h>

#include <cerrno>
#include <cstdio>

#include "regular_file.h"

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

std::optional<std::string> ReadLanguageFileCode(const wxString& path) {
  std::FILE* file =
      platform::OpenRegularFileForReading(std::string(path.fn_str()), kMaxLanguageFileBytes);
  if (file == nullptr) {
    // A FIFO, a device or a huge file is there: a file, but no language in it.
    if (errno == EINVAL || errno == EFBIG) return std::string();
    return std::nullopt;
  }
  // Room for two characters and the terminator. %2s skips leading blanks and stops after two
  // characters, so " deutsch" gives "de"; a file without a word gives an empty string, not
  // nullopt.
  char code[3] = {0, 0, 0};
  if (std::fscanf(file, "%2s", code) != 1) code[0] = 0;
  std::fclose(file);
  return std::string(code);
}

std::optional<int> ReadLanguageFile(const wxString& path) {
  const std::optional<std::string> code = ReadLanguageFileCode(path);
  if (!code) return std::nullopt;
  return LanguageFromCode(*code);
}

bool WriteLanguageFile(const wxString& path, const std::string& code) {
  std::FILE* file = platform::OpenRegularFileForWriting(std::string(path.fn_str()));
  if (file == nullptr) return false;
  bool written = std::fputs(code.c_str(), file) >= 0;
  // fclose stands first so that it runs even after a failed fputs. It also flushes the buffer, so
  // a full disk may show only here.
  return std::fclose(file) == 0 && written;
}
