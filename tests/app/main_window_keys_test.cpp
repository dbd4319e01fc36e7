// The main window's keys as a user presses them under the window manager: the frame keys act
// from whatever control took the focus with a click, except the frame-number field, and the
// key they acted on reaches no control; the sliders keep their mouse and wheel. The Escape
// filter of the application object repaints the player and lets no control see Escape.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <functional>

#include "../controls/input_kit.h"
#include "app_test_kit.h"
#include "face_mask.h"
#include "frame_ids.h"
#include "media_probe.h"
#include "my_app.h"
#include "my_bitmap_button1.h"
#include "my_editable_counter.h"
#include "my_frame.h"
#include "my_slider.h"
#include "player.h"
#include "player_container.h"
#include "video_toolbar.h"

using namespace apptest;

namespace {

// Where the pointer must be to click the first detected face of the frame shown.
wxPoint FirstFaceOnScreen(MyFrame* frame) {
  Player* p = frame->player;
  const cv::Rect box = frame->faceMask->GetDetections().at(0).box;
  const wxPoint centre(box.x + box.width / 2, box.y + box.height / 2);
  return p->ClientToScreen(wxPoint(p->imageOffsetX + int(centre.x * p->zoom),
                                   p->imageOffsetY + int(centre.y * p->zoom)));
}

std::vector<int> EffectSliderValues(PlayerContainer* container) {
  return {container->strengthSlider->GetValue(), container->featherSlider->GetValue(),
          container->paddingSlider->GetValue()};
}

void ClickAt(const wxPoint& screen) {
  wxUIActionSimulator sim;
  sim.MouseMove(screen);
  Pump(80);
  sim.MouseClick();
  Pump(150);
}

class FrameKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = NewFrame();
    ASSERT_TRUE(frame->OpenMedia(Megamind(), kMediaVideo));
    frame->GoToFrame(133);  // a frame with a face
    Pump(200);
    ASSERT_GE(frame->faceMask->GetFaceCount(), 1);
  }
  void TearDown() override { CloseFrame(frame); }
  MyFrame* frame = nullptr;
  Responder responder;
};

TEST_F(FrameKeysTest, FrameKeysActWhereverAClickLeftTheFocusAndGoNoFurther) {
  PlayerContainer* container = frame->playerContainer;
  VideoToolbar* toolbar = container->videoToolbar;
  MySlider* strength = container->strengthSlider;
  // Each: where the user clicks, the key, the frame the click and the key lead to.
  const struct {
    const char* what;
    std::function<void()> click;
    int key;
    int clicked, keyed;
  } cases[] = {
      {"the strength slider", [&] { ClickWindow(strength); }, WXK_RIGHT, 133, 134},
      {"the strength slider", [&] { ClickWindow(strength); }, WXK_LEFT, 133, 132},
      {"a face", [&] { ClickAt(FirstFaceOnScreen(frame)); }, WXK_END, 133, 269},
      {"the next-frame button", [&] { ClickWindow(toolbar->nextButton); }, WXK_HOME, 134, 0},
      {"the position slider", [&] { ClickWindow(toolbar->positionSlider); }, WXK_RIGHT, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", key " + std::to_string(c.key));
    frame->GoToFrame(133);
    Pump(100);
    c.click();
    const int clicked = c.clicked >= 0 ? c.clicked : frame->currentFrame;
    ASSERT_EQ(frame->currentFrame, clicked);
    const std::vector<int> effectBefore = EffectSliderValues(container);
    PressKey(c.key);
    Pump(200);
    const int expected = c.keyed >= 0 ? c.keyed : clicked + 1;
    EXPECT_EQ(frame->currentFrame, expected);
    // No slider that had the focus moved with the key; the position slider follows the frame
    // only.
    EXPECT_EQ(EffectSliderValues(container), effectBefore);
    EXPECT_EQ(toolbar->positionSlider->GetValue(), expected + 1);
  }
}

TEST_F(FrameKeysTest, TheFrameFieldKeepsItsEditingKeysAndSlidersTheirWheel) {
  VideoToolbar* toolbar = frame->playerContainer->videoToolbar;
  ClickWindow(toolbar->frameEntry);
  for (int key : {WXK_RIGHT, WXK_LEFT, WXK_HOME, WXK_END, WXK_SPACE}) {
    PressKey(key);
    EXPECT_EQ(frame->currentFrame, 133) << key;
    EXPECT_FALSE(frame->IsPlaying()) << key;
  }
  frame->GoToFrame(133);
  // The pointer on the strength slider turns it with the wheel.
  MySlider* strength = frame->playerContainer->strengthSlider;
  wxUIActionSimulator().MouseMove(
      strength->ClientToScreen(wxPoint(strength->GetClientSize().x / 2, 18)));
  Pump(150);
  const int before = strength->GetValue();
  inputkit::TurnWheel(before < 10 ? -1 : 1);
  Pump(150);
  EXPECT_NE(strength->GetValue(), before);
  EXPECT_EQ(frame->currentFrame, 133);
}

}  // namespace
