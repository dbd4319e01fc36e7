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
  uint64_t bytes;  /* picture memory held while cached */
  uint64_t order;  /* when it was committed: the oldest goes first when bytes run short */
} FrameCacheEntry;

/* The size slot pointers and the spare name the size + 1 entries exactly once each; entries
 * are swapped, never copied. */
struct FrameCache {
  uint64_t size;
  FrameCacheEntry* frames;
  FrameCacheEntry** slots;
  FrameCacheEntry* spare; /* a frame is always decoded into the spare first */
  /* The committed frames and the one being decoded into the spare hold at most byteLimit
   * bytes of pictures, but the frame committed last stays until the next is decoded. No limit
   * (UINT64_MAX) after frameCacheCreate. */
  uint64_t byteLimit;
  uint64_t bytes;     /* held by the committed frames */
  uint64_t lastBytes; /* of the frame committed last */
  uint64_t commits;   /* frames committed so far */
};

/* Creates a cache of size slots (0 < size < 1024) into *cache, which must be NULL.
 * Returns 0, or minus errno with *cache left NULL. */
int frameCacheCreate(FrameCache** cache, uint64_t size);

/* Releases every frame and the cache; sets *cache to NULL. */
void frameCacheDestroy(FrameCache** cache);

/* The cached frame frameID, or NULL. Valid until that slot is committed again or the next
 * frameCacheSpare needs its room. */
AVFrame* frameCacheGet(FrameCache* cache, int64_t frameID);

/* Labels the spare with frameID and returns its frame for the caller to decode into. Makes
 * room for it first: the oldest frames go while the cache holds more than byteLimit less the
 * size of the frame committed last. */
AVFrame* frameCacheSpare(FrameCache* cache, int64_t frameID);

/* Moves the spare into the slot of its number; the frame it replaces is released, and so are
 * the oldest other frames while the cache holds more than byteLimit bytes. */
void frameCacheCommit(FrameCache* cache);

/* Drops whatever the spare holds; the slots stay as they were. */
void frameCacheDiscard(FrameCache* cache);

/* Bounds the picture memory of the committed frames; frames beyond it are released at once,
 * the oldest first (the one committed last stays). */
void frameCacheSetByteLimit(FrameCache* cache, uint64_t byteLimit);

#ifdef __cplusplus
}
#endif

#endif
