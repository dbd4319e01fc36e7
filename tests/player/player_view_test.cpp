// The Player as a window: the drop hint, the fit layout it paints, the rendered picture, frame
// hand-over, the locks, clicks and the pointer over faces.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstring>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <type_traits>

#include "app_theme.h"
#include "codec/decode.h"
#include "effect_renderer.h"
#include "face_fixture.h"
#include "face_mask.h"
#include "my_message_box.h"
#include "player.h"
#include "player_doubles.h"
#include "test_paths.h"

namespace {

using namespace facefixture;

// The main window hands the decoder's records to the Player as they are.
static_assert(std::is_same_v<decltype(Player::videoProps), VideoProps*>);
static_assert(std::is_same_v<decltype(Player::rgbPlane), decltype(VideoProps::rgb)>);

wxImage DrawPlayer(Player& player) {
  const wxSize size = player.GetClientSize();
  wxBitmap bitmap(size.x, size.y);
  {
    // The inner scope ends the memory DC before the bitmap is converted; a bitmap still selected
    // into a DC may not yet hold what was drawn.
    wxMemoryDC dc(bitmap);
    player.Draw(dc);
  }
  return bitmap.ConvertToImage();
}

wxColour PixelAt(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

int CountColour(const wxImage& image, const wxColour& colour) {
  int n = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) n += PixelAt(image, x, y) == colour;
  return n;
}

// A host whose face lock counts how often it was asked for.
class CountingHost : public TestHost {
 public:
  wxSemaphore& GetFaceLock() override {
    ++faceLockRequests;
    return TestHost::GetFaceLock();
  }
  // Rendering faces and detecting them both take this lock, while repainting the last picture does
  // not. Tests compare the count before and after an action to tell which happened.
  int faceLockRequests = 0;
};

class PlayerView : public testing::Test {
 protected:
  void SetUp() override {
    SelectTheme("Dark");
    window_ = std::make_unique<PlayerWindow>(&host_);
  }
  void TearDown() override {
    // The window goes first: the Player may ask the host for the face map until it is gone, and
    // faces_, the last member, would otherwise be destroyed before the window.
    window_.reset();
    host_.faceMask = nullptr;
  }
  Player& player() { return *window_->player; }

  // Opens `rgb` as a still image with its faces detected, as the main window does.
  void OpenImage(const cv::Mat& rgb) {
    ASSERT_TRUE(player().LoadImageFile(SaveRgb(rgb, "opened.png")));
    // The map has to have the frame's size, or DetectFaces throws. Picture, map, kind and layout
    // are all in place before detection runs last.
    faces_ = NewFaceMask(rgb.size());
    host_.faceMask = faces_.get();
    player().mediumKind = 1;
    player().SetFrameCount(1);
    wxSizeEvent size(player().GetSize());
    player().OnSize(size);
    player().DetectFaces();
  }

  CountingHost host_;
  std::unique_ptr<PlayerWindow> window_;
  std::unique_ptr<FaceMask> faces_;
};

TEST_F(PlayerView, WithNothingOpenItShowsTheDropHintOnTheDarkGround) {
  const wxColour dark = ThemeColor(DARK_BACKGROUND_COLOR);
  const wxColour special = ThemeColor(SPECIAL_COLOR);
  ASSERT_TRUE(player().dropHintBitmap.IsOk());
  // The hint picture is a silhouette in the theme's special colour.
  const wxImage hint = player().dropHintBitmap.ConvertToImage();
  for (int y = 0; y < hint.GetHeight(); ++y) {
    for (int x = 0; x < hint.GetWidth(); ++x) {
      if (hint.GetAlpha(x, y) > 0) {
        ASSERT_EQ(PixelAt(hint, x, y), special);
      }
    }
  }

  const wxImage shown = DrawPlayer(player());
  EXPECT_EQ(PixelAt(shown, 0, 0), dark);
  EXPECT_EQ(PixelAt(shown, shown.GetWidth() - 1, shown.GetHeight() - 1), dark);
  // The picture and the text stand in the middle.
  int left = shown.GetWidth(), right = 0, top = shown.GetHeight(), bottom = 0;
  for (int y = 0; y < shown.GetHeight(); ++y) {
    for (int x = 0; x < shown.GetWidth(); ++x) {
      if (PixelAt(shown, x, y) != special) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  ASSERT_LT(left, right);
  // left + right is twice the centre, which avoids halves. A block from 300 to 339 in a window 640
  // wide gives 639, a difference of 1; up to 3 is let through because blended edge pixels are not
  // counted above.
  EXPECT_LE(std::abs((left + right) - shown.GetWidth()), 3);
  EXPECT_LE(std::abs((top + bottom) - shown.GetHeight()), 3);
  EXPECT_GT(bottom - top, hint.GetHeight());

  player().hideDropHint = true;
  const wxImage plain = DrawPlayer(player());
  EXPECT_EQ(CountColour(plain, dark), plain.GetWidth() * plain.GetHeight());
}

TEST_F(PlayerView, TheFrameIsPaintedScaledIntoTheFitLayout) {
  // The 100 x 50 frame fits at zoom 1 with (130 - 100) / 2 = 15 pixels left and right and (130 -
  // 50) / 2 = 40 above and below. Random pixels make a shift by one or swapped channels show up.
  window_->Resize(wxSize(130, 130));
  cv::Mat frame(50, 100, CV_8UC3);
  cv::randu(frame, 0, 256);
  OpenImage(frame);
  EXPECT_EQ(player().clientWidth, 130);
  EXPECT_EQ(player().zoom, 1.0);
  EXPECT_EQ(player().shownWidth, 100);
  EXPECT_EQ(player().shownHeight, 50);
  EXPECT_EQ(player().imageOffsetX, 15);
  EXPECT_EQ(player().imageOffsetY, 40);
  const wxImage shown = DrawPlayer(player());
  const wxColour dark = ThemeColor(DARK_BACKGROUND_COLOR);
  for (int y = 0; y < 130; ++y) {
    for (int x = 0; x < 130; ++x) {
      const bool inPicture = x >= 15 && x < 115 && y >= 40 && y < 90;
      if (!inPicture) {
        ASSERT_EQ(PixelAt(shown, x, y), dark) << x << "," << y;
        continue;
      }
      const cv::Vec3b f = frame.at<cv::Vec3b>(y - 40, x - 15);
      ASSERT_EQ(PixelAt(shown, x, y), wxColour(f[0], f[1], f[2])) << x << "," << y;
    }
  }

  // A window smaller than the frame: scaled down, nearest-neighbour, 15 pixels on the tight side.
  window_->Resize(wxSize(80, 60));
  // The layout counts a window of 80 x 60 as 100 x 100. Width is the tight side: (100 - 2 * 15) /
  // 100 = 0.7, while the height would allow (100 - 30) / 50 = 1.4.
  EXPECT_EQ(player().clientWidth, 100);
  EXPECT_EQ(player().clientHeight, 100);
  EXPECT_NEAR(player().zoom, 0.7, 1e-6);
  EXPECT_EQ(player().imageOffsetX, 15);
}

TEST_F(PlayerView, EveryPaintRendersTheSelectedFacesWithTheContainersSettings) {
  const cv::Mat frame = TwoFaces();
  OpenImage(frame);
  ASSERT_EQ(FaceCount(*faces_), 2);
  for (int effect = 0; effect < 3; ++effect) {
    SCOPED_TRACE(effect);
    window_->container->settings = {effect, 6, 3, 2};
    const wxImage shown = DrawPlayer(player());
    cv::Mat expected(frame.size(), CV_8UC3);
    // The expected picture comes from the renderer itself, called with the same mask and settings,
    // so this checks what the Player passes on, not the effects.
    RenderFaceEffect(frame.data, expected.data, frame.cols, frame.rows, MaxAxis(*faces_),
                     SelectionMask(*faces_), window_->container->settings);
    const cv::Mat display(frame.size(), CV_8UC3, player().displayBuffer);
    EXPECT_EQ(cv::norm(display, expected, cv::NORM_INF), 0);
    // Without this, a renderer that left the frame unchanged would pass the comparison above.
    EXPECT_GT(cv::norm(display, frame, cv::NORM_INF), 0);
    EXPECT_EQ(player().selectionMask, &SelectionMask(*faces_));
    // The window shows the rendered frame, scaled.
    const wxPoint face =
        wxPoint(player().imageOffsetX, player().imageOffsetY) +
        wxPoint(InsideFace(*faces_, 0).x * player().zoom, InsideFace(*faces_, 0).y * player().zoom);
    // The window point was rounded, so it is mapped back to find the frame pixel it really shows;
    // at a zoom other than 1 that may be a neighbour of the point started from.
    const cv::Point source = {player().ImagePointUnderMouse(face).x,
                              player().ImagePointUnderMouse(face).y};
    const cv::Vec3b d = display.at<cv::Vec3b>(source);
    EXPECT_EQ(PixelAt(shown, face.x, face.y), wxColour(d[0], d[1], d[2]));
  }
  // The lock has a count of one, so TryWait succeeds only if Draw gave it back. Post undoes the
  // successful wait; without it the next user of the lock would block.
  EXPECT_TRUE(host_.faceLock.TryWait() == wxSEMA_NO_ERROR) << "the face lock was kept";
  host_.faceLock.Post();
}

TEST_F(PlayerView, WithoutFacesTheDisplayedFrameIsAnExactCopy) {
  cv::Mat frame(120, 160, CV_8UC3);
  cv::randu(frame, 0, 256);
  OpenImage(frame);
  ASSERT_EQ(FaceCount(*faces_), 0);
  window_->container->settings = {1, 10, 10, 10};
  DrawPlayer(player());
  EXPECT_EQ(std::memcmp(player().displayBuffer, frame.data, frame.total() * 3), 0);
  // No face region map at all (nothing detected yet) is the same.
  host_.faceMask = nullptr;
  DrawPlayer(player());
  EXPECT_EQ(std::memcmp(player().displayBuffer, frame.data, frame.total() * 3), 0);
}

TEST_F(PlayerView, ARenderThatThrowsReleasesTheFaceLockAndShowsNoUntreatedFace) {
  class ThrowingContainer : public TestContainer {
   public:
    using TestContainer::TestContainer;
    EffectSettings GetEffectSettings() const override { throw std::runtime_error("settings"); }
  };
  OpenImage(TwoFaces());
  auto* container = new ThrowingContainer(window_->frame);
  // The Player takes its settings from the parent it has now, so a new parent is enough to make
  // the next paint throw.
  player().Reparent(container);
  DrawPlayer(player());
  EXPECT_EQ(host_.faceLock.TryWait(), wxSEMA_NO_ERROR);
  host_.faceLock.Post();
  const cv::Mat display(TwoFaces().size(), CV_8UC3, player().displayBuffer);
  // The buffer has to be black rather than hold the frame with its faces in the clear.
  // countNonZero takes one channel only, hence reshape(1).
  EXPECT_EQ(cv::countNonZero(display.reshape(1)), 0);
  player().Reparent(window_->container);
}

TEST_F(PlayerView, ADetectionThatThrowsReleasesTheFaceLock) {
  OpenImage(TwoFaces());
  // A face region map of another size than the frame refuses it.
  std::unique_ptr<FaceMask> wrongSize = NewFaceMask(cv::Size(64, 64));
  // The host points at a local map here, so the fixture's own map is put back before this one goes
  // out of scope.
  host_.faceMask = wrongSize.get();
  EXPECT_ANY_THROW(player().DetectFaces());
  EXPECT_EQ(host_.faceLock.TryWait(), wxSEMA_NO_ERROR);
  host_.faceLock.Post();
  host_.faceMask = faces_.get();
}

TEST_F(PlayerView, SetFrameCopiesVideoFramesAndDetectsUnlessExporting) {
  cv::Mat first(60, 80, CV_8UC3, cv::Scalar(10, 20, 30));
  OpenImage(first);
  cv::Mat plane(60, 80, CV_8UC3, cv::Scalar(1, 2, 3));
  player().mediumKind = 3;
  // The Player reads straight from this memory at each copy, so setTo below stands for the decoder
  // writing the next frame into the same plane.
  player().rgbPlane = plane.data;
  auto working = [&] { return cv::Mat(60, 80, CV_8UC3, player().workingBuffer); };

  const int before = host_.faceLockRequests;
  player().SetFrame(4);
  EXPECT_EQ(player().GetCurrentFrame(), 4);
  EXPECT_EQ(cv::norm(working(), plane, cv::NORM_INF), 0);
  EXPECT_GT(host_.faceLockRequests, before);

  // The current index again changes nothing.
  plane.setTo(cv::Scalar(7, 7, 7));
  player().SetFrame(4);
  EXPECT_EQ(working().at<cv::Vec3b>(0, 0), cv::Vec3b(1, 2, 3));
  // Frame 0 is always taken again.
  player().SetFrame(0);
  player().SetFrame(0);
  EXPECT_EQ(working().at<cv::Vec3b>(0, 0), cv::Vec3b(7, 7, 7));

  // While exporting: copied, but neither detected nor painted.
  player().exporting = true;
  plane.setTo(cv::Scalar(9, 9, 9));
  const int exportingBefore = host_.faceLockRequests;
  player().SetFrame(5);
  PumpEvents();
  EXPECT_EQ(working().at<cv::Vec3b>(0, 0), cv::Vec3b(9, 9, 9));
  EXPECT_EQ(host_.faceLockRequests, exportingBefore);
  player().exporting = false;

  // A still image is never overwritten from the decoder's plane.
  player().mediumKind = 1;
  plane.setTo(cv::Scalar(100, 100, 100));
  // Frame 0 would be copied again for a video; for a still image the 100s in the plane are ignored
  // and the 9s stay.
  player().SetFrame(0);
  EXPECT_EQ(working().at<cv::Vec3b>(0, 0), cv::Vec3b(9, 9, 9));
}

TEST_F(PlayerView, DetectionDuringAnExportCountsTheFaces) {
  OpenImage(TwoFaces());
  player().exporting = true;
  player().exportFaceTotal = 0;
  player().DetectFaces();
  player().DetectFaces();
  EXPECT_EQ(player().exportFaceTotal, 4);
  player().exporting = false;
}

TEST_F(PlayerView, WhileExportingOrKeepingThePicturePaintsShowTheLastPictureAgain) {
  OpenImage(TwoFaces());
  window_->container->settings = {0, 10, 0, 0};
  const wxImage rendered = DrawPlayer(player());
  // The settings change from effect 0 to 2 without a paint between, so any new rendering in the
  // loop would give a different picture.
  window_->container->settings = {2, 10, 0, 0};
  for (bool exporting : {true, false}) {
    player().exporting = exporting;
    player().keepPicture = !exporting;
    const int before = host_.faceLockRequests;
    const wxImage again = DrawPlayer(player());
    EXPECT_EQ(host_.faceLockRequests, before) << "rendered again";
    EXPECT_EQ(
        memcmp(again.GetData(), rendered.GetData(), rendered.GetWidth() * rendered.GetHeight() * 3),
        0);
    EXPECT_FALSE(player().keepPicture);
  }
  // The flag holds for one paint only: the next one renders the new settings.
  const int before = host_.faceLockRequests;
  const wxImage pixelated = DrawPlayer(player());
  EXPECT_GT(host_.faceLockRequests, before);
  EXPECT_NE(memcmp(pixelated.GetData(), rendered.GetData(),
                   rendered.GetWidth() * rendered.GetHeight() * 3),
            0);
}

TEST_F(PlayerView, ShowFrameAndDetectAsksTheDispatcherDirectly) {
  player().ShowFrameAndDetect(17);
  // No events are pumped, so the command must have been handed over before ShowFrameAndDetect
  // returned.
  ASSERT_EQ(host_.commands.size(), 1u);
  EXPECT_EQ(host_.commands[0].id, 0);
  EXPECT_EQ(host_.commands[0].frameIndex, 17);
  EXPECT_EQ(host_.commands[0].sender, &player());
}

TEST_F(PlayerView, SetFrameCountSetsTheExportRange) {
  player().SetFrameCount(250);
  EXPECT_EQ(player().frameCount, 250);
  EXPECT_EQ(player().exportSettings.rangeStart, 1);
  EXPECT_EQ(player().exportSettings.rangeEnd, 250);
  EXPECT_EQ(player().exportSettings.rangeMax, 250);
}

// Simulated pointer input, at client points of a window.
class Pointer {
 public:
  void MoveTo(wxWindow* window, const wxPoint& p) {
    sim_.MouseMove(window->ClientToScreen(p));
    PumpEvents(60);
  }
  void Click(wxWindow* window, const wxPoint& p) {
    MoveTo(window, p);
    sim_.MouseClick();
    PumpEvents(60);
  }

 private:
  wxUIActionSimulator sim_;
};

// The client point that shows frame pixel p.
wxPoint WindowPixelOf(const Player& player, cv::Point p) {
  // Aims at the middle of the scaled pixel so that rounding down stays inside it. At zoom 0.7
  // pixel 11 gives 11.5 * 0.7 = 8.05, so 8, which maps back to 11; without the half it would be 7,
  // which is pixel 10.
  return wxPoint(player.imageOffsetX + static_cast<int>((p.x + 0.5) * player.zoom),
                 player.imageOffsetY + static_cast<int>((p.y + 0.5) * player.zoom));
}

TEST_F(PlayerView, AClickOnAFaceTogglesExactlyThatFace) {
  window_->Resize(wxSize(900, 500));
  OpenImage(TwoFaces());
  ASSERT_EQ(FaceCount(*faces_), 2);
  // At zoom 1 a click that ignored the scaling would land on the right pixel too.
  ASSERT_NE(player().zoom, 1.0);
  const cv::Mat face0 = FaceArea(*faces_, 0), face1 = FaceArea(*faces_, 1);
  // The share of a face's pixels that are selected: 0 means none of them, 1 all of them, so the
  // exact comparisons below leave no room for a partly toggled face.
  auto selectedShare = [&](const cv::Mat& area) {
    cv::Mat both;
    cv::bitwise_and(SelectionMask(*faces_), area, both);
    return static_cast<double>(cv::countNonZero(both)) / cv::countNonZero(area);
  };
  const wxPoint onFace0 = WindowPixelOf(player(), InsideFace(*faces_, 0));
  const wxPoint underClick = player().ImagePointUnderMouse(onFace0);
  ASSERT_EQ(face0.at<unsigned char>(underClick.y, underClick.x), 255);
  Pointer pointer;
  pointer.Click(&player(), onFace0);
  EXPECT_EQ(selectedShare(face0), 0.0);
  EXPECT_EQ(selectedShare(face1), 1.0);
  PumpEvents(600);  // a second click within the double-click time is a double click
  pointer.Click(&player(), onFace0);
  EXPECT_EQ(selectedShare(face0), 1.0);
  EXPECT_EQ(selectedShare(face1), 1.0);

  // Clicks above the picture and in the window's corner change nothing.
  const cv::Mat before = SelectionMask(*faces_).clone();
  pointer.Click(&player(), wxPoint(player().imageOffsetX + 5, player().imageOffsetY - 10));
  PumpEvents(600);
  pointer.Click(&player(), wxPoint(3, 3));
  EXPECT_EQ(cv::norm(before, SelectionMask(*faces_), cv::NORM_INF), 0);
}

TEST_F(PlayerView, TheFacePointerShowsOverFacesOnly) {
  window_->Resize(wxSize(900, 500));
  OpenImage(TwoFaces());
  Pointer pointer;
  pointer.MoveTo(&player(), WindowPixelOf(player(), InsideFace(*faces_, 1)));
  EXPECT_TRUE(player().GetCursor().IsSameAs(*player().detectCursor));
  // Frame pixel (5, 330) has no face on it, so the pointer has to change back after leaving the
  // face.
  pointer.MoveTo(&player(), WindowPixelOf(player(), cv::Point(5, 330)));
  EXPECT_FALSE(player().GetCursor().IsSameAs(*player().detectCursor));
}

TEST_F(PlayerView, BuffersThatCannotBeAllocatedAreReportedAndNothingIsPainted) {
  // Closes the program's message box as soon as it is shown.
  wxTimer closer;
  bool shown = false;
  // AllocateBuffers opens a modal box and does not return until it is closed. The timer runs
  // inside the box's own event loop and repeats, so it still finds a box that appears after the
  // first tick.
  closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<MyMessageBox*>(w);
      if (dialog != nullptr && dialog->IsModal()) {
        shown = true;
        dialog->EndModal(wxID_OK);
      }
    }
  });
  closer.Start(100);
  // 300 TB: more than any address space, whatever the system's overcommit policy.
  player().frameWidth = 10000000;
  // The pixel count alone, 10000000 * 10000000 = 10^14, no longer fits in 32 bits, so the size has
  // to be computed in a wider type for the allocation to fail as expected.
  player().frameHeight = 10000000;
  EXPECT_FALSE(player().AllocateBuffers());
  closer.Stop();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(player().buffersInvalid);
  EXPECT_EQ(player().workingBuffer, nullptr);
  EXPECT_EQ(player().displayBuffer, nullptr);
  EXPECT_EQ(player().displayImage, nullptr);
  // Claims a picture although there are no buffers: the paint has to leave the plain dark ground
  // and not read a null picture.
  player().hasImage = true;
  const wxImage shownPicture = DrawPlayer(player());
  EXPECT_EQ(CountColour(shownPicture, ThemeColor(DARK_BACKGROUND_COLOR)),
            shownPicture.GetWidth() * shownPicture.GetHeight());
  player().ReleaseBuffers();
  EXPECT_FALSE(player().buffersInvalid);
}

}  // namespace
