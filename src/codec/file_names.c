/*
 * Turns a file name in unknown bytes into the name to open. ffmpegFileName keeps valid UTF-8 as it
 * is and otherwise reads the bytes as Latin-1, falling back to the original name when only that
 * one can be opened.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "simple_decoder.h"

char* latin1ToUtf8(const char* latin1) {
  size_t length = strlen(latin1);
  /* Worst case: each byte becomes two, plus the terminator. 0xE9 turns into 0xC3 0xA9. */
  char* utf8 = malloc(2 * length + 1);
  if (!utf8) return NULL;
  char* out = utf8;
  for (const unsigned char* in = (const unsigned char*)latin1; *in; in++) {
    if (*in < 0x80) {
      *out++ = (char)*in;
    } else {
      *out++ = (char)(0xC0 | (*in >> 6));
      *out++ = (char)(0x80 | (*in & 0x3F));
    }
  }
  *out = '\0';
  return utf8;
}

/* Length of the UTF-8 sequence at s, or 0 when it is malformed (overlong forms, surrogates and
 * values above U+10FFFF included). */
static int utf8SequenceLength(const unsigned char* s) {
  if (s[0] < 0x80) return 1;
  int length;
  unsigned int value;
  if ((s[0] & 0xE0) == 0xC0) {
    length = 2;
    value = s[0] & 0x1F;
  } else if ((s[0] & 0xF0) == 0xE0) {
    length = 3;
    value = s[0] & 0x0F;
  } else if ((s[0] & 0xF8) == 0xF0) {
    length = 4;
    value = s[0] & 0x07;
  } else {
    return 0;
  }
  for (int i = 1; i < length; i++) {
    /* The terminator fails this test too, so a sequence cut short is never read past the end. */
    if ((s[i] & 0xC0) != 0x80) return 0;
    value = (value << 6) | (s[i] & 0x3F);
  }
  /* Indexed by length: 0xC0 0x80 decodes to 0, below the 0x80 that two bytes must reach. */
  static const unsigned int smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF) return 0;
  if (value >= 0xD800 && value <= 0xDFFF) return 0;
  return length;
}

int isValidUtf8(const char* text) {
  const unsigned char* s = (const unsigned char*)text;
  while (*s) {
    int length = utf8SequenceLength(s);
    if (length == 0) return 0;
    s += length;
  }
  return 1;
}

int fileExists(const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) return 0;
  fclose(file);
  return 1;
}

/* The caller frees the result, which is NULL when memory runs out. */
char* ffmpegFileName(const char* fileName) {
  if (isValidUtf8(fileName)) return strdup(fileName);
  char* utf8 = latin1ToUtf8(fileName);
  if (utf8 && !fileExists(utf8) && fileExists(fileName)) {
    free(utf8);
    return strdup(fileName);
  }
  return utf8;
}
