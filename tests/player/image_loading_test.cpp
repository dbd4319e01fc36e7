// Still images into the Player: every format with its size and channel order, the 2560-pixel
// limit, and unreadable files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "export_prompts.h"
#include "image_header.h"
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
    // The toolkit numbers its levels from the most severe upwards, so "at most warning" takes in
    // fatal errors, errors and warnings. The base class is not called, so no record is shown.
    if (level <= wxLOG_Warning) ++problems;
  }
};

// Quadrants of pure red, green, blue and white, in that order from the top left, clockwise
// from red to green on the top row and blue, white below.
const cv::Vec3b kQuadrants[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

cv::Vec3b ExpectedAt(int x, int y, int w, int h) {
  // The row test picks the pair and the column test the member: in 64 x 48, pixel (40, 10) gives 0
  // * 2 + 1 = 1, green, and (10, 30) gives 2, blue. With an odd size the middle row or column
  // belongs to the lower or right half.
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
  // Rows go out from the top without padding, 64 x 48 making 9216 bytes. A raw file has no header,
  // so ffmpeg learns size and layout from the arguments below alone.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out.write(reinterpret_cast<const char*>(&ExpectedAt(x, y, w, h)[0]), 3);
  // Flushes the data before ffmpeg opens the file.
  out.close();
  const std::string path = Scratch(name);
  // Arguments before "-i" describe the raw input. The caller's options are added after it and so
  // apply to the output file.
  std::vector<std::string> argv = {
      "ffmpeg",   "-v",       "error", "-y", "-f",
      "rawvideo", "-pix_fmt", "rgb24", "-s", std::to_string(w) + "x" + std::to_string(h),
      "-i",       raw};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(path);
  // Helpers that return a value cannot use the fatal ASSERT macros, so a failed conversion is
  // recorded here and the path is returned all the same.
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
  // The temporary stream closes with this statement, so the file is complete when the path is
  // returned. An older file of that name is replaced.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string MakeFifo(const std::string& name) {
  const std::string path = Scratch(name);
  // mkfifo refuses a name that exists, so the pipe of an earlier run is removed first.
  unlink(path.c_str());
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
  return path;
}

std::string LinkTo(const std::string& target, const std::string& name) {
  const std::string path = Scratch(name);
  // Removes only the link of an earlier run, not what it points to.
  unlink(path.c_str());
  EXPECT_EQ(symlink(target.c_str(), path.c_str()), 0);
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ImageLoading : public testing::Test {
 protected:
  void SetUp() override {
    TheExportPrompts().showMessage = [this](const wxString& text) { messages_.push_back(text); };
    window_ = std::make_unique<PlayerWindow>(&host_);
  }
  void TearDown() override {
    window_.reset();
    TheExportPrompts() = DefaultExportPrompts();
  }
  Player& player() { return *window_->player; }

  std::vector<wxString> messages_;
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
  // The options keep each format as exact as it can be. Full chroma resolution avoids colour
  // bleeding at the JPEG's quadrant edges, and a palette made from the picture, used without
  // dithering, lets the GIF hold its four colours exactly.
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
    // One maximum over all channels is checked after the loops, so a wrong picture gives one
    // failure and not thousands.
    int worst = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Rows are packed without padding, three bytes a pixel: pixel (1, 1) of a 64-wide picture
        // starts at (64 + 1) * 3 = 195.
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
    // Empties the Player, so that the next format cannot pass on what this one left behind.
    player().ReleaseBuffers();
  }
}

TEST_F(ImageLoading, ImagesLargerThan2560PixelsAreScaledDownOnLoading) {
  struct Case {
    std::string name;
    int w, h, loadedW, loadedH;
  };
  // The longer side becomes 2560 and the other follows: 1000 x 4000 shrinks by 2560 / 4000 to 640
  // x 2560. A side of exactly 2560 is left alone. The line's height would be 2 * 2560 / 16000 =
  // 0.32, hence the minimum of 1.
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
    // The L1 norm sums over pixels and channels while total() counts pixels only, so this is the
    // mean difference per channel value. The margin leaves room for a different reduction filter;
    // a cropped or shifted picture should exceed it.
    EXPECT_LT(cv::norm(loaded, expected, cv::NORM_L1) / loaded.total() / 3, 12.0);
    player().ReleaseBuffers();
  }
}

TEST_F(ImageLoading, UnreadableFilesFailCleanly) {
  // Real files are the base of the truncated cases, so their beginnings are genuine and only the
  // rest is missing.
  const std::string png = ReadFile(MakeQuadrantImage("good.png", 64, 48));
  const std::string gif = ReadFile(MakeQuadrantImage("good.gif", 64, 48));
  struct Case {
    std::string name;
    std::string path;
    bool readable;  // a .gif path counts as readable until it is loaded
    int width, height;
  };
  // Failure shows in two ways: names ending in .gif report 0 x 0, the others -1 x -1. Twenty bytes
  // of the GIF cover its 13-byte header and screen description but no image.
  const Case cases[] = {
      {"garbage", WriteFile("garbage.jpg", std::string(5000, '\x5a')), false, -1, -1},
      {"truncated png", WriteFile("truncated.png", png.substr(0, png.size() / 2)), false, -1, -1},
      {"text named .png", WriteFile("notes.png", "just some text\n"), false, -1, -1},
      {"missing", Scratch("missing.png"), false, -1, -1},
      {"empty", WriteFile("empty.bmp", ""), false, -1, -1},
      {"truncated gif", WriteFile("truncated.gif", gif.substr(0, 20)), true, 0, 0},
      {"text named .gif", WriteFile("notes.gif", "just some text\n"), true, 0, 0},
      // Reading either would wait forever or never end.
      {"pipe named .jpg", MakeFifo("pipe.jpg"), false, -1, -1},
      {"device named .png", LinkTo("/dev/zero", "zero.png"), false, -1, -1},
  };
  CountingLog* log = new CountingLog;
  // SetActiveTarget hands back the former target without deleting it, so the test owns both logs
  // until it restores the old one.
  wxLog* previous = wxLog::SetActiveTarget(log);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(player().IsReadableImage(c.path), c.readable);
    // 7 is neither failure value, so the checks also prove that the call writes both outputs.
    int width = 7, height = 7;
    player().GetImageFileSize(c.path, width, height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(player().LoadImageData(c.path), nullptr);
    EXPECT_FALSE(player().LoadImageFile(c.path));
    // A failed load must leave no trace: no buffer, no image and no flag that would make a later
    // step believe there is a picture.
    EXPECT_FALSE(player().hasImage);
    EXPECT_EQ(player().workingBuffer, nullptr);
    EXPECT_EQ(player().loadedImage, nullptr);
    EXPECT_FALSE(player().buffersInvalid);
  }
  // Records the toolkit still holds back must be delivered before the target changes, or the count
  // could miss them.
  wxLog::FlushActive();
  wxLog::SetActiveTarget(previous);
  EXPECT_EQ(log->problems, 0) << "a failed load must not pop up the toolkit's log window";
  delete log;
  // The container must not have been told anything about the selection panel by any of the failed
  // loads.
  EXPECT_TRUE(window_->container->selectionPanelCalls.empty());
}

TEST_F(ImageLoading, AGifWhoseNameIsUpperCaseGoesToOpenCvWhichCannotReadIt) {
  const std::string path = MakeQuadrantImage("upper.GIF", 64, 48);
  // Loading compares the extension case-sensitively, unlike the export, which accepts .GIF. The
  // expectation also rests on the OpenCV in use having no GIF reader.
  EXPECT_FALSE(player().IsReadableImage(path));
  EXPECT_FALSE(player().LoadImageFile(path));
}

TEST_F(ImageLoading, ReleasingTheBuffersReturnsToTheEmptyState) {
  ASSERT_TRUE(player().LoadImageFile(MakeQuadrantImage("release.png", 64, 48)));
  // Gives the frame count a value other than 0, so that its reset below can be observed.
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
  // Start 1 with end 0 is the empty range.
  EXPECT_EQ(player().exportSettings.rangeStart, 1);
  EXPECT_EQ(player().exportSettings.rangeEnd, 0);
  EXPECT_EQ(player().exportSettings.rangeMax, 0);
}

// --- Hostile headers: a few bytes that declare a picture of billions of pixels. Each must be
// refused from its header, with a message and before any decoder allocates the picture.

void Put16Be(std::string& b, size_t at, uint32_t v) {
  // Overwrites two bytes in place, high byte first, so the string must already reach past `at` +
  // 1. Bits above the lowest 16 are dropped.
  b[at] = char(v >> 8);
  b[at + 1] = char(v);
}
void Put32Be(std::string& b, size_t at, uint32_t v) {
  Put16Be(b, at, v >> 16);
  Put16Be(b, at + 2, v & 0xFFFF);
}
std::string Le16(uint32_t v) {
  // Low byte first: 0x0102 becomes the bytes 02 01.
  return std::string{char(v), char(v >> 8)};
}
std::string Le32(uint32_t v) {
  // The low half goes first, so 0x01020304 becomes 04 03 02 01.
  return Le16(v & 0xFFFF) + Le16(v >> 16);
}
std::string Be32(uint32_t v) {
  std::string b(4, '\0');
  Put32Be(b, 0, v);
  return b;
}

// The checksum PNG uses, one bit at a time. 0 - (crc & 1) is all ones when the lowest bit is set
// and 0 otherwise, so the polynomial is applied only in the first case.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFF;
  // Unsigned, because a byte from 0x80 up would otherwise be sign-extended and spoil the upper
  // bits.
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// A real PNG whose header (with a valid checksum) says width x height.
std::string PngDeclaring(const std::string& name, uint32_t width, uint32_t height) {
  std::string png = ReadFile(MakeTestPattern("base_" + name + ".png", 16, 16));
  // After the 8-byte signature and the chunk's length come the type at 12, the width at 16 and the
  // height at 20.
  Put32Be(png, 16, width);
  Put32Be(png, 20, height);
  // The checksum covers the type and the 13 header bytes, 17 in all from offset 12, so it has to
  // be computed after both sizes are patched. With a wrong one the file could be refused as
  // damaged and not for its size.
  Put32Be(png, 29, Crc32(png.substr(12, 17)));
  return WriteFile(name, png);
}

// A real JPEG (the 9 KB kind) whose frame header says width x height.
std::string JpegDeclaring(const std::string& name, uint32_t width, uint32_t height) {
  std::string jpeg = ReadFile(MakeTestPattern("base_" + name + ".jpg", 64, 64));
  // Finds the baseline frame header. Its marker and length take two bytes each and the precision
  // one, so the height stands at +5 and the width at +7, in that order.
  const size_t sof = jpeg.find("\xFF\xC0");
  EXPECT_NE(sof, std::string::npos);
  Put16Be(jpeg, sof + 5, height);
  Put16Be(jpeg, sof + 7, width);
  return WriteFile(name, jpeg);
}

// A GIF of `frames` frames of width x height, each with a scrap of image data.
std::string GifDeclaring(const std::string& name, uint32_t width, uint32_t height, int frames) {
  // The explicit length keeps the zero bytes, at which a plain literal would end. The flag byte
  // 0x80 announces a colour table of two entries, which are the six zero bytes.
  std::string gif = "GIF89a" + Le16(width) + Le16(height) + std::string("\x80\0\0", 3) +
                    std::string(6, '\0');  // two colours
  for (int i = 0; i < frames; ++i) {
    // Each frame takes 15 bytes: the separator, position, size, flags, code size and one data
    // block of two bytes with its terminator. So 70000 frames fit in a file of about 1 MB.
    gif += "\x2C" + Le32(0) + Le16(width) + Le16(height) + std::string("\0\x02\x02\x44\x01\0", 6);
  }
  return WriteFile(name, gif + "\x3B");
}

std::string TiffDeclaring(const std::string& name, uint32_t width, uint32_t height) {
  // Little-endian TIFF whose directory starts at byte 8 and has four entries: width, height, bits
  // per sample and samples per pixel. Each entry is a tag, the type 4 (32-bit), a count of 1 and
  // the value.
  std::string tiff = "II*" + std::string(1, '\0') + Le32(8) + Le16(4);
  const uint32_t entries[4][2] = {{256, width}, {257, height}, {258, 8}, {277, 3}};
  for (const auto& e : entries) tiff += Le16(e[0]) + Le16(4) + Le32(1) + Le32(e[1]);
  return WriteFile(name, tiff + Le32(0) + std::string(64, '\x7F'));
}

std::string BigTiffDeclaring(const std::string& name, uint32_t width, uint32_t height) {
  // BigTIFF widens offsets, counts and values to 64 bits, each written here as a low half and a
  // zero high half. The directory starts at 16, and type 16 marks a 64-bit value.
  std::string tiff =
      "II+" + std::string(1, '\0') + Le16(8) + Le16(0) + Le32(16) + Le32(0) + Le32(2) + Le32(0);
  const uint32_t entries[2][2] = {{256, width}, {257, height}};
  for (const auto& e : entries) {
    tiff += Le16(e[0]) + Le16(16) + Le32(1) + Le32(0) + Le32(e[1]) + Le32(0);
  }
  return WriteFile(name, tiff + std::string(8, '\0') + std::string(64, '\x7F'));
}

std::string BmpDeclaring(const std::string& name, uint32_t width, int32_t height) {
  // A negative height marks rows stored from the top down; the cast keeps its two's complement
  // bits. A reader has to take the absolute value, or -30000 would slip under any upper limit.
  const std::string header = Le32(40) + Le32(width) + Le32(uint32_t(height)) + Le16(1) + Le16(24) +
                             Le32(0) + Le32(0) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
  return WriteFile(name,
                   "BM" + Le32(54 + 300) + Le32(0) + Le32(54) + header + std::string(300, '\x40'));
}

std::string WebpDeclaring(const std::string& name, uint32_t width, uint32_t height) {
  // This header stores each side minus one in 24 bits, so 40000 is written as 39999 and only the
  // three low bytes are kept.
  const std::string vp8x =
      std::string(4, '\0') + Le32(width - 1).substr(0, 3) + Le32(height - 1).substr(0, 3);
  return WriteFile(name, "RIFF" + Le32(4 + 18 + 16) + "WEBPVP8X" + Le32(10) + vp8x + "VP8L" +
                             Le32(8) + std::string("\x2F\0\0\0\0\0\0\0", 8));
}

std::string ExrDeclaring(const std::string& name, uint32_t width, uint32_t height) {
  std::string exr = Le32(20000630) + Le32(2);
  exr += std::string("compression\0compression\0", 24) + Le32(1) + std::string(1, '\0');
  // The window is given by its corner pixels, both included, hence width - 1 and height - 1. The
  // explicit lengths count the zero bytes that end each name and type.
  exr += std::string("dataWindow\0box2i\0", 17) + Le32(16) + Le32(0) + Le32(0) + Le32(width - 1) +
         Le32(height - 1);
  return WriteFile(name, exr + std::string(1, '\0') + std::string(64, '\0'));
}

std::string Jp2Declaring(const std::string& name, uint32_t width, uint32_t height) {
  // The height comes before the width. Each box length includes its own 8 bytes of length and
  // type: 8 + 14 bytes of content make the 22 here, and the enclosing box adds another 8.
  const std::string ihdr =
      Be32(22) + "ihdr" + Be32(height) + Be32(width) + std::string("\0\x03\x07\x07\0\0", 6);
  return WriteFile(name, std::string("\0\0\0\x0cjP  \r\n\x87\n", 12) + Be32(20) + "ftypjp2 " +
                             Be32(0) + "jp2 " + Be32(8 + ihdr.size()) + "jp2h" + ihdr + Be32(8) +
                             "jp2c");
}

std::string J2kDeclaring(const std::string& name, uint32_t width, uint32_t height) {
  // The bare codestream has no boxes. The size follows the two markers directly, and the two zeros
  // after it are the image offset, which would otherwise be subtracted from the size.
  return WriteFile(name, std::string("\xFF\x4F\xFF\x51\0\x2F\0\0", 8) + Be32(width) + Be32(height) +
                             Be32(0) + Be32(0) + std::string(32, '\0'));
}

std::string RasterDeclaring(const std::string& name, uint32_t width, uint32_t height) {
  // Eight big-endian words: the magic number, width, height, depth, data length, type and two for
  // the colour map, which is absent.
  return WriteFile(name, Be32(0x59A66A95) + Be32(width) + Be32(height) + Be32(24) + Be32(0) +
                             Be32(1) + Be32(0) + Be32(0) + std::string(64, '\x10'));
}

TEST_F(ImageLoading, HeadersDeclaringMoreThanCanBeHeldAreRefusedBeforeDecoding) {
  struct Case {
    std::string name;
    std::string path;
  };
  // 65535 is the most a JPEG or GIF size field can hold. The square of 2^32 - 1 does not fit a
  // signed 64-bit integer and would wrap to a negative number, which a plain "greater than" check
  // lets pass. The 70000 small frames add up to 70000 * 4096 = 286720000 pixels, more than the
  // refused 16385 x 16384.
  const Case cases[] = {
      {"jpeg 32767 x 32767", JpegDeclaring("huge.jpg", 32767, 32767)},
      {"jpeg 65535 x 65535", JpegDeclaring("widest.jpg", 65535, 65535)},
      {"png 30000 x 30000", PngDeclaring("huge.png", 30000, 30000)},
      {"png one pixel above the bound", PngDeclaring("above.png", 16385, 16384)},
      {"png 1 x 300 million", PngDeclaring("line.png", 1, 300000000)},
      {"png 2^31 - 1 square", PngDeclaring("int_max.png", 0x7FFFFFFF, 0x7FFFFFFF)},
      {"png 2^32 - 1 square", PngDeclaring("uint_max.png", 0xFFFFFFFF, 0xFFFFFFFF)},
      {"jpeg 2000 2^32 - 1 square", Jp2Declaring("uint_max.jp2", 0xFFFFFFFF, 0xFFFFFFFF)},
      {"jpeg named .bmp", JpegDeclaring("jpeg.bmp", 32767, 32767)},
      {"bmp top-down", BmpDeclaring("huge.bmp", 30000, -30000)},
      {"tiff", TiffDeclaring("huge.tif", 40000, 40000)},
      {"big tiff", BigTiffDeclaring("huge_big.tif", 40000, 40000)},
      {"pgm", WriteFile("huge.pgm", "P5\n# a comment\n40000 40000\n255\n" + std::string(64, 'x'))},
      {"pam",
       WriteFile("huge.pam", "P7\nWIDTH 40000\nHEIGHT 40000\nDEPTH 3\nMAXVAL 255\nENDHDR\n")},
      {"pfm", WriteFile("huge.pfm", "PF\n40000 40000\n-1.0\n" + std::string(64, '\0'))},
      {"radiance", WriteFile("huge.hdr",
                             "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 40000 +X "
                             "40000\n" +
                                 std::string(64, '\x02'))},
      {"sun raster", RasterDeclaring("huge.ras", 40000, 40000)},
      {"webp", WebpDeclaring("huge.webp", 40000, 40000)},
      {"openexr", ExrDeclaring("huge.exr", 40000, 40000)},
      {"jpeg 2000", Jp2Declaring("huge.jp2", 40000, 40000)},
      {"jpeg 2000 codestream", J2kDeclaring("huge.j2k", 40000, 40000)},
      {"gif 65535 x 65535", GifDeclaring("huge.gif", 65535, 65535, 1)},
      {"png named .gif", PngDeclaring("png.gif", 30000, 30000)},
      // Each frame is small; the toolkit decodes them all.
      {"gif of 70000 frames", GifDeclaring("frames.gif", 64, 64, 70000)},
  };
  CountingLog* log = new CountingLog;
  wxLog* previous = wxLog::SetActiveTarget(log);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    // Goes by the name and not the content, so the PNG named .gif also reports 0 x 0.
    const bool gif = wxString(c.path).EndsWith(".gif");
    EXPECT_FALSE(player().IsReadableImage(c.path));
    EXPECT_TRUE(player().imageTooLarge);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].StartsWith("The image is too large to be opened")) << messages_[0];
    int width = 7, height = 7;
    // Asking for the size and loading the raw data stay silent; only the readability check and the
    // full load tell the user, which makes two messages at the end of the round.
    player().GetImageFileSize(c.path, width, height);
    EXPECT_EQ(width, gif ? 0 : -1);
    EXPECT_EQ(height, gif ? 0 : -1);
    EXPECT_EQ(player().LoadImageData(c.path), nullptr);
    EXPECT_FALSE(player().LoadImageFile(c.path));
    EXPECT_EQ(messages_.size(), 2u);  // the load tells it again
    EXPECT_FALSE(player().hasImage);
    EXPECT_EQ(player().workingBuffer, nullptr);
  }
  wxLog::FlushActive();
  wxLog::SetActiveTarget(previous);
  EXPECT_EQ(log->problems, 0);
  delete log;
  // A picture that fits is not refused, and clears the flag.
  EXPECT_TRUE(player().IsReadableImage(MakeTestPattern("fits.png", 64, 48)));
  EXPECT_FALSE(player().imageTooLarge);
}

// Bytes this process has read from files and pipes so far.
long long BytesRead() {
  // "rchar" counts the bytes handed over by read calls, even those served from the system's cache,
  // so a file that was just written still counts in full. Without this Linux file the result is
  // -1.
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return -1;
}

TEST_F(ImageLoading, AnOpeningDecodesItsFileOnceAndAChangedFileAgain) {
  // Noise does not compress: the file is as large as its pixels, and reading it is decoding it
  // (OpenCV's PNG reader reads its file once).
  cv::Mat noise(1500, 2000, CV_8UC3);
  // The upper bound is exclusive, so 256 lets 255 occur.
  cv::randu(noise, cv::Scalar::all(0), cv::Scalar::all(256));
  const std::string path = Scratch("noise.png");
  ASSERT_TRUE(cv::imwrite(path, noise));
  const long long size = static_cast<long long>(std::filesystem::file_size(path));
  // Taken after the file is written and just before the first question, so that the difference
  // covers the opening alone.
  const long long before = BytesRead();
  // The opening's three questions, in its order.
  ASSERT_TRUE(player().IsReadableImage(path));
  int width = 0, height = 0;
  player().GetImageFileSize(path, width, height);
  ASSERT_TRUE(player().LoadImageFile(path));
  const long long read = BytesRead() - before;
  std::printf("an opening read %lld bytes of a %lld-byte file\n", read, size);
  EXPECT_GE(read, size);
  // One decoding reads the file once, about 9 MB here, and the header checks add little. A second
  // decoding would bring the total to twice the size, well above this limit of one and a half.
  EXPECT_LT(read, size + size / 2);
  EXPECT_EQ(width, 2000);
  EXPECT_EQ(height, 1500);
  cv::Mat rgb;
  cv::cvtColor(noise, rgb, cv::COLOR_BGR2RGB);
  // The largest single difference is 0, so the kept picture is exact and in RGB order.
  EXPECT_EQ(cv::norm(rgb, cv::Mat(1500, 2000, CV_8UC3, player().workingBuffer), cv::NORM_INF), 0);
  player().ReleaseBuffers();

  // Between two questions the file is replaced: the second sees the new picture.
  ASSERT_TRUE(player().IsReadableImage(path));
  ASSERT_TRUE(cv::imwrite(Scratch("other.png"), cv::Mat(30, 40, CV_8UC3, cv::Scalar(1, 2, 3))));
  // The new picture takes over the path in one step, so no half-written file is ever seen under
  // it. A result remembered for the path alone would still say 2000 x 1500.
  std::filesystem::rename(Scratch("other.png"), path);
  player().GetImageFileSize(path, width, height);
  EXPECT_EQ(width, 40);
  EXPECT_EQ(height, 30);
}

// The header reader against the decoders themselves: every format they read, at an odd size,
// is known with the size they decode.
TEST(ImageHeaderTest, EveryFormatTheDecodersReadIsKnownWithTheirSize) {
  const cv::Size size(67, 45);  // odd, and large enough for the JPEG 2000 coder
  cv::Mat colour(size, CV_8UC3), grey(size, CV_8UC1);
  cv::randu(colour, cv::Scalar::all(0), cv::Scalar::all(256));
  cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
  cv::Mat floats;
  // The .pfm, .exr and .hdr cases are given floating-point samples, here from 0 to 1.
  colour.convertTo(floats, CV_32FC3, 1.0 / 255);
  struct Case {
    std::string name;
    const cv::Mat* picture;
    std::vector<int> parameters;
  };
  // Variants of one format are listed where the header differs, such as progressive JPEG and the
  // two kinds of WebP; a WebP quality above 100 selects the lossless coder.
  const Case cases[] = {
      {"h.bmp", &colour, {}},
      {"h.jpg", &colour, {}},
      {"progressive.jpg", &colour, {cv::IMWRITE_JPEG_PROGRESSIVE, 1}},
      {"h.png", &colour, {}},
      {"grey.png", &grey, {}},
      {"lossy.webp", &colour, {cv::IMWRITE_WEBP_QUALITY, 80}},
      {"lossless.webp", &colour, {cv::IMWRITE_WEBP_QUALITY, 101}},
      {"h.pbm", &grey, {}},
      {"h.pgm", &grey, {}},
      {"h.ppm", &colour, {}},
      {"h.pam", &colour, {}},
      {"h.pfm", &floats, {}},
      {"h.ras", &colour, {}},
      {"h.tif", &colour, {}},
      {"h.exr", &floats, {}},
      {"h.hdr", &floats, {}},
      {"h.jp2", &colour, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Scratch("header_" + c.name);
    ASSERT_TRUE(cv::imwrite(path, *c.picture, c.parameters));
    const cv::Mat decoded = cv::imread(path, cv::IMREAD_UNCHANGED);
    // Confirms the decoder's own answer first, so a mismatch below can only come from the header
    // reader.
    ASSERT_EQ(decoded.size(), size);
    const ImageHeader header = ReadImageHeader(path, false);
    EXPECT_TRUE(header.known);
    EXPECT_EQ(header.width, size.width);
    EXPECT_EQ(header.height, size.height);
    // A still picture counts its plain area, 67 * 45 = 3015.
    EXPECT_EQ(header.pixels, int64_t(size.area()));
    EXPECT_FALSE(ReadImageHeader(path + ".missing", false).known);
  }
  // A GIF of three frames as ffmpeg writes it: the first frame's size, every frame counted.
  const std::string gif = Scratch("header_three.gif");
  // Five frames a second for 0.6 s make three frames.
  ASSERT_EQ(testsupport::RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                     "testsrc2=s=67x45:r=5:d=0.6", gif})
                .exitCode,
            0);
  ASSERT_EQ(wxImage::GetImageCount(gif), 3);
  int64_t pixels = 0;
  wxImage frames[3];
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(frames[i].LoadFile(gif, wxBITMAP_TYPE_GIF, i));
    // Each GIF frame counts its own area plus 1024, so that very many tiny frames also reach the
    // limit. The frames are measured one by one because a GIF frame may be smaller than the whole
    // picture.
    pixels += int64_t(frames[i].GetWidth()) * frames[i].GetHeight() + 1024;
  }
  const ImageHeader header = ReadImageHeader(gif, true);
  EXPECT_TRUE(header.known);
  EXPECT_EQ(header.width, frames[0].GetWidth());
  EXPECT_EQ(header.height, frames[0].GetHeight());
  EXPECT_EQ(header.pixels, pixels);
  EXPECT_FALSE(ReadImageHeader(gif, false).known);  // OpenCV has no GIF reader
}

}  // namespace
