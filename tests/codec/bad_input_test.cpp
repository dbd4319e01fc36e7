// Bad input never crashes or trips an assertion: it gives a negative result and leaves nothing
// open, and a damaged video that does open serves what it can.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "codec/decode.h"
#include "media.h"
#include "test_paths.h"

extern "C" {
#include <libavutil/error.h>
}

using namespace codectest;

namespace {

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = char(generator());
  return bytes;
}

// The file at path with one byte in every 200 after the first 4 KiB replaced at random.
std::string Scrambled(const std::string& path, const std::string& fileName, unsigned seed) {
  std::ifstream in(path, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  std::mt19937 generator(seed);
  for (size_t i = 4096; i < content.size(); i += 1 + generator() % 400)
    content[i] = char(generator());
  return WriteFile(fileName, content);
}

std::string FirstBytes(const std::string& path, double share) {
  std::ifstream in(path, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  return content.substr(0, size_t(double(content.size()) * share));
}

// An MP4 whose index is intact but whose frame data is all zero: nothing ever decodes, so the
// pixel format stays unknown (swscale would abort the process on it).
std::string ZeroedFrameData() {
  std::string source = Generate(
      "zeroed_src.mp4", {"-i", H264Gop12(), "-an", "-c", "copy", "-movflags", "+faststart"});
  std::string content = FirstBytes(source, 1.0);
  size_t data = content.find("mdat");
  if (data == std::string::npos) return "";
  std::fill(content.begin() + long(data) + 4, content.end(), '\0');
  return WriteFile("zeroed.mp4", content);
}

TEST(BadInput, EachGivesANegativeResultAndLeavesNothingOpen) {
  std::string dir = testpaths::ScratchDir();
  std::filesystem::create_directories(dir + "/folder.mp4");
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {
      {"a missing file", dir + "/missing.mp4"},
      {"an empty file", WriteFile("empty.mp4", "")},
      {"random bytes", WriteFile("random.avi", RandomBytes(65536, 1))},
      {"random bytes, no extension", WriteFile("random", RandomBytes(4096, 2))},
      {"a video cut before its index", WriteFile("cut.mp4", FirstBytes(H264Gop12(), 0.5))},
      {"a directory", dir + "/folder.mp4"},
      {"a text file named .mp4", WriteFile("notes.mp4", "Just some notes,\nnot a video.\n")},
      {"an MP4 whose frame data is all zero", ZeroedFrameData()},
      {"an empty name", ""},
  };
  int descriptors = OpenFileDescriptors();
  for (const Case& c : cases) {
    DecodeContext* dc = nullptr;
    EXPECT_LT(decodeOpen(&dc, c.path.c_str(), 0, nullptr, 100), 0) << c.name;
    EXPECT_EQ(dc, nullptr) << c.name;
    EXPECT_EQ(OpenFileDescriptors(), descriptors) << c.name;
  }
}

// Raw video whose header claims twice the real width: the stream opens with a known format,
// every packet is too short to decode. decodeOpen fails on frame 0 and, as its contract says,
// leaves the open context for the caller to close.
TEST(BadInput, AVideoWithoutOneDecodableFrameFailsOnFrameZero) {
  std::string content = FirstBytes(
      Generate("raw.avi", Source("64x48", 5, "testsrc") +
                              std::vector<std::string>{"-c:v", "rawvideo", "-pix_fmt", "bgr24"}),
      1.0);
  size_t format = content.find("strf");
  ASSERT_NE(format, std::string::npos);
  content[format + 12] = char(128);  // biWidth, little-endian: 64 becomes 128
  std::string path = WriteFile("too_wide.avi", content);
  int descriptors = OpenFileDescriptors();
  DecodeContext* dc = nullptr;
  EXPECT_EQ(decodeOpen(&dc, path.c_str(), 0, nullptr, 5), AVERROR_EOF);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(decodeFrame(dc, 3), AVERROR_EOF);
  decodeClose(&dc);
  EXPECT_EQ(dc, nullptr);
  EXPECT_EQ(OpenFileDescriptors(), descriptors);
}

// Damaged videos that FFmpeg can still open: every request is either served or refused with a
// negative value, and serving goes on after a refusal.
TEST(BadInput, DamagedVideosServeWhatTheyCanAndNeverCrash) {
  std::string faststart =
      Generate("faststart.mp4", {"-i", H264Gop12(), "-c", "copy", "-movflags", "+faststart"});
  struct Case {
    const char* name;
    std::string path;
    int frameCount;
  } cases[] = {
      {"an MP4 whose data is cut short", WriteFile("short.mp4", FirstBytes(faststart, 0.6)), 72},
      {"an AVI cut in the middle", WriteFile("half.avi", FirstBytes(Mpeg4Avi(), 0.5)), 60},
      {"a transport stream cut in the middle", WriteFile("half.ts", FirstBytes(H264Ts(), 0.5)), 60},
      {"opencv-doc's broken Megamind", testpaths::OpenCvSample("Megamind_bugy.avi"), 270},
      {"a count far beyond the video", Mpeg4NoBFrames(), 5000},
      {"an H.264 MP4 with scrambled bytes", Scrambled(faststart, "scrambled.mp4", 5), 72},
      {"a VP9 WebM with scrambled bytes", Scrambled(Vp9(), "scrambled.webm", 6), 48},
      {"an MPEG-4 AVI with scrambled bytes", Scrambled(Mpeg4Avi(), "scrambled.avi", 7), 60},
  };
  int descriptors = OpenFileDescriptors();
  for (const Case& c : cases) {
    DecodeContext* dc = nullptr;
    int opened = decodeOpen(&dc, c.path.c_str(), 0, nullptr, c.frameCount);
    if (opened < 0 && !dc) continue;
    ASSERT_NE(dc, nullptr) << c.name;
    std::vector<int64_t> frames(size_t(c.frameCount));
    for (size_t i = 0; i < frames.size(); i++) frames[i] = int64_t(i);
    std::shuffle(frames.begin(), frames.end(), std::mt19937(3));
    frames.resize(std::min<size_t>(frames.size(), 150));
    int served = 0;
    for (int64_t n : frames) {
      int64_t result = decodeFrame(dc, n);
      EXPECT_TRUE(result == n || result < 0) << c.name << " " << n;
      if (result == n) {
        served++;
        EXPECT_EQ(dc->props->currentFrame, n);
      }
    }
    EXPECT_GT(served, 0) << c.name;
    decodeClose(&dc);
    EXPECT_EQ(OpenFileDescriptors(), descriptors) << c.name;
  }
}

}  // namespace
