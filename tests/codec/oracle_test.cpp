// Frame accuracy: the frame decodeFrame(n) serves equals frame n as the ffmpeg program decodes
// it, for every n, in forward, backward and shuffled order, over a table of awkward media.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "codec/decode.h"
#include "media.h"
#include "test_paths.h"

using namespace codectest;

namespace {

struct MediumCase {
  const char* name;
  std::string (*make)();
  int width;  // expected output size
  int height;
  const char* oracleFormat = "yuv444p";
  bool compareRgb = true;  // untagged colours: the ffmpeg program's RGB is ours too
};

const MediumCase kMedia[] = {
    {"H264BFramesGop12WithAudio", H264Gop12, 320, 240},
    {"H264Gop250", H264Gop250, 160, 120},
    {"H264InMpegTs", H264Ts, 320, 240},
    {"Mpeg4InAvi", Mpeg4Avi, 320, 240},
    {"Mjpeg", Mjpeg, 320, 240, "yuvj444p"},
    {"Vp9InWebm", Vp9, 320, 240},
    {"OddSize1279x719", Odd, 1279, 719},
    // Widths that are no multiple of 8 or 16 (200 is one of 8 only), with pictures that reach
    // the right edge: the scaler's fast path into RGB must keep the last columns.
    {"Width854", [] { return RightEdge("854x480"); }, 854, 480},
    {"Width200", [] { return RightEdge("200x120"); }, 200, 120},
    {"Width41Odd", [] { return RightEdge("41x30"); }, 41, 30},
    {"Width855Odd", [] { return RightEdge("855x480"); }, 855, 480},
    {"Width853Height481", [] { return RightEdge("853x481"); }, 853, 481},
    {"Width854Yuv422", [] { return RightEdge("854x480", "yuv422p"); }, 854, 480},
    // MPEG-TS clocks near their wrap: the demuxer unwraps them below 0 when the wrap comes
    // within a minute of the start, above 2^33 otherwise.
    {"TsClockEndsAtItsWrap", [] { return LateTs(2.4, 60); }, 320, 240},
    {"TsClockWrapsAfter1s", [] { return LateTs(1, 60); }, 320, 240},
    {"TsClockWrapsAfter62s", [] { return LateTs(62, 150, 2); }, 320, 240},
    {"Uhd3840x2160", Uhd, 1920, 1080},
    {"Tall1080x2400", Tall, 864, 1920},
    {"FirstFrameNotKey", FirstNotKey, 320, 240},
    {"OneFrameMkv", OneFrameMkv, 320, 240},
    {"CoverArtIsNotTheVideo", CoverArt, 320, 240},
    // The first video stream, the one the frame count is taken from, is the video.
    {"SecondVideoStreamIsNotTheVideo", TwoVideos, 320, 240},
    {"ThumbnailTrackIsNotTheVideo", ThumbnailTrack, 320, 240},
    {"CoverBeforeTheVideoIsNotTheVideo", CoverFirst, 320, 240},
    {"Megamind", Megamind, 720, 528},
    {"Vtest", Vtest, 768, 576},
};

void PrintTo(const MediumCase& medium, std::ostream* out) {
  *out << medium.name;
}

enum class Order { Forward, Backward, Shuffled };

std::vector<int64_t> Frames(size_t count, Order order) {
  std::vector<int64_t> frames(count);
  std::iota(frames.begin(), frames.end(), 0);
  if (order == Order::Backward) std::reverse(frames.begin(), frames.end());
  if (order == Order::Shuffled) std::shuffle(frames.begin(), frames.end(), std::mt19937(20240611));
  return frames;
}

class OracleTest : public testing::TestWithParam<std::tuple<MediumCase, Order>> {};

TEST_P(OracleTest, ServesEveryFrameAsFfmpegDecodesIt) {
  const MediumCase& medium = std::get<0>(GetParam());
  Order order = std::get<1>(GetParam());
  std::string path = medium.make();
  ASSERT_FALSE(path.empty());
  auto yuv = codectest::OracleHashes(path, medium.oracleFormat, medium.width, medium.height);
  ASSERT_FALSE(yuv.empty());
  std::vector<std::string> rgb;
  if (medium.compareRgb && order == Order::Forward)
    rgb = codectest::OracleHashes(path, "rgb24", medium.width, medium.height);

  DecodeContext* dc = nullptr;
  ASSERT_EQ(decodeOpen(&dc, path.c_str(), 0, nullptr, int(yuv.size())), 0);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->props->width, medium.width);
  EXPECT_EQ(dc->props->height, medium.height);
  EXPECT_EQ(dc->props->frameCount, int64_t(yuv.size()));
  EXPECT_EQ(dc->props->currentFrame, 0);

  std::vector<int64_t> wrong;
  for (int64_t n : Frames(yuv.size(), order)) {
    ASSERT_EQ(decodeFrame(dc, n), n);
    ASSERT_EQ(dc->props->currentFrame, n);
    if (codectest::YuvMd5(*dc->props) != yuv[size_t(n)]) wrong.push_back(n);
    if (!rgb.empty() && codectest::RgbMd5(*dc->props) != rgb[size_t(n)]) wrong.push_back(-1 - n);
  }
  decodeClose(&dc);
  EXPECT_EQ(dc, nullptr);
  // Negative entries are RGB mismatches of frame -1 - entry.
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong frames of " << yuv.size()
                             << ", first: " << wrong.front();
}

std::string CaseName(const testing::TestParamInfo<OracleTest::ParamType>& info) {
  const char* orders[] = {"Forward", "Backward", "Shuffled"};
  return std::string(std::get<0>(info.param).name) + "_" + orders[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Media, OracleTest,
                         testing::Combine(testing::ValuesIn(kMedia),
                                          testing::Values(Order::Forward, Order::Backward,
                                                          Order::Shuffled)),
                         CaseName);

}  // namespace
