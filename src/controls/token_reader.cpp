/*
 * Reads tokens one character at a time from a single file kept in a file-wide variable, so only
 * one file can be open at once. OpenTokenFile comes first; without an open file the reading
 * functions return -1. ReadInt builds on ReadToken, which skips blanks and comments before it
 * collects characters. A character that ends a token or a run of blanks is pushed back, so the
 * next call sees it.
 */
#include "token_reader.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "regular_file.h"

namespace {

FILE* tokenFile = nullptr;

bool IsBlank(int c) {
  return std::isspace(c) || std::iscntrl(c);
}

}  // namespace

bool OpenTokenFile(const char* path) {
  // A file that fails to close makes this call fail, but CloseTokenFile has cleared the variable
  // by then, so a second call can succeed.
  if (tokenFile && !CloseTokenFile()) return false;
  if (!path) return false;
  tokenFile = platform::OpenRegularFileForReading(path, kMaxTokenFileBytes);
  return tokenFile != nullptr;
}

bool CloseTokenFile() {
  if (!tokenFile) return false;
  int result = std::fclose(tokenFile);
  tokenFile = nullptr;
  return result == 0;
}

bool IsTokenFileOpen() {
  return tokenFile != nullptr;
}

int SkipLine() {
  if (!tokenFile) return -1;
  for (;;) {
    int c = std::fgetc(tokenFile);
    if (c == EOF) return -1;
    if (c == '\n') return 1;
  }
}

int SkipBlanks() {
  if (!tokenFile) return -1;
  int skipped = 0;
  for (;;) {
    int c = std::fgetc(tokenFile);
    if (c == EOF) return -1;
    if (!IsBlank(c)) {
      std::ungetc(c, tokenFile);
      return skipped;
    }
    skipped = 1;
  }
}

int SkipBlanksAndComments() {
  if (SkipBlanks() < 0) return -1;
  for (;;) {
    int c = std::fgetc(tokenFile);
    if (c == EOF) return -1;
    if (c != '#') {
      std::ungetc(c, tokenFile);
      return 1;
    }
    if (SkipLine() < 0 || SkipBlanks() < 0) return -1;
  }
}

int ReadToken(char** token, size_t* length) {
  if (SkipBlanksAndComments() < 0) return -1;
  std::string text;
  for (;;) {
    int c = std::fgetc(tokenFile);
    if (c == EOF) break;
    // The skipping above stopped at a character that is neither blank nor "#", so a token is never
    // empty.
    if (IsBlank(c) || c == '#') {
      std::ungetc(c, tokenFile);
      break;
    }
    text.push_back(char(c));
  }
  char* buffer = static_cast<char*>(std::malloc(text.size() + 1));
  if (!buffer) return -1;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  *token = buffer;
  if (length) *length = text.size();
  return 1;
}

bool ParseInt(const char* text, size_t* length, int* value) {
  if (!text || !value) return false;
  size_t n = length ? *length : std::strlen(text);
  // A lone "-" is not split off as a sign and fails below as a non-digit.
  size_t first = (n > 1 && text[0] == '-') ? 1 : 0;
  if (first == n) return false;
  // Accumulated from the last digit to the first in int arithmetic; overflow wraps silently.
  unsigned int accumulated = 0;
  unsigned int place = 1;
  for (size_t i = n; i-- > first;) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    // From the right, "-42" adds 2 * 1 and 4 * 10; the sign then turns 42 into -42.
    accumulated += unsigned(text[i] - '0') * place;
    place *= 10;
  }
  int result = int(accumulated);
  *value = first ? int(0u - accumulated) : result;
  return true;
}

int ReadInt(int* value) {
  char* token = nullptr;
  size_t length = 0;
  if (ReadToken(&token, &length) < 0) return -1;
  bool ok = ParseInt(token, &length, value);
  std::free(token);
  return ok ? 1 : 0;
}
