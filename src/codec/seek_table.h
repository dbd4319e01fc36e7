/* The seek table: one entry per GOP (a key frame and the frames up to the next one), giving
 * the timestamp to seek to for any frame number. */
#ifndef QUIVERLY_CODEC_SEEK_TABLE_H
#define QUIVERLY_CODEC_SEEK_TABLE_H

#include <stdint.h>

#include "codec/decode.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SeekTableEntry {
  int64_t keyframeID;     /* first frame of the GOP */
  int64_t nextKeyframeID; /* first frame of the next GOP; -1 for the last entry until the table
                             is finalized, then the frame count + 1 */
  int64_t timestamp;      /* decoding timestamp to seek to, in the stream's time base */
} SeekTableEntry;

/* keyframeID and timestamp strictly increase from entry to entry; entry i's nextKeyframeID is
 * entry i + 1's keyframeID. */
struct SeekTable {
  SeekTableEntry* entries;
  int32_t size;
  int32_t capacity;
  int32_t increment; /* entries added at each growth */
};

/* Creates an empty table growing by increment (> 0) entries into *table, which must be NULL.
 * Returns 0, or minus errno with *table left NULL. */
int seekTableCreate(SeekTable** table, int increment);

/* Frees the table and sets *table to NULL. */
void seekTableDestroy(SeekTable** table);

/* 1 when (frameID, timestamp) may be appended: the table is empty, or both are strictly above
 * the last entry's; else 0. */
int seekTableCheck(const SeekTable* table, int64_t frameID, int64_t timestamp);

/* Appends a GOP starting at keyframeID; seekTableCheck must allow it and timestamp must not be
 * AV_NOPTS_VALUE. Returns 0, or -1 when the table could not grow (it is then unchanged). */
int seekTableAdd(SeekTable* table, int64_t keyframeID, int64_t timestamp);

/* Closes the last entry with a video of nbFrames frames (no key frame may lie beyond it). */
void seekTableFinalize(SeekTable* table, int64_t nbFrames);

/* The entry whose [keyframeID, nextKeyframeID) holds frameID; on an empty table a stand-in
 * {frameID, frameID + 1, frameID}, valid until the next call on the same thread. Read-only. */
const SeekTableEntry* seekTableFind(const SeekTable* table, int64_t frameID);

#ifdef __cplusplus
}
#endif

#endif
