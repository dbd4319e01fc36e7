/*
 * Writes the failed check to stderr, flushed because abort may not.
 */
#include "codec_assert.h"

#include <stdio.h>
#include <stdlib.h>

void codecAssertFailed(const char* condition, const char* file, int line) {
  fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  fflush(stderr);
  abort();
}
