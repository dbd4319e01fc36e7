/*
 * Keeps the key frames of a video in a growing sorted array and finds the GOP that holds a given
 * frame. Entries are appended in ascending order, each one closing the GOP before it, and
 * seekTableFinalize closes the last. Lookups rely on that order and on neighbouring entries
 * meeting without gaps.
 */
#include "seek_table.h"

#include <errno.h>
#include <libavutil/avutil.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "codec_assert.h"

int seekTableCreate(SeekTable** table, int increment) {
  CODEC_ASSERT(table != NULL && *table == NULL);
  CODEC_ASSERT(increment > 0);
  SeekTable* made = calloc(1, sizeof *made);
  if (!made) return -ENOMEM;
  made->entries = calloc((size_t)increment, sizeof *made->entries);
  if (!made->entries) {
    free(made);
    return -ENOMEM;
  }
  made->capacity = increment;
  made->increment = increment;
  *table = made;
  return 0;
}

void seekTableDestroy(SeekTable** table) {
  CODEC_ASSERT(table != NULL && *table != NULL);
  free((*table)->entries);
  free(*table);
  *table = NULL;
}

int seekTableCheck(const SeekTable* table, int64_t frameID, int64_t timestamp) {
  CODEC_ASSERT(table != NULL);
  CODEC_ASSERT(frameID >= 0);
  if (table->size == 0) return 1;
  const SeekTableEntry* last = &table->entries[table->size - 1];
  return last->keyframeID < frameID && last->timestamp < timestamp;
}

static int seekTableGrow(SeekTable* table) {
  /* Tested by subtraction, because the sum itself could overflow int32_t. */
  if (table->capacity > INT32_MAX - table->increment) return -1;
  int32_t capacity = table->capacity + table->increment;
  /* The result goes to a local first: when realloc fails, the old entries stay valid and owned by
     the table. */
  SeekTableEntry* grown = realloc(table->entries, (size_t)capacity * sizeof *grown);
  if (!grown) return -1;
  memset(grown + table->capacity, 0, (size_t)table->increment * sizeof *grown);
  table->entries = grown;
  table->capacity = capacity;
  return 0;
}

int seekTableAdd(SeekTable* table, int64_t keyframeID, int64_t timestamp) {
  CODEC_ASSERT(table != NULL);
  CODEC_ASSERT(keyframeID >= 0);
  CODEC_ASSERT(timestamp != AV_NOPTS_VALUE);
  CODEC_ASSERT(seekTableCheck(table, keyframeID, timestamp));
  if (table->size == table->capacity && seekTableGrow(table) != 0) return -1;
  /* The end stays -1 until the next key frame is known: adding 0 and then 12 turns the first entry
     into 0 to 12. */
  table->entries[table->size] = (SeekTableEntry){keyframeID, -1, timestamp};
  if (table->size > 0) table->entries[table->size - 1].nextKeyframeID = keyframeID;
  table->size++;
  return 0;
}

void seekTableFinalize(SeekTable* table, int64_t nbFrames) {
  CODEC_ASSERT(table != NULL);
  CODEC_ASSERT(nbFrames >= 0);
  if (table->size == 0) return;
  CODEC_ASSERT(table->entries[table->size - 1].keyframeID <= nbFrames);
  table->entries[table->size - 1].nextKeyframeID = nbFrames + 1;
}

const SeekTableEntry* seekTableFind(const SeekTable* table, int64_t frameID) {
  static _Thread_local SeekTableEntry ownGop;
  CODEC_ASSERT(table != NULL);
  CODEC_ASSERT(frameID >= 0);
  if (table->size == 0) {
    ownGop = (SeekTableEntry){frameID, frameID + 1, frameID};
    return &ownGop;
  }
  const SeekTableEntry* entries = table->entries;
  const SeekTableEntry* last = &entries[table->size - 1];
  /* Needs no nextKeyframeID, so it also works before finalizing. Past this line last->keyframeID
     is above 0, which makes the division below valid. */
  if (frameID >= last->keyframeID) return last;
  /* Start where evenly spaced key frames would put the frame, so the walk stays short. */
  int64_t i = frameID * (table->size - 1) / last->keyframeID;
  /* With key frames 0, 10, 40 and 100, frame 50 starts at 50 * 3 / 100 = 1, and the forward walk
     moves on to entry 2, which covers 40 to 99. */
  if (frameID < entries[i].keyframeID) {
    while (i > 0 && entries[i].keyframeID > frameID) i--;
  } else {
    while (frameID >= entries[i].nextKeyframeID) i++;
  }
  /* A frame before the first key frame belongs to no entry and stops the program here. */
  CODEC_ASSERT(frameID >= entries[i].keyframeID && frameID < entries[i].nextKeyframeID);
  return &entries[i];
}
