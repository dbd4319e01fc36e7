/* The frame cache: the most recently decoded frames of a video, one slot per residue of the
 * frame number modulo the slot count, so that a frame asked for again needs no decoding. */
#ifndef QUIVERLY_CODEC_FRAME_CACHE_H
#define QUIVERLY_CODEC_FRAME_CACHE_H

#include <stdint.h>

#include "codec/decode.h"

#ifdef __cplusplus
extern "C" {
#endif

#include <libavutil/frame.h>

typedef struct FrameCacheEntry {
  AVFrame* frame;  /* allocated once, reused; keeps its address while cached */
  int64_t frameID; /* -1 when empty */
} FrameCacheEntry;

/* The size slot pointers and the spare name the size + 1 entries exactly once each; entries
 * are swapped, never copied. */
struct FrameCache {
  uint64_t size;
  FrameCacheEntry* frames;
  FrameCacheEntry** slots;
  FrameCacheEntry* spare; /* a frame is always decoded into the spare first */
};

/* Creates a cache of size slots (0 < size < 1024) into *cache, which must be NULL.
 * Returns 0, or minus errno with *cache left NULL. */
int frameCacheCreate(FrameCache** cache, uint64_t size);

/* Releases every frame and the cache; sets *cache to NULL. */
void frameCacheDestroy(FrameCache** cache);

/* The cached frame frameID, or NULL. Valid until that slot is committed again. */
AVFrame* frameCacheGet(FrameCache* cache, int64_t frameID);

/* Labels the spare with frameID and returns its frame for the caller to decode into. */
AVFrame* frameCacheSpare(FrameCache* cache, int64_t frameID);

/* Moves the spare into the slot of its number; the frame it replaces is released. */
void frameCacheCommit(FrameCache* cache);

/* Drops whatever the spare holds; the slots stay as they were. */
void frameCacheDiscard(FrameCache* cache);

#ifdef __cplusplus
}
#endif

#endif
