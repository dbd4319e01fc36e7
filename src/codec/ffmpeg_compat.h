/* The one place where the FFmpeg versions differ for this library: FFmpeg 6.1 moved the
 * key-frame mark of a decoded frame into its flags (AV_FRAME_FLAG_KEY); 5.1 has only
 * key_frame. */
#ifndef QUIVERLY_CODEC_FFMPEG_COMPAT_H
#define QUIVERLY_CODEC_FFMPEG_COMPAT_H

#include <libavutil/frame.h>
#include <libavutil/version.h>

static inline int frameIsKey(const AVFrame* frame) {
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(58, 7, 100)
  return (frame->flags & AV_FRAME_FLAG_KEY) != 0;
#else
  return frame->key_frame != 0;
#endif
}

#endif
