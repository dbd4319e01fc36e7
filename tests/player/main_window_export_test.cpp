// The video export in the application's own main window: the video opened by its media
// opening (probes, audio extracted, video re-muxed), every frame shown and detected by its
// dispatcher, the effect taken from its tool panel. The 1080p video with a face is exported in
// every container at three qualities and checked against the ffmpeg program's decode of the
// source; cancelling and the refusals are run through the same window. A small video and an
// image are also exported as the user does it, through the File menu and its dialogs.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/timer.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "app_test_kit.h"
#include "application_resources.h"
#include "command_params.h"
#include "export_dialog_base.h"
#include "export_doubles.h"
#include "export_media.h"
#include "export_prompts.h"
#include "external_program.h"
#include "face_fixture.h"
#include "face_mask.h"
#include "frame_ids.h"
#include "media_probe.h"
#include "my_frame.h"
#include "my_menu_bar.h"
#include "my_menu_popup.h"
#include "my_radio_button.h"
#include "my_slider.h"
#include "my_text_button.h"
#include "player.h"
#include "player_container.h"
#include "settings_folder.h"
#include "test_paths.h"
#include "video_export_commands.h"

namespace {

namespace fs = std::filesystem;
using exportmedia::Probe;
using exportmedia::VideoInfo;

MyFrame* NewExportFrame() {
  static const bool resources = [] {
    wxXmlResource::Get()->InitAllHandlers();
    InitApplicationResources();
    return true;
  }();
  (void)resources;
  apptest::SettingsDir();
  auto* frame =
      new MyFrame("Quiverly", wxPoint(40, 40), wxSize(1280, 720), apptest::ProgramFolder(),
                  apptest::ProgramFolder() + "data/", apptest::Detector(), wxLANGUAGE_ENGLISH);
  frame->Show();
  frame->LoadConfigFile();
  apptest::Pump(200);
  return frame;
}

class MainWindowExport : public testing::Test {
 protected:
  void SetUp() override {
    TheExportPrompts().showMessage = [this](const wxString& text) { messages.push_back(text); };
    TheExportPrompts().confirmCancel = [this] { return ++cancelQuestions > 0; };
    TheExportPrompts().openFile = [this](const wxString& path) {
      opened.push_back(path);
      return true;
    };
    frame = NewExportFrame();
    // Highlight at full strength, no feather or padding: the faces turn almost pure green.
    PlayerContainer* panel = frame->playerContainer;
    panel->effectChoice->SetSelection(0);
    panel->strengthSlider->SetValue(10);
    panel->featherSlider->SetValue(0);
    panel->paddingSlider->SetValue(0);
  }
  void TearDown() override {
    apptest::CloseFrame(frame);
    TheExportPrompts() = DefaultExportPrompts();
  }
  Player& player() { return *frame->player; }
  void Open(const std::string& path) {
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(frame->OpenMedia(wxString::FromUTF8(path), kMediaVideo));
    ASSERT_TRUE(frame->videoLoaded);
  }
  std::string Output(const std::string& name) {
    const fs::path dir = fs::path(testpaths::ScratchDir()) / "main_window_out";
    fs::create_directories(dir);
    return (dir / name).string();
  }
  std::string FirstMessage() const { return messages.empty() ? "" : messages[0].ToStdString(); }
  // An empty folder of that name next to the outputs.
  std::string FreshFolder(const std::string& name) {
    const fs::path dir = fs::path(testpaths::ScratchDir()) / "main_window_out" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
  }

  MyFrame* frame = nullptr;
  std::vector<wxString> messages;
  std::vector<wxString> opened;  // the files the export opened with the default application
  int cancelQuestions = 0;
};

struct FaceCase {
  const char* format;
  int quality;
};

class FaceVideoExport : public MainWindowExport, public testing::WithParamInterface<FaceCase> {};

double MeanAbsDiff(const cv::Mat& a, const cv::Mat& b, const cv::Mat& mask) {
  cv::Mat diff;
  cv::absdiff(a, b, diff);
  const cv::Scalar m = cv::mean(diff, mask);
  return (m[0] + m[1] + m[2]) / 3;
}

// How much greener than red and blue the pixels of `mask` are on average.
double Greenness(const cv::Mat& rgb, const cv::Mat& mask) {
  const cv::Scalar m = cv::mean(rgb, mask);
  return m[1] - (m[0] + m[2]) / 2;
}

// What the JPEG frames and the encode may change away from the faces: at quality 1, the
// encoders' coarsest setting, about 6 levels were measured; at 10 about 1.
double MaxDifferenceOutsideFaces(int quality) {
  return quality <= 1 ? 10.0 : quality < 10 ? 4.0 : 2.5;
}

TEST_P(FaceVideoExport, OutputHasTheSourcesFramesRateAndAudioWithTheFacesHidden) {
  const FaceCase c = GetParam();
  const std::string source = exportmedia::FaceVideo1080p();
  Open(source);
  ASSERT_EQ(player().frameCount, 125);
  player().exportSettings.formatName = c.format;
  player().exportSettings.quality = c.quality;
  const std::string out = Output(std::string("face_q") + std::to_string(c.quality) + "." +
                                 wxString(c.format).Lower().ToStdString());
  wxStopWatch watch;
  ASSERT_EQ(player().RunVideoExport(out), 0) << FirstMessage();
  std::printf("export %s quality %d: %.1f frames/s over the whole run\n", c.format, c.quality,
              125 / (watch.TimeInMicro().ToDouble() / 1e6));
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(apptest::SettingsFilesWith("_tarnel_image_").empty());
  EXPECT_GE(player().exportFaceTotal, 125);
  EXPECT_FALSE(player().exporting);
  EXPECT_EQ(frame->currentFrame, 0);

  const VideoInfo info = Probe(out);
  EXPECT_EQ(info.frames, 125);
  EXPECT_EQ(info.rate, "25/1");
  EXPECT_EQ(info.width, 1920);
  EXPECT_EQ(info.height, 1080);
  EXPECT_FALSE(info.audioCodec.empty());
  EXPECT_NEAR(info.audioSeconds, 5.0, 0.05);

  const std::vector<int> picked = {0, 62, 124};
  const auto sourceFrames = exportmedia::DecodeFrames(source, picked, cv::Size(1920, 1080));
  const auto outFrames = exportmedia::DecodeFrames(out, picked, cv::Size(1920, 1080));
  ASSERT_EQ(sourceFrames.size(), 3u);
  ASSERT_EQ(outFrames.size(), 3u);
  auto faces = facefixture::NewFaceMask(cv::Size(1920, 1080));
  for (size_t i = 0; i < picked.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << picked[i]);
    ASSERT_GE(facefixture::Detect(*faces, sourceFrames[i]), 1);
    const cv::Mat face = facefixture::SelectionMask(*faces) > 0;
    cv::Mat near;
    cv::dilate(face, near, cv::Mat(), cv::Point(-1, -1), 12);
    const double outside = MeanAbsDiff(outFrames[i], sourceFrames[i], near == 0);
    std::printf("  frame %d: greenness %.1f (source %.1f), difference elsewhere %.2f\n", picked[i],
                Greenness(outFrames[i], face), Greenness(sourceFrames[i], face), outside);
    EXPECT_GT(Greenness(outFrames[i], face), 150);
    EXPECT_LT(Greenness(sourceFrames[i], face), 50);
    EXPECT_LT(outside, MaxDifferenceOutsideFaces(c.quality));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Containers, FaceVideoExport,
    testing::Values(FaceCase{"MP4", 1}, FaceCase{"MP4", 7}, FaceCase{"MP4", 10}, FaceCase{"MKV", 1},
                    FaceCase{"MKV", 7}, FaceCase{"MKV", 10}, FaceCase{"MOV", 1}, FaceCase{"MOV", 7},
                    FaceCase{"MOV", 10}, FaceCase{"AVI", 1}, FaceCase{"AVI", 7},
                    FaceCase{"AVI", 10}),
    [](const testing::TestParamInfo<FaceCase>& info) {
      return std::string(info.param.format) + "_Quality" + std::to_string(info.param.quality);
    });

TEST_F(MainWindowExport, CancellingAndAnsweringYesLeavesNoVideoAndNoFrameFiles) {
  Open(exportmedia::PatternVideo("cancel60.mp4", 60, true));
  player().exportSettings.formatName = "MP4";
  // The user presses Cancel once the export is under way.
  wxTimer press;
  press.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
    if (FindExportProgressDialog() != nullptr) PressProgressCancel();
  });
  press.StartOnce(1500);
  const std::string out = Output("cancelled.mp4");
  EXPECT_EQ(player().RunVideoExport(out), 1);
  EXPECT_EQ(cancelQuestions, 1);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_TRUE(apptest::SettingsFilesWith("_tarnel_image_").empty());
  EXPECT_TRUE(apptest::SettingsFilesWith("_tarnel_video_3").empty());
  EXPECT_FALSE(player().exporting);
  EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowExport, FifteenFramesAndAnUncreatableOutputAreRefusedWithTheirMessages) {
  Open(exportmedia::PatternVideo("fifteen.mp4", 15, true));
  player().exportSettings.formatName = "MP4";
  const std::string out = Output("fifteen.mp4");
  EXPECT_EQ(player().RunVideoExport(out), -1);
  EXPECT_FALSE(fs::exists(out));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].Contains("16 frames")) << FirstMessage();

  messages.clear();
  Open(exportmedia::PatternVideo("sixteen.mp4", 16, true));
  EXPECT_EQ(player().RunVideoExport(Output("missing folder/clip.mp4")), 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].Contains("Cannot create the file")) << FirstMessage();
  EXPECT_EQ(player().RunVideoExport(Output("sixteen.mp4")), 0) << FirstMessage();
  EXPECT_EQ(Probe(Output("sixteen.mp4")).frames, 16);
}

// --- The exports as the user starts them: the File menu's export entry clicked, the Highlight
// question answered Yes, the export dialog's OK button clicked and the file name typed into the
// file dialog, which offers the folder of the last export.

// Answers the dialogs of an export from the main window. The export dialog's OK button is
// clicked with the pointer; `name` is then typed into the file dialog that follows it, over the
// name offered there. Every other question or message box is answered Yes / OK.
class ExportAnswers : public apptest::Responder {
 public:
  explicit ExportAnswers(std::string name) : name_(std::move(name)) {}

  void Notify() override {
    if (WatchFileDialog()) return;
    ExportDialogBase* dialog = ShownExportDialog();
    if (dialog == nullptr) {
      ticks_ = 0;
      Responder::Notify();
      return;
    }
    // Give the dialog a few ticks to come up on the screen before the pointer moves there.
    if (++ticks_ == 3) {
      ++exportDialogs;
      wxUIActionSimulator sim;
      const wxSize size = dialog->okButton->GetSize();
      sim.MouseMove(dialog->okButton->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
      sim.MouseClick();
      TypeIntoSaveDialog(name_);
    } else if (ticks_ == 40) {
      // About four seconds after the click the dialog is still there: note it and end the
      // dialog through its button's event so that the test fails instead of hanging.
      okClickMissed = true;
      wxCommandEvent click(wxEVT_BUTTON, ExportDialogBase::kOkId);
      dialog->GetEventHandler()->ProcessEvent(click);
    }
  }

  int exportDialogs = 0;
  bool okClickMissed = false;
  bool fileDialogStuck = false;  // the file dialog did not take the typed name in 30 s

 private:
  static ExportDialogBase* ShownExportDialog() {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<ExportDialogBase*>(w);
      if (dialog != nullptr && dialog->IsModal() && dialog->IsShown()) return dialog;
    }
    return nullptr;
  }
  // True while a file dialog is up; one still up after 30 s is cancelled, so that the test
  // fails instead of hanging.
  bool WatchFileDialog() {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxFileDialog*>(w);
      if (dialog == nullptr || !dialog->IsModal()) continue;
      if (++fileDialogTicks_ == 300) {
        fileDialogStuck = true;
        dialog->EndModal(wxID_CANCEL);
      }
      return true;
    }
    fileDialogTicks_ = 0;
    return false;
  }
  // As Responder::AnswerFileDialog, but the name the save dialog offers is selected first, so
  // that the typed name replaces all of it.
  static void TypeIntoSaveDialog(const std::string& name) {
    platform::SpawnDetached(
        {"xdotool", "sleep", "3", "key", "ctrl+a", "type", "--delay", "25", name});
    platform::SpawnDetached(
        {"xdotool", "sleep", std::to_string(4.5 + 0.03 * name.size()), "key", "Return"});
  }

  std::string name_;
  int ticks_ = 0;
  int fileDialogTicks_ = 0;
};

// Clicks File and then the entry `id` of the File menu.
void ClickFileMenuEntry(MyFrame* frame, int id) {
  apptest::ClickWindow(frame->menuBar->GetTitles()[0]);
  ASSERT_TRUE(apptest::PumpUntil([&] { return frame->fileMenu->IsShown(); }, 3000));
  apptest::ClickWindow(frame->fileMenu->FindWindow(id));
}

// 640 x 360, 25 frames per second, 1.2 s (30 frames), H.264 with AAC audio: messi5.jpg moving
// over a test pattern.
std::string SmallFaceVideo() {
  return exportmedia::FaceVideo("face360p.mp4", "640x360", "1.2", "440:274", "100", "40");
}

TEST_F(MainWindowExport, VideoExportedThroughTheFileMenuHasTheSourcesFramesAndAudio) {
  const std::string source = SmallFaceVideo();
  Open(source);
  ASSERT_EQ(frame->frameCount, 30);
  const std::string folder = FreshFolder("menu_video");
  player().exportSettings.defaultSaveFolder = wxString::FromUTF8(folder);
  const std::string out = folder + "/from the menu.mp4";
  ExportAnswers answers("from the menu.mp4");

  ClickFileMenuEntry(frame, kIdExportVideo);
  ASSERT_TRUE(apptest::PumpUntil(
      [&] { return !opened.empty() || !messages.empty() || answers.fileDialogStuck; }, 300000));
  EXPECT_EQ(answers.Dismissed(), 1);  // "Do you really want to export in highlight mode?"
  EXPECT_EQ(answers.exportDialogs, 1);
  EXPECT_FALSE(answers.okClickMissed);
  EXPECT_FALSE(answers.fileDialogStuck);
  EXPECT_TRUE(messages.empty()) << FirstMessage();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], wxString::FromUTF8(out));
  EXPECT_TRUE(apptest::SettingsFilesWith("_tarnel_image_").empty());
  EXPECT_FALSE(player().exporting);

  const VideoInfo info = Probe(out);
  EXPECT_EQ(info.frames, 30);
  EXPECT_EQ(info.rate, "25/1");
  EXPECT_EQ(info.width, 640);
  EXPECT_EQ(info.height, 360);
  EXPECT_EQ(info.audioCodec, "aac");
  EXPECT_NEAR(info.audioSeconds, 1.2, 0.05);
  // The tool panel's Highlight reached the exported frames.
  const cv::Mat sourceFrame = exportmedia::DecodeFrames(source, {15}, cv::Size(640, 360)).at(0);
  const cv::Mat outFrame = exportmedia::DecodeFrames(out, {15}, cv::Size(640, 360)).at(0);
  auto faces = facefixture::NewFaceMask(cv::Size(640, 360));
  ASSERT_GE(facefixture::Detect(*faces, sourceFrame), 1);
  const cv::Mat face = facefixture::SelectionMask(*faces) > 0;
  EXPECT_GT(Greenness(outFrame, face), 150);
  EXPECT_LT(Greenness(sourceFrame, face), 50);
}

TEST_F(MainWindowExport, ImageExportedThroughTheFileMenuOpensAgainWithItsSize) {
  ASSERT_TRUE(
      frame->OpenMedia(wxString::FromUTF8(testpaths::OpenCvSample("messi5.jpg")), kMediaImage));
  ASSERT_TRUE(frame->imageLoaded);
  ASSERT_GE(frame->faceMask->GetFaceCount(), 1);
  const std::string folder = FreshFolder("menu_image");
  player().exportSettings.defaultSaveFolder = wxString::FromUTF8(folder);
  const std::string out = folder + "/from the menu.png";
  ExportAnswers answers("from the menu.png");

  ClickFileMenuEntry(frame, kIdExportImage);
  cv::Mat back;
  ASSERT_TRUE(apptest::PumpUntil(
      [&] {
        if (!messages.empty() || answers.fileDialogStuck) return true;
        if (player().exporting || !fs::exists(out)) return false;
        back = cv::imread(out, cv::IMREAD_COLOR);
        return !back.empty();
      },
      60000));
  EXPECT_TRUE(messages.empty()) << FirstMessage();
  EXPECT_EQ(answers.Dismissed(), 1);  // "Do you really want to export in highlight mode?"
  EXPECT_EQ(answers.exportDialogs, 1);
  EXPECT_FALSE(answers.okClickMissed);
  EXPECT_FALSE(answers.fileDialogStuck);
  ASSERT_EQ(back.size(), cv::Size(548, 342));
  cv::cvtColor(back, back, cv::COLOR_BGR2RGB);
  EXPECT_GT(Greenness(back, frame->faceMask->GetSelectionMask()), 150);
}

// --- What an export writes never is a file the opening prepared, and names reach the system
// as their bytes.

// Every temporary name of an export against every file an opening prepares, for every source
// and output extension.
TEST(ExportTemporaryNames, NoneIsAFileTheOpeningPrepares) {
  const std::string settings = "/s";
  for (const char* source : {"a.mp4", "a.avi", "a.mkv", "a.mov", "a.divx", "a.m4v", "a.webm",
                             "a.mts", "a.xyz", "noext"}) {
    const std::vector<std::string> prepared = {
        RemuxedVideoFile(settings, source), AudioTrackFile(settings), ConvertedVideoFile(settings)};
    for (const char* extension : {"mp4", "mkv", "mov", "avi", "webm", "m4v", "mka"}) {
      const VideoExportFiles files =
          MakeVideoExportFiles(settings, wxString::FromUTF8(AudioTrackFile(settings)), extension);
      for (const wxString& written : {files.encodedVideo, files.cutAudio, files.FrameFile(1)}) {
        for (const std::string& read : prepared) {
          EXPECT_NE(written.utf8_string(), read) << source << " exported as " << extension;
        }
      }
    }
  }
}

std::string ShownMd5(MyFrame* frame) {
  const Player* p = frame->player;
  return apptest::BufferMd5(p->workingBuffer, p->frameWidth, p->frameHeight);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An MJPEG video with audio is converted for the decoder; the MP4 export's own encoded video
// must not land on that conversion while the decoder reads it.
TEST_F(MainWindowExport, AnMp4ExportOfAnMjpegVideoWithAudioLeavesTheFileTheDecoderReads) {
  const std::string source = exportmedia::Make(
      "mjpeg with audio.mp4",
      {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=1.2", "-f", "lavfi", "-i",
       "sine=frequency=300:sample_rate=48000:duration=1.2", "-c:v", "mjpeg", "-c:a", "aac"});
  Open(source);
  ASSERT_EQ(frame->frameCount, 30);
  const std::string prepared = frame->preparedVideoPath.utf8_string();
  ASSERT_NE(prepared.find("_tarnel_video_"), std::string::npos) << prepared;
  const std::vector<std::string> oracle = apptest::FfmpegFrameMd5s(prepared, 320, 240);
  ASSERT_EQ(oracle.size(), 30u);
  const std::string before = ReadAll(prepared);
  player().exportSettings.formatName = "MP4";
  const std::string out = Output("from mjpeg.mp4");
  ASSERT_EQ(player().RunVideoExport(out), 0) << FirstMessage();
  EXPECT_EQ(Probe(out).frames, 30);
  EXPECT_TRUE(ReadAll(prepared) == before) << "the export wrote into " << prepared;
  // The frame shown again after the export, then every frame forward and backward.
  EXPECT_EQ(ShownMd5(frame), oracle[0]);
  for (int step = 0; step < 60; ++step) {
    const int index = step < 30 ? step : 59 - step;
    player().ShowFrameAndDetect(index);  // through the window's dispatcher
    ASSERT_EQ(ShownMd5(frame), oracle[index]) << index;
  }
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Names as older file systems and archives hold them: Latin-1, not UTF-8 ("\xe9" is "e" with
// an acute accent). The toolkit's file dialog hands such a name over through its file-name
// conversion, as here.
TEST_F(MainWindowExport, NamesThatAreNotUtf8OpenAndExportUnderTheirOwnBytes) {
  apptest::Responder responder;  // answers the opening's error box, should there be one
  const std::string folder = FreshFolder("latin1");
  auto name = [&](const std::string& bytes) {
    return wxString((folder + "/" + bytes).c_str(), *wxConvFileName);
  };
  fs::copy_file(exportmedia::PatternVideo("latin1 source.mp4", 16, true), folder + "/clip\xe9.mp4");
  fs::copy_file(testpaths::OpenCvSample("messi5.jpg"), folder + "/photo\xe9.jpg");

  ASSERT_TRUE(frame->OpenMedia(name("clip\xe9.mp4"), kMediaVideo)) << frame->lastOpeningError;
  player().exportSettings.formatName = "MP4";
  ASSERT_EQ(player().RunVideoExport(name("clip\xe9_blurred.mp4")), 0) << FirstMessage();
  EXPECT_EQ(Probe(folder + "/clip\xe9_blurred.mp4").frames, 16);

  ASSERT_TRUE(frame->OpenMedia(name("photo\xe9.jpg"), kMediaImage)) << frame->lastOpeningError;
  EXPECT_TRUE(player().RunImageExport(name("photo\xe9_blurred.png"))) << FirstMessage();
  EXPECT_TRUE(player().RunImageExport(name("photo\xe9_blurred.gif"))) << FirstMessage();
  EXPECT_EQ(cv::imread(folder + "/photo\xe9_blurred.png").size(), cv::Size(548, 342));

  EXPECT_EQ(NamesIn(folder),
            (std::vector<std::string>{"clip\xe9.mp4", "clip\xe9_blurred.mp4", "photo\xe9.jpg",
                                      "photo\xe9_blurred.gif", "photo\xe9_blurred.png"}));
  EXPECT_EQ(responder.Dismissed(), 0);
  EXPECT_TRUE(messages.empty()) << FirstMessage();
}

// A header of a few bytes declaring 40000 x 40000 pixels: the opening refuses it as a bad
// image (code 1) with its reason, also when its extension does not say it is an image.
TEST_F(MainWindowExport, AnImageTooLargeToHoldFailsToOpenAsABadImage) {
  apptest::Responder responder;
  const std::string folder = FreshFolder("too large");
  const std::string header = "P5\n40000 40000\n255\n" + std::string(4096, '\x80');
  for (const char* file : {"huge.pgm", "huge.xyz"}) {
    SCOPED_TRACE(file);
    messages.clear();
    std::ofstream(folder + "/" + file, std::ios::binary) << header;
    const int kind = MediaKindFromExtension(file);
    EXPECT_FALSE(frame->OpenMedia(wxString::FromUTF8(folder + "/" + file), kind));
    EXPECT_EQ(frame->lastOpeningError, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].StartsWith("The image is too large to be opened")) << FirstMessage();
    ASSERT_FALSE(responder.Texts().empty());
    EXPECT_EQ(responder.Texts().back(), "Error code when opening file: 1");
    EXPECT_FALSE(frame->imageLoaded || frame->videoLoaded);
    EXPECT_TRUE(apptest::SettingsFilesWith("_tarnel_video_").empty());  // never probed as a video
  }
}

}  // namespace
