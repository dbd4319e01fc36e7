/* Numbered image sequences ("frame_0001.png", "frame_0002.png", ...) and single still images:
 * the reader opens one file per frame. */
#include <ctype.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "codec_assert.h"
#include "simple_decoder.h"

/* Larger numbers would not fit av_get_frame_filename's int. */
enum { MAX_SEQUENCE_DIGITS = 9 };

/* Copies text into out doubling each '%', so the pattern reads it literally. */
static int escapePercent(const char* text, size_t length, char* out, size_t size) {
  size_t used = 0;
  for (size_t i = 0; i < length; i++) {
    size_t need = text[i] == '%' ? 2 : 1;
    /* The >= keeps a byte for the terminator: "a%b" becomes four characters, so it needs a size of
       at least 5. */
    if (used + need >= size) return -1;
    out[used++] = text[i];
    if (need == 2) out[used++] = '%';
  }
  out[used] = '\0';
  return 0;
}

/* A leading zero decides the form: frame_0007.png gives frame_%04d.png, while img7.png gives
   img%d.png, which also names img10.png. Returns -1 when a piece or the whole pattern does not
   fit. */
static int sdMakePattern(SimpleDecoderState* sd, const char* fileName, const char* digits,
                         const char* dot) {
  char prefix[SD_PATTERN_SIZE];
  char extension[SD_PATTERN_SIZE];
  if (escapePercent(fileName, (size_t)(digits - fileName), prefix, sizeof prefix) < 0 ||
      escapePercent(dot, strlen(dot), extension, sizeof extension) < 0)
    return -1;
  int count = (int)(dot - digits);
  int written =
      digits[0] == '0'
          ? snprintf(sd->pattern, sizeof sd->pattern, "%s%%0%dd%s", prefix, count, extension)
          : snprintf(sd->pattern, sizeof sd->pattern, "%s%%d%s", prefix, extension);
  return written > 0 && (size_t)written < sizeof sd->pattern ? 0 : -1;
}

int sdParseSequence(SimpleDecoderState* sd, const char* fileName) {
  CODEC_ASSERT(sd != NULL);
  CODEC_ASSERT(fileName != NULL);
  CODEC_ASSERT(sd->mediaType == MEDIATYPE_SEQUENCE);
  /* Until proven numbered, the sequence is the one named file. */
  sd->numbered = 0;
  sd->sequenceFirst = 0;
  sd->sequenceLast = 0;
  const char* slash = strrchr(fileName, '/');
  const char* base = slash ? slash + 1 : fileName;
  const char* dot = strrchr(base, '.');
  if (!dot) return 0;
  const char* digits = dot;
  while (digits > base && isdigit((unsigned char)digits[-1])) digits--;
  /* Digits that open the whole name do not count as a number: 0001.png stays one file,
     dir/0001.png is numbered. */
  if (digits == dot || digits == fileName || dot - digits > MAX_SEQUENCE_DIGITS) return 0;
  if (sdMakePattern(sd, fileName, digits, dot) < 0) return 0;
  /* Must be set before the probes below, since sdSequenceFileName uses the pattern only for a
     numbered sequence. */
  sd->numbered = 1;
  int64_t number = strtoll(digits, NULL, 10);
  sd->sequenceFirst = number;
  sd->sequenceLast = number;
  /* Widens the range file by file up to a gap: with 3, 4, 5 and 7 on disk and 4 named, it becomes
     3 to 5. Stopping at 0 keeps the probed number non-negative, as sdSequenceFrameExists demands. */
  while (sd->sequenceFirst > 0 && sdSequenceFrameExists(sd, sd->sequenceFirst - 1) == 0)
    sd->sequenceFirst--;
  while (sdSequenceFrameExists(sd, sd->sequenceLast + 1) == 0) sd->sequenceLast++;
  return 1;
}

int sdSequenceFileName(SimpleDecoderState* sd, int64_t frameID, char* name, size_t size) {
  if (!sd->numbered) {
    if (frameID != sd->sequenceFirst) return -1;
    int written = snprintf(name, size, "%s", sd->fileName);
    return written >= 0 && (size_t)written < size ? 0 : -1;
  }
  /* Ends the upward probing of sdParseSequence at the latest here and keeps the cast to int
     lossless. */
  if (frameID > 999999999) return -1;
  return av_get_frame_filename(name, (int)size, sd->pattern, (int)frameID) < 0 ? -1 : 0;
}

int sdSequenceFrameExists(SimpleDecoderState* sd, int64_t frameID) {
  CODEC_ASSERT(sd != NULL);
  CODEC_ASSERT(frameID >= 0);
  CODEC_ASSERT(sd->mediaType == MEDIATYPE_SEQUENCE);
  char name[SD_PATTERN_SIZE];
  if (sdSequenceFileName(sd, frameID, name, sizeof name) < 0) return -1;
  /* Cleared so that an error left by an earlier call is not reported for this file. */
  errno = 0;
  if (fileExists(name)) return 0;
  return errno ? -errno : -1;
}

/* sequenceIndex is the position of the file opened last, -1 before the first, so with
   sequenceFirst 3 the first call opens number 3. */
int sdOpenNextSequenceFile(SimpleDecoderState* sd) {
  if (sd->sequenceIndex + 1 >= sd->props->frameCount) return AVERROR_EOF;
  int64_t number = sd->sequenceFirst + sd->sequenceIndex + 1;
  int result = sdSequenceFrameExists(sd, number);
  if (result < 0) return result;
  char name[SD_PATTERN_SIZE];
  if (sdSequenceFileName(sd, number, name, sizeof name) < 0) return -1;
  if (sd->format) sdCloseFormat(sd);
  result = sdOpenFormat(sd, name);
  if (result < 0) return result;
  if (!sd->video) {
    sdCloseFormat(sd);
    return -1;
  }
  av_packet_unref(sd->packet);
  /* Advances only after a successful open, so a call after a failure tries the same number again. */
  sd->sequenceIndex++;
  return 0;
}
