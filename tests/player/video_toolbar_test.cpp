// The video toolbar on its own: what it shows for a frame, what it reads back from the frame
// field, the command its position slider sends, and how its counters paint.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <climits>
#include <memory>
#include <vector>

#include "app_theme.h"
#include "command_params.h"
#include "container_doubles.h"
#include "my_bitmap_toggle_button1.h"
#include "my_counter.h"
#include "my_editable_counter.h"
#include "my_slider.h"
#include "video_toolbar.h"

namespace {

using namespace containertest;

// A toolbar 900 pixels wide across the top of a shown frame, its host recording the commands.
struct ToolbarWindow {
  // The resources are set up before the toolbar is built and the frame is shown last. The
  // constructor returns only after the wait for the frame to reach the screen and a further pump
  // of events, because the slider test clicks on real window positions.
  ToolbarWindow() {
    InitResourcesOnce();
    frame =
        new wxFrame(nullptr, wxID_ANY, "toolbar", wxPoint(0, 0), wxSize(900, 60), wxBORDER_NONE);
    // The id 5 and the position (30, 30) are there to be ignored: the first test expects another
    // id and the position (0, 0).
    toolbar = new VideoToolbar(frame, 5, wxPoint(30, 30), wxSize(900, 27), &host);
    frame->Show();
    PumpUntil([this] { return frame->IsShownOnScreen(); });
    Pump(100);
  }
  // Destroying a frame only schedules its deletion, so events are pumped to let it happen here.
  // The toolbar goes with its parent while `host`, a member that outlives this body, still exists.
  ~ToolbarWindow() {
    frame->Destroy();
    Pump(20);
  }
  // The counters start hidden, so a test that wants them visible goes through here. The count and
  // rate are in place before SetFrame is called, which derives the texts from both.
  void Open(int count, float fps) {
    toolbar->SetFrameCount(count);
    toolbar->SetFps(fps);
    toolbar->ShowCounters();
  }
  // The order matches `Case::shown` below. The entry is an editable field and is read by its
  // value, the counters by their labels.
  std::vector<wxString> Shown() const {
    return {toolbar->frameEntry->GetValue(),     toolbar->frameCountCounter->GetLabel(),
            toolbar->hoursCounter->GetLabel(),   toolbar->minutesCounter->GetLabel(),
            toolbar->secondsCounter->GetLabel(), toolbar->hundredthsCounter->GetLabel()};
  }

  TestContainerHost host;
  wxFrame* frame = nullptr;
  VideoToolbar* toolbar = nullptr;
};

TEST(VideoToolbar, StartsWithHiddenCountersTheSliderAtOneOfOneAndPlayOn) {
  ToolbarWindow window;
  VideoToolbar& toolbar = *window.toolbar;
  EXPECT_EQ(toolbar.GetId() == 5, false);  // always a new id
  EXPECT_EQ(toolbar.GetPosition(), wxPoint(0, 0));
  EXPECT_EQ(toolbar.frameCount, 0);
  EXPECT_EQ(toolbar.fps, 1.0f);
  EXPECT_EQ(toolbar.positionSlider->GetValue(), 1);
  EXPECT_EQ(toolbar.positionSlider->GetId(), VideoToolbar::kPositionSliderId);
  // Only a lower bound is fixed. The rectangle is then worked out from the actual value, so the
  // slider must fill the rest of the width: from 316 it would be 584 wide and end at 900.
  EXPECT_GE(toolbar.sliderLeft, 316);
  EXPECT_EQ(toolbar.positionSlider->GetRect(),
            wxRect(toolbar.sliderLeft, 0, 900 - toolbar.sliderLeft, 25));
  EXPECT_TRUE(toolbar.playPauseButton->IsToggled());
  EXPECT_EQ(toolbar.playPauseButton->GetId(), VideoToolbar::kPlayPauseId);
  for (wxWindow* counter :
       {static_cast<wxWindow*>(toolbar.hoursCounter), static_cast<wxWindow*>(toolbar.frameEntry),
        static_cast<wxWindow*>(toolbar.frameCountCounter)})
    EXPECT_FALSE(counter->IsShown());
  toolbar.ShowCounters();
  EXPECT_TRUE(toolbar.hundredthsCounter->IsShown());
  EXPECT_TRUE(toolbar.frameEntry->IsShown());
  // The field is shrunk to the height the toolbar has room for.
  EXPECT_EQ(toolbar.frameEntry->GetSize().y, 16);
}

TEST(VideoToolbar, CountersAreWideEnoughForTheirTextInTheirFont) {
  ToolbarWindow window;
  VideoToolbar& toolbar = *window.toolbar;
  const std::pair<wxWindow*, const char*> counters[] = {
      {toolbar.hoursCounter, "0:"},    {toolbar.minutesCounter, "00:"},
      {toolbar.secondsCounter, "00:"}, {toolbar.hundredthsCounter, "00"},
      {toolbar.frameEntry, "00000"},   {toolbar.frameCountCounter, "/00000"},
  };
  // `left` is the first column free for the next counter. GetRight() is the last column inside a
  // box, hence the + 1 below: a box at 152 that is 14 wide ends at 165 and moves `left` to 166.
  int left = 152;
  for (const auto& [counter, widest] : counters) {
    SCOPED_TRACE(widest);
    const wxRect box = counter->GetRect();
    EXPECT_GE(box.width, CounterTextWidth(toolbar, widest));
    EXPECT_GE(box.x, left - 1);  // the table lets the seconds and hundredths touch by a pixel
    EXPECT_EQ(box.y, 6);
    EXPECT_EQ(box.height, 16);
    left = box.GetRight() + 1;
  }
  EXPECT_LE(left, toolbar.sliderLeft);
  // The text field ends where the table's gap before the frame count begins.
  EXPECT_EQ(toolbar.frameCountCounter->GetPosition().x - toolbar.frameEntry->GetRect().GetRight(),
            3);
}

TEST(VideoToolbar, ShowsTheFrameNumberCountAndTime) {
  struct Case {
    int count;
    float fps;
    int index;
    std::vector<wxString> shown;  // entry, count, hours, minutes, seconds, hundredths
  };
  // The index counts from 0 and the entry from 1. Frame 1499 at 25 fps is 59.96 seconds, hence
  // "96". Frame 11999 at 200 fps is 59.995 seconds, which rounds to 60.00 and must carry into the
  // minutes rather than show "60:". Without frames everything is blank; without a rate only the
  // entry is filled.
  const Case cases[] = {
      {1500, 25.0f, 0, {"1", "/1500", "0:", "00:", "00:", "00"}},
      {1500, 25.0f, 1499, {"1500", "/1500", "0:", "00:", "59:", "96"}},
      {1600, 25.0f, 1525, {"1526", "/1600", "0:", "01:", "01:", "00"}},
      {100000, 25.0f, 90000, {"90001", "/100000", "1:", "00:", "00:", "00"}},
      {20000, 200.0f, 11999, {"12000", "/20000", "0:", "01:", "00:", "00"}},
      {0, 25.0f, 7, {"", "", "", "", "", ""}},
      {50, 0.0f, 7, {"8", "", "", "", "", ""}},
  };
  ToolbarWindow window;
  // One toolbar serves all cases, so a blank expectation also proves that the texts of the case
  // before were cleared.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " frames at " << c.fps << ", frame " << c.index);
    window.Open(c.count, c.fps);
    window.toolbar->SetFrame(c.index);
    EXPECT_EQ(window.Shown(), c.shown);
    if (c.count != 0 && c.fps != 0.0f) {
      EXPECT_EQ(window.toolbar->positionSlider->GetValue(), c.index + 1);
    }
  }
  // Setting the frame from code moves the slider but must not send a command.
  EXPECT_TRUE(window.host.commands.empty());
}

TEST(VideoToolbar, ReadsTheTypedFrameNumberMinusOne) {
  // Leading digits count and the rest is dropped, so "12abc" gives 12 - 1 = 11. Text without a
  // number reads as 0 and gives -1, the same as an empty field. Numbers too long for an int stop
  // near its limits instead of wrapping round. The result is not held to the range of existing
  // frames.
  const std::pair<const char*, int> cases[] = {
      {"", -1},
      {"0", -1},
      {"1", 0},
      {"250", 249},
      {"abc", -1},
      {"12abc", 11},
      {"-5", -6},
      {"99999999999999999999", INT_MAX - 1},
      {"-99999999999999999999", INT_MIN + 1},
  };
  ToolbarWindow window;
  for (const auto& [text, expected] : cases) {
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    window.toolbar->frameEntry->ChangeValue(text);
    EXPECT_EQ(window.toolbar->GetEnteredFrame(), expected) << '"' << text << '"';
  }
}

TEST(VideoToolbar, TheSliderSendsCommandZeroWithItsValueMinusOne) {
  ToolbarWindow window;
  window.Open(200, 25.0f);
  window.toolbar->SetFrame(0);
  Pump(100);
  MySlider* slider = window.toolbar->positionSlider;
  User user;
  // The slider starts at 1, so a click at three quarters and then one at a quarter each have to
  // change its value.
  for (int x : {slider->GetSize().x * 3 / 4, slider->GetSize().x / 4}) {
    // Clearing first makes the size check below mean exactly one command for each click.
    window.host.commands.clear();
    user.Click(slider, wxPoint(x, 19));
    ASSERT_TRUE(PumpUntil([&] { return !window.host.commands.empty(); }));
    ASSERT_EQ(window.host.commands.size(), 1u);
    const TestContainerHost::Command& command = window.host.commands[0];
    EXPECT_EQ(command.id, 0);
    EXPECT_TRUE(command.hasRecord);
    // The slider counts from 1 and the command's frame index from 0.
    EXPECT_EQ(command.frameIndex, slider->GetValue() - 1);
    EXPECT_EQ(command.sender, window.toolbar);
    // At three quarters of the width the target is 200 * 0.75 = 150, so values from 142 to 158
    // pass.
    EXPECT_NEAR(slider->GetValue(), 200.0 * x / slider->GetSize().x, 8.0);
  }
  user.MoveAway();
}

TEST(VideoToolbar, FitsTheSliderAndTakesTheFrameCountAsItsMaximum) {
  ToolbarWindow window;
  window.toolbar->SetSize(700, 27);
  // `sliderLeft` is read after the fit, so the expected rectangle uses the current layout: the
  // slider must end at the new width of 700.
  window.toolbar->FitSlider();
  const int left = window.toolbar->sliderLeft;
  EXPECT_EQ(window.toolbar->positionSlider->GetRect(), wxRect(left, 0, 700 - left, 25));
  window.Open(40, 10.0f);
  // A value above the maximum is cut to it, here from 1000 to 40.
  window.toolbar->positionSlider->SetValue(1000);
  EXPECT_EQ(window.toolbar->positionSlider->GetValue(), 40);
}

TEST(MyCounter, PaintsItsTextInTheHighlightColourOrGreyWhenDisabled) {
  // The theme is shared state, so it is chosen before the window is built and set to "Dark" again
  // at the end for whatever test runs next.
  SelectTheme("Light");
  ToolbarWindow window;
  MyCounter* counter = window.toolbar->frameCountCounter;
  counter->SetLabel("/88");
  EXPECT_EQ(counter->GetLabel(), "/88");
  for (bool enabled : {true, false}) {
    counter->Enable(enabled);
    wxBitmap bitmap(45, 16);
    {
      // The inner block ends the drawing context, which releases the bitmap before it is converted
      // to an image.
      wxMemoryDC dc(bitmap);
      counter->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    const wxColour text = ThemeColor(enabled ? SPECIAL_COLOR : TEXT_DISABLED_COLOR);
    const wxColour background = ThemeColor(WINDOW_BACKGROUND_COLOR);
    int textPixels = 0, otherPixels = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 45; ++x) {
        const wxColour pixel(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
        // Only exact matches count as text, so blended edge pixels cannot satisfy the check for
        // more than 10.
        if (pixel == text)
          ++textPixels;
        else if (pixel != background)
          ++otherPixels;  // anti-aliased edges
      }
    EXPECT_GT(textPixels, 10) << enabled;
    // The bottom right corner lies beyond the short text, so it must show that the background was
    // painted right to the edge.
    EXPECT_EQ(image.GetRed(44, 15), background.Red());
  }
  SelectTheme("Dark");
}

}  // namespace
