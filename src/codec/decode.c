/* The decode context: one reader, one frame cache and one seek table. */
#include "codec/decode.h"

#include <errno.h>
#include <stdlib.h>

#include "codec_assert.h"
#include "ffmpeg_compat.h"
#include "frame_cache.h"
#include "seek_table.h"
#include "simple_decoder.h"

enum { DECODE_CACHE_SLOTS = 32, DECODE_TABLE_INCREMENT = 1024 };

/* The cache holds frames at their coded size, which the file alone decides. 1 GiB keeps all 32
 * slots for 4K (3840 x 2160 with the decoder's padding: about 13 MB a frame in 8-bit 4:2:0,
 * 26 MB in 10-bit 4:2:0 or 8-bit 4:4:4), while a frame of 16000 x 16000 leaves one cached. */
#define DECODE_CACHE_BYTES ((uint64_t)1 << 30)

static const DecodeProgressHook* progressHook;

void decodeInit(void) {}

void decodeSetProgressHook(const DecodeProgressHook* hook) {
  progressHook = hook;
}

static void decodeRelease(DecodeContext* dc) {
  if (dc->table) seekTableDestroy(&dc->table);
  if (dc->cache) frameCacheDestroy(&dc->cache);
  if (dc->sd) sdClose(&dc->sd);
  free(dc);
}

/* Tables the first frame and the later key frames that can be reached by a seek. */
static void decodeTableFrame(DecodeContext* dc, const AVFrame* frame, int64_t n, int* passOverKey) {
  if (n == 0) {
    seekTableAdd(dc->table, 0, frame->pkt_dts < 2 ? frame->pkt_dts : 0);
    dc->firstDts = frame->pkt_dts;
    /* The first GOP then runs up to the key frame after the next one: the frames before the
     * next key frame decode only from the start, so the table must not separate them. */
    dc->rewindForFirstGop = !frameIsKey(frame);
    *passOverKey = dc->rewindForFirstGop;
    return;
  }
  if (!frameIsKey(frame) || dc->sd->dtsGuessed) return;
  if (*passOverKey) {
    *passOverKey = 0;
    return;
  }
  /* A key frame that cannot be appended (or a failed growth) extends the previous GOP. */
  if (n <= dc->props->frameCount && seekTableCheck(dc->table, n, frame->pkt_dts))
    seekTableAdd(dc->table, n, frame->pkt_dts);
}

/* Puts the reader back in front of frame 0 after the key-frame pass. A late clock can start
 * anywhere, even below 0 when it wraps soon after the start, so the seek goes to frame 0's own
 * timestamp; since some demuxers (MPEG-TS) land on a later key frame, the frame read there must
 * be frame 0 (it is kept in the cache), or else the file is opened anew. */
static int decodeBackToFirstFrame(DecodeContext* dc) {
  if (!dc->rewindForFirstGop && dc->firstDts != AV_NOPTS_VALUE &&
      sdSeek(dc->sd, dc->firstDts) >= 0) {
    AVFrame* spare = frameCacheSpare(dc->cache, 0);
    if (sdReadFrame(dc->sd, SD_READ_VIDEO, spare) >= 0 && spare->pkt_dts == dc->firstDts) {
      frameCacheCommit(dc->cache);
      dc->lastDecoded = 0;
      return 0;
    }
    frameCacheDiscard(dc->cache);
  }
  return sdRewind(dc->sd);
}

static int decodeBuildSeekTable(DecodeContext* dc, int onePass) {
  CODEC_ASSERT(dc != NULL);
  VideoProps* props = dc->props;
  if (dc->sd->mediaType == MEDIATYPE_SEQUENCE) {
    seekTableFinalize(dc->table, 0);
    return 0;
  }
  if (props->frameCount < 1) return 0;
  AVFrame* frame = av_frame_alloc();
  if (!frame) return -ENOMEM;
  void* progress = progressHook ? progressHook->begin() : NULL;
  int passOverKey = 0;
  int shown = -1;
  for (int64_t n = 0; sdReadFrame(dc->sd, SD_READ_VIDEO, frame) >= 0; n++) {
    decodeTableFrame(dc, frame, n, &passOverKey);
    av_frame_unref(frame);
    int64_t percent = (n + 1) * 100 / props->frameCount;
    if (percent > 100) percent = 100;
    if (percent != shown) {
      shown = (int)percent;
      if (progress) progressHook->update(progress, shown);
    }
    if (onePass) break;
  }
  if (progress) progressHook->end(progress);
  seekTableFinalize(dc->table, props->frameCount);
  av_frame_free(&frame);
  return decodeBackToFirstFrame(dc);
}

int decodeOpen(DecodeContext** out, const char* fileName, int onePass, SeekTable* table,
               int frameCount) {
  CODEC_ASSERT(out != NULL);
  CODEC_ASSERT(fileName != NULL);
  DecodeContext* dc = calloc(1, sizeof *dc);
  if (!dc) return -ENOMEM;
  int result = sdOpen(&dc->sd, fileName);
  if (result < 0) {
    free(dc);
    return result;
  }
  dc->props = dc->sd->props;
  dc->props->frameCount = frameCount;
  /* Still images and image sequences are loaded elsewhere. */
  if (frameCount < 1 || dc->sd->mediaType == MEDIATYPE_SEQUENCE) {
    decodeRelease(dc);
    return -1;
  }
  result = frameCacheCreate(&dc->cache, DECODE_CACHE_SLOTS);
  if (result >= 0) frameCacheSetByteLimit(dc->cache, DECODE_CACHE_BYTES);
  if (result >= 0 && !table) result = seekTableCreate(&dc->table, DECODE_TABLE_INCREMENT);
  if (result < 0) {
    decodeRelease(dc);
    return result;
  }
  dc->lastDecoded = -1;
  dc->current = -1;
  dc->firstDts = AV_NOPTS_VALUE;
  if (table) {
    dc->table = table;
  } else if ((result = decodeBuildSeekTable(dc, onePass)) < 0) {
    decodeRelease(dc);
    return result;
  }
  *out = dc;
  int64_t first = decodeFrame(dc, 0);
  return first < 0 ? (int)first : 0;
}

/* Result of decodeRun when a seek landed after the wanted GOP's key frame. */
enum { DECODE_OVERSHOT = 1 };

/* Decodes forward to frame f, committing every frame on the way to the cache. After a seek
 * (expectedDts given) the GOP's key frame must come out with the pkt_dts the pass saw: a later
 * frame before it means the seek landed past it (frames before it are pre-roll). */
static int decodeRun(DecodeContext* dc, const SeekTableEntry* gop, int64_t f, int64_t expectedDts) {
  while (dc->lastDecoded < f) {
    AVFrame* spare = frameCacheSpare(dc->cache, dc->lastDecoded + 1);
    int result = sdReadFrame(dc->sd, SD_READ_VIDEO, spare);
    int beforeKey = dc->lastDecoded == gop->keyframeID - 1;
    if (result < 0) {
      frameCacheDiscard(dc->cache);
      /* The end of the file before the key frame: the seek landed past it. */
      int passed = result == AVERROR_EOF && beforeKey && expectedDts != AV_NOPTS_VALUE;
      return passed ? DECODE_OVERSHOT : result;
    }
    if (beforeKey) {
      /* A seek may land on an earlier key frame: its frames precede the wanted GOP. */
      int preRoll = spare->pkt_dts < gop->timestamp;
      int overshot = !preRoll && expectedDts != AV_NOPTS_VALUE && spare->pkt_dts > expectedDts;
      if (preRoll || overshot) {
        frameCacheDiscard(dc->cache);
        if (overshot) return DECODE_OVERSHOT;
        continue;
      }
    }
    frameCacheCommit(dc->cache);
    dc->lastDecoded++;
  }
  return 0;
}

/* Seeks for the GOP of entry index `at`; below entry 0 the reader goes back to the start.
 * Returns 1 after a seek, whose landing the caller checks, 0 after going back to the start
 * (the frames then come as in the pass), or a negative error. */
static int decodeSeekTo(DecodeContext* dc, int32_t at) {
  if (at < 0 || (at == 0 && dc->rewindForFirstGop)) {
    int result = sdRewind(dc->sd);
    return result < 0 ? result : 0;
  }
  int result = sdSeek(dc->sd, dc->table->entries[at].timestamp);
  return result < 0 ? result : 1;
}

static int decodeForwardTo(DecodeContext* dc, int64_t f) {
  const SeekTableEntry* found = seekTableFind(dc->table, f);
  SeekTableEntry gop = *found;
  int64_t last = dc->lastDecoded;
  if (f == last + 1 || (last >= gop.keyframeID && last < gop.nextKeyframeID && last < f))
    return decodeRun(dc, &gop, f, AV_NOPTS_VALUE);
  if (dc->table->size == 0) {
    int result = sdSeek(dc->sd, gop.timestamp);
    if (result < 0) return result;
    dc->lastDecoded = gop.keyframeID - 1;
    return decodeRun(dc, &gop, f, AV_NOPTS_VALUE);
  }
  /* The pkt_dts the pass saw on the GOP's key frame (the first entry may hold 0 instead). */
  int32_t wanted = (int32_t)(found - dc->table->entries);
  int64_t keyDts = wanted == 0 ? dc->firstDts : gop.timestamp;
  /* Some demuxers (MPEG-TS) seek near the timestamp rather than to the key frame before it;
   * when the key frame was passed, seek one GOP further back, at worst to the start. */
  for (int32_t at = wanted;; at--) {
    int seeked = decodeSeekTo(dc, at);
    if (seeked < 0) return seeked;
    dc->lastDecoded = gop.keyframeID - 1;
    int result = decodeRun(dc, &gop, f, seeked ? keyDts : AV_NOPTS_VALUE);
    if (result != DECODE_OVERSHOT) return result;
  }
}

int64_t decodeFrame(DecodeContext* dc, int64_t frameID) {
  CODEC_ASSERT(dc != NULL);
  CODEC_ASSERT(frameID >= 0 && frameID < dc->props->frameCount);
  AVFrame* frame = frameCacheGet(dc->cache, frameID);
  if (!frame) {
    int result = decodeForwardTo(dc, frameID);
    if (result < 0) return result;
    frame = frameCacheGet(dc->cache, frameID);
  }
  int result = sdConvertFrame(dc->sd, frame, frameID);
  if (result < 0) return result;
  dc->current = frameID;
  return frameID;
}

int decodeAhead(DecodeContext* dc, int64_t frameID) {
  CODEC_ASSERT(dc != NULL);
  if (frameID < 0 || frameID >= dc->props->frameCount) return 0;
  if (frameCacheGet(dc->cache, frameID)) return 0;
  int result = decodeForwardTo(dc, frameID);
  return result < 0 ? result : 0;
}

int decodeAheadRgb(DecodeContext* dc, int64_t frameID, uint8_t* rgb) {
  CODEC_ASSERT(dc != NULL && rgb != NULL);
  if (frameID < 0 || frameID >= dc->props->frameCount) return -1;
  int result = decodeAhead(dc, frameID);
  if (result < 0) return result;
  AVFrame* frame = frameCacheGet(dc->cache, frameID);
  return frame ? sdConvertRgb(dc->sd, frame, rgb) : -1;
}

int64_t decodeNextFrame(DecodeContext* dc) {
  CODEC_ASSERT(dc != NULL);
  if (dc->current + 1 >= dc->props->frameCount) return -1;
  return decodeFrame(dc, dc->current + 1);
}

void decodeClose(DecodeContext** dc) {
  CODEC_ASSERT(dc != NULL && *dc != NULL);
  decodeRelease(*dc);
  *dc = NULL;
}

void decodeSetSeekTable(DecodeContext* dc, SeekTable* table) {
  CODEC_ASSERT(dc != NULL);
  dc->table = table;
}

SeekTable* decodeGetSeekTable(DecodeContext* dc) {
  CODEC_ASSERT(dc != NULL);
  return dc->table;
}
