// The sliders: the value logic on its own (pointer mapping, clamping, thumbs, wheel notches),
// keys and wheel delivered straight to a slider, and a user's clicks, drags, Shift-drags and
// wheel turns through the X server, each checked by what the parent receives.
#include "app_theme.h"
#include "control_test_kit.h"
#include "input_kit.h"
#include "my_range_slider.h"
#include "my_slider.h"
#include "slider_geometry.h"
#include "wheel_accumulator.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

using inputkit::BlendDistance;
using inputkit::EventRecorder;
using kit::At;
using kit::Describe;
using kit::Same;

namespace {

// Tests the sliders from the inside out: first the free functions that turn a pointer position
// into a value and a value into a thumb position, then the counting of wheel notches, then whole
// sliders in a window. The fixture gives each slider the same id and records what its panel
// receives, so a test checks both the value and the number of slider events posted so far. Events
// sent straight to a slider test its own rules, while the pointer and wheel go through the X
// server and so bring focus and capture into play.
constexpr int kSliderId = 7101;
// A slider 118 pixels wide has a track of exactly 100 pixels (x = 9 to 109).
constexpr int kWidth = 118;
constexpr int kBarY = 18;  // inside the bar zone of both sliders, below the text row

// The value is the distance from x 9 as a share of the 100-pixel track, scaled to the range and
// rounded: for 0 to 10, x 23 gives 1.4 and so 1, while x 24 gives 1.5 and so 2. Positions off the
// track take the nearer end. A width of 18 or less leaves no track, and the result is then 0
// whatever the range.
TEST(SliderGeometry, MapsThePointerToTheNearestValueOnTheTrack) {
  struct Case {
    int x, width, min, max, value;
  } cases[] = {
      {9, kWidth, 0, 100, 0},   {59, kWidth, 0, 100, 50},   {109, kWidth, 0, 100, 100},
      {-40, kWidth, 0, 100, 0}, {500, kWidth, 0, 100, 100}, {23, kWidth, 0, 10, 1},
      {24, kWidth, 0, 10, 2},   {59, kWidth, -50, 50, 0},   {59, kWidth, 7, 7, 7},
      {59, 18, 5, 10, 0},       {3, 10, 5, 10, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SliderValueFromX(c.x, c.width, c.min, c.max), c.value)
        << "x " << c.x << " width " << c.width << " range " << c.min << ".." << c.max;
  }
}

TEST(SliderGeometry, PutsTheThumbOnItsValueAndAnEmptyRangeAtTheStart) {
  // The last argument is the span the thumb can travel, so value 100 on a span of 99 stands at 9 +
  // 99 = 108. An empty or reversed range has nothing to divide by and keeps the thumb at 9.
  EXPECT_EQ(SliderThumbX(0, 0, 100, 99), 9);
  EXPECT_EQ(SliderThumbX(100, 0, 100, 99), 108);
  EXPECT_EQ(SliderThumbX(7, 0, 10, 10), 16);  // 10 * 7 / 10 lands exactly on a pixel
  EXPECT_EQ(SliderThumbX(1, 1, 1, 99), 9);
  EXPECT_EQ(SliderThumbX(5, 5, 0, 99), 9);  // a maximum set below the minimum
  EXPECT_EQ(ClampToRange(12, 1, 10), 10);
  EXPECT_EQ(ClampToRange(-3, 1, 10), 1);
  // With the maximum below the minimum, the maximum wins: 5 is within the minimum of 5 but comes
  // back as 0.
  EXPECT_EQ(ClampToRange(5, 5, 0), 0);
}

// The delta of 120 makes a rotation of 120 one whole notch, so 40 is a third of one.
wxMouseEvent Wheel(int rotation, wxMouseWheelAxis axis = wxMOUSE_WHEEL_VERTICAL) {
  wxMouseEvent event(wxEVT_MOUSEWHEEL);
  event.m_wheelRotation = rotation;
  event.m_wheelDelta = 120;
  event.m_wheelAxis = axis;
  return event;
}

// The steps share one accumulator, so their order matters. Three turns of 40 add up to one notch,
// and 300 gives two with 60 left over. The turn of -100 starts again from zero, so -20 completes
// -120 and gives -1; had the 60 been kept, the sum would stand at -60 and give 0.
TEST(WheelAccumulator, CountsWholeNotchesOfTheVerticalAxisOnly) {
  struct Step {
    int rotation;
    wxMouseWheelAxis axis;
    int notches;
  } steps[] = {
      {120, wxMOUSE_WHEEL_VERTICAL, 1},  {-120, wxMOUSE_WHEEL_VERTICAL, -1},
      {0, wxMOUSE_WHEEL_VERTICAL, 0},    {120, wxMOUSE_WHEEL_HORIZONTAL, 0},
      {40, wxMOUSE_WHEEL_VERTICAL, 0},   {40, wxMOUSE_WHEEL_VERTICAL, 0},
      {40, wxMOUSE_WHEEL_VERTICAL, 1},   {300, wxMOUSE_WHEEL_VERTICAL, 2},
      {-100, wxMOUSE_WHEEL_VERTICAL, 0},  // turning back drops the 60 left over
      {-20, wxMOUSE_WHEEL_VERTICAL, -1},
  };
  WheelAccumulator wheel;
  int i = 0;
  for (const Step& s : steps) {
    EXPECT_EQ(wheel.Add(Wheel(s.rotation, s.axis)), s.notches) << "step " << i;
    ++i;
  }
}

class SliderTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new kit::TestFrame(wxSize(480, 320));
    recorder = new EventRecorder(frame->panel);
  }
  void TearDown() override {
    mouse.MoveAway();
    delete recorder;
    frame->Destroy();
    kit::Pump(30);
  }
  MySlider* AddSlider(int value, int min, int max, int y = 20) {
    auto* slider = new MySlider(frame->panel, kSliderId, "Strength", value, min, max,
                                wxPoint(20, y), wxSize(kWidth, 22));
    kit::Pump(60);
    return slider;
  }
  MyRangeSlider* AddRangeSlider(int low, int high) {
    auto* slider = new MyRangeSlider(frame->panel, kSliderId, "Range_hidden", low, high, 0, 100,
                                     wxPoint(20, 120), wxSize(kWidth, 24));
    kit::Pump(60);
    return slider;
  }
  // Pumps first so that events still in the queue are counted. The count runs from the start of
  // the test, not from the last call.
  size_t Posted() {
    kit::Pump(40);
    return recorder->Count(wxEVT_SLIDER, kSliderId);
  }
  kit::TestFrame* frame = nullptr;
  EventRecorder* recorder = nullptr;
  kit::Mouse mouse;
};

// The bounds 10 and 1 are swapped to 1 and 10, and the value 20 is then clamped to 10. Mapping the
// two edges of the window shows which bounds were stored. Enable reports whether the state
// changed, so enabling an enabled slider returns false.
TEST_F(SliderTest, SwapsReversedBoundsClampsAndPostsNothingFromSetters) {
  MySlider* slider = AddSlider(20, 10, 1);
  EXPECT_EQ(slider->GetValue(), 10);
  EXPECT_EQ(slider->ValueFromMouse(0), 1);
  EXPECT_EQ(slider->ValueFromMouse(kWidth), 10);
  slider->SetValue(-5);
  EXPECT_EQ(slider->GetValue(), 1);
  slider->SetMax(50);
  EXPECT_EQ(slider->GetValue(), 1);
  slider->SetValue(40);
  EXPECT_EQ(slider->GetValue(), 40);
  slider->SetMax(20);  // stored unchecked: the value stays where it was
  EXPECT_EQ(slider->GetValue(), 40);
  slider->SetText("Feather");
  slider->SetValueText("16:9");
  EXPECT_FALSE(slider->Enable(true));
  EXPECT_TRUE(slider->Enable(false));
  EXPECT_TRUE(slider->Enable(true));
  EXPECT_EQ(Posted(), 0u);
}

// Right and up add one, left and down take one away, and turning the wheel down adds. A step that
// is clamped, such as right at 10, still posts, so the expected count rises by one on each row
// whether or not the value moved.
TEST_F(SliderTest, ArrowKeysAndWheelStepByOneAndPostEvenWhenClamped) {
  MySlider* slider = AddSlider(9, 0, 10);
  slider->SetFocus();
  kit::Pump(40);
  ASSERT_TRUE(slider->HasFocus());
  struct Step {
    int key;       // 0: a wheel event instead
    int rotation;  // of the wheel event
    int value;
  } steps[] = {
      {WXK_RIGHT, 0, 10}, {WXK_UP, 0, 10}, {WXK_LEFT, 0, 9}, {WXK_DOWN, 0, 8}, {0, -120, 9},
      {0, -120, 10},      {0, -120, 10},   {0, 120, 9},      {0, 240, 7},  // two notches in one
                                                                           // event: one change, one
                                                                           // event
  };
  size_t expected = 0;
  for (const Step& s : steps) {
    if (s.key != 0) {
      EXPECT_TRUE(inputkit::SendCharHook(slider, s.key));
    } else {
      inputkit::SendWheel(slider, wxPoint(50, kBarY), s.rotation);
    }
    ++expected;
    EXPECT_EQ(slider->GetValue(), s.value) << "key " << s.key << " rotation " << s.rotation;
    EXPECT_EQ(Posted(), expected) << "key " << s.key << " rotation " << s.rotation;
  }
  // Other keys pass on; a wheel in the text row, a part of a notch or a sideways turn do
  // nothing.
  EXPECT_FALSE(inputkit::SendCharHook(slider, 'A'));
  // None of these three may count: y 5 lies in the text row, -60 is half a notch, and the last
  // turn is on the horizontal axis.
  inputkit::SendWheel(slider, wxPoint(50, 5), -120);
  inputkit::SendWheel(slider, wxPoint(50, kBarY), -60);
  inputkit::SendWheel(slider, wxPoint(50, kBarY), -120, 120, wxMOUSE_WHEEL_HORIZONTAL);
  EXPECT_EQ(slider->GetValue(), 7);
  EXPECT_EQ(Posted(), expected);
}

// The wheel is sent directly because a real pointer over the slider would give it the focus, as
// the hover test shows. The first turn fails for want of focus; the wheel and the key after it
// meet a disabled slider.
TEST_F(SliderTest, IgnoresTheWheelWithoutTheFocusAndWhenDisabled) {
  auto* other = new wxTextCtrl(frame->panel, wxID_ANY, "", wxPoint(20, 200));
  MySlider* slider = AddSlider(5, 0, 10);
  other->SetFocus();
  kit::Pump(40);
  inputkit::SendWheel(slider, wxPoint(50, kBarY), -120);
  slider->Enable(false);
  slider->SetFocus();
  inputkit::SendWheel(slider, wxPoint(50, kBarY), -120);
  EXPECT_FALSE(inputkit::SendCharHook(slider, WXK_RIGHT));
  EXPECT_EQ(slider->GetValue(), 5);
  EXPECT_EQ(Posted(), 0u);
}

// On a range of 0 to 100 each track pixel is one unit, so x 59 means 59 - 9 = 50. The second click
// changes nothing and still posts: a press reports its value even when it is the current one.
TEST_F(SliderTest, AClickSetsTheNearestValueAndPostsOnceEvenOnTheCurrentValue) {
  MySlider* slider = AddSlider(0, 0, 100);
  mouse.Click(slider, wxPoint(59, kBarY));
  EXPECT_EQ(slider->GetValue(), 50);
  EXPECT_EQ(Posted(), 1u);
  kit::Pump(600);  // a second press this soon would be a double click
  mouse.Click(slider, wxPoint(59, kBarY));
  EXPECT_EQ(slider->GetValue(), 50);
  EXPECT_EQ(Posted(), 2u);
  // The text row is not part of the bar.
  mouse.Click(slider, wxPoint(100, 4));
  EXPECT_EQ(slider->GetValue(), 50);
  EXPECT_EQ(Posted(), 2u);
  EXPECT_FALSE(slider->HasCapture());
}

TEST_F(SliderTest, ADragFollowsThePointerAndPostsOncePerChange) {
  MySlider* slider = AddSlider(0, 0, 100);
  mouse.MoveTo(slider, wxPoint(19, kBarY));
  mouse.Press();
  EXPECT_EQ(slider->GetValue(), 10);
  EXPECT_EQ(Posted(), 1u);
  mouse.MoveTo(slider, wxPoint(39, kBarY));
  EXPECT_EQ(slider->GetValue(), 30);
  EXPECT_EQ(Posted(), 2u);
  // Beyond the end the value stays at the maximum, and a move that keeps it posts nothing.
  mouse.MoveTo(slider, wxPoint(300, kBarY));
  EXPECT_EQ(slider->GetValue(), 100);
  EXPECT_EQ(Posted(), 3u);
  mouse.MoveTo(slider, wxPoint(320, kBarY));
  EXPECT_EQ(Posted(), 3u);
  mouse.Release();
  EXPECT_FALSE(slider->HasCapture());
  // With the button up, x 30 would mean 21 if the slider were still following; the value stays at
  // 100 because the release ended the drag.
  mouse.MoveTo(slider, wxPoint(30, kBarY));
  EXPECT_EQ(slider->GetValue(), 100);
  EXPECT_EQ(Posted(), 3u);
}

// The first move with Shift held fixes the starting point at x 30 and value 20, where the absolute
// mapping would have given 21. From there 10 pixels right add 5, and 10 pixels left of the start
// take 5 away, giving 25 and 15. The move that starts fine mode changes nothing and posts nothing,
// so the count is 4: the press, 25, 15 and 80.
TEST_F(SliderTest, AShiftDragMovesOneUnitPerTwoPixels) {
  MySlider* slider = AddSlider(0, 0, 100);
  mouse.MoveTo(slider, wxPoint(29, kBarY));
  mouse.Press();
  EXPECT_EQ(slider->GetValue(), 20);
  inputkit::PressShift();
  mouse.MoveTo(slider, wxPoint(30, kBarY));  // fine mode starts here
  EXPECT_EQ(slider->GetValue(), 20);
  mouse.MoveTo(slider, wxPoint(40, kBarY));
  EXPECT_EQ(slider->GetValue(), 25);
  mouse.MoveTo(slider, wxPoint(20, kBarY));
  EXPECT_EQ(slider->GetValue(), 15);
  inputkit::ReleaseShift();
  mouse.MoveTo(slider, wxPoint(89, kBarY));  // back to the absolute mapping
  EXPECT_EQ(slider->GetValue(), 80);
  mouse.Release();
  EXPECT_EQ(Posted(), 4u);
}

// A plain press at x 100 would set 91. With Shift held the press leaves both the value and the
// event count alone.
TEST_F(SliderTest, AShiftPressDoesNotMoveTheValue) {
  MySlider* slider = AddSlider(40, 0, 100);
  inputkit::PressShift();
  mouse.Click(slider, wxPoint(100, kBarY));
  inputkit::ReleaseShift();
  EXPECT_EQ(slider->GetValue(), 40);
  EXPECT_EQ(Posted(), 0u);
}

// Entering moves the focus from the text field to the slider, which is what lets the wheel work.
// Three notches in two calls post three events, one for each notch, and leaving hands the focus
// back to the field that had it.
TEST_F(SliderTest, HoverTakesTheFocusForTheWheelAndLeavingGivesItBack) {
  auto* other = new wxTextCtrl(frame->panel, wxID_ANY, "", wxPoint(20, 200));
  MySlider* slider = AddSlider(5, 0, 10);
  other->SetFocus();
  kit::Pump(40);
  mouse.MoveTo(slider, wxPoint(50, kBarY));
  EXPECT_TRUE(slider->HasFocus());
  inputkit::TurnWheel(-2);
  EXPECT_EQ(slider->GetValue(), 7);
  inputkit::TurnWheel(1);
  EXPECT_EQ(slider->GetValue(), 6);
  EXPECT_EQ(Posted(), 3u);
  mouse.MoveTo(frame->panel, wxPoint(300, 250));
  EXPECT_TRUE(other->HasFocus());
}

TEST_F(SliderTest, DrawsTheThumbInTheRolesOfItsState) {
  for (const char* theme : kit::kThemeNames) {
    ASSERT_TRUE(SelectTheme(theme));
    frame->panel->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
    MySlider* slider = AddSlider(50, 0, 100, 60);
    auto draw = [slider] {
      return kit::Render(slider->GetClientSize(), [slider](wxDC& dc) { slider->Draw(dc); });
    };
    const int thumbX = slider->ThumbX();
    // The travel is 99 pixels, so value 50 gives 49.5, which is cut down to 49 and lands on 9 + 49
    // = 58.
    EXPECT_EQ(thumbX, 58);  // the thumb's span is one pixel shorter than the track
    wxImage image = draw();
    const wxColour background = ThemeColor(WINDOW_BACKGROUND_COLOR);
    EXPECT_TRUE(Same(At(image, 2, 20), background)) << theme;
    EXPECT_TRUE(Same(At(image, thumbX, 13 + 5), ThemeColor(SLIDER_THUMB_COLOR), 8))
        << theme << " " << Describe(At(image, thumbX, 18));
    // The bar differs on the two sides of the thumb at 58: x 90 beyond it shows the plain bar, and
    // x 30 before it is filled in the thumb's colour.
    EXPECT_TRUE(Same(At(image, 90, 13 + 5), ThemeColor(SLIDER_BAR_COLOR), 2))
        << theme << " " << Describe(At(image, 90, 18));
    EXPECT_TRUE(Same(At(image, 30, 13 + 5), ThemeColor(SLIDER_THUMB_COLOR), 2))
        << theme << " " << Describe(At(image, 30, 18));
    // Thin anti-aliased text: its strongest pixel is nearer its own role than the other text's.
    const wxColour value = kit::FarthestFrom(image, wxRect(kWidth - 30, 1, 28, 11), background);
    const wxColour label = kit::FarthestFrom(image, wxRect(9, 1, 40, 11), background);
    EXPECT_LT(BlendDistance(value, background, ThemeColor(SPECIAL_COLOR)), 12)
        << theme << " " << Describe(value);
    EXPECT_LT(BlendDistance(label, background, ThemeColor(ACTIVE_WIDGET_COLOR)), 12)
        << theme << " " << Describe(label);
    slider->Enable(false);
    image = draw();
    EXPECT_TRUE(Same(At(image, thumbX, 18), ThemeColor(DISABLED_WIDGET_COLOR), 8)) << theme;
    slider->Destroy();

    MyRangeSlider* range = AddRangeSlider(30, 70);
    image = kit::Render(range->GetClientSize(), [range](wxDC& dc) { range->Draw(dc); });
    // The range slider places its thumbs on the full 100 pixels, so 30 and 70 stand at 39 and 79;
    // a span of 99 as in the plain slider would give 38 and 78. The stretch between the thumbs is
    // filled like the thumbs, and x 20 and x 100 lie outside it.
    const int lowX = range->ThumbX(30), highX = range->ThumbX(70);
    EXPECT_EQ(lowX, 39);
    EXPECT_EQ(highX, 79);
    for (int x : {lowX, (lowX + highX) / 2, highX}) {
      EXPECT_TRUE(Same(At(image, x, 18), ThemeColor(SLIDER_THUMB_COLOR), 2)) << theme << " " << x;
    }
    for (int x : {20, 100}) {
      EXPECT_TRUE(Same(At(image, x, 18), ThemeColor(SLIDER_BAR_COLOR), 2)) << theme << " " << x;
    }
    range->Destroy();
  }
  SelectTheme("Dark");
}

// A range of 1 to 1 would divide by zero if it were scaled, so the thumb rests at the start of the
// track, and a click far along it maps back to the single value.
TEST_F(SliderTest, AnEmptyRangeDrawsTheThumbAtTheStart) {
  MySlider* slider = AddSlider(1, 1, 1);
  EXPECT_EQ(slider->ThumbX(), 9);
  const wxImage image =
      kit::Render(slider->GetClientSize(), [slider](wxDC& dc) { slider->Draw(dc); });
  EXPECT_TRUE(Same(At(image, 9, 18), ThemeColor(SLIDER_THUMB_COLOR), 8));
  mouse.Click(slider, wxPoint(80, kBarY));
  EXPECT_EQ(slider->GetValue(), 1);
}

// Reversed thumbs are sorted on creation. The nearer thumb is picked, and 40, exactly halfway
// between 20 and 60, goes to the high one. A setter stops at the other thumb instead of pushing
// it: low 80 becomes 60, and high 10 also becomes 60. Text set for the high end replaces its
// number in the label.
TEST_F(SliderTest, RangeSliderPicksTheThumbByTheRuleAndNeverCrosses) {
  MyRangeSlider* slider = AddRangeSlider(60, 20);
  EXPECT_EQ(slider->GetLow(), 20);
  EXPECT_EQ(slider->GetHigh(), 60);
  struct Case {
    int v;
    MyRangeSlider::Thumb thumb;
  } cases[] = {{0, MyRangeSlider::THUMB_LOW},   {20, MyRangeSlider::THUMB_LOW},
               {39, MyRangeSlider::THUMB_LOW},  {40, MyRangeSlider::THUMB_HIGH},
               {41, MyRangeSlider::THUMB_HIGH}, {60, MyRangeSlider::THUMB_HIGH},
               {90, MyRangeSlider::THUMB_HIGH}};
  for (const Case& c : cases) EXPECT_EQ(slider->ThumbFor(c.v), c.thumb) << c.v;
  slider->SetLow(80);
  EXPECT_EQ(slider->GetLow(), 60);
  slider->SetHigh(10);
  EXPECT_EQ(slider->GetHigh(), 60);
  slider->SetLow(-4);
  slider->SetHigh(400);
  EXPECT_EQ(slider->RangeText(), "0 - 100");
  slider->SetHighText("end");
  EXPECT_EQ(slider->RangeText(), "0 - end");
  EXPECT_EQ(Posted(), 0u);
}

// Left and right move the low thumb, up and down the high one. From 40 and 41 the first right
// makes them meet at 41; another right, or a down, is then blocked. Unlike the plain slider, a
// blocked key posts nothing, though it still counts as handled.
TEST_F(SliderTest, RangeSliderKeysMoveOneThumbWithinTheOther) {
  MyRangeSlider* slider = AddRangeSlider(40, 41);
  slider->SetFocus();
  kit::Pump(40);
  struct Step {
    int key, low, high;
    size_t posted;
  } steps[] = {
      {WXK_RIGHT, 41, 41, 1}, {WXK_RIGHT, 41, 41, 1}, {WXK_DOWN, 41, 41, 1},
      {WXK_UP, 41, 42, 2},    {WXK_LEFT, 40, 42, 3},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(inputkit::SendCharHook(slider, s.key));
    EXPECT_EQ(slider->GetLow(), s.low) << s.key;
    EXPECT_EQ(slider->GetHigh(), s.high) << s.key;
    EXPECT_EQ(Posted(), s.posted) << s.key;
  }
}

TEST_F(SliderTest, RangeSliderDragPastTheOtherThumbSwapsTheRoles) {
  MyRangeSlider* slider = AddRangeSlider(20, 60);
  // Halfway between the thumbs the high one moves.
  mouse.MoveTo(slider, wxPoint(49, kBarY));
  mouse.Press();
  EXPECT_EQ(slider->GetLow(), 20);
  EXPECT_EQ(slider->GetHigh(), 40);
  EXPECT_EQ(slider->GetActiveThumb(), MyRangeSlider::THUMB_HIGH);
  // The pointer asks for 10, below the low thumb at 20. The high thumb stays on 20 and the low one
  // goes on to 10, so the range keeps its order and the drag now holds the low thumb. The move to
  // 90 swaps them back in the same way.
  mouse.MoveTo(slider, wxPoint(19, kBarY));
  EXPECT_EQ(slider->GetLow(), 10);
  EXPECT_EQ(slider->GetHigh(), 20);
  EXPECT_EQ(slider->GetActiveThumb(), MyRangeSlider::THUMB_LOW);
  mouse.MoveTo(slider, wxPoint(99, kBarY));
  EXPECT_EQ(slider->GetLow(), 20);
  EXPECT_EQ(slider->GetHigh(), 90);
  mouse.Release();
  EXPECT_EQ(Posted(), 3u);
  // The wheel moves the thumb nearest the pointer by one; a click left of the low thumb moves
  // it there. Entering again gives the slider the focus the end of the drag took away.
  mouse.MoveAway();
  mouse.MoveTo(slider, wxPoint(29, kBarY));
  inputkit::TurnWheel(-1);
  EXPECT_EQ(slider->GetLow(), 21);
  mouse.Click(slider, wxPoint(14, kBarY));
  EXPECT_EQ(slider->GetLow(), 5);
  EXPECT_EQ(slider->GetHigh(), 90);
  EXPECT_EQ(Posted(), 5u);
}

}  // namespace
