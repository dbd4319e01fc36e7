// Still images into the Player: every format with its size and channel order, the 2560-pixel
// limit, and unreadable files.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <fstream>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "player.h"
#include "player_doubles.h"
#include "run_program.h"
#include "test_paths.h"

namespace {

// Counts the errors and warnings the toolkit would show the user.
class CountingLog : public wxLog {
 public:
  int problems = 0;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
    if (level <= wxLOG_Warning) ++problems;
  }
};

// Quadrants of pure red, green, blue and white, in that order from the top left, clockwise
// from red to green on the top row and blue, white below.
const cv::Vec3b kQuadrants[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

cv::Vec3b ExpectedAt(int x, int y, int w, int h) {
  return kQuadrants[(y >= h / 2) * 2 + (x >= w / 2)];
}

std::string Scratch(const std::string& name) {
  return testpaths::ScratchDir() + "/" + name;
}

// Writes the quadrant picture as raw RGB and converts it with the ffmpeg program, a writer
// independent of the loaders under test.
std::string MakeQuadrantImage(const std::string& name, int w, int h,
                              const std::vector<std::string>& options = {}) {
  const std::string raw = Scratch(name + ".rgb");
  std::ofstream out(raw, std::ios::binary);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out.write(reinterpret_cast<const char*>(&ExpectedAt(x, y, w, h)[0]), 3);
  out.close();
  const std::string path = Scratch(name);
  std::vector<std::string> argv = {
      "ffmpeg",   "-v",       "error", "-y", "-f",
      "rawvideo", "-pix_fmt", "rgb24", "-s", std::to_string(w) + "x" + std::to_string(h),
      "-i",       raw};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(path);
  EXPECT_EQ(testsupport::RunProgram(argv).exitCode, 0) << name;
  return path;
}

std::string MakeTestPattern(const std::string& name, int w, int h) {
  const std::string path = Scratch(name);
  EXPECT_EQ(testsupport::RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                     "testsrc2=s=" + std::to_string(w) + "x" + std::to_string(h),
                                     "-frames:v", "1", path})
                .exitCode,
            0);
  return path;
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
  const std::string path = Scratch(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ImageLoading : public testing::Test {
 protected:
  void SetUp() override { window_ = std::make_unique<PlayerWindow>(&host_); }
  void TearDown() override { window_.reset(); }
  Player& player() { return *window_->player; }

  TestHost host_;
  std::unique_ptr<PlayerWindow> window_;
};

TEST_F(ImageLoading, EveryFormatLoadsWithItsSizeAndRedGreenBlueOrder) {
  struct Format {
    std::string name;
    std::vector<std::string> options;
    int tolerance;  // lossy or palette formats
    bool grey;
  };
  const Format formats[] = {
      {"quadrants.png", {}, 0, false},
      {"quadrants.bmp", {}, 0, false},
      {"quadrants.tif", {}, 0, false},
      {"quadrants.jpg", {"-pix_fmt", "yuvj444p", "-q:v", "2"}, 12, false},
      {"quadrants.gif",
       {"-vf", "split[a][b];[a]palettegen[p];[b][p]paletteuse=dither=none"},
       0,
       false},
      {"quadrants.pgm", {"-pix_fmt", "gray"}, 0, true},
  };
  const int w = 64, h = 48;
  for (const Format& f : formats) {
    SCOPED_TRACE(f.name);
    const std::string path = MakeQuadrantImage(f.name, w, h, f.options);
    EXPECT_TRUE(player().IsReadableImage(path));
    int width = 0, height = 0;
    player().GetImageFileSize(path, width, height);
    EXPECT_EQ(width, w);
    EXPECT_EQ(height, h);
    ASSERT_TRUE(player().LoadImageFile(path));
    ASSERT_EQ(player().frameWidth, w);
    ASSERT_EQ(player().frameHeight, h);
    EXPECT_EQ(player().exportSettings.outputWidth, w);
    EXPECT_EQ(player().exportSettings.outputHeight, h);
    EXPECT_TRUE(player().hasImage);
    int worst = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const unsigned char* p = player().workingBuffer + (y * w + x) * 3;
        const cv::Vec3b e = ExpectedAt(x, y, w, h);
        for (int c = 0; c < 3; ++c) {
          // A grey file holds the luma of each colour, the same in all three channels.
          if (f.grey) {
            EXPECT_EQ(p[c], p[0]);
          } else {
            worst = std::max(worst, std::abs(p[c] - e[c]));
          }
        }
      }
    }
    EXPECT_LE(worst, f.tolerance);
    EXPECT_EQ(window_->container->selectionPanelCalls.back(), true);
    player().ReleaseBuffers();
  }
}

TEST_F(ImageLoading, ImagesLargerThan2560PixelsAreScaledDownOnLoading) {
  struct Case {
    std::string name;
    int w, h, loadedW, loadedH;
  };
  const Case cases[] = {
      {"wide.jpg", 5120, 2880, 2560, 1440},
      {"square.png", 3000, 3000, 2560, 2560},
      {"tall.png", 1000, 4000, 640, 2560},
      {"limit.png", 2560, 100, 2560, 100},
      // A height that rounds to 0 is 1 (the test pattern needs two rows).
      {"line.png", 16000, 2, 2560, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = MakeTestPattern(c.name, c.w, c.h);
    int width = 0, height = 0;
    player().GetImageFileSize(path, width, height);
    EXPECT_EQ(width, c.loadedW);
    EXPECT_EQ(height, c.loadedH);
    ASSERT_TRUE(player().LoadImageFile(path));
    EXPECT_EQ(player().frameWidth, c.loadedW);
    EXPECT_EQ(player().frameHeight, c.loadedH);
    // Scaled, not cropped: the picture matches an area-averaged reduction of the file.
    cv::Mat original = cv::imread(path, cv::IMREAD_COLOR), expected;
    cv::cvtColor(original, original, cv::COLOR_BGR2RGB);
    cv::resize(original, expected, cv::Size(c.loadedW, c.loadedH), 0, 0, cv::INTER_AREA);
    const cv::Mat loaded(c.loadedH, c.loadedW, CV_8UC3, player().workingBuffer);
    EXPECT_LT(cv::norm(loaded, expected, cv::NORM_L1) / loaded.total() / 3, 12.0);
    player().ReleaseBuffers();
  }
}

TEST_F(ImageLoading, UnreadableFilesFailCleanly) {
  const std::string png = ReadFile(MakeQuadrantImage("good.png", 64, 48));
  const std::string gif = ReadFile(MakeQuadrantImage("good.gif", 64, 48));
  struct Case {
    std::string name;
    std::string path;
    bool readable;  // a .gif path counts as readable until it is loaded
    int width, height;
  };
  const Case cases[] = {
      {"garbage", WriteFile("garbage.jpg", std::string(5000, '\x5a')), false, -1, -1},
      {"truncated png", WriteFile("truncated.png", png.substr(0, png.size() / 2)), false, -1, -1},
      {"text named .png", WriteFile("notes.png", "just some text\n"), false, -1, -1},
      {"missing", Scratch("missing.png"), false, -1, -1},
      {"empty", WriteFile("empty.bmp", ""), false, -1, -1},
      {"truncated gif", WriteFile("truncated.gif", gif.substr(0, 20)), true, 0, 0},
      {"text named .gif", WriteFile("notes.gif", "just some text\n"), true, 0, 0},
  };
  CountingLog* log = new CountingLog;
  wxLog* previous = wxLog::SetActiveTarget(log);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(player().IsReadableImage(c.path), c.readable);
    int width = 7, height = 7;
    player().GetImageFileSize(c.path, width, height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(player().LoadImageData(c.path), nullptr);
    EXPECT_FALSE(player().LoadImageFile(c.path));
    EXPECT_FALSE(player().hasImage);
    EXPECT_EQ(player().workingBuffer, nullptr);
    EXPECT_EQ(player().loadedImage, nullptr);
    EXPECT_FALSE(player().buffersInvalid);
  }
  wxLog::FlushActive();
  wxLog::SetActiveTarget(previous);
  EXPECT_EQ(log->problems, 0) << "a failed load must not pop up the toolkit's log window";
  delete log;
  EXPECT_TRUE(window_->container->selectionPanelCalls.empty());
}

TEST_F(ImageLoading, AGifWhoseNameIsUpperCaseGoesToOpenCvWhichCannotReadIt) {
  const std::string path = MakeQuadrantImage("upper.GIF", 64, 48);
  EXPECT_FALSE(player().IsReadableImage(path));
  EXPECT_FALSE(player().LoadImageFile(path));
}

TEST_F(ImageLoading, ReleasingTheBuffersReturnsToTheEmptyState) {
  ASSERT_TRUE(player().LoadImageFile(MakeQuadrantImage("release.png", 64, 48)));
  player().SetFrameCount(1);
  player().ReleaseBuffers();
  EXPECT_FALSE(player().hasImage);
  EXPECT_FALSE(player().hasVideo);
  EXPECT_EQ(player().workingBuffer, nullptr);
  EXPECT_EQ(player().displayBuffer, nullptr);
  EXPECT_EQ(player().displayImage, nullptr);
  EXPECT_EQ(player().loadedImage, nullptr);
  EXPECT_TRUE(player().frameView.empty());
  EXPECT_EQ(player().frameCount, 0);
  EXPECT_EQ(player().exportSettings.rangeStart, 1);
  EXPECT_EQ(player().exportSettings.rangeEnd, 0);
  EXPECT_EQ(player().exportSettings.rangeMax, 0);
}

}  // namespace
