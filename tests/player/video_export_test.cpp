// The video export run on small generated videos, through a main window that serves frames with
// the decoding library: ranges and the audio cut, the refusals and failures with their
// messages, cancelling, the audio fallbacks, the crop and scale, and the command itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/timer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <opencv2/imgproc.hpp>

#include "app_theme.h"
#include "export_dialog_base.h"
#include "export_doubles.h"
#include "export_media.h"
#include "export_prompts.h"
#include "external_program.h"
#include "my_message_box.h"
#include "player.h"
#include "small_disk.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;
using exportmedia::Probe;
using exportmedia::VideoInfo;

// Records the messages instead of showing them and answers the cancel question.
class PromptRecorder {
 public:
  PromptRecorder() {
    TheExportPrompts().showMessage = [this](const wxString& text) { messages.push_back(text); };
    TheExportPrompts().confirmCancel = [this] {
      ++cancelQuestions;
      return answerYes;
    };
    TheExportPrompts().openFile = [this](const wxString& path) {
      opened.push_back(path);
      return true;
    };
  }
  ~PromptRecorder() { TheExportPrompts() = DefaultExportPrompts(); }

  std::vector<wxString> messages;
  std::vector<wxString> opened;
  int cancelQuestions = 0;
  bool answerYes = true;
};

class VideoExport : public testing::Test {
 protected:
  void SetUp() override {
    SelectTheme("Dark");
    host_ = std::make_unique<ExportTestHost>(
        testing::UnitTest::GetInstance()->current_test_info()->name());
    window_ = std::make_unique<PlayerWindow>(host_.get());
    // Highlight at full strength: the faces become almost pure green.
    window_->container->settings = EffectSettings{0, 10, 0, 0};
  }
  void TearDown() override {
    if (player().HasMedium()) host_->Close(player());
    window_.reset();
    host_.reset();
  }
  Player& player() { return *window_->player; }
  std::string Output(const std::string& name) {
    const fs::path dir = fs::path(testpaths::ScratchDir()) / "out";
    fs::create_directories(dir);
    return (dir / name).string();
  }
  void ExpectNoFrameFiles() { EXPECT_TRUE(host_->SettingsFiles("_tarnel_image_").empty()); }
  std::string FirstMessage() const {
    return prompts_.messages.empty() ? "" : prompts_.messages[0].ToStdString();
  }
  bool MessageSays(const char* part) const {
    for (const wxString& m : prompts_.messages)
      if (m.Contains(part)) return true;
    return false;
  }
  // Opens a generated pattern video; `frames` frames, with AAC audio when `audio`.
  void OpenPattern(int frames, bool audio) {
    const std::string name = "pattern" + std::to_string(frames) + (audio ? "a" : "") + ".mp4";
    const std::string path = exportmedia::PatternVideo(name, frames, audio);
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(host_->OpenVideo(player(), path));
    player().exportSettings.formatName = "MP4";
    player().exportSettings.quality = 10;
  }
  // The frames shown for the export (after the first one shown at opening).
  size_t FramesShownSinceOpening() const { return host_->shownFrames.size() - 1; }

  PromptRecorder prompts_;
  std::unique_ptr<ExportTestHost> host_;
  std::unique_ptr<PlayerWindow> window_;
};

// --- Ranges, refusals and failures on small pattern videos (the 1080p exports run in the
// application's main window, main_window_export_test.cpp).

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(VideoExport, SixteenFramesExportWithTheirPartOfTheAudioAndTheShownFrameReturns) {
  OpenPattern(40, true);
  player().ShowFrameAndDetect(5);
  player().exportSettings.rangeStart = 11;
  player().exportSettings.rangeEnd = 26;
  host_->shownFrames.clear();
  const std::string out = Output("sixteen.mp4");
  ASSERT_EQ(player().RunVideoExport(out), 0) << FirstMessage();
  const VideoInfo info = Probe(out);
  EXPECT_EQ(info.frames, 16);
  EXPECT_EQ(info.audioCodec, "aac");
  EXPECT_NEAR(info.audioSeconds, (25 - 10) / 25.0, 0.06);  // frame 11 to frame 26
  std::vector<int> expected;
  for (int i = 10; i <= 25; ++i) expected.push_back(i);
  expected.push_back(5);
  EXPECT_EQ(host_->shownFrames, expected);
  EXPECT_EQ(player().GetCurrentFrame(), 5);
  EXPECT_FALSE(player().exporting);
  EXPECT_EQ(host_->SettingsFiles("_tarnel_video_2b.mka").size(), 1u);
  ExpectNoFrameFiles();
  EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(VideoExport, FifteenFramesAreRefusedWithTheirMessageBeforeAnythingIsWritten) {
  OpenPattern(15, false);
  std::ofstream(std::string(host_->media.settingsFolder.utf8_str()) + "/_tarnel_image_000001.jpg")
      << "left over";
  // The real message box, closed as soon as it shows.
  TheExportPrompts().showMessage = [this](const wxString& text) {
    prompts_.messages.push_back(text);
    ShowMessageBox(text);
  };
  bool boxShown = false;
  wxTimer closer;
  closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* box = dynamic_cast<MyMessageBox*>(w);
      if (box != nullptr && box->IsModal()) {
        boxShown = true;
        box->EndModal(wxID_OK);
      }
    }
  });
  closer.Start(100);
  const std::string out = Output("fifteen.mp4");
  EXPECT_EQ(player().RunVideoExport(out), -1);
  closer.Stop();
  EXPECT_TRUE(boxShown);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_TRUE(MessageSays("16 frames")) << FirstMessage();
  EXPECT_FALSE(fs::exists(out));
  ExpectNoFrameFiles();
  EXPECT_EQ(FramesShownSinceOpening(), 0u);
  EXPECT_FALSE(player().exporting);
}

TEST_F(VideoExport, OutputThatCannotBeCreatedIsRefusedWithItsMessage) {
  OpenPattern(16, false);
  EXPECT_EQ(player().RunVideoExport(Output("no such folder/clip.mp4")), 1);
  EXPECT_TRUE(MessageSays("Cannot create the file")) << FirstMessage();
  // A pipe that nobody reads: opening it to write would wait forever.
  const std::string pipe = Output("pipe.mp4");
  fs::remove(pipe);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  prompts_.messages.clear();
  EXPECT_EQ(player().RunVideoExport(pipe), 1);
  EXPECT_TRUE(MessageSays("Cannot create the file")) << FirstMessage();
  EXPECT_EQ(FramesShownSinceOpening(), 0u);
  EXPECT_FALSE(player().exporting);
}

TEST_F(VideoExport, TheSourceAndThePreparedVideoAreNeverOverwritten) {
  OpenPattern(16, true);
  const std::string source = std::string(host_->media.sourcePath.utf8_str());
  const std::string prepared = std::string(host_->media.preparedVideoPath.utf8_str());
  ASSERT_NE(source, prepared);
  const std::string before = ReadAll(source);
  const std::string preparedBefore = ReadAll(prepared);
  EXPECT_EQ(player().RunVideoExport(source), 1);
  EXPECT_EQ(player().RunVideoExport(prepared), 1);
  EXPECT_EQ(prompts_.messages.size(), 2u);
  EXPECT_TRUE(MessageSays("file it is made from")) << FirstMessage();
  EXPECT_EQ(ReadAll(source), before);
  EXPECT_EQ(ReadAll(prepared), preparedBefore);
}

TEST_F(VideoExport, CancellingAndAnsweringYesLeavesNoVideoAndNoFrameFiles) {
  OpenPattern(40, true);
  host_->onExportFrame = [](int index) {
    if (index == 5) PressProgressCancel();
  };
  const std::string fresh = Output("cancelled.mp4");
  EXPECT_EQ(player().RunVideoExport(fresh), 1);
  EXPECT_EQ(prompts_.cancelQuestions, 1);
  EXPECT_FALSE(fs::exists(fresh));
  ExpectNoFrameFiles();
  EXPECT_TRUE(host_->SettingsFiles("_tarnel_video_3").empty());
  EXPECT_LT(FramesShownSinceOpening(), 10u);
  EXPECT_FALSE(player().exporting);
  EXPECT_EQ(FindExportProgressDialog(), nullptr);
  // A file that was there before is left as it was.
  const std::string existing = Output("existing.mp4");
  std::ofstream(existing) << "the user's own video";
  EXPECT_EQ(player().RunVideoExport(existing), 1);
  EXPECT_EQ(ReadAll(existing), "the user's own video");
  EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(VideoExport, CancellingAndAnsweringNoGoesOn) {
  OpenPattern(20, false);
  prompts_.answerYes = false;
  host_->onExportFrame = [](int index) {
    if (index == 3) PressProgressCancel();
  };
  const std::string out = Output("goes_on.mp4");
  EXPECT_EQ(player().RunVideoExport(out), 0) << FirstMessage();
  EXPECT_EQ(prompts_.cancelQuestions, 1);
  EXPECT_EQ(Probe(out).frames, 20);
}

TEST_F(VideoExport, FrameFileThatCannotBeWrittenEndsTheRunWithItsMessage) {
  OpenPattern(30, false);
  const std::string third =
      std::string(host_->media.settingsFolder.utf8_str()) + "/_tarnel_image_000003.jpg";
  fs::create_symlink("/dev/full", third);  // a full disk from the third frame on
  const std::string out = Output("disk_full.mp4");
  EXPECT_EQ(player().RunVideoExport(out), -1);
  EXPECT_TRUE(MessageSays("disk may be full")) << FirstMessage();
  // Three frames, at most one more while the third was being written, then the one shown
  // before: the run stops at the full disk instead of going on through the thirty frames.
  EXPECT_GE(FramesShownSinceOpening(), 4u);
  EXPECT_LE(FramesShownSinceOpening(), 5u);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_TRUE(host_->SettingsFiles("_tarnel_video_3").empty());  // nothing was encoded
  fs::remove(third);
  ExpectNoFrameFiles();
  EXPECT_TRUE(fs::exists("/dev/full"));
}

TEST_F(VideoExport, AudioTheContainerCannotTakeAsItIsIsEncodedForIt) {
  const std::string source = exportmedia::Make(
      "pcm.mkv", {"-f", "lavfi", "-i", "testsrc2=s=480x270:r=25:d=0.8", "-f", "lavfi", "-i",
                  "sine=frequency=300:sample_rate=48000:duration=0.8", "-c:v", "libx264",
                  "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le"});
  ASSERT_FALSE(source.empty());
  ASSERT_TRUE(host_->OpenVideo(player(), source));
  player().exportSettings.formatName = "MP4";
  const std::string out = Output("pcm_into.mp4");
  ASSERT_EQ(player().RunVideoExport(out), 0) << FirstMessage();
  const VideoInfo info = Probe(out);
  EXPECT_EQ(info.frames, 20);
  EXPECT_EQ(info.audioCodec, "aac");
  EXPECT_NEAR(info.audioSeconds, 0.8, 0.05);
  EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(VideoExport, AudioThatCannotBeMuxedAtAllIsLeftOutAndTheUserIsTold) {
  OpenPattern(16, true);
  const std::string broken =
      std::string(host_->media.settingsFolder.utf8_str()) + "/_tarnel_video_2.mka";
  std::ofstream(broken, std::ios::trunc) << "no audio in here";
  const std::string out = Output("no_audio.mp4");
  ASSERT_EQ(player().RunVideoExport(out), 0);
  EXPECT_TRUE(MessageSays("will have no audio")) << FirstMessage();
  const VideoInfo info = Probe(out);
  EXPECT_EQ(info.frames, 16);
  EXPECT_TRUE(info.audioCodec.empty());
}

TEST_F(VideoExport, EncoderFailureIsReportedAndItsOutputRemoved) {
  OpenPattern(16, false);
  const std::string out = Output("clip.nosuchformat");
  EXPECT_GT(player().RunVideoExport(out), 0);
  EXPECT_TRUE(MessageSays("encoder failed")) << FirstMessage();
  EXPECT_FALSE(fs::exists(out));
  ExpectNoFrameFiles();
}

// A program folder whose ffmpeg runs the real one, except for the mux: the run that writes
// `output`, or the new file beside it that replaces it once complete. That run does `mux`
// instead, a shell snippet in which "$last" is the file it writes and "$real" the real ffmpeg.
std::string FfmpegWithItsOwnMux(const std::string& folder, const std::string& output,
                                const std::string& mux) {
  fs::create_directories(folder);
  const std::string script = folder + "/ffmpeg";
  const std::string beside = fs::path(output).parent_path().string() + "/.quiverly-";
  std::ofstream(script, std::ios::trunc)
      << "#!/bin/sh\n"
      << "real='" << platform::FindExternalProgram("ffmpeg", std::string()) << "'\n"
      << "for last; do :; done\n"
      << "if [ \"$last\" = '" << output << "' ] || [ \"${last#'" << beside
      << "'}\" != \"$last\" ]; then\n"
      << mux << "\n"
      << "fi\n"
      << "exec \"$real\" \"$@\"\n";
  fs::permissions(script, fs::perms::owner_all);
  return folder + "/";
}

// The first `failures` mux runs write a few bytes and exit with 3; every mux run adds a line
// to `log`.
std::string FfmpegFailingTheMux(const std::string& folder, const std::string& output,
                                const std::string& log, int failures) {
  return FfmpegWithItsOwnMux(folder, output,
                             "echo mux >> '" + log + "'\n" + "if [ \"$(wc -l < '" + log +
                                 "')\" -le " + std::to_string(failures) + " ]; then\n" +
                                 "  echo half a video > \"$last\"\n  exit 3\nfi");
}

size_t LineCount(const std::string& path) {
  std::ifstream in(path);
  size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

TEST_F(VideoExport, FailedMuxIsRunAgainWithoutAudioThenReportedWithItsExitCode) {
  struct Case {
    const char* name;
    bool audio;
    int failures;    // how many mux runs fail
    int result;      // of the run
    size_t muxRuns;  // how many were started
  } cases[] = {
      {"retry", false, 1, 0, 2},     // without audio, the second try writes the video
      {"silent", false, 99, -1, 2},  // without audio, tried twice
      {"audio", true, 99, -1, 3},    // the audio as it is, as AAC, then none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_.messages.clear();
    OpenPattern(16, c.audio);
    const std::string out = Output(std::string("mux_") + c.name + ".mp4");
    const std::string log = Output(std::string("mux_") + c.name + ".log");
    fs::remove(out);
    fs::remove(log);
    host_->media.programFolder =
        FfmpegFailingTheMux(Output(std::string("programs_") + c.name), out, log, c.failures);
    EXPECT_EQ(player().RunVideoExport(out), c.result);
    EXPECT_EQ(LineCount(log), c.muxRuns);
    ExpectNoFrameFiles();
    EXPECT_FALSE(player().exporting);
    EXPECT_EQ(player().GetCurrentFrame(), 0);
    if (c.result == 0) {
      EXPECT_TRUE(prompts_.messages.empty()) << FirstMessage();
      EXPECT_EQ(Probe(out).frames, 16);
    } else {
      ASSERT_EQ(prompts_.messages.size(), 1u);
      EXPECT_EQ(prompts_.messages[0],
                "Cannot export the video, sorry. \n"
                "The video cannot be written into the output file (exit code 3).");
      EXPECT_FALSE(fs::exists(out));
    }
    host_->Close(player());
  }
}

TEST_F(VideoExport, MissingFfmpegIsReported) {
  OpenPattern(16, false);
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  setenv("PATH", std::string(host_->media.settingsFolder.utf8_str()).c_str(), 1);
  const std::string out = Output("no_ffmpeg.mp4");
  const int result = player().RunVideoExport(out);
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(MessageSays("cannot be found or started")) << FirstMessage();
  EXPECT_FALSE(fs::exists(out));
  ExpectNoFrameFiles();
}

TEST_F(VideoExport, NameWithoutExtensionTakesTheChosenFormat) {
  OpenPattern(16, true);
  player().exportSettings.formatName = "MKV";
  const std::string out = Output("my.videos.folder/clip");
  fs::create_directories(fs::path(out).parent_path());
  ASSERT_EQ(player().RunVideoExport(out), 0) << FirstMessage();
  const VideoInfo info = Probe(out);
  EXPECT_NE(info.formatName.find("matroska"), std::string::npos) << info.formatName;
  EXPECT_EQ(info.frames, 16);
  EXPECT_EQ(info.audioCodec, "aac");
  EXPECT_EQ(host_->SettingsFiles("_tarnel_video_3.mkv").size(), 1u);
}

// A full disk: ffmpeg 5.1 exits with 0 when it cannot write its output's trailer. The export
// fails with the reason, removes what it made, and an existing file stays as it was.
TEST_F(VideoExport, FullDiskIsReportedAndLosesNoFile) {
  SmallDisk disk("full_video_disk", 16 << 20);
  if (!disk.Mounted()) GTEST_SKIP() << "no small disk can be mounted here: " << disk.Problem();
  OpenPattern(16, true);
  struct Case {
    const char* name;
    bool existing;  // the output is a file of the user's already
  } cases[] = {{"clip.mp4", false}, {"clip.mkv", false}, {"clip.mov", false},
               {"clip.avi", false}, {"old.mp4", true},   {"old.mkv", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_.messages.clear();
    const std::string out = disk.Folder() + "/" + c.name;
    if (c.existing) std::ofstream(out) << "the user's own video";
    // The 16 frames take about 100 KB in any of the containers.
    disk.LeaveFree(32 << 10);
    EXPECT_EQ(player().RunVideoExport(out), -1);
    ASSERT_EQ(prompts_.messages.size(), 1u);
    std::printf("%s: %s\n", c.name, FirstMessage().c_str());
    EXPECT_TRUE(MessageSays("No space left on device") || MessageSays("The disk may be full"))
        << FirstMessage();
    if (c.existing) {
      EXPECT_EQ(ReadAll(out), "the user's own video");
      EXPECT_EQ(disk.Names(), std::vector<std::string>{c.name});  // nothing else left behind
    } else {
      EXPECT_FALSE(fs::exists(out));
      EXPECT_TRUE(disk.Names().empty());
    }
    ExpectNoFrameFiles();
    EXPECT_FALSE(player().exporting);
    fs::remove(out);
  }
  // With room enough the same export succeeds on that disk.
  disk.LeaveFree(4 << 20);
  const std::string out = disk.Folder() + "/room.mp4";
  ASSERT_EQ(player().RunVideoExport(out), 0) << FirstMessage();
  EXPECT_EQ(Probe(out).frames, 16);
  EXPECT_EQ(disk.Names(), std::vector<std::string>{"room.mp4"});
}

// After the real mux, `after` runs on the file written, and the run exits with 0 saying
// nothing.
std::string FfmpegSpoilingTheMux(const std::string& folder, const std::string& output,
                                 const std::string& after) {
  return FfmpegWithItsOwnMux(folder, output, "\"$real\" \"$@\" || exit $?\n" + after + "\nexit 0");
}

const char* const kCutToSixtyPercent =
    "truncate -s $(( $(stat -c %s \"$last\") * 6 / 10 )) \"$last\"";

TEST_F(VideoExport, AVideoThatLacksFramesAfterACleanExitIsRefused) {
  OpenPattern(16, false);
  struct Case {
    const char* name;
    const char* after;
    const char* says;
  } cases[] = {
      {"cut.mkv", kCutToSixtyPercent, "of its 16 frames"},
      {"cut.mp4", kCutToSixtyPercent, "holds 0 of its 16 frames"},
      {"empty.mp4", ": > \"$last\"", "holds 0 of its 16 frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_.messages.clear();
    const std::string out = Output(std::string("spoilt_") + c.name);
    host_->media.programFolder =
        FfmpegSpoilingTheMux(Output(std::string("spoiling_") + c.name), out, c.after);
    EXPECT_EQ(player().RunVideoExport(out), -1);
    ASSERT_EQ(prompts_.messages.size(), 1u);
    std::printf("%s: %s\n", c.name, prompts_.messages[0].utf8_str().data());
    EXPECT_TRUE(MessageSays(c.says)) << FirstMessage();
    EXPECT_FALSE(fs::exists(out));
  }
  // Without ffprobe the result cannot be checked: it does not count as exported.
  prompts_.messages.clear();
  const std::string out = Output("unchecked.mkv");
  host_->media.programFolder = FfmpegSpoilingTheMux(Output("spoiling_nothing"), out, ":");
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  setenv("PATH", Output("no_programs_on_the_path").c_str(), 1);
  const int result = player().RunVideoExport(out);
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(MessageSays("ffprobe program cannot be found")) << FirstMessage();
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(VideoExport, AnExistingOutputIsReplacedOnlyOnceTheNewVideoIsComplete) {
  OpenPattern(16, false);
  const std::string folder = Output("replaced");
  fs::create_directories(folder);
  const std::string out = folder + "/clip.mp4";
  std::ofstream(out) << "the user's own video";
  fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Through a link the file it points to is replaced, and the link stays one.
  const std::string link = folder + "/link.mp4";
  fs::create_symlink("clip.mp4", link);
  ASSERT_EQ(player().RunVideoExport(link), 0) << FirstMessage();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Probe(out).frames, 16);
  EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"clip.mp4", "link.mp4"}));
}

// The frame files' pattern is read by ffmpeg, for which "%" is a sign of its own.
TEST_F(VideoExport, SettingsFolderWithPercentSignsExports) {
  const std::string folder = testpaths::ScratchDir() + "/config 100%d %s%";
  fs::create_directories(folder);
  host_->media.settingsFolder = wxString::FromUTF8(folder);
  OpenPattern(16, true);
  const std::string out = Output("percent.mp4");
  ASSERT_EQ(player().RunVideoExport(out), 0) << FirstMessage();
  const VideoInfo info = Probe(out);
  EXPECT_EQ(info.frames, 16);
  EXPECT_EQ(info.audioCodec, "aac");
  ExpectNoFrameFiles();
}

// No file the run writes may be one the decoder reads: were the prepared video named as the
// run's encoded video, the run would overwrite it under the decoder.
TEST_F(VideoExport, AnEncodeTargetThatIsTheOpenMediumsFileIsRefused) {
  OpenPattern(16, true);
  const std::string folder = std::string(host_->media.settingsFolder.utf8_str());
  struct Case {
    const char* prepared;  // where the prepared video is moved to
    const char* output;
  } cases[] = {{"_tarnel_video_3.mp4", "encoded.mp4"}, {"_tarnel_video_3.mkv", "encoded.mkv"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prepared);
    prompts_.messages.clear();
    const std::string prepared = folder + "/" + c.prepared;
    fs::rename(std::string(host_->media.preparedVideoPath.utf8_str()), prepared);
    host_->media.preparedVideoPath = wxString::FromUTF8(prepared);
    const std::string before = ReadAll(prepared);
    const std::string out = Output(c.output);
    EXPECT_EQ(player().RunVideoExport(out), 1);
    EXPECT_TRUE(MessageSays("file it is made from")) << FirstMessage();
    EXPECT_EQ(ReadAll(prepared), before);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(FramesShownSinceOpening(), 0u);
  }
}

// --- Crop and scale: with no effect drawn, the exported frame is the source frame scaled and
// cut where the formulas say; a crop a few pixels off would differ a lot on the test pattern.

double CropError(const cv::Mat& picture, const cv::Mat& reference, int x) {
  if (x < 0 || x + picture.cols > reference.cols) return 1e9;
  cv::Mat diff;
  cv::absdiff(picture, reference(cv::Rect(x, 0, picture.cols, picture.rows)), diff);
  const cv::Scalar m = cv::mean(diff);
  return (m[0] + m[1] + m[2]) / 3;
}

TEST_F(VideoExport, CropToAnotherAspectAndAScaleLandWhereTheFormulasSay) {
  OpenPattern(16, false);
  window_->container->settings.effect = 3;  // no effect: the frames pass unchanged
  const std::string source = std::string(host_->media.sourcePath.utf8_str());
  const cv::Mat frame0 = exportmedia::DecodeFrames(source, {0}, cv::Size(480, 270)).at(0);
  struct Case {
    int side;  // a square crop of side x side
    float scale;
    int position;
    int expectedX;
  } cases[] = {{270, 1.0f, -100, 0},       {270, 1.0f, 0, 105},
               {270, 1.0f, 100, 210},      {200, 270.0f / 200, -100, 0},
               {200, 270.0f / 200, 0, 78}, {200, 270.0f / 200, 100, 156}};
  for (const Case& c : cases) {
    ExportSettings& s = player().exportSettings;
    s.cropEnabled = true;
    s.cropRatio = 8;
    s.outputWidth = s.outputHeight = c.side;
    s.scale = c.scale;
    s.cropPosition = c.position;
    const std::string out =
        Output("crop" + std::to_string(c.side) + "_" + std::to_string(c.position + 100) + ".mp4");
    ASSERT_EQ(player().RunVideoExport(out), 0) << FirstMessage();
    const VideoInfo info = Probe(out);
    ASSERT_EQ(info.width, c.side);
    ASSERT_EQ(info.height, c.side);
    const cv::Mat picture = exportmedia::DecodeFrames(out, {0}, cv::Size(c.side, c.side)).at(0);
    cv::Mat reference = frame0;
    if (c.scale != 1.0f) cv::resize(frame0, reference, cv::Size(356, 200), 0, 0, cv::INTER_CUBIC);
    SCOPED_TRACE(testing::Message() << c.side << " at " << c.position);
    const double atFormula = CropError(picture, reference, c.expectedX);
    EXPECT_LT(atFormula, 5.0);
    // No other position nearby fits the exported picture as well.
    for (int off : {-3, -2, -1, 1, 2, 3}) {
      EXPECT_GT(CropError(picture, reference, c.expectedX + off), atFormula) << off;
    }
  }
}

// --- The command: dialog, file choice, run, and the result opened.

TEST_F(VideoExport, CommandAsksForTheFileRunsAndOpensTheResult) {
  OpenPattern(16, true);
  player().RenderEffect();
  const std::string out = Output("from_command.mp4");
  wxString askedName, askedFilter;
  TheExportPrompts().chooseOutputFile = [&](const wxString&, const wxString&, const wxString& name,
                                            const wxString&, const wxString& filter) {
    askedName = name;
    askedFilter = filter;
    return wxString::FromUTF8(out);
  };
  wxTimer ok;
  ok.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<ExportDialogBase*>(w);
      if (dialog != nullptr && dialog->IsModal()) {
        wxCommandEvent click(wxEVT_BUTTON, ExportDialogBase::kOkId);
        dialog->GetEventHandler()->ProcessEvent(click);
      }
    }
  });
  ok.Start(100);
  player().ExportVideo();
  ok.Stop();
  EXPECT_EQ(askedName, "pattern16a_blurred.MP4");
  EXPECT_EQ(askedFilter, "MP4 files (*MP4)|*.MP4|All files (*)|*");
  ASSERT_EQ(prompts_.opened.size(), 1u);
  EXPECT_EQ(prompts_.opened[0], wxString::FromUTF8(out));
  EXPECT_EQ(player().exportSettings.defaultSaveFolder,
            wxString::FromUTF8(fs::path(out).parent_path().string()));
  EXPECT_EQ(Probe(out).frames, 16);
}

}  // namespace
