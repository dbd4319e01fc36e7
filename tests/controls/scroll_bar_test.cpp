// The scroll bar over a scrolled panel: the thumb computed from the target's scroll units, a
// drag and the wheel through the X server scrolling the target, the bar following the target
// when something else scrolls or resizes it, and what it paints.
#include "app_theme.h"
#include "control_test_kit.h"
#include "input_kit.h"
#include "my_scroll_bar.h"
#include "my_scrolled_window.h"

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <string>

using inputkit::EventRecorder;
using kit::At;
using kit::Describe;
using kit::Same;

namespace {

using Bar = MyScrollBar<wxPanel>;

// Checks that a scroll bar and the window it scrolls stay in step, using real windows in a test
// frame. The fixture keeps the frame, a recorder of what the panel receives, the pointer, and one
// bar with its target; a test calls Build before using those two, or makes a bar of its own. Input
// arrives through the pointer and the wheel helpers, and the outcome is read back as the target's
// first visible unit, the thumb's length and position, recorded events or rendered pixels. The
// selected theme outlives a test, so the paint test ends by selecting Dark again.
class ScrollBarTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new kit::TestFrame(wxSize(480, 420));
    recorder = new EventRecorder(frame->panel);
  }
  // The recorder was built on the frame's panel, so it is deleted while that panel still exists.
  // Destroy on a top-level window only queues the deletion, hence the pump after it.
  void TearDown() override {
    mouse.MoveAway();
    delete recorder;
    frame->Destroy();
    kit::Pump(30);
  }
  // A target `height` pixels tall scrolling `units` units of 10 pixels, and a bar `length`
  // pixels long beside it.
  void Build(int height, int units, int length) {
    target = new MyScrolledWindow(frame->panel, wxPoint(10, 10), wxSize(100, height));
    // Zero pixels per unit sideways leaves vertical scrolling only. With 10-pixel units a target
    // 100 pixels tall shows 10 units, so 100 units can start at 90 at the furthest.
    target->SetScrollbars(0, 10, 0, units, 0, 0);
    bar = new Bar(frame->panel, target, wxPoint(120, 10), wxSize(7, length));
    kit::Pump(60);
    bar->UpdateThumb();
  }
  int Start() const { return target->GetViewStart().y; }
  kit::TestFrame* frame = nullptr;
  EventRecorder* recorder = nullptr;
  MyScrolledWindow* target = nullptr;
  Bar* bar = nullptr;
  kit::Mouse mouse;
};

// The thumb takes the visible share of the bar: 10 of 100 units on 300 pixels is 30. One unit of
// 100 would give 3, so the minimum of 20 applies, and a 16-pixel bar cuts that to 8. The position
// spreads the remaining 270 pixels over the 90 possible starts, so start 45 gives 135.
TEST_F(ScrollBarTest, SizesAndPlacesTheThumbFromTheTargetsUnits) {
  struct Case {
    const char* title;
    int height, units, length, start;
    int thumbLen, thumbPos;
  } cases[] = {
      {"10 of 100 units", 100, 100, 300, 0, 30, 0},
      {"1 of 100 units: the minimum", 10, 100, 300, 0, 20, 0},
      {"a short bar: half its length", 10, 100, 16, 0, 8, 0},
      {"halfway", 100, 100, 300, 45, 30, 135},
      {"at the last unit the thumb ends at the bar's end", 100, 100, 300, 90, 30, 270},
      {"content that fits shows no thumb", 100, 5, 300, 0, 0, 0},
      {"no content at all", 100, 0, 300, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Build(c.height, c.units, c.length);
    target->Scroll(0, c.start);
    bar->UpdateThumb();
    EXPECT_EQ(Start(), c.start) << c.title;
    EXPECT_EQ(bar->GetThumbLen(), c.thumbLen) << c.title;
    EXPECT_EQ(bar->GetThumbPos(), c.thumbPos) << c.title;
    // Build puts each pair at the same place on the panel, so the old pair has to go before the
    // next row makes its own.
    bar->Destroy();
    target->Destroy();
    kit::Pump(20);
  }
}

// The press at 10 lands on the thumb, which covers 0 to 30. Moving to 150 puts the thumb at 140,
// and 140 / 270 * 90 = 46.7 rounds to unit 47. Far beyond either end the thumb stops at 270 or 0,
// and each of the three moves reports one THUMBTRACK carrying the new unit.
TEST_F(ScrollBarTest, ADragScrollsTheTargetAndClampsAtBothEnds) {
  Build(100, 100, 300);
  mouse.MoveTo(bar, wxPoint(3, 10));
  mouse.Press();
  ASSERT_TRUE(bar->HasCapture());
  mouse.MoveTo(bar, wxPoint(3, 150));  // the thumb keeps the 10-pixel offset of the press
  EXPECT_EQ(bar->GetThumbPos(), 140);
  EXPECT_EQ(Start(), 47);
  mouse.MoveTo(bar, wxPoint(3, 2000));
  EXPECT_EQ(bar->GetThumbPos(), 270);
  EXPECT_EQ(Start(), 90);
  mouse.MoveTo(bar, wxPoint(3, -500));
  EXPECT_EQ(bar->GetThumbPos(), 0);
  EXPECT_EQ(Start(), 0);
  mouse.Release();
  EXPECT_FALSE(bar->HasCapture());
  kit::Pump(40);
  std::string positions;
  for (const auto& e : recorder->entries) positions += " " + std::to_string(e.integer);
  ASSERT_EQ(recorder->Count(wxEVT_SCROLLWIN_THUMBTRACK), 3u) << "positions:" << positions;
  EXPECT_EQ(recorder->entries[0].integer, 47);
  EXPECT_EQ(recorder->entries[1].integer, 90);
  EXPECT_EQ(recorder->entries[2].integer, 0);
}

// Turning down is negative: two notches of 5 units reach unit 10, where the thumb stands at 270 *
// 10 / 90 = 30. Three notches in two calls make three events, one for each notch.
TEST_F(ScrollBarTest, TheWheelOverTheBarScrollsByItsStep) {
  Build(100, 100, 300);
  bar->m_wheelStep = 5;
  mouse.MoveTo(bar, wxPoint(3, 100));
  inputkit::TurnWheel(-2);
  EXPECT_EQ(Start(), 10);
  EXPECT_EQ(bar->GetThumbPos(), 30);
  inputkit::TurnWheel(1);
  EXPECT_EQ(Start(), 5);
  EXPECT_EQ(recorder->Count(wxEVT_SCROLLWIN_THUMBTRACK), 3u);
  // Not while another window holds the mouse capture.
  frame->panel->CaptureMouse();
  // The event is handed straight to the bar, so what stops it is the bar's own check of the
  // capture and not the routing of the mouse.
  inputkit::SendWheel(bar, wxPoint(3, 100), -120);
  frame->panel->ReleaseMouse();
  EXPECT_EQ(Start(), 5);
}

TEST_F(ScrollBarTest, FollowsTheTargetScrolledOrResizedByOtherMeans) {
  Build(100, 100, 300);
  mouse.MoveTo(target, wxPoint(50, 50));
  inputkit::TurnWheel(-3);  // the target scrolls itself
  ASSERT_TRUE(kit::PumpUntil([&] { return Start() > 0; }));
  kit::Pump(60);
  // How far three notches move the target is the toolkit's choice, so the expected thumb is worked
  // out from wherever the target ended up; adding 0.5 before the cast rounds to the nearest pixel.
  const int expected = static_cast<int>(270.0f * (static_cast<float>(Start()) / 90.0f) + 0.5f);
  EXPECT_GT(expected, 0);
  EXPECT_EQ(bar->GetThumbPos(), expected);
  // Twice the height shows 20 of the 100 units, so the thumb must grow from 30 to 60 without a
  // call to UpdateThumb here.
  target->SetSize(100, 200);
  kit::Pump(80);
  EXPECT_EQ(bar->GetThumbLen(), 60);
}

TEST_F(ScrollBarTest, PaintsTrackAndThumbInTheirRoles) {
  for (const char* theme : kit::kThemeNames) {
    ASSERT_TRUE(SelectTheme(theme));
    Build(100, 100, 300);
    // Start 45 puts the thumb at 135 to 165, so y 150 samples the thumb and y 20 the track. The
    // column x 3 is the middle of the 7-pixel bar, and x 0 is its edge.
    target->Scroll(0, 45);
    bar->UpdateThumb();
    auto draw = [this](bool inside, bool down) {
      return kit::Render(bar->GetClientSize(), [&](wxDC& dc) { bar->Draw(dc, inside, down); });
    };
    wxImage image = draw(false, false);
    EXPECT_TRUE(Same(At(image, 0, 150), ThemeColor(WINDOW_BACKGROUND_COLOR))) << theme;
    EXPECT_TRUE(Same(At(image, 3, 20), ThemeColor(SCROLLBAR_MARGIN_COLOR))) << theme;
    EXPECT_TRUE(Same(At(image, 3, 150), ThemeColor(DARK_BACKGROUND_COLOR)))
        << theme << " " << Describe(At(image, 3, 150));
    image = draw(true, true);
    EXPECT_TRUE(Same(At(image, 3, 150), ThemeColor(SPECIAL_COLOR))) << theme;
    image = draw(true, false);
    EXPECT_TRUE(Same(At(image, 3, 150), ThemeColor(SPECIAL_COLOR).ChangeLightness(60))) << theme;
    // Nothing to scroll: the background only.
    target->SetScrollbars(0, 10, 0, 5, 0, 0);
    bar->UpdateThumb();
    image = draw(false, false);
    EXPECT_EQ(kit::CountNear(image, wxRect(0, 0, 7, 300), ThemeColor(WINDOW_BACKGROUND_COLOR)),
              7 * 300)
        << theme;
    bar->Destroy();
    target->Destroy();
  }
  SelectTheme("Dark");
}

wxString g_assertCondition;
// An assert handler is a plain function pointer and cannot capture anything, so the condition's
// text goes out through a global.
void RecordAssert(const wxString&, int, const wxString&, const wxString& cond, const wxString&) {
  g_assertCondition = cond;
}

TEST_F(ScrollBarTest, ANullTargetIsReportedAndTheBarStaysInert) {
  // The handler is swapped for the constructor alone and put back before the first check, so an
  // assert raised later is handled as usual.
  wxAssertHandler_t previous = wxSetAssertHandler(RecordAssert);
  auto* lone = new Bar(frame->panel, nullptr, wxPoint(120, 10), wxSize(7, 300));
  wxSetAssertHandler(previous);
  EXPECT_EQ(g_assertCondition, "scrollBar != 0");
  lone->UpdateThumb();
  EXPECT_EQ(lone->GetThumbLen(), 0);
  mouse.MoveTo(lone, wxPoint(3, 20));
  mouse.Press();
  mouse.MoveTo(lone, wxPoint(3, 200));
  mouse.Release();
  inputkit::SendWheel(lone, wxPoint(3, 20), -120);
  EXPECT_EQ(lone->GetThumbPos(), 0);
}

// The child sits at y 600 in a view 100 pixels tall, so showing it would need a scroll. The
// toolkit's window goes first as the control: if it stayed at 0, the same result from the
// library's window would prove nothing.
TEST(ScrolledWindow, DoesNotJumpToAChildThatTakesTheFocus) {
  kit::TestFrame* frame = new kit::TestFrame(wxSize(300, 300));
  auto focusBelowTheView = [frame](wxScrolledWindow* window) {
    window->SetScrollbars(0, 10, 0, 100, 0, 0);
    auto* child = new wxTextCtrl(window, wxID_ANY, "", wxPoint(5, 600));
    kit::Pump(60);
    child->SetFocus();
    kit::Pump(100);
    return window->GetViewStart().y;
  };
  // The toolkit's own window scrolls there, which is what the library's window avoids.
  auto* plain = new wxScrolledWindow(frame->panel, wxID_ANY, wxPoint(0, 0), wxSize(100, 100));
  EXPECT_GT(focusBelowTheView(plain), 0);
  auto* own = new MyScrolledWindow(frame->panel, wxPoint(150, 0), wxSize(100, 100));
  EXPECT_EQ(focusBelowTheView(own), 0);
  EXPECT_EQ(own->GetName(), "panel");
  frame->Destroy();
  kit::Pump(30);
}

}  // namespace
