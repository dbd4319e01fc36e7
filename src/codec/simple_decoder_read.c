/* Reading, decoding and seeking of the stream reader. */
#include <libavutil/avutil.h>

#include "codec_assert.h"
#include "simple_decoder.h"

/* Takes the next frame the video decoder has ready. 1 when frame holds a picture with a
 * pkt_dts, 0 when the decoder has none ready (or none left). */
static int sdReceiveFrame(SimpleDecoderState* sd, AVFrame* frame) {
  SimpleDecoderStream* video = sd->video;
  for (;;) {
    if (video->receive(video->codec, frame) < 0) return 0;
    if (sd->mediaType == MEDIATYPE_SEQUENCE) frame->pkt_dts = sd->sequenceIndex;
    if (sd->packet->size > 0 && ++sd->framesFromPacket >= sd->packet->size) {
      av_frame_unref(frame);
      return 0;
    }
    if (frame->pkt_dts == AV_NOPTS_VALUE) frame->pkt_dts = frame->pts;
    /* The last frames drained at the end of a file may carry no timestamp at all; they follow
     * the frame before them (but are no place to seek to). */
    sd->dtsGuessed = frame->pkt_dts == AV_NOPTS_VALUE && sd->lastDts != AV_NOPTS_VALUE;
    if (sd->dtsGuessed) frame->pkt_dts = sd->lastDts + 1;
    if (frame->pkt_dts != AV_NOPTS_VALUE) {
      sd->lastDts = frame->pkt_dts;
      return 1;
    }
    /* Without any timestamp to go by a frame cannot be found again by a seek: skip it. */
    av_frame_unref(frame);
  }
}

int sdDecodePacket(SimpleDecoderState* sd, AVFrame* frame) {
  CODEC_ASSERT(sd != NULL);
  CODEC_ASSERT(frame != NULL);
  CODEC_ASSERT(sd->video != NULL);
  SimpleDecoderStream* video = sd->video;
  int draining = sd->packet->size == 0;
  int result = video->send(video->codec, draining ? NULL : sd->packet);
  /* A refused packet yields no frame; a decoder already draining refuses the empty one. */
  if (result < 0 && !(draining && result == AVERROR_EOF)) return 0;
  return sdReceiveFrame(sd, frame);
}

int sdReadFrame(SimpleDecoderState* sd, int flags, AVFrame* frame) {
  CODEC_ASSERT(sd != NULL);
  CODEC_ASSERT(frame != NULL);
  (void)flags; /* video frames are the only kind read */
  if (sd->mediaType == MEDIATYPE_SEQUENCE) {
    int result = sdOpenNextSequenceFile(sd);
    if (result < 0) return result;
  } else if (!sd->format || !sd->video) {
    return AVERROR(EINVAL);
  } else if (sdReceiveFrame(sd, frame)) {
    /* One packet can yield several frames: hand out those still waiting first. */
    sd->readCount++;
    return sd->video->stream->index;
  }
  av_packet_unref(sd->packet);
  int videoIndex = sd->video->stream->index;
  for (;;) {
    int result = av_read_frame(sd->format, sd->packet);
    if (result == AVERROR_EOF) break;
    if (result < 0) return result;
    sd->framesFromPacket = 0;
    /* An empty packet would put the decoder into draining; the demuxer's ones carry nothing. */
    if (sd->packet->stream_index == videoIndex && sd->packet->size > 0 &&
        sdDecodePacket(sd, frame)) {
      sd->readCount++;
      return videoIndex;
    }
    av_packet_unref(sd->packet);
  }
  /* End of file: drain the frames the decoder still holds, one per call. */
  av_packet_unref(sd->packet);
  sd->packet->stream_index = videoIndex;
  if (!sdDecodePacket(sd, frame)) return AVERROR_EOF;
  sd->readCount++;
  return videoIndex;
}

int sdSeek(SimpleDecoderState* sd, int64_t timestamp) {
  CODEC_ASSERT(sd != NULL);
  if (sd->mediaType == MEDIATYPE_SEQUENCE) {
    int result = sdSequenceFrameExists(sd, sd->sequenceFirst + timestamp);
    if (result < 0) return result;
    /* The index of the file read last: the next read is file number timestamp. */
    sd->sequenceIndex = timestamp - 1;
    return 0;
  }
  if (!sd->format || !sd->video) return AVERROR(EINVAL);
  int videoIndex = sd->video->stream->index;
  int result = av_seek_frame(sd->format, videoIndex, timestamp, AVSEEK_FLAG_BACKWARD);
  if (result < 0) result = av_seek_frame(sd->format, videoIndex, timestamp, 0);
  if (result < 0) return result;
  avcodec_flush_buffers(sd->video->codec);
  av_packet_unref(sd->packet);
  sd->framesFromPacket = 0;
  sd->lastDts = AV_NOPTS_VALUE;
  sd->seekCount++;
  return 0;
}
