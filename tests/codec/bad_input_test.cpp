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

std::string FirstBytes(const std::string& path, double share) {
  std::ifstream in(path, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  return content.substr(0, size_t(double(content.size()) * share));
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
      {"a transport stream cut in the middle", WriteFile("half.ts", FirstBytes(H264Ts(), 0.5)),
       60},
      {"opencv-doc's broken Megamind", testpaths::OpenCvSample("Megamind_bugy.avi"), 270},
      {"a count far beyond the video", Mpeg4NoBFrames(), 5000},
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
