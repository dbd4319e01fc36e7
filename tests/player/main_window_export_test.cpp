// The video export in the application's own main window: the video opened by its media
// opening (probes, audio extracted, video re-muxed), every frame shown and detected by its
// dispatcher, the effect taken from its tool panel. The 1080p video with a face is exported in
// every container at three qualities and checked against the ffmpeg program's decode of the
// source; cancelling and the refusals are run through the same window.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/timer.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>
#include <fstream>
#include <opencv2/imgproc.hpp>

#include "app_test_kit.h"
#include "application_resources.h"
#include "export_doubles.h"
#include "export_media.h"
#include "export_prompts.h"
#include "face_fixture.h"
#include "face_mask.h"
#include "media_probe.h"
#include "my_frame.h"
#include "my_radio_button.h"
#include "my_slider.h"
#include "player.h"
#include "player_container.h"
#include "settings_folder.h"
#include "test_paths.h"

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

  MyFrame* frame = nullptr;
  std::vector<wxString> messages;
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

}  // namespace
