/* The decoding library: opens a video, tables its key frames in one pass and serves any frame
 * by number as RGB24 and YUV444P planes of at most 1920 pixels on the longer side.
 *
 * Conventions of the whole library: objects are created through an out-pointer and destroyed
 * through a pointer-to-pointer that is reset to NULL; errors are negative (FFmpeg error codes,
 * a negated errno, or -1); a broken caller contract stops the program with a message that
 * names the condition, the source file and the line, also in release builds. */
#ifndef QUIVERLY_CODEC_DECODE_H
#define QUIVERLY_CODEC_DECODE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The open video as callers see it. Every field is written by the library only. */
typedef struct VideoProps {
  int width; /* output size of the planes, not the coded size */
  int height;
  int64_t frameCount;   /* the caller's count given to decodeOpen */
  int64_t duration;     /* the video stream's duration in its own time base */
  int gopSize;          /* the decoder's GOP size setting */
  float fps;            /* frames per second; 0 or NaN when the file declares no rate */
  int64_t currentFrame; /* the frame the planes hold */
  /* width x height x 3 bytes, rows packed without gaps, R G B. The address is fixed from
   * decodeOpen to decodeClose; each served frame overwrites it in place. */
  uint8_t* rgb;
  /* Y, U and V planes of width x height bytes each, stride width; fixed like rgb. */
  uint8_t* yuv[3];
} VideoProps;

typedef struct SimpleDecoderState SimpleDecoderState;
typedef struct FrameCache FrameCache;
typedef struct SeekTable SeekTable;

/* One open video. Callers read only props; the other members belong to the library. */
typedef struct DecodeContext {
  VideoProps* props;
  SimpleDecoderState* sd;
  FrameCache* cache;
  SeekTable* table;
  int64_t lastDecoded; /* last frame the decoder produced and labelled, -1 before any */
  int64_t current;     /* last frame served by decodeFrame */
  /* The first frame is no key frame, so the frames before the first key frame are reached
   * only by reading from the start of the file, never by a seek. */
  int rewindForFirstGop;
  int64_t firstDts; /* pkt_dts of frame 0 as the key-frame pass saw it */
} DecodeContext;

/* Start-up hook of the library; call once before the first decodeOpen. Does nothing. */
void decodeInit(void);

/* Opens fileName (UTF-8; a name that is not valid UTF-8 is taken as Latin-1) and reads it once
 * to table its key frames, then serves frame 0. frameCount is the caller's count of frames and
 * replaces the one the container declares. A non-NULL table is adopted instead of the
 * key-frame pass (onePass non-zero ends that pass after the first frame).
 * Returns 0 with *dc holding the open context. On failure returns a negative value and leaves
 * *dc NULL (a table handed in stays the caller's), except when only frame 0 could not be
 * decoded: then *dc holds the open context (which owns the table) and the caller closes it.
 * Refused with -1: frameCount < 1, a still image or image sequence. */
int decodeOpen(DecodeContext** dc, const char* fileName, int onePass, SeekTable* table,
               int frameCount);

/* Makes the planes of dc->props hold frame frameID (0 <= frameID < frameCount is the caller's
 * contract) and returns frameID. On failure returns a negative value (AVERROR_EOF when the
 * decoder yields fewer frames than frameCount says) and the planes keep the previous frame.
 * Not thread-safe: callers serialise all calls on one context. */
int64_t decodeFrame(DecodeContext* dc, int64_t frameID);

/* decodeFrame of the frame after the last one served; -1 after the last frame. */
int64_t decodeNextFrame(DecodeContext* dc);

/* Decodes frame frameID into the cache without touching the planes, so that a later
 * decodeFrame of it only converts it: 0, or a negative value when it cannot be decoded (the
 * later decodeFrame then reports it). A frame outside 0 .. frameCount - 1 is left alone. Not
 * thread-safe, as decodeFrame. */
int decodeAhead(DecodeContext* dc, int64_t frameID);

/* decodeAhead of frame frameID, then its RGB24 picture into rgb (width * 3 bytes a row, rows
 * packed, as the RGB plane has it), still without touching the planes: 0, or a negative value
 * when the frame cannot be decoded or lies outside 0 .. frameCount - 1. Not thread-safe, as
 * decodeFrame. */
int decodeAheadRgb(DecodeContext* dc, int64_t frameID, uint8_t* rgb);

/* Releases the context with its reader, cache and table, and sets *dc to NULL. Pointers to
 * props or its planes are invalid afterwards. */
void decodeClose(DecodeContext** dc);

/* Replaces the context's seek table without releasing the previous one; with NULL the table
 * can be detached before decodeClose and handed to a later decodeOpen of the same file. */
void decodeSetSeekTable(DecodeContext* dc, SeekTable* table);

/* The context's seek table, still owned by the context. */
SeekTable* decodeGetSeekTable(DecodeContext* dc);

/* How the key-frame pass reports its progress. begin is called once when the pass starts and
 * returns a handle for the other two (NULL: nothing is shown, neither is called); update gets
 * each new percentage from 0 to 100 (only when it changes); end is called once when the pass
 * is over, whatever its outcome. All three run on the thread that calls decodeOpen. */
typedef struct DecodeProgressHook {
  void* (*begin)(void);
  void (*update)(void* handle, int percent);
  void (*end)(void* handle);
} DecodeProgressHook;

/* Sets the process-wide progress hook (NULL: the pass reports nothing). The hook must stay
 * valid while it is set. Call while no decodeOpen runs. */
void decodeSetProgressHook(const DecodeProgressHook* hook);

#ifdef __cplusplus
}
#endif

#endif
