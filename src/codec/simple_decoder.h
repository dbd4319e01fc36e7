/* The stream reader: a thin layer over FFmpeg that opens one media file, decodes its video
 * frames one at a time in decoding-output order, seeks by timestamp and converts a frame into
 * the RGB24 and YUV444P planes of VideoProps. Used by the decode context only. */
#ifndef QUIVERLY_CODEC_SIMPLE_DECODER_H
#define QUIVERLY_CODEC_SIMPLE_DECODER_H

#include <stdint.h>

#include "codec/decode.h"

#ifdef __cplusplus
extern "C" {
#endif

#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>

enum { MEDIATYPE_VIDEO = 0, MEDIATYPE_SEQUENCE = 1 };

/* The one read mode: video frames. */
enum { SD_READ_VIDEO = 1 };

/* Room for one file name of a numbered image sequence (Linux paths reach 4096 bytes). */
enum { SD_PATTERN_SIZE = 4096 };

typedef struct SimpleDecoderStream {
  AVCodecContext* codec;
  AVStream* stream;
  double fps;
  int (*send)(AVCodecContext* codec, const AVPacket* packet); /* video stream only */
  int (*receive)(AVCodecContext* codec, AVFrame* frame);      /* video stream only */
} SimpleDecoderStream;

struct SimpleDecoderState {
  int mediaType;
  AVFormatContext* format; /* NULL while no file is open */
  SimpleDecoderStream** streams;
  SimpleDecoderStream* video;
  float fps;
  unsigned int streamCount;
  AVPacket* packet;
  int framesFromPacket;
  VideoProps* props;
  struct SwsContext* toRgb;
  AVFrame* rgbFrame;
  /* What toRgb writes into: rows padded as the scaler's fast paths need (into rows of exactly
   * width x 3 bytes they drop the last width % 8 pixels, or write past the end), copied from
   * there into the packed plane of rgbFrame. */
  AVFrame* rgbScaled;
  struct SwsContext* toYuv;
  AVFrame* yuvFrame;
  char pattern[SD_PATTERN_SIZE];
  int64_t sequenceIndex;
  int64_t sequenceFirst;
  int64_t sequenceLast;
  int numbered;   /* the sequence's pattern holds a number; else it is the one named file */
  char* fileName; /* the name as FFmpeg gets it (UTF-8) */
  /* What the scalers convert from; a frame of another size or format rebuilds them. */
  int sourceWidth;
  int sourceHeight;
  int sourceFormat;
  /* pkt_dts of the frame returned last since the open or seek, AV_NOPTS_VALUE before any. */
  int64_t lastDts;
  int dtsGuessed; /* the frame returned last had no timestamp and follows lastDts */
  /* Work done so far, for tests and benchmarks. */
  int64_t readCount;
  int64_t seekCount;
};

/* Opens fileName (UTF-8; not valid UTF-8 is taken as Latin-1) into *sd. Returns >= 0, or a
 * negative FFmpeg error, minus errno, or -1 when the file has no decodable video stream. */
int sdOpen(SimpleDecoderState** sd, const char* fileName);

/* Releases everything of the reader, including its VideoProps; sets *sd to NULL. */
void sdClose(SimpleDecoderState** sd);

/* Decodes the next video frame into frame (the caller's, reused). Returns the video stream's
 * index, or a negative FFmpeg error (AVERROR_EOF after the last frame). Every frame returned
 * has a pkt_dts. */
int sdReadFrame(SimpleDecoderState* sd, int flags, AVFrame* frame);

/* Scales frame into rgb: RGB24 at the output size, rows packed (width * 3 bytes each), as the
 * RGB plane gets it. The planes and currentFrame are left alone. Returns 0, or a negative value
 * when a frame of a new size or format cannot be converted. */
int sdConvertRgb(SimpleDecoderState* sd, const AVFrame* frame, uint8_t* rgb);

/* Scales frame into the planes and sets currentFrame to frameID. Returns 0, or a negative
 * value when a frame of a new size or format cannot be converted (the planes are unchanged). */
int sdConvertFrame(SimpleDecoderState* sd, const AVFrame* frame, int64_t frameID);

/* Seeks to the key frame at or before timestamp (video stream time base); for a sequence, to
 * file number timestamp. Returns 0 or a negative FFmpeg error. */
int sdSeek(SimpleDecoderState* sd, int64_t timestamp);

/* Goes back to the very start of the file, as right after sdOpen, for streams whose first
 * frames precede any key frame and so cannot be reached by a seek. Returns 0 or negative;
 * on failure the reader stays where it was. */
int sdRewind(SimpleDecoderState* sd);

/* The size of the planes for a coded size: at most 1920 on the longer side, the other side
 * rounded to an even number when scaled. */
void sdOutputSize(int width, int height, int* outWidth, int* outHeight);

/* Numerator over denominator in double arithmetic (0/0 gives NaN). */
double rationalValue(AVRational value);

/* Internal steps, declared for the reader's own files. */
int sdOpenFormat(SimpleDecoderState* sd, const char* fileName);
void sdCloseFormat(SimpleDecoderState* sd);
int sdDecodePacket(SimpleDecoderState* sd, AVFrame* frame);
int sdParseSequence(SimpleDecoderState* sd, const char* fileName);
int sdSequenceFrameExists(SimpleDecoderState* sd, int64_t frameID);
int sdSequenceFileName(SimpleDecoderState* sd, int64_t frameID, char* name, size_t size);
int sdOpenNextSequenceFile(SimpleDecoderState* sd);

/* File names. latin1ToUtf8 returns a new string (free it) or NULL when out of memory. */
char* latin1ToUtf8(const char* latin1);
int isValidUtf8(const char* text);
int fileExists(const char* path);
/* The name to hand to FFmpeg: fileName itself when it is valid UTF-8, else its Latin-1 reading
 * in UTF-8 (or the bytes as they are when only those name an existing file). NULL when out of
 * memory; free it. */
char* ffmpegFileName(const char* fileName);

#ifdef __cplusplus
}
#endif

#endif
