// The configuration file: a full round trip, the line reader, and damaged or hostile files
// that must be read without harm while their sane keys still count.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <random>

#include "config_file.h"
#include "frame_ids.h"
#include "test_paths.h"

namespace {

// Only builds the path and creates nothing, so a test can also name a file that must not exist.
// The tests share one scratch folder, so each picks its own file names.
std::string Scratch(const std::string& name) {
  return testpaths::ScratchDir() + "/" + name;
}

// Binary mode keeps "\r\n" and random bytes exactly as given. The unnamed stream is closed at the
// end of its statement, so the file is complete before its path is returned.
std::string WriteRaw(const std::string& name, const std::string& content) {
  std::string path = Scratch(name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// A file that cannot be opened reads as an empty string, which a comparison with the expected
// content then reports.
std::string ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Awkward but valid values: a negative x, a folder with quotes, "=" and non-ASCII letters, a zero
// setting, and an image name with a leading dash after the slash. The ten videos fill a recent
// list completely, so a reader that keeps one entry too few fails the round trip.
ConfigContents SampleContents() {
  ConfigContents c;
  c.placement = {-12, 40, 1000, 650, true};
  c.defaultOpenFolder = wxString::FromUTF8("/home/u/My \"films\"/été=2024");
  c.defaultSaveFolder = "/tmp/out put";
  c.lastVersionProposed = "2.1.0";
  c.strength = 7;
  c.feather = 0;
  c.padding = 10;
  c.effect = 2;
  for (int i = 0; i < 10; ++i) {
    c.recentVideos.push_back(wxString::Format("/v/clip %d 'q'.mp4", i));
  }
  c.recentImages = {wxString::FromUTF8("/i/ünïcode.png"), "/i/-leading dash.jpg"};
  return c;
}

TEST(ConfigFileTest, RoundTripKeepsEveryValueAndTheRecentOrder) {
  const std::string path = Scratch("roundtrip.cfg");
  const ConfigContents written = SampleContents();
  ASSERT_TRUE(WriteConfigFile(path, written));

  WindowPlacement placement;
  ASSERT_TRUE(ReadWindowPlacement(path, placement));
  EXPECT_EQ(placement.x, -12);
  EXPECT_EQ(placement.y, 40);
  EXPECT_EQ(placement.width, 1000);
  EXPECT_EQ(placement.height, 650);
  EXPECT_TRUE(placement.maximized);

  FrameSettings read;
  ASSERT_TRUE(ReadFrameSettings(path, read, kRecentListSize));
  EXPECT_EQ(read.defaultOpenFolder, written.defaultOpenFolder);
  EXPECT_EQ(read.defaultSaveFolder, written.defaultSaveFolder);
  EXPECT_EQ(read.lastVersionProposed, "2.1.0");
  EXPECT_EQ(read.strength, 7);
  EXPECT_EQ(read.feather, 0);
  EXPECT_EQ(read.padding, 10);
  EXPECT_EQ(read.effect, 2);
  // Read back oldest first: adding each at the front of its list restores the written order.
  std::vector<wxString> videos(read.recentVideos.rbegin(), read.recentVideos.rend());
  std::vector<wxString> images(read.recentImages.rbegin(), read.recentImages.rend());
  EXPECT_EQ(videos, written.recentVideos);
  EXPECT_EQ(images, written.recentImages);
}

TEST(ConfigFileTest, WritesTheKeysInTheirOrder) {
  ConfigContents c;
  c.placement = {1, 2, 3, 4, false};
  c.strength = 4;
  c.recentVideos = {"/b", "/a"};
  const std::string path = Scratch("order.cfg");
  ASSERT_TRUE(WriteConfigFile(path, c));
  // Compares the whole file, so a new key or a changed order must be entered here too. Empty texts
  // still get their key, and the recent videos are written from the back of the list: {"/b", "/a"}
  // gives /a, then /b.
  EXPECT_EQ(ReadRaw(path),
            "mainFrameX=1\nmainFrameY=2\nmainFrameWidth=3\nmainFrameHeight=4\n"
            "mainFrameMaximized=0\ndefaultOpenFolder=\ndefaultSaveFolder=\n"
            "lastVersionProposed=\nstrength=4\nfeather=0\npadding=0\neffect=0\n"
            "recentVideo=/a\nrecentVideo=/b\n");
}

TEST(ConfigFileTest, ValueWithALineBreakIsLeftOutAndCannotInjectKeys) {
  ConfigContents c;
  // Written as it stands, this value would put a second mainFrameX line into the file. The x read
  // back must stay 0.
  c.defaultOpenFolder = "/x\nmainFrameX=999";
  c.recentVideos = {"/ok.mp4", "/bad\r\nrecentImage=/evil.png"};
  const std::string path = Scratch("linebreak.cfg");
  ASSERT_TRUE(WriteConfigFile(path, c));
  WindowPlacement placement;
  ASSERT_TRUE(ReadWindowPlacement(path, placement));
  EXPECT_EQ(placement.x, 0);
  FrameSettings read;
  ASSERT_TRUE(ReadFrameSettings(path, read, kRecentListSize));
  EXPECT_EQ(read.defaultOpenFolder, "");
  // The entry with the break is dropped whole. Cutting it at the break would leave "/bad" in this
  // list.
  EXPECT_EQ(read.recentVideos, std::vector<wxString>{"/ok.mp4"});
  EXPECT_TRUE(read.recentImages.empty());
}

// Covers two ways for the target to fail: its folder does not exist, or the path is itself a
// folder. The mkdir must succeed, so the scratch folder may not already hold that name.
TEST(ConfigFileTest, UnwritableFileIsNotWritten) {
  EXPECT_FALSE(WriteConfigFile(Scratch("no such folder/x.cfg"), SampleContents()));
  const std::string folder = Scratch("a folder.cfg");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  EXPECT_FALSE(WriteConfigFile(folder, SampleContents()));
}

// An empty line is a line: ReadLine returns true with an empty text, so callers must stop on false
// and not on emptiness. The text after the last newline is never handed out, and asking again at
// the end gives false again.
TEST(ConfigFileTest, ReadLineTakesLinesOfAnyLengthAndDropsAnUnfinishedLastLine) {
  const std::string longLine(5000, 'x');
  const std::string path = WriteRaw("lines.cfg", "a\r\n" + longLine + "\n\nlast without newline");
  std::FILE* file = std::fopen(path.c_str(), "r");
  ASSERT_NE(file, nullptr);
  std::string line;
  ASSERT_TRUE(ReadLine(file, line));
  EXPECT_EQ(line, "a");
  ASSERT_TRUE(ReadLine(file, line));
  EXPECT_EQ(line, longLine);
  ASSERT_TRUE(ReadLine(file, line));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(ReadLine(file, line));
  EXPECT_FALSE(ReadLine(file, line));
  std::fclose(file);
}

TEST(ConfigFileTest, LongPathsSurviveInFull) {
  std::string folder;
  while (folder.size() < 4096) folder += "/a folder with a long name";
  // The folder grows in pieces of 26 characters until it has at least 4096, which takes 158 pieces
  // and gives 4108. Neither value may be cut at a usual path limit.
  const std::string path = WriteRaw(
      "longpath.cfg", "defaultOpenFolder=" + folder + "\nrecentImage=" + folder + "/x.png\n");
  FrameSettings read;
  ASSERT_TRUE(ReadFrameSettings(path, read, kRecentListSize));
  EXPECT_EQ(read.defaultOpenFolder.utf8_string(), folder);
  ASSERT_EQ(read.recentImages.size(), 1u);
  EXPECT_EQ(read.recentImages[0].utf8_string(), folder + "/x.png");
}

TEST(ConfigFileTest, OverLongLineKeepsItsFirstBytesAndTheNextLineCounts) {
  const std::string path =
      WriteRaw("overlong.cfg", "recentImage=" + std::string(1 << 20, 'p') + "\nstrength=6\n");
  FrameSettings read;
  ASSERT_TRUE(ReadFrameSettings(path, read, kRecentListSize));
  ASSERT_EQ(read.recentImages.size(), 1u);
  // The limit counts the key as well: of kMaxConfigLineBytes, 12 go to "recentImage=" and the rest
  // to the value. The remainder of the line has to be skipped, or it would hide the strength line
  // after it.
  EXPECT_EQ(read.recentImages[0].size(), kMaxConfigLineBytes - std::string("recentImage=").size());
  EXPECT_EQ(read.strength, 6);
}

// A hundred thousand entries read as cheaply as ten: only what the lists keep is kept, and it
// is what adding every entry in file order would leave.
TEST(ConfigFileTest, ManyRecentEntriesGiveWhatTheListsKeep) {
  std::string content;
  for (int i = 0; i < 100000; ++i) {
    content += "recentVideo=/v/clip " + std::to_string(i) + ".mp4\n";
    // Every thousandth round adds one of three images in turn. The last three rounds are 97000,
    // 98000 and 99000, whose remainders by 3000 are 1000, 2000 and 0, hence the order expected
    // below.
    if (i % 1000 == 0) content += "recentImage=/i/" + std::to_string(i % 3000) + ".png\n";
  }
  // Repeats move to the newest place. Before these lines the list holds 99990 to 99999; clip 5
  // pushes out 99990, and 99995 moves from the middle to the end, which leaves ten entries.
  content += "recentVideo=/v/clip 5.mp4\nrecentVideo=/v/clip 99995.mp4\n";
  FrameSettings read;
  ASSERT_TRUE(ReadFrameSettings(WriteRaw("many.cfg", content), read, kRecentListSize));
  std::vector<wxString> videos;  // oldest first
  for (int i : {99991, 99992, 99993, 99994, 99996, 99997, 99998, 99999, 5, 99995}) {
    videos.push_back(wxString::Format("/v/clip %d.mp4", i));
  }
  EXPECT_EQ(read.recentVideos, videos);
  EXPECT_EQ(read.recentImages, (std::vector<wxString>{"/i/1000.png", "/i/2000.png", "/i/0.png"}));
}

TEST(ConfigFileTest, MissingEmptyOrLineLessFilesGiveNoSettings) {
  WindowPlacement placement{5, 5, 5, 5, true};
  FrameSettings settings;
  // A marker to show that a failed read leaves the caller's value alone. The third file has a
  // known key but no newline, so it has no complete line and counts as empty.
  settings.defaultOpenFolder = "kept";
  for (const std::string& path :
       {Scratch("missing.cfg"), WriteRaw("empty.cfg", ""), WriteRaw("noline.cfg", "strength=3")}) {
    EXPECT_FALSE(ReadWindowPlacement(path, placement)) << path;
    EXPECT_FALSE(ReadFrameSettings(path, settings, kRecentListSize)) << path;
  }
  EXPECT_EQ(settings.defaultOpenFolder, "kept");
}

// One text and the int that ConfigInt must make of it.
struct IntCase {
  const char* text;
  int value;
};

TEST(ConfigFileTest, NumbersReadLikeTheCLibraryAndClampToInt) {
  // Leading blanks and a sign are accepted, and reading stops at the first character that is not a
  // decimal digit: "0x10" gives 0 because it stops at the x. Text without digits gives 0. Fourteen
  // nines overflow an int only, while the longest row overflows 64 bits too, so both kinds of
  // overflow must clamp.
  const IntCase cases[] = {
      {"12", 12},
      {"  -40", -40},
      {"+7", 7},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"99999999999999", INT_MAX},
      {"-99999999999999", INT_MIN},
      {"999999999999999999999999999", INT_MAX},
      {"0x10", 0},
      {"\t3 4", 3},
  };
  for (const IntCase& c : cases) EXPECT_EQ(ConfigInt(c.text), c.value) << c.text;
}

TEST(ConfigFileTest, DamagedFileStillGivesItsSaneKeys) {
  const std::string content =
      "garbage without equals\n"
      "=value without key\n"
      "unknownKey=1\n"
      "MAINFRAMEX=77\n"  // keys are case-sensitive
      "mainFrameX=5000\n"
      "mainFrameWidth=abc\n"
      "mainFrameHeight=99999999999999999999\n"
      "mainFrameMaximized=-3\n"
      "defaultOpenFolder=C:\\a=b\n"
      "strength=99\n"
      "feather=-4\n"
      "effect=7\n"
      "effect=1\n"
      "effect=-1\n"
      "recentVideo=/with \"quotes\" and 'single'.mkv\n" +
      std::string(20000, '=') + "\n" +  // a very long line of "="
      "recentImage=" + std::string(3000, 'p') +
      "\n"
      "padding=3\n"
      "lastVersionProposed=1.2.3";  // truncated: no final newline
  const std::string path = WriteRaw("damaged.cfg", content);

  WindowPlacement placement;
  ASSERT_TRUE(ReadWindowPlacement(path, placement));
  // The exact spelling of the key counts, so 77 from the upper-case line is not taken. A position
  // this large is passed on unchanged.
  EXPECT_EQ(placement.x, 5000);
  EXPECT_EQ(placement.y, 0);
  EXPECT_EQ(placement.width, 0);
  EXPECT_EQ(placement.height, INT_MAX);
  // Any number other than 0 means maximized, so -3 does as well.
  EXPECT_TRUE(placement.maximized);

  FrameSettings read;
  ASSERT_TRUE(ReadFrameSettings(path, read, kRecentListSize));
  // Only the first "=" separates key and value; later ones belong to the value.
  EXPECT_EQ(read.defaultOpenFolder, "C:\\a=b");
  EXPECT_EQ(read.strength, 99);  // the slider clamps it
  EXPECT_EQ(read.feather, -4);
  EXPECT_EQ(read.padding, 3);
  EXPECT_EQ(read.effect, 1);  // 7 and -1 are ignored
  EXPECT_EQ(read.recentVideos, std::vector<wxString>{"/with \"quotes\" and 'single'.mkv"});
  ASSERT_EQ(read.recentImages.size(), 1u);
  EXPECT_EQ(read.recentImages[0].size(), 3000u);
  EXPECT_EQ(read.lastVersionProposed, "");
}

TEST(ConfigFileTest, RandomBytesAreReadWithoutHarm) {
  // A fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::string bytes(1 + random() % 9000, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 256);
    // The leading newline ends whatever random line came before, so that the key starts a line of
    // its own. Even rounds check only that reading comes to an end, since random bytes may hold no
    // complete line.
    if (round % 2) bytes += "\nstrength=6\n";
    const std::string path = WriteRaw("random.cfg", bytes);
    WindowPlacement placement;
    FrameSettings read;
    ReadWindowPlacement(path, placement);
    ReadFrameSettings(path, read, kRecentListSize);
    if (round % 2) {
      EXPECT_EQ(read.strength, 6);
    }
  }
}

}  // namespace
