// Screenshots of the Player on its X server showing messi5.jpg with each effect. They are kept
// in the build's tests/player_screenshots folder for a person to look at; the test checks that
// what reached the screen is the picture the Player composed, margins included.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "app_theme.h"
#include "face_fixture.h"
#include "face_mask.h"
#include "player.h"
#include "player_doubles.h"
#include "run_program.h"
#include "test_paths.h"

namespace {

using namespace facefixture;

// The whole screen through ImageMagick's import (xwd shows some GTK windows black).
cv::Mat GrabScreen(const std::string& path) {
  if (testsupport::RunProgram({"import", "-window", "root", path}).exitCode != 0) return {};
  return cv::imread(path, cv::IMREAD_COLOR);
}

cv::Mat ComposedPicture(Player& player) {
  const wxSize size = player.GetClientSize();
  wxBitmap bitmap(size.x, size.y);
  {
    wxMemoryDC dc(bitmap);
    player.Draw(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  cv::Mat rgb(size.y, size.x, CV_8UC3, image.GetData()), bgr;
  cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
  return bgr;
}

TEST(PlayerScreenshots, MessiWithEachEffect) {
  SelectTheme("Dark");
  TestHost host;
  PlayerWindow window(&host, wxSize(800, 560));
  Player& player = *window.player;
  const std::string messi = testpaths::OpenCvSample("messi5.jpg");
  ASSERT_TRUE(player.LoadImageFile(messi));
  cv::Mat bgr = cv::imread(messi, cv::IMREAD_COLOR), rgb;
  cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
  std::unique_ptr<FaceMask> faces = NewFaceMask(rgb.size());
  host.faceMask = faces.get();
  player.mediumKind = 1;
  player.SetFrameCount(1);
  wxSizeEvent size(player.GetSize());
  player.OnSize(size);
  player.DetectFaces();
  ASSERT_GT(FaceCount(*faces), 0);

  const std::string folder = wxGetCwd().ToStdString() + "/player_screenshots";
  wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
  const char* names[3] = {"highlight", "blur", "pixelate"};
  for (int effect = 0; effect < 3; ++effect) {
    SCOPED_TRACE(names[effect]);
    window.container->settings = {effect, 6, 4, 3};
    player.Refresh(false);
    player.Update();
    PumpEvents(200);
    const cv::Mat screen = GrabScreen(folder + "/screen_" + names[effect] + ".png");
    ASSERT_FALSE(screen.empty());
    const wxPoint origin = player.GetScreenPosition();
    const wxSize client = player.GetClientSize();
    const cv::Mat shown = screen(cv::Rect(origin.x, origin.y, client.x, client.y));
    cv::imwrite(folder + "/" + names[effect] + ".png", shown);
    const cv::Mat composed = ComposedPicture(player);
    EXPECT_EQ(cv::norm(shown, composed, cv::NORM_INF), 0);
  }
  host.faceMask = nullptr;
}

}  // namespace
