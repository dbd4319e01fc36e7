// The decode context: its key-frame table, what each request costs, its edge cases and its
// progress reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "codec/decode.h"
#include "frame_cache.h"
#include "media.h"
#include "seek_table.h"
#include "simple_decoder.h"

extern "C" {
#include <libavutil/error.h>
}

using namespace codectest;

namespace {

// An open context that closes itself.
struct Opened {
  explicit Opened(const std::string& path, int frameCount, SeekTable* table = nullptr,
                  int onePass = 0) {
    result = decodeOpen(&dc, path.c_str(), onePass, table, frameCount);
  }
  ~Opened() {
    if (dc) decodeClose(&dc);
  }
  int64_t Reads() const { return dc->sd->readCount; }
  int64_t Seeks() const { return dc->sd->seekCount; }
  DecodeContext* dc = nullptr;
  int result = 0;
};

std::vector<std::string> Oracle(const std::string& path, int width = 320, int height = 240) {
  return OracleHashes(path, "yuv444p", width, height);
}

std::vector<int64_t> KeyframeIDs(const SeekTable* table) {
  std::vector<int64_t> keys;
  for (int i = 0; i < table->size; i++) keys.push_back(table->entries[i].keyframeID);
  return keys;
}

TEST(KeyframePass, TablesEachKeyFrameWithItsOwnTimestamp) {
  Opened video(Mpeg4NoBFrames(), 60);
  ASSERT_EQ(video.result, 0);
  const SeekTable* table = decodeGetSeekTable(video.dc);
  ASSERT_EQ(table->size, 5);
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(table->entries[i].keyframeID, 12 * i);
    EXPECT_EQ(table->entries[i].timestamp, 12 * i);  // pkt_dts of frame n is n here
    EXPECT_EQ(table->entries[i].nextKeyframeID, i < 4 ? 12 * (i + 1) : 61);
  }
  EXPECT_EQ(video.dc->lastDecoded, 0);
  EXPECT_EQ(video.dc->current, 0);
}

TEST(KeyframePass, ALateFirstTimestampStillStartsTheTableAtZero) {
  Opened video(H264Ts(), 60);
  ASSERT_EQ(video.result, 0);
  const SeekTable* table = decodeGetSeekTable(video.dc);
  EXPECT_EQ(KeyframeIDs(table), (std::vector<int64_t>{0, 12, 24, 36, 48}));
  EXPECT_EQ(table->entries[0].timestamp, 0);
  EXPECT_GT(video.dc->firstDts, 126000 - 1);  // MPEG-TS starts its clock at 1.4 s
  EXPECT_GT(table->entries[1].timestamp, video.dc->firstDts);
}

// Within a minute of its wrap the demuxer unwraps an MPEG-TS clock below 0, so it starts
// negative and passes 0 within the video.
TEST(KeyframePass, AClockThatWrapsSoonAfterTheStartIsTabledFromTheFirstFramesOwnTimestamp) {
  std::string path = LateTs(1, 60);
  auto oracle = Oracle(path);
  Opened video(path, 60);
  ASSERT_EQ(video.result, 0);
  const SeekTable* table = decodeGetSeekTable(video.dc);
  EXPECT_EQ(KeyframeIDs(table), (std::vector<int64_t>{0, 12, 24, 36, 48}));
  EXPECT_LT(video.dc->firstDts, -90000 + 1);
  EXPECT_EQ(table->entries[0].timestamp, video.dc->firstDts);
  EXPECT_GT(table->entries[4].timestamp, 0);
  EXPECT_EQ(YuvMd5(*video.dc->props), oracle[0]);
  ASSERT_EQ(decodeFrame(video.dc, 1), 1);
  EXPECT_EQ(YuvMd5(*video.dc->props), oracle[1]);
}

TEST(KeyframePass, AFirstFrameThatIsNoKeyFramePassesOverTheNextKeyFrame) {
  Opened video(FirstNotKey(), 55);
  ASSERT_EQ(video.result, 0);
  // Key frames at 7, 19, 31, 43: the first GOP runs from 0 up to 19.
  EXPECT_EQ(KeyframeIDs(decodeGetSeekTable(video.dc)), (std::vector<int64_t>{0, 19, 31, 43}));
  EXPECT_TRUE(video.dc->rewindForFirstGop);
}

TEST(KeyframePass, KeyFramesBeyondTheCallersCountAreNotTabled) {
  std::string path = Mpeg4NoBFrames();
  auto oracle = Oracle(path);
  Opened video(path, 30);
  ASSERT_EQ(video.result, 0);
  const SeekTable* table = decodeGetSeekTable(video.dc);
  EXPECT_EQ(KeyframeIDs(table), (std::vector<int64_t>{0, 12, 24}));
  EXPECT_EQ(table->entries[2].nextKeyframeID, 31);
  for (int64_t n : {29, 3, 27, 12}) {
    ASSERT_EQ(decodeFrame(video.dc, n), n);
    EXPECT_EQ(YuvMd5(*video.dc->props), oracle[size_t(n)]) << n;
  }
}

TEST(Requests, CostNoMoreThanTheFramesNotYetDecoded) {
  Opened video(H264Gop12(), 72);
  ASSERT_EQ(video.result, 0);
  DecodeContext* dc = video.dc;
  int64_t reads = video.Reads(), seeks = video.Seeks();

  ASSERT_EQ(decodeFrame(dc, 0), 0);  // served at open: no decoding
  EXPECT_EQ(video.Reads(), reads);

  ASSERT_EQ(decodeFrame(dc, 1), 1);  // the next frame: one read, no seek
  ASSERT_EQ(decodeFrame(dc, 2), 2);
  EXPECT_EQ(video.Reads(), reads + 2);
  EXPECT_EQ(video.Seeks(), seeks);

  ASSERT_EQ(decodeFrame(dc, 30), 30);  // a jump into the middle of GOP 24
  EXPECT_EQ(video.Seeks(), seeks + 1);
  EXPECT_EQ(video.Reads(), reads + 2 + 7);  // frames 24 to 30
  for (int64_t n = 24; n <= 30; n++) EXPECT_NE(frameCacheGet(dc->cache, n), nullptr) << n;
  EXPECT_EQ(dc->lastDecoded, 30);

  reads = video.Reads();
  ASSERT_EQ(decodeFrame(dc, 30), 30);  // the same frame again
  ASSERT_EQ(decodeFrame(dc, 27), 27);  // back within the cached frames
  ASSERT_EQ(decodeFrame(dc, 1), 1);
  EXPECT_EQ(video.Reads(), reads);
  EXPECT_EQ(dc->lastDecoded, 30);

  ASSERT_EQ(decodeFrame(dc, 33), 33);  // on within the same GOP: decode on, no seek
  EXPECT_EQ(video.Seeks(), seeks + 1);
  EXPECT_EQ(video.Reads(), reads + 3);
}

// A frame decoded ahead leaves the planes on the frame served, and is then served from the
// cache exactly, in order, across a GOP boundary and after a jump; ahead of the last frame
// nothing happens.
TEST(Requests, AFrameDecodedAheadKeepsThePlanesAndIsServedExactlyFromTheCache) {
  const std::string path = H264Gop12();
  const auto oracle = Oracle(path);
  Opened video(path, 72);
  ASSERT_EQ(video.result, 0);
  DecodeContext* dc = video.dc;
  for (int64_t n : {0, 1, 2, 10, 11, 12, 40, 41, 70, 71}) {
    ASSERT_EQ(decodeFrame(dc, n), n);
    ASSERT_EQ(decodeAhead(dc, n + 1), 0) << n;
    EXPECT_EQ(YuvMd5(*dc->props), oracle[size_t(n)]) << n;
    EXPECT_EQ(dc->current, n);
    if (n + 1 >= 72) continue;
    const int64_t reads = video.Reads();
    ASSERT_EQ(decodeFrame(dc, n + 1), n + 1);
    EXPECT_EQ(video.Reads(), reads) << "frame " << n + 1 << " was decoded again";
    EXPECT_EQ(YuvMd5(*dc->props), oracle[size_t(n + 1)]) << n + 1;
  }
  const int64_t reads = video.Reads();
  EXPECT_EQ(decodeAhead(dc, 72), 0);
  EXPECT_EQ(decodeAhead(dc, -1), 0);
  EXPECT_EQ(video.Reads(), reads);
}

// A frame decoded ahead with its picture gives the very RGB plane that serving it later gives,
// while the planes stay on the frame served before; outside the video it is refused.
TEST(Requests, AFramesPictureDecodedAheadIsTheRgbPlaneItIsServedWith) {
  Opened video(H264Gop12(), 72);
  ASSERT_EQ(video.result, 0);
  DecodeContext* dc = video.dc;
  const size_t bytes = size_t(dc->props->width) * dc->props->height * 3;
  std::vector<uint8_t> ahead(bytes);
  for (int64_t n : {0, 11, 12, 40, 70}) {
    ASSERT_EQ(decodeFrame(dc, n), n);
    const std::vector<uint8_t> served(dc->props->rgb, dc->props->rgb + bytes);
    ASSERT_EQ(decodeAheadRgb(dc, n + 1, ahead.data()), 0) << n;
    EXPECT_EQ(dc->current, n);
    EXPECT_EQ(dc->props->currentFrame, n);
    EXPECT_TRUE(std::equal(served.begin(), served.end(), dc->props->rgb)) << n;
    ASSERT_EQ(decodeFrame(dc, n + 1), n + 1);
    EXPECT_TRUE(std::equal(ahead.begin(), ahead.end(), dc->props->rgb)) << n + 1;
  }
  EXPECT_LT(decodeAheadRgb(dc, 72, ahead.data()), 0);
  EXPECT_LT(decodeAheadRgb(dc, -1, ahead.data()), 0);
}

// MPEG-TS seeks land on the key frame after the timestamp: stepping back one entry reaches
// the wanted GOP, never a decoding from the start of the file.
TEST(Requests, AJumpInMpegTsCostsAFewSeeksNotADecodingFromTheStart) {
  std::string path = H264Ts();
  auto oracle = Oracle(path);
  Opened video(path, 60);
  ASSERT_EQ(video.result, 0);
  for (int64_t n : {50, 30, 55, 14}) {
    int64_t reads = video.Reads(), seeks = video.Seeks();
    ASSERT_EQ(decodeFrame(video.dc, n), n);
    EXPECT_EQ(YuvMd5(*video.dc->props), oracle[size_t(n)]) << n;
    EXPECT_LE(video.Seeks() - seeks, 3) << n;
    EXPECT_LE(video.Reads() - reads, 2 * 12 + n % 12 + 1) << n;
  }
}

TEST(Requests, ACountLargerThanTheVideoEndsInEndOfFileAndKeepsThePlanes) {
  std::string path = Mpeg4NoBFrames();
  auto oracle = Oracle(path);
  Opened video(path, 63);
  ASSERT_EQ(video.result, 0);
  DecodeContext* dc = video.dc;
  ASSERT_EQ(decodeFrame(dc, 40), 40);
  EXPECT_EQ(decodeFrame(dc, 62), AVERROR_EOF);
  EXPECT_EQ(dc->props->currentFrame, 40);
  EXPECT_EQ(dc->current, 40);
  EXPECT_EQ(YuvMd5(*dc->props), oracle[40]);
  EXPECT_EQ(decodeFrame(dc, 61), AVERROR_EOF);
  // Every real frame is still served afterwards.
  for (int64_t n : {59, 58, 5, 59}) {
    ASSERT_EQ(decodeFrame(dc, n), n);
    EXPECT_EQ(YuvMd5(*dc->props), oracle[size_t(n)]) << n;
  }
  EXPECT_EQ(decodeNextFrame(dc), AVERROR_EOF);  // frame 60 is counted but does not exist
}

TEST(Requests, NextFrameStopsAtTheCount) {
  Opened video(Mpeg4NoBFrames(), 60);
  ASSERT_EQ(video.result, 0);
  ASSERT_EQ(decodeFrame(video.dc, 58), 58);
  EXPECT_EQ(decodeNextFrame(video.dc), 59);
  EXPECT_EQ(decodeNextFrame(video.dc), -1);
  EXPECT_EQ(video.dc->props->currentFrame, 59);
}

// A table whose entries sit in the middle of GOPs: each seek lands on the key frame before
// the entry, and the frames up to the entry are pre-roll to discard.
TEST(Requests, PreRollFramesBeforeTheEntryAreDiscarded) {
  std::string path = Mpeg4NoBFrames();
  auto oracle = Oracle(path);
  SeekTable* table = nullptr;
  ASSERT_EQ(seekTableCreate(&table, 2), 0);
  for (int64_t key : {0, 18, 42}) ASSERT_EQ(seekTableAdd(table, key, key), 0);
  seekTableFinalize(table, 60);
  Opened video(path, 60, table);
  ASSERT_EQ(video.result, 0);
  DecodeContext* dc = video.dc;
  EXPECT_EQ(decodeGetSeekTable(dc), table);
  EXPECT_EQ(video.Reads(), 1);  // no key-frame pass, only frame 0

  ASSERT_EQ(decodeFrame(dc, 20), 20);
  EXPECT_EQ(video.Reads(), 1 + 9);  // 12 to 17 read and discarded, 18 to 20 kept
  for (int64_t n = 12; n < 18; n++) EXPECT_EQ(frameCacheGet(dc->cache, n), nullptr) << n;
  for (int64_t n = 18; n <= 20; n++) EXPECT_NE(frameCacheGet(dc->cache, n), nullptr) << n;

  std::vector<int64_t> frames(60);
  std::iota(frames.begin(), frames.end(), 0);
  std::shuffle(frames.begin(), frames.end(), std::mt19937(7));
  for (int64_t n : frames) {
    ASSERT_EQ(decodeFrame(dc, n), n);
    ASSERT_EQ(YuvMd5(*dc->props), oracle[size_t(n)]) << n;
  }
}

// A first entry before the first frame: its backward seek fails in AVI and is retried without
// the flag, which lands on frame 0.
TEST(Requests, AnEntryBeforeTheFirstFrameIsReachedByTheRetriedSeek) {
  std::string path = Mpeg4NoBFrames();
  auto oracle = Oracle(path);
  SeekTable* table = nullptr;
  ASSERT_EQ(seekTableCreate(&table, 8), 0);
  for (int64_t key : {-3, 12, 24, 36, 48})
    ASSERT_EQ(seekTableAdd(table, key < 0 ? 0 : key, key), 0);
  seekTableFinalize(table, 60);
  Opened video(path, 60, table);
  ASSERT_EQ(video.result, 0);
  for (int64_t n : {40, 5, 50, 0, 11}) {
    ASSERT_EQ(decodeFrame(video.dc, n), n);
    EXPECT_EQ(YuvMd5(*video.dc->props), oracle[size_t(n)]) << n;
  }
}

TEST(Requests, ATableTakenFromOneContextServesTheNext) {
  std::string path = H264Gop12();
  auto oracle = Oracle(path);
  SeekTable* table = nullptr;
  {
    Opened first(path, 72);
    ASSERT_EQ(first.result, 0);
    table = decodeGetSeekTable(first.dc);
    decodeSetSeekTable(first.dc, nullptr);
  }
  Opened second(path, 72, table);
  ASSERT_EQ(second.result, 0);
  EXPECT_LT(second.Reads(), 5);
  for (int64_t n : {71, 13, 12, 50, 0}) {
    ASSERT_EQ(decodeFrame(second.dc, n), n);
    EXPECT_EQ(YuvMd5(*second.dc->props), oracle[size_t(n)]) << n;
  }
}

TEST(Requests, OnePassTablesOnlyTheFirstGopAndStillServesEveryFrame) {
  std::string path = H264Gop12();
  auto oracle = Oracle(path);
  Opened video(path, 72, nullptr, 1);
  ASSERT_EQ(video.result, 0);
  EXPECT_EQ(decodeGetSeekTable(video.dc)->size, 1);
  for (int64_t n : {40, 39, 71, 2, 12}) {
    ASSERT_EQ(decodeFrame(video.dc, n), n);
    EXPECT_EQ(YuvMd5(*video.dc->props), oracle[size_t(n)]) << n;
  }
}

TEST(Cache, ServesEveryFrameExactlyWithinASmallByteLimit) {
  std::string path = Mpeg4NoBFrames();
  auto oracle = Oracle(path);
  Opened video(path, 60);
  ASSERT_EQ(video.result, 0);
  FrameCache* cache = video.dc->cache;
  const uint64_t limit = 4 * cache->lastBytes;
  frameCacheSetByteLimit(cache, limit);
  std::vector<int64_t> frames(60);
  std::iota(frames.begin(), frames.end(), 0);
  std::shuffle(frames.begin(), frames.end(), std::mt19937(11));
  for (int64_t n : frames) {
    ASSERT_EQ(decodeFrame(video.dc, n), n);
    EXPECT_EQ(YuvMd5(*video.dc->props), oracle[size_t(n)]) << n;
    EXPECT_LE(cache->bytes, limit) << n;
  }
  // The last four frames decoded stay: stepping back over them decodes nothing.
  ASSERT_EQ(decodeFrame(video.dc, 40), 40);
  int64_t reads = video.Reads();
  for (int64_t n : {39, 38, 37, 40}) ASSERT_EQ(decodeFrame(video.dc, n), n);
  EXPECT_EQ(video.Reads(), reads);
}

// Frames are cached at their coded size, which the file alone decides; bounded in bytes, the
// cache still keeps the 32 last frames of 4K...
TEST(Cache, KeepsThe32LastFramesOf4K) {
  std::string uhd = Generate(
      "uhd_34.mp4", Source("3840x2160", 34, "testsrc") +
                        std::vector<std::string>{"-threads", "1", "-c:v", "libx264", "-pix_fmt",
                                                 "yuv420p", "-preset", "ultrafast", "-g", "34"});
  Opened video(uhd, 34);
  ASSERT_EQ(video.result, 0);
  for (int64_t n = 0; n < 34; n++) ASSERT_EQ(decodeFrame(video.dc, n), n);
  for (int64_t n = 2; n < 34; n++) EXPECT_NE(frameCacheGet(video.dc->cache, n), nullptr) << n;
}

// ... while a video of huge frames, small files as they compress, takes no more than 1 GiB.
TEST(Cache, HoldsAtMost1GiBOfHugeFrames) {
  // 24 frames of 4096 x 4096 in 4:4:4: 1.13 GiB of pictures in 5 MB of JPEG.
  std::string one =
      Generate("huge_frame.avi", {"-f", "lavfi", "-i", "color=gray:size=4096x4096", "-frames:v",
                                  "1", "-c:v", "mjpeg", "-pix_fmt", "yuvj444p"});
  std::string huge = Generate("huge.avi", {"-stream_loop", "23", "-i", one, "-c", "copy"});
  auto oracle = OracleHashes(huge, "yuvj444p", 1920, 1920);
  ASSERT_EQ(oracle.size(), 24u);
  Opened video(huge, 24);
  ASSERT_EQ(video.result, 0);
  const FrameCache* cache = video.dc->cache;
  for (int64_t n = 0; n < 24; n++) {
    ASSERT_EQ(decodeFrame(video.dc, n), n);
    EXPECT_LE(cache->bytes, uint64_t(1) << 30) << n;
  }
  EXPECT_EQ(YuvMd5(*video.dc->props), oracle[23]);
  EXPECT_EQ(frameCacheGet(video.dc->cache, 0), nullptr);
  ASSERT_EQ(decodeFrame(video.dc, 0), 0);
  EXPECT_EQ(YuvMd5(*video.dc->props), oracle[0]);
}

TEST(Open, RefusesWhatIsNoVideoAndLeavesTheOutPointerNull) {
  std::string oneFrameMp4 = Generate("one_frame.mp4", Source("64x48", 1) + X264(12, 0));
  std::string audioOnly =
      Generate("audio_only.m4a", {"-f", "lavfi", "-i", "sine=duration=1", "-c:a", "aac"});
  struct Case {
    const char* name;
    std::string path;
    int frameCount;
  } cases[] = {
      {"a count of 0", Mpeg4NoBFrames(), 0},
      {"a negative count", Mpeg4NoBFrames(), -3},
      {"a one-frame MP4 (a still image to FFmpeg)", oneFrameMp4, 1},
      {"audio only", audioOnly, 43},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.path.empty()) << c.name;
    DecodeContext* dc = nullptr;
    EXPECT_EQ(decodeOpen(&dc, c.path.c_str(), 0, nullptr, c.frameCount), -1) << c.name;
    EXPECT_EQ(dc, nullptr) << c.name;
  }
}

// Records what the key-frame pass reports.
struct ProgressLog {
  int begun = 0;
  int ended = 0;
  std::vector<int> values;
};
ProgressLog* progressLog = nullptr;

const DecodeProgressHook kRecorder = {
    [] { return static_cast<void*>(&++progressLog->begun); },
    [](void*, int percent) { progressLog->values.push_back(percent); },
    [](void*) { progressLog->ended++; },
};

ProgressLog PassProgress(const std::string& path, int frameCount) {
  ProgressLog log;
  progressLog = &log;
  decodeSetProgressHook(&kRecorder);
  { Opened video(path, frameCount); }
  decodeSetProgressHook(nullptr);
  progressLog = nullptr;
  return log;
}

TEST(Progress, ReportsEachPercentageOnceFrom0To100) {
  ProgressLog log = PassProgress(H264Gop250(), 300);
  EXPECT_EQ(log.begun, 1);
  EXPECT_EQ(log.ended, 1);
  std::vector<int> expected(101);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(log.values, expected);
}

TEST(Progress, NeverPassesTheMaximumWhenTheCountIsTooSmall) {
  ProgressLog log = PassProgress(H264Gop250(), 100);
  EXPECT_EQ(log.ended, 1);
  ASSERT_FALSE(log.values.empty());
  EXPECT_EQ(log.values.back(), 100);
  EXPECT_TRUE(std::is_sorted(log.values.begin(), log.values.end()));
  EXPECT_EQ(std::adjacent_find(log.values.begin(), log.values.end()), log.values.end());
}

TEST(Progress, EndsShortOf100WhenTheVideoIsShorterThanItsCount) {
  ProgressLog log = PassProgress(H264Gop250(), 600);
  EXPECT_EQ(log.ended, 1);
  ASSERT_FALSE(log.values.empty());
  EXPECT_EQ(log.values.back(), 50);
}

}  // namespace
