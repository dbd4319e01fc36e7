/* Opening and closing of the stream reader, and its output pictures. */
#include "simple_decoder.h"

#include <errno.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "codec_assert.h"

/* Keeps every later per-pixel step (detection, effects, display) within 1920 x 1920. */
enum { SD_MAX_SIDE = 1920 };

double rationalValue(AVRational value) {
  return (double)value.num / (double)value.den;
}

void sdOutputSize(int width, int height, int* outWidth, int* outHeight) {
  if (width <= SD_MAX_SIDE && height <= SD_MAX_SIDE) {
    *outWidth = width;
    *outHeight = height;
    return;
  }
  int longer = height >= width ? height : width;
  int other = height >= width ? width : height;
  float q = (float)other * SD_MAX_SIDE / (float)longer;
  int s = (int)floorf(q + 0.5f);
  /* An even side keeps 4:2:0 encoders of the exported frames happy; move towards q. */
  if (s % 2 != 0) s = (float)s < q ? s + 1 : s - 1;
  if (height >= width) {
    *outWidth = s;
    *outHeight = SD_MAX_SIDE;
  } else {
    *outWidth = SD_MAX_SIDE;
    *outHeight = s;
  }
}

static void sdFreeStreams(SimpleDecoderState* sd) {
  if (sd->streams) {
    for (unsigned int i = 0; i < sd->streamCount; i++) {
      if (!sd->streams[i]) continue;
      avcodec_free_context(&sd->streams[i]->codec);
      free(sd->streams[i]);
    }
  }
  free(sd->streams);
  sd->streams = NULL;
  sd->streamCount = 0;
  sd->video = NULL;
}

/* Opens the decoder of one stream; *entry stays NULL for a stream this reader does not use. */
static int sdOpenStream(AVStream* stream, SimpleDecoderStream** entry) {
  const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!decoder) return 0;
  if (decoder->type != AVMEDIA_TYPE_VIDEO && decoder->type != AVMEDIA_TYPE_AUDIO) return 0;
  /* Cover art is stored as a one-picture video stream; it is not the video. */
  if (decoder->type == AVMEDIA_TYPE_VIDEO && (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
    return 0;
  AVCodecContext* codec = avcodec_alloc_context3(decoder);
  if (!codec) return -ENOMEM;
  int result = avcodec_parameters_to_context(codec, stream->codecpar);
  if (result >= 0) result = avcodec_open2(codec, decoder, NULL);
  SimpleDecoderStream* made = result >= 0 ? calloc(1, sizeof *made) : NULL;
  if (!made) {
    avcodec_free_context(&codec);
    return result < 0 ? result : -ENOMEM;
  }
  made->codec = codec;
  made->stream = stream;
  if (decoder->type == AVMEDIA_TYPE_VIDEO) {
    made->send = avcodec_send_packet;
    made->receive = avcodec_receive_frame;
    made->fps = rationalValue(stream->avg_frame_rate);
  }
  *entry = made;
  return 0;
}

int sdOpenFormat(SimpleDecoderState* sd, const char* fileName) {
  CODEC_ASSERT(sd != NULL);
  CODEC_ASSERT(fileName != NULL);
  CODEC_ASSERT(sd->format == NULL);
  char* name = ffmpegFileName(fileName);
  if (!name) return -ENOMEM;
  /* The file protocol always: a name must never select a network or other protocol. */
  char* url = malloc(strlen(name) + sizeof "file:");
  if (!url) {
    free(name);
    return -ENOMEM;
  }
  strcpy(url, "file:");
  strcat(url, name);
  free(name);
  int result = avformat_open_input(&sd->format, url, NULL, NULL);
  free(url);
  if (result < 0) return result;
  result = avformat_find_stream_info(sd->format, NULL);
  if (result >= 0) {
    sd->streams = calloc(sd->format->nb_streams ? sd->format->nb_streams : 1, sizeof *sd->streams);
    if (!sd->streams) result = -ENOMEM;
  }
  if (result >= 0) sd->streamCount = sd->format->nb_streams;
  for (unsigned int i = 0; result >= 0 && i < sd->streamCount; i++) {
    result = sdOpenStream(sd->format->streams[i], &sd->streams[i]);
    /* The first video stream that is no attached picture is the video, the one the frame
     * count is taken from (ffprobe's stream "V:0"). */
    if (result >= 0 && sd->streams[i] && sd->streams[i]->send && !sd->video) {
      sd->video = sd->streams[i];
      sd->fps = (float)sd->video->fps;
    }
  }
  if (result < 0) {
    sdFreeStreams(sd);
    avformat_close_input(&sd->format);
  }
  return result;
}

void sdCloseFormat(SimpleDecoderState* sd) {
  CODEC_ASSERT(sd != NULL);
  CODEC_ASSERT(sd->format != NULL);
  sdFreeStreams(sd);
  avformat_close_input(&sd->format);
}

/* The deprecated full-range JPEG formats are their plain forms with full range. */
static int sdPlainFormat(int format, int* fullRange) {
  *fullRange = 1;
  switch (format) {
    case AV_PIX_FMT_YUVJ420P:
      return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
      return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
      return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P:
      return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P:
      return AV_PIX_FMT_YUV411P;
    default:
      *fullRange = 0;
      return format;
  }
}

/* Makes both scalers convert from (width, height, format) to the output size. */
static int sdMakeScalers(SimpleDecoderState* sd, int width, int height, int format) {
  VideoProps* props = sd->props;
  sd->sourceFormat = AV_PIX_FMT_NONE;
  int fullRange;
  int plain = sdPlainFormat(format, &fullRange);
  /* swscale aborts the process on a format it does not know (a stream that never decoded). */
  if (width <= 0 || height <= 0 || !sws_isSupportedInput(plain)) return AVERROR(EINVAL);
  sd->toRgb = sws_getCachedContext(sd->toRgb, width, height, plain, props->width, props->height,
                                   AV_PIX_FMT_RGB24, SWS_BICUBIC, NULL, NULL, NULL);
  sd->toYuv = sws_getCachedContext(sd->toYuv, width, height, plain, props->width, props->height,
                                   AV_PIX_FMT_YUV444P, SWS_BICUBIC, NULL, NULL, NULL);
  if (!sd->toRgb || !sd->toYuv) return -1;
  if (fullRange) {
    const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
    /* Full range in and out: the YUV planes keep the JPEG levels as they are. */
    sws_setColorspaceDetails(sd->toRgb, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
    sws_setColorspaceDetails(sd->toYuv, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
  }
  sd->sourceWidth = width;
  sd->sourceHeight = height;
  sd->sourceFormat = format;
  return 0;
}

/* The scalers for frame's size and format, made anew when they changed. */
static int sdScalersFor(SimpleDecoderState* sd, const AVFrame* frame) {
  if (frame->width == sd->sourceWidth && frame->height == sd->sourceHeight &&
      frame->format == sd->sourceFormat)
    return 0;
  return sdMakeScalers(sd, frame->width, frame->height, frame->format);
}

int sdConvertRgb(SimpleDecoderState* sd, const AVFrame* frame, uint8_t* rgb) {
  CODEC_ASSERT(sd != NULL);
  CODEC_ASSERT(frame != NULL && rgb != NULL);
  int result = sdScalersFor(sd, frame);
  if (result < 0) return result;
  /* The scaler writes rows padded to its alignment; the picture's rows follow each other. */
  sws_scale(sd->toRgb, (const uint8_t* const*)frame->data, frame->linesize, 0, sd->sourceHeight,
            sd->rgbScaled->data, sd->rgbScaled->linesize);
  av_image_copy_plane(rgb, sd->props->width * 3, sd->rgbScaled->data[0],
                      sd->rgbScaled->linesize[0], sd->props->width * 3, sd->props->height);
  return 0;
}

int sdConvertFrame(SimpleDecoderState* sd, const AVFrame* frame, int64_t frameID) {
  CODEC_ASSERT(sd != NULL);
  CODEC_ASSERT(frame != NULL);
  int result = sdConvertRgb(sd, frame, sd->rgbFrame->data[0]);
  if (result < 0) return result;
  sws_scale(sd->toYuv, (const uint8_t* const*)frame->data, frame->linesize, 0, sd->sourceHeight,
            sd->yuvFrame->data, sd->yuvFrame->linesize);
  sd->props->currentFrame = frameID;
  return 0;
}

static void sdRelease(SimpleDecoderState* sd) {
  if (sd->format) sdCloseFormat(sd);
  av_packet_free(&sd->packet);
  sws_freeContext(sd->toRgb);
  sws_freeContext(sd->toYuv);
  if (sd->rgbFrame) av_freep(&sd->rgbFrame->data[0]);
  if (sd->yuvFrame) av_freep(&sd->yuvFrame->data[0]);
  av_frame_free(&sd->rgbFrame);
  av_frame_free(&sd->rgbScaled);
  av_frame_free(&sd->yuvFrame);
  free(sd->props);
  free(sd->fileName);
  free(sd);
}

/* Allocates the two pictures at the output size, the scalers and the packet. */
static int sdAllocateOutput(SimpleDecoderState* sd, const AVCodecContext* codec) {
  VideoProps* props = sd->props;
  sd->rgbFrame = av_frame_alloc();
  sd->rgbScaled = av_frame_alloc();
  sd->yuvFrame = av_frame_alloc();
  sd->packet = av_packet_alloc();
  if (!sd->rgbFrame || !sd->rgbScaled || !sd->yuvFrame || !sd->packet) return -ENOMEM;
  int result = av_image_alloc(sd->rgbFrame->data, sd->rgbFrame->linesize, props->width,
                              props->height, AV_PIX_FMT_RGB24, 1);
  if (result < 0) return result;
  sd->rgbScaled->format = AV_PIX_FMT_RGB24;
  sd->rgbScaled->width = props->width;
  sd->rgbScaled->height = props->height;
  result = av_frame_get_buffer(sd->rgbScaled, 0);
  if (result < 0) return result;
  result = av_image_alloc(sd->yuvFrame->data, sd->yuvFrame->linesize, props->width, props->height,
                          AV_PIX_FMT_YUV444P, 1);
  if (result < 0) return result;
  result = sdMakeScalers(sd, codec->width, codec->height, codec->pix_fmt);
  if (result < 0) return result;
  props->rgb = sd->rgbFrame->data[0];
  for (int i = 0; i < 3; i++) props->yuv[i] = sd->yuvFrame->data[i];
  return 0;
}

/* Reads the stream's properties into props and decides whether the file is a video. */
static void sdDescribe(SimpleDecoderState* sd) {
  VideoProps* props = sd->props;
  const AVStream* stream = sd->video->stream;
  const AVCodecContext* codec = sd->video->codec;
  if (stream->duration == 1 || stream->nb_frames == 1) {
    sd->mediaType = MEDIATYPE_SEQUENCE;
    sdParseSequence(sd, sd->fileName);
    props->frameCount = sd->sequenceLast - sd->sequenceFirst + 1;
    sd->sequenceIndex = -1;
  } else {
    props->frameCount = stream->nb_frames;
  }
  sdOutputSize(codec->width, codec->height, &props->width, &props->height);
  props->duration = stream->duration;
  props->gopSize = codec->gop_size;
  /* A stream that declares no average rate (0/0, as in NUT and IVF) takes its own real rate;
   * the file's first stream may be audio, whose rate is 0/0 too. */
  if (isnan(sd->fps)) sd->fps = (float)rationalValue(stream->r_frame_rate);
  props->fps = sd->fps;
}

int sdOpen(SimpleDecoderState** out, const char* fileName) {
  CODEC_ASSERT(out != NULL);
  CODEC_ASSERT(fileName != NULL);
  SimpleDecoderState* sd = calloc(1, sizeof *sd);
  if (!sd) return -ENOMEM;
  sd->sourceFormat = AV_PIX_FMT_NONE;
  sd->lastDts = AV_NOPTS_VALUE;
  sd->fileName = ffmpegFileName(fileName);
  int result = sd->fileName ? sdOpenFormat(sd, sd->fileName) : -ENOMEM;
  if (result < 0) {
    free(sd->fileName);
    free(sd);
    return result;
  }
  sd->props = calloc(1, sizeof *sd->props);
  if (!sd->props)
    result = -ENOMEM;
  else if (!sd->video)
    result = -1;
  if (result >= 0) {
    sdDescribe(sd);
    result = sdAllocateOutput(sd, sd->video->codec);
  }
  if (result < 0) {
    sdRelease(sd);
    return result;
  }
  /* Each file of a sequence is opened when it is read. */
  if (sd->mediaType == MEDIATYPE_SEQUENCE) sdCloseFormat(sd);
  *out = sd;
  return 0;
}

void sdClose(SimpleDecoderState** sd) {
  CODEC_ASSERT(sd != NULL && *sd != NULL);
  sdRelease(*sd);
  *sd = NULL;
}

int sdRewind(SimpleDecoderState* sd) {
  CODEC_ASSERT(sd != NULL);
  if (sd->mediaType == MEDIATYPE_SEQUENCE) {
    sd->sequenceIndex = -1;
    return 0;
  }
  /* Open anew before letting go of the old demuxer, so a failure leaves the reader usable. */
  SimpleDecoderState fresh = {0};
  int result = sdOpenFormat(&fresh, sd->fileName);
  if (result < 0) return result;
  if (!fresh.video) {
    sdCloseFormat(&fresh);
    return -1;
  }
  sdCloseFormat(sd);
  sd->format = fresh.format;
  sd->streams = fresh.streams;
  sd->streamCount = fresh.streamCount;
  sd->video = fresh.video;
  av_packet_unref(sd->packet);
  sd->framesFromPacket = 0;
  sd->lastDts = AV_NOPTS_VALUE;
  sd->seekCount++;
  return 0;
}
