/*
 * Keeps decoded frames within a fixed number of slots and a byte limit by swapping entry pointers
 * instead of copying pictures. A caller takes the spare with frameCacheSpare, decodes into it,
 * then either commits or discards it. A commit puts the spare into its slot and makes the
 * displaced entry the new spare. The byte total covers committed frames only, and the commit
 * counter gives each its age for trimming.
 */
#include "frame_cache.h"

#include <errno.h>
#include <stdlib.h>

#include "codec_assert.h"

static void frameCacheFree(FrameCache* cache) {
  if (cache->frames) {
    /* Runs to size inclusive because the spare is one entry more than the slots. After a failed
       creation the remaining pointers are NULL, which av_frame_free accepts. */
    for (uint64_t i = 0; i <= cache->size; i++) av_frame_free(&cache->frames[i].frame);
  }
  free(cache->frames);
  free(cache->slots);
  free(cache);
}

int frameCacheCreate(FrameCache** cache, uint64_t size) {
  CODEC_ASSERT(cache != NULL && *cache == NULL);
  CODEC_ASSERT(size > 0 && size < 1024);
  FrameCache* made = calloc(1, sizeof *made);
  if (!made) return -ENOMEM;
  made->size = size;
  made->frames = calloc(size + 1, sizeof *made->frames);
  made->slots = calloc(size, sizeof *made->slots);
  if (!made->frames || !made->slots) {
    frameCacheFree(made);
    return -ENOMEM;
  }
  for (uint64_t i = 0; i <= size; i++) {
    made->frames[i].frameID = -1;
    made->frames[i].frame = av_frame_alloc();
    if (!made->frames[i].frame) {
      frameCacheFree(made);
      return -ENOMEM;
    }
  }
  for (uint64_t k = 0; k < size; k++) made->slots[k] = &made->frames[k];
  made->spare = &made->frames[size];
  made->byteLimit = UINT64_MAX;
  *cache = made;
  return 0;
}

void frameCacheDestroy(FrameCache** cache) {
  CODEC_ASSERT(cache != NULL && *cache != NULL);
  frameCacheFree(*cache);
  *cache = NULL;
}

/* The memory of the picture buffers a frame holds. */
static uint64_t frameBytes(const AVFrame* frame) {
  uint64_t bytes = 0;
  for (int i = 0; i < AV_NUM_DATA_POINTERS; i++) {
    if (frame->buf[i]) bytes += (uint64_t)frame->buf[i]->size;
  }
  /* Buffers beyond the fixed array are listed separately and would otherwise be missing from the
     total. */
  for (int i = 0; i < frame->nb_extended_buf; i++) bytes += (uint64_t)frame->extended_buf[i]->size;
  return bytes;
}

/* The entry stays in its slot, empty, with its AVFrame ready for reuse. */
static void frameCacheRelease(FrameCache* cache, FrameCacheEntry* entry) {
  av_frame_unref(entry->frame);
  entry->frameID = -1;
  cache->bytes -= entry->bytes;
  entry->bytes = 0;
}

/* Releases the oldest committed frames while they hold more than room bytes; the newest stays
 * unless keepNewest is 0. */
static void frameCacheTrim(FrameCache* cache, uint64_t room, int keepNewest) {
  while (cache->bytes > room) {
    FrameCacheEntry* oldest = NULL;
    for (uint64_t k = 0; k < cache->size; k++) {
      FrameCacheEntry* entry = cache->slots[k];
      /* Orders start at 0, so the newest frame's order is one less than the commit count. */
      if (entry->frameID < 0 || (keepNewest && entry->order + 1 == cache->commits)) continue;
      if (!oldest || entry->order < oldest->order) oldest = entry;
    }
    /* Nothing may be released any more: a single newest frame larger than the room is kept. */
    if (!oldest) return;
    frameCacheRelease(cache, oldest);
  }
}

AVFrame* frameCacheGet(FrameCache* cache, int64_t frameID) {
  CODEC_ASSERT(cache != NULL);
  CODEC_ASSERT(frameID >= 0);
  /* With 32 slots, frames 5 and 37 share slot 5, so the number must be compared as well. */
  FrameCacheEntry* entry = cache->slots[(uint64_t)frameID % cache->size];
  return entry->frameID == frameID ? entry->frame : NULL;
}

AVFrame* frameCacheSpare(FrameCache* cache, int64_t frameID) {
  CODEC_ASSERT(cache != NULL);
  CODEC_ASSERT(frameID >= 0);
  /* Room for the frame about to be decoded, taken as large as the last one: otherwise the
   * decoder's buffer pool keeps one picture more than the limit allows. */
  uint64_t next = cache->lastBytes < cache->byteLimit ? cache->lastBytes : cache->byteLimit;
  /* With a limit of 100 and a last frame of 30, the cached frames are trimmed to 70. Capping next
     at the limit keeps the unsigned subtraction from wrapping; a last frame at or above the limit
     leaves room 0, which releases even the newest. */
  frameCacheTrim(cache, cache->byteLimit - next, 0);
  cache->spare->frameID = frameID;
  return cache->spare->frame;
}

void frameCacheCommit(FrameCache* cache) {
  CODEC_ASSERT(cache != NULL);
  CODEC_ASSERT(cache->spare->frameID >= 0);
  uint64_t slot = (uint64_t)cache->spare->frameID % cache->size;
  FrameCacheEntry* evicted = cache->slots[slot];
  FrameCacheEntry* committed = cache->spare;
  cache->slots[slot] = committed;
  cache->spare = evicted;
  committed->bytes = frameBytes(committed->frame);
  committed->order = cache->commits++;
  cache->bytes += committed->bytes;
  cache->lastBytes = committed->bytes;
  /* The displaced entry is now the spare, so its old picture and its bytes must go before the next
     decode. */
  if (evicted->frameID >= 0) frameCacheRelease(cache, evicted);
  frameCacheTrim(cache, cache->byteLimit, 1);
}

void frameCacheSetByteLimit(FrameCache* cache, uint64_t byteLimit) {
  CODEC_ASSERT(cache != NULL);
  cache->byteLimit = byteLimit;
  frameCacheTrim(cache, byteLimit, 1);
}

void frameCacheDiscard(FrameCache* cache) {
  CODEC_ASSERT(cache != NULL);
  /* No byte count changes here, since the spare's picture is counted only on commit. */
  if (cache->spare->frameID >= 0) {
    av_frame_unref(cache->spare->frame);
    cache->spare->frameID = -1;
  }
}
