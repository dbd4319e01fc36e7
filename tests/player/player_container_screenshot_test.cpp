// Screenshots of the player container on its X server, in two themes: messi5.jpg in the Player
// with the faces blurred, the tool panel, the face-selection panel and the video toolbar. They
// are kept in the build's tests/container_screenshots folder for a person to look at; the test
// checks that the panels reached the screen in the theme's colours and that a change of effect
// in the tool panel changed the picture on screen.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "app_theme.h"
#include "container_window.h"
#include "face_fixture.h"
#include "face_mask.h"
#include "my_counter.h"
#include "my_radio_button.h"
#include "player.h"
#include "player_container.h"
#include "run_program.h"
#include "test_paths.h"
#include "video_toolbar.h"

namespace {

using namespace containertest;

cv::Mat GrabScreen(const std::string& path) {
  if (testsupport::RunProgram({"import", "-window", "root", path}).exitCode != 0) return {};
  return cv::imread(path, cv::IMREAD_COLOR);
}

cv::Vec3b Bgr(const wxColour& colour) {
  return cv::Vec3b(colour.Blue(), colour.Green(), colour.Red());
}

cv::Rect ScreenRect(wxWindow* window) {
  const wxPoint origin = window->GetScreenPosition();
  const wxSize size = window->GetSize();
  return cv::Rect(origin.x, origin.y, size.x, size.y);
}

// How many pixels of `area` on screen have exactly `colour`.
int CountColour(const cv::Mat& screen, const cv::Rect& area, const wxColour& colour) {
  cv::Mat match;
  cv::inRange(screen(area), Bgr(colour), Bgr(colour), match);
  return cv::countNonZero(match);
}

TEST(PlayerContainerScreenshots, PhotoPanelsAndToolbarInTwoThemes) {
  const std::string folder = wxGetCwd().ToStdString() + "/container_screenshots";
  wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
  const std::string messi = testpaths::OpenCvSample("messi5.jpg");
  cv::Mat bgr = cv::imread(messi, cv::IMREAD_COLOR), rgb;
  cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
  cv::Mat firstShot;
  for (const char* theme : {"Dark", "Light"}) {
    SCOPED_TRACE(theme);
    SelectTheme(theme);
    TestContainerHost host;
    ContainerWindow window(&host, wxSize(1100, 640));
    PlayerContainer& container = *window.container;
    Player& player = *container.player;
    std::unique_ptr<FaceMask> faces = facefixture::NewFaceMask(rgb.size());
    host.faceMask = faces.get();
    ASSERT_TRUE(player.LoadImageFile(messi));
    player.mediumKind = 1;
    player.SetFrameCount(1);
    // The toolbar as a video would show it, so that it is in the picture too.
    window.OpenVideo(25000, 25.0f, 12344);
    wxSizeEvent size(player.GetSize());
    player.OnSize(size);
    player.DetectFaces();
    ASSERT_GT(faces->GetFaceCount(), 0);
    Pump(400);

    const cv::Mat screen = GrabScreen(folder + "/" + theme + ".png");
    ASSERT_FALSE(screen.empty());
    const wxColour background = ThemeColor(WINDOW_BACKGROUND_COLOR);
    const cv::Rect tools = ScreenRect(container.toolPanel);
    EXPECT_GT(CountColour(screen, tools, background), tools.area() / 2);
    EXPECT_GT(CountColour(screen, tools, ThemeColor(TEXT_ENABLED_COLOR)) +
                  CountColour(screen, tools, ThemeColor(SPECIAL_COLOR)),
              20);
    const cv::Rect selection = ScreenRect(container.selectionPanel);
    EXPECT_GT(CountColour(screen, selection, background), selection.area() / 2);
    VideoToolbar& toolbar = *container.videoToolbar;
    const cv::Rect bar = ScreenRect(&toolbar);
    EXPECT_EQ(bar.width, 1100);
    EXPECT_GT(CountColour(screen, bar, background), bar.area() / 4);
    // The time counters: "0:08:13:76" for frame 12344 at 25 fps, in the highlight colour.
    EXPECT_EQ(toolbar.secondsCounter->GetLabel(), "13:");
    EXPECT_EQ(toolbar.hundredthsCounter->GetLabel(), "76");
    const cv::Rect seconds = ScreenRect(toolbar.secondsCounter);
    EXPECT_GT(CountColour(screen, seconds, ThemeColor(SPECIAL_COLOR)), 10);
    if (firstShot.empty()) firstShot = screen;

    // Highlight instead of Blur: the faces on screen turn green.
    MyRadioButton* effect = container.effectChoice;
    User user;
    user.Click(effect, wxPoint(30, 9));
    Pump(300);
    ASSERT_EQ(effect->GetSelection(), 0);
    const cv::Mat highlighted = GrabScreen(folder + "/" + theme + "_highlight.png");
    ASSERT_FALSE(highlighted.empty());
    const cv::Rect view = ScreenRect(&player);
    EXPECT_GT(cv::norm(screen(view), highlighted(view), cv::NORM_L1), 1000.0);
    EXPECT_EQ(cv::norm(screen(tools), highlighted(tools), cv::NORM_INF) > 0, true);
    user.MoveAway();
    host.faceMask = nullptr;
  }
  SelectTheme("Dark");
}

}  // namespace
