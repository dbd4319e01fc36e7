#include "frame_cache.h"

#include <errno.h>
#include <stdlib.h>

#include "codec_assert.h"

static void frameCacheFree(FrameCache* cache) {
  if (cache->frames) {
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
  *cache = made;
  return 0;
}

void frameCacheDestroy(FrameCache** cache) {
  CODEC_ASSERT(cache != NULL && *cache != NULL);
  frameCacheFree(*cache);
  *cache = NULL;
}

AVFrame* frameCacheGet(FrameCache* cache, int64_t frameID) {
  CODEC_ASSERT(cache != NULL);
  CODEC_ASSERT(frameID >= 0);
  FrameCacheEntry* entry = cache->slots[(uint64_t)frameID % cache->size];
  return entry->frameID == frameID ? entry->frame : NULL;
}

AVFrame* frameCacheSpare(FrameCache* cache, int64_t frameID) {
  CODEC_ASSERT(cache != NULL);
  CODEC_ASSERT(frameID >= 0);
  cache->spare->frameID = frameID;
  return cache->spare->frame;
}

void frameCacheCommit(FrameCache* cache) {
  CODEC_ASSERT(cache != NULL);
  CODEC_ASSERT(cache->spare->frameID >= 0);
  uint64_t slot = (uint64_t)cache->spare->frameID % cache->size;
  FrameCacheEntry* evicted = cache->slots[slot];
  cache->slots[slot] = cache->spare;
  cache->spare = evicted;
  frameCacheDiscard(cache);
}

void frameCacheDiscard(FrameCache* cache) {
  CODEC_ASSERT(cache != NULL);
  if (cache->spare->frameID >= 0) {
    av_frame_unref(cache->spare->frame);
    cache->spare->frameID = -1;
  }
}
