// The toggle buttons and their exclusive groups: what a press reports, that a group keeps
// exactly one member on, and the on, off, hover and disabled looks by theme role.
#include "app_theme.h"
#include "control_test_kit.h"
#include "my_bitmap_toggle_button1.h"
#include "my_bitmap_toggle_button2.h"

#include <gtest/gtest.h>
#include <wx/tglbtn.h>

#include <memory>

using kit::At;
using kit::Describe;
using kit::Same;

namespace {

// Clicks two kinds of toggle button, alone and in groups, and compares their state with the events
// that reach the test frame; it then draws them under each theme and samples single pixels. A
// press changes the button, its group switches the other members off, and a toggle event goes up
// to the frame, which records it. State set from code takes the same path through the group but
// leaves no event.
const wxColour kPictureColour(250, 20, 20);

class ToggleTest : public testing::Test {
 protected:
  void SetUp() override { frame = new kit::TestFrame; }
  void TearDown() override {
    mouse.MoveAway();
    frame->Destroy();
    kit::Pump(30);
  }
  // The panel owns the button. A null group makes it independent, and a nonzero plain leaves out
  // the selected background.
  MyBitmapToggleButton1* MakeToggle1(int id, int x, MyBitmapToggleButton1Group* group,
                                     int plain = 0) {
    return new MyBitmapToggleButton1(frame->panel, id, kit::Picture(12, kPictureColour),
                                     wxPoint(x, 20), wxSize(32, 32), plain, group);
  }
  kit::TestFrame* frame = nullptr;
  kit::Mouse mouse;
};

// Asks each button for its own state instead of trusting the group, so two members on at once
// would be noticed.
template <typename Button>
int CountOn(const std::vector<Button*>& buttons) {
  int on = 0;
  for (Button* b : buttons) on += b->IsToggled() ? 1 : 0;
  return on;
}

TEST_F(ToggleTest, Toggle1GroupKeepsExactlyOneMemberOn) {
  MyBitmapToggleButton1Group group;
  std::vector<MyBitmapToggleButton1*> buttons;
  for (int i = 0; i < 3; ++i) buttons.push_back(MakeToggle1(8000 + i, 20 + 40 * i, &group));
  kit::Pump();
  // Constructing a button with a group enrols it, in order of creation.
  ASSERT_EQ(group.m_buttons, buttons);
  EXPECT_TRUE(buttons[0]->HasGroup());
  EXPECT_EQ(CountOn(buttons), 0) << "a new member starts off";

  mouse.Click(buttons[1], kit::Centre(buttons[1]));
  EXPECT_TRUE(buttons[1]->IsToggled());
  EXPECT_EQ(CountOn(buttons), 1);
  ASSERT_EQ(frame->events.size(), 1u);
  EXPECT_EQ(frame->events[0].type, wxEVT_TOGGLEBUTTON);
  EXPECT_EQ(frame->events[0].id, 8001);

  mouse.Click(buttons[1], kit::Centre(buttons[1]));
  EXPECT_TRUE(buttons[1]->IsToggled()) << "pressing the member that is on does nothing";
  EXPECT_EQ(frame->events.size(), 1u);

  mouse.Click(buttons[2], kit::Centre(buttons[2]));
  EXPECT_TRUE(buttons[2]->IsToggled());
  EXPECT_FALSE(buttons[1]->IsToggled());
  EXPECT_EQ(CountOn(buttons), 1);
  ASSERT_EQ(frame->events.size(), 2u);
  EXPECT_EQ(frame->events[1].id, 8002);

  // Setting a member from code is exclusive too: button 2, on since the last click, goes off.
  buttons[0]->SetToggled(true);
  EXPECT_EQ(CountOn(buttons), 1);
  EXPECT_TRUE(buttons[0]->IsToggled());
  MyBitmapToggleButton1* stranger = MakeToggle1(8009, 200, nullptr);
  // No member matches the stranger, so the group ends with none on, a state that clicking a member
  // cannot produce.
  group.Select(stranger);
  EXPECT_EQ(CountOn(buttons), 0) << "selecting a non-member switches every member off";
  // Lets queued events arrive first; otherwise a wrongly posted one could be missed by the count.
  kit::Pump();
  EXPECT_EQ(frame->events.size(), 2u) << "setters post nothing";
}

TEST_F(ToggleTest, Toggle1AloneFlipsOnEachPressAndIgnoresPressesWhenDisabled) {
  MyBitmapToggleButton1* button = MakeToggle1(8100, 20, nullptr);
  kit::Pump();
  EXPECT_FALSE(button->HasGroup());
  mouse.MoveTo(button, kit::Centre(button));
  // Press and release are sent separately to show which of them toggles. The release adds no
  // event, so the full click that follows brings the count to 2.
  mouse.Press();
  EXPECT_TRUE(button->IsToggled()) << "toggles on the press";
  EXPECT_EQ(frame->Count(wxEVT_TOGGLEBUTTON), 1u);
  mouse.Release();
  mouse.Click(button, kit::Centre(button));
  EXPECT_FALSE(button->IsToggled());
  EXPECT_EQ(frame->Count(wxEVT_TOGGLEBUTTON), 2u);

  // Enable returns whether the state changed, hence true and then false for the same request.
  EXPECT_TRUE(button->Enable(false));
  EXPECT_FALSE(button->Enable(false));
  mouse.Click(button, kit::Centre(button));
  EXPECT_FALSE(button->IsToggled());
  EXPECT_EQ(frame->events.size(), 2u);
}

TEST_F(ToggleTest, PlayPauseButtonHasItsFixedIdAndStartsOn) {
  // This constructor takes two pictures and no id, so a handler recognises the button by 140. As
  // it starts on, the first press switches it off.
  auto* button =
      new MyBitmapToggleButton1(frame->panel, kit::Picture(12, *wxRED), kit::Picture(12, *wxGREEN),
                                wxPoint(20, 20), wxSize(32, 32));
  kit::Pump();
  EXPECT_EQ(button->GetId(), 140);
  EXPECT_TRUE(button->IsToggled());
  mouse.Click(button, kit::Centre(button));
  EXPECT_FALSE(button->IsToggled());
  ASSERT_EQ(frame->events.size(), 1u);
  EXPECT_EQ(frame->events[0].id, 140);
}

TEST_F(ToggleTest, Toggle2ReportsToggleNeverButtonAndKeepsItsGroupExclusive) {
  MyBitmapToggleButton2Group group;
  std::vector<MyBitmapToggleButton2*> buttons;
  for (int i = 0; i < 2; ++i) {
    buttons.push_back(new MyBitmapToggleButton2(frame->panel, 8200 + i, kit::Picture(12, *wxRED),
                                                wxBitmap(), wxPoint(20 + 40 * i, 20),
                                                wxSize(32, 32), &group));
  }
  // Built without an explicit id, so its events are matched through GetId below.
  auto* alone = new MyBitmapToggleButton2(frame->panel, kit::Picture(12, *wxRED), wxPoint(120, 20),
                                          wxSize(32, 32), nullptr);
  kit::Pump();

  mouse.MoveTo(buttons[0], kit::Centre(buttons[0]));
  mouse.Press();
  // Unlike the first kind, which has already toggled at this point.
  EXPECT_FALSE(buttons[0]->IsToggled()) << "toggles on the release";
  mouse.Release();
  EXPECT_TRUE(buttons[0]->IsToggled());
  ASSERT_EQ(frame->events.size(), 1u);
  EXPECT_EQ(frame->events[0].type, wxEVT_TOGGLEBUTTON);
  EXPECT_EQ(frame->events[0].id, 8200);

  mouse.Click(buttons[0], kit::Centre(buttons[0]));
  EXPECT_TRUE(buttons[0]->IsToggled());
  EXPECT_EQ(frame->events.size(), 1u);
  mouse.Click(buttons[1], kit::Centre(buttons[1]));
  EXPECT_EQ(CountOn(buttons), 1);
  EXPECT_TRUE(buttons[1]->IsToggled());

  mouse.Click(alone, kit::Centre(alone));
  mouse.Click(alone, kit::Centre(alone));
  EXPECT_FALSE(alone->IsToggled());
  // One event from button 0, none from its repeated click, one from button 1 and two from the lone
  // button make 4.
  EXPECT_EQ(frame->Count(wxEVT_TOGGLEBUTTON), 4u);
  EXPECT_EQ(frame->Count(wxEVT_BUTTON), 0u);
  EXPECT_EQ(frame->events.back().id, alone->GetId());

  // The lone button does not count towards the group, while setting button 0 switches button 1
  // off.
  alone->SetToggled(true);
  buttons[0]->SetToggled(true);
  EXPECT_EQ(CountOn(buttons), 1);
  kit::Pump();
  EXPECT_EQ(frame->events.size(), 4u);
}

class ToggleLooks : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The theme is chosen before the frame exists, so the controls are created under it. TearDown
    // returns to Dark for the tests that follow.
    ASSERT_TRUE(SelectTheme(GetParam()));
    frame = new kit::TestFrame;
  }
  void TearDown() override {
    mouse.MoveAway();
    frame->Destroy();
    kit::Pump(30);
    SelectTheme("Dark");
  }
  kit::TestFrame* frame = nullptr;
  kit::Mouse mouse;
};

TEST_P(ToggleLooks, Toggle1DrawsOnOffHoverAndDisabled) {
  auto* button = new MyBitmapToggleButton1(frame->panel, 8300, kit::Picture(12, kPictureColour),
                                           wxPoint(20, 20), wxSize(32, 32), 0, nullptr);
  auto* plain = new MyBitmapToggleButton1(frame->panel, 8301, kit::Picture(12, kPictureColour),
                                          wxPoint(80, 20), wxSize(32, 32), 1, nullptr);
  kit::Pump();
  mouse.MoveAway();
  // Sample points for a 12-pixel picture centred in 32 x 32, which spans 10 to 21: (16, 16) is in
  // the picture, (5, 16) in the background beside it and (16, 0) on the top edge, where the hover
  // frame runs.
  auto render = [](MyBitmapToggleButton1* b) {
    return kit::Render(wxSize(32, 32), [&](wxDC& dc) { b->Draw(dc); });
  };
  const wxColour window = ThemeColor(WINDOW_BACKGROUND_COLOR);
  const wxColour dark = ThemeColor(DARK_BACKGROUND_COLOR);

  wxImage image = render(button);
  EXPECT_TRUE(Same(At(image, 5, 16), window)) << "off: the parent's background";
  EXPECT_TRUE(Same(At(image, 16, 16), kPictureColour));

  button->SetToggled(true);
  // Both buttons are switched on, so the difference in background comes from the plain argument
  // alone.
  plain->SetToggled(true);
  image = render(button);
  EXPECT_TRUE(Same(At(image, 5, 16), dark)) << "on: the selected background";
  EXPECT_TRUE(Same(At(image, 16, 16), kPictureColour));
  EXPECT_TRUE(Same(At(render(plain), 5, 16), window)) << "a plain button has none";

  mouse.MoveTo(button, wxPoint(3, 3));
  image = render(button);
  EXPECT_TRUE(Same(At(image, 16, 0), ThemeColor(SPECIAL_COLOR))) << Describe(At(image, 16, 0));

  // The pointer is still over the button and the button is still on, so the missing frame and
  // background are due to disabling alone.
  button->Enable(false);
  image = render(button);
  // The disabled picture is a neutral grey taken from the red channel: a red of 90 would mean (90,
  // 90, 90).
  const int grey = ThemeColor(DISABLED_BACKGROUND_COLOR).Red();
  EXPECT_TRUE(Same(At(image, 16, 16), wxColour(grey, grey, grey)));
  EXPECT_TRUE(Same(At(image, 16, 0), window)) << "no hover frame while disabled";
  EXPECT_TRUE(Same(At(image, 5, 16), window)) << "no selected background while disabled";
}

TEST_P(ToggleLooks, Toggle2DrawsTheDarkFillWhenOn) {
  auto* button = new MyBitmapToggleButton2(frame->panel, kit::Picture(12, kPictureColour),
                                           wxPoint(20, 20), wxSize(32, 32), nullptr);
  kit::Pump();
  mouse.MoveAway();
  auto render = [&] { return kit::Render(wxSize(32, 32), [&](wxDC& dc) { button->Draw(dc); }); };
  const wxColour window = ThemeColor(WINDOW_BACKGROUND_COLOR);

  wxImage image = render();
  EXPECT_TRUE(Same(At(image, 5, 16), window));
  EXPECT_TRUE(Same(At(image, 16, 16), kPictureColour));
  button->SetToggled(true);
  image = render();
  EXPECT_TRUE(Same(At(image, 5, 16), ThemeColor(DARK_BACKGROUND_COLOR)));
  // The fill stops short of the edge: when on, (5, 16) is dark but the top row keeps the window
  // colour.
  EXPECT_TRUE(Same(At(image, 16, 0), window)) << "the frame covers the fill's outline";
  // Still on when disabled, yet the edge changes from the window colour to the disabled widget
  // colour.
  button->Enable(false);
  image = render();
  EXPECT_TRUE(Same(At(image, 16, 0), ThemeColor(DISABLED_WIDGET_COLOR)));
}

INSTANTIATE_TEST_SUITE_P(Themes, ToggleLooks, testing::ValuesIn(kit::kThemeNames));

}  // namespace
