// The combo bitmap toggle button: the rows' column layout, the placement of its popup, its
// corner triangle, and the popup used as a user uses it under the X server: a corner click
// opens it without toggling, a chosen row becomes the button's own and is reported as
// wxEVT_TOGGLEBUTTON, a click outside closes it.
#include "app_theme.h"
#include "control_test_kit.h"
#include "my_combo_bitmap_toggle_button.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/tglbtn.h>

using kit::Describe;
using kit::Same;

namespace {

const wxColour kColours[3] = {wxColour(220, 40, 40), wxColour(40, 200, 40), wxColour(40, 60, 220)};

// The button under test and its neighbour share one group, so the tests can see a choice switch
// the neighbour off. The group is a member of the fixture and outlives both buttons, which go with
// the frame in TearDown.
class ComboTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new kit::TestFrame(wxSize(600, 400));
    button =
        new myComboBitmapToggleButton(frame->panel, wxPoint(40, 40), wxSize(40, 40), &group, 8);
    other = new MyBitmapToggleButton2(frame->panel, kit::Picture(20, *wxWHITE), wxPoint(100, 40),
                                      wxSize(40, 40), &group);
    button->AddChoice(301, kit::Picture(24, kColours[0]), "Blur", "B", "Blur the faces");
    button->AddChoice(302, kit::Picture(24, kColours[1]), "Pixelate", "", "Pixelate them");
    button->AddChoice(303, kit::Picture(24, kColours[2]), "Highlight only", "H", "Frame them");
    // 302 is the middle row, so its id, tooltip and colour differ from those of the first row,
    // which is also the fallback for an unknown id.
    button->LayoutChoices(302);
    kit::Pump(150);
  }
  void TearDown() override {
    // An open popup has to go before its button does. The pointer moves away while the frame still
    // exists, because MoveAway does nothing once no top-level window is left.
    if (button->GetPopup()->IsShown()) button->GetPopup()->Dismiss();
    mouse.MoveAway();
    frame->Destroy();
    // Destroy only queues a top-level window for deletion; idle processing performs it, so the
    // next test starts without this frame.
    wxTheApp->ProcessIdle();
    kit::Pump(30);
  }
  // The point (35, 35) lies inside the corner of the 40 by 40 button, which starts at 28 on both
  // axes. This waits up to a second for the popup but does not fail by itself, so callers check
  // the result.
  void OpenByCorner() {
    mouse.Click(button, wxPoint(35, 35));
    kit::PumpUntil([this] { return button->GetPopup()->IsShownOnScreen(); }, 1000);
    kit::Pump(100);
  }
  // Draws the button into a memory image through its own Draw, so the colour checks do not depend
  // on what is visible on the screen.
  wxImage Look() {
    return kit::Render(button->GetSize(), [this](wxDC& dc) { button->Draw(dc); });
  }
  kit::TestFrame* frame = nullptr;
  MyBitmapToggleButton2Group group;
  myComboBitmapToggleButton* button = nullptr;
  MyBitmapToggleButton2* other = nullptr;
  kit::Mouse mouse;
};

TEST_F(ComboTest, LayoutMakesTheChosenRowTheButtonsOwnAndAlignsTheColumns) {
  EXPECT_EQ(button->GetId(), 302);
  EXPECT_EQ(button->GetToolTipText(), "Pixelate them");
  EXPECT_FALSE(button->IsToggled());
  const auto& rows = button->GetRows();
  ASSERT_EQ(rows.size(), 3u);
  // The widths are the picture, the label and the short text after it. The widest label and the
  // widest short text of all rows set the common columns.
  int w1, h1, w2, h2, w3, h3, widest = 0, widestText = 0;
  for (const auto* row : rows) {
    row->GetChildSizes(w1, h1, w2, h2, w3, h3);
    EXPECT_EQ(w1, 24);
    widest = std::max(widest, w2);
    widestText = std::max(widestText, w3);
    EXPECT_FALSE(row->IsCheckShown()) << "no tick picture: no tick column";
  }
  rows[1]->GetChildSizes(w1, h1, w2, h2, w3, h3);
  EXPECT_EQ(w3, 0) << "an empty text has no control";
  const int rowHeight = rows[0]->GetSize().y;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->GetPosition(), wxPoint(0, static_cast<int>(i) * rowHeight));
    // Each row gets the full width, 24 for the picture plus both widest columns plus 25 fixed
    // pixels, even the row whose short text is empty.
    EXPECT_EQ(rows[i]->GetSize().x, 24 + widest + widestText + 25) << "every row as wide";
  }
  EXPECT_EQ(button->GetPopup()->GetSize(), wxSize(24 + widest + widestText + 25, 3 * rowHeight));
  // The picture of the chosen row, centred.
  const wxImage look = Look();
  EXPECT_TRUE(Same(kit::At(look, 20, 20), kColours[1])) << Describe(kit::At(look, 20, 20));

  // These two buttons live on the stack and are destroyed at the end of the test, before the
  // panel, which drops them from its children.
  myComboBitmapToggleButton empty(frame->panel, wxPoint(300, 40), wxSize(40, 40), nullptr, -1);
  const int before = empty.GetId();
  empty.LayoutChoices(5);
  EXPECT_EQ(empty.GetId(), before) << "no rows: nothing changes";
  EXPECT_EQ(empty.GetPopup()->GetSize(), wxSize(0, 0));

  myComboBitmapToggleButton unknown(frame->panel, wxPoint(360, 40), wxSize(40, 40), nullptr, -1);
  unknown.AddChoice(401, kit::Picture(24, kColours[2]), "A", "", "a");
  unknown.AddChoice(402, kit::Picture(24, kColours[0]), "B", "", "b");
  unknown.LayoutChoices(999);
  EXPECT_EQ(unknown.GetId(), 401) << "an id no row carries picks the first row";
}

TEST_F(ComboTest, PopupOpensBesideTheButtonOrToItsLeftNearTheEdge) {
  using P = myComboBitmapToggleButtonPopup;
  const wxSize display(1600, 1000);
  // The button ends at 1250 + 200 = 1450 and leaves 150 of 1600 pixels, less than the popup's 200,
  // so the popup starts at 1250 - 200 = 1050.
  EXPECT_EQ(P::PlaceBeside(wxRect(1250, 100, 200, 40), wxSize(200, 120), display),
            wxPoint(1050, 100))
      << "150 pixels to spare: to the left";
  // Here the right edge is 1400 and exactly 200 pixels remain: an exact fit still opens to the
  // right.
  EXPECT_EQ(P::PlaceBeside(wxRect(1200, 100, 200, 40), wxSize(200, 120), display),
            wxPoint(1400, 100));
  // From y 900 a height of 120 would reach 1020, past 1000, so the top becomes 900 + 40 - 120 =
  // 820.
  EXPECT_EQ(P::PlaceBeside(wxRect(100, 900, 40, 40), wxSize(200, 120), display), wxPoint(140, 820))
      << "near the bottom the bottom edges line up";
}

TEST_F(ComboTest, CornerTriangleTakesTheStateColour) {
  // The corner is a square that begins at 40 - 12 = 28 on each axis. The point (27, 35) is outside
  // because both coordinates must be in range.
  EXPECT_TRUE(button->IsInCorner(wxPoint(28, 28)));
  EXPECT_FALSE(button->IsInCorner(wxPoint(27, 35)));
  const struct {
    bool enabled, toggled;
    ThemeColorRole role;
  } cases[] = {{true, false, DARK_BACKGROUND_COLOR}, {true, true, WINDOW_BACKGROUND_COLOR}};
  for (const auto& t : cases) {
    button->SetToggled(t.toggled);
    const wxImage look = Look();
    EXPECT_TRUE(Same(kit::At(look, 40 - 5 - 1, 40 - 5), ThemeColor(t.role)));
    // At (34, 28) the untoggled button still shows its background, since the triangle is narrow
    // there. The toggled case is exempt from this check.
    EXPECT_TRUE(Same(kit::At(look, 40 - 5 - 1, 40 - 12), ThemeColor(WINDOW_BACKGROUND_COLOR)) ||
                t.toggled)
        << "the triangle's top row is one pixel wide";
  }
  button->SetToggled(false);
  button->Enable(false);
  // The expected grey repeats the red channel of the theme colour three times, so the other two
  // channels do not matter.
  const int grey = ThemeColor(DISABLED_BACKGROUND_COLOR).Red();
  EXPECT_TRUE(Same(kit::At(Look(), 40 - 6, 40 - 5), wxColour(grey, grey, grey)));
  button->Enable(true);
}

TEST_F(ComboTest, ChoosingARowMakesItTheButtonsOwnAndReportsIt) {
  // The neighbour starts switched on, so the later check proves that the choice turned it off. The
  // empty event list below also shows that SetToggled reports nothing.
  other->SetToggled(true);
  OpenByCorner();
  myComboBitmapToggleButtonPopup* popup = button->GetPopup();
  ASSERT_TRUE(popup->IsShown()) << "a click in the corner opens the popup";
  EXPECT_FALSE(button->IsToggled()) << "and never toggles the button";
  EXPECT_EQ(popup->GetScreenPosition(), button->GetScreenPosition() + wxPoint(40, 0));
  EXPECT_EQ(frame->events.size(), 0u);

  myComboBitmapToggleButtonPanel* row = button->GetRows()[2];
  // This click lands near the right edge of the row and the later one at (8, 8) near its top left,
  // so both ends of a row must accept a click.
  mouse.Click(row, wxPoint(row->GetSize().x - 6, row->GetSize().y / 2));
  kit::PumpUntil([this] { return !frame->events.empty(); }, 1000);
  kit::Pump(100);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(button->GetId(), 303);
  EXPECT_EQ(button->GetToolTipText(), "Frame them");
  EXPECT_TRUE(button->IsToggled());
  EXPECT_FALSE(other->IsToggled()) << "the group switches the other member off";
  ASSERT_EQ(frame->events.size(), 1u);
  EXPECT_EQ(frame->events[0].type, wxEVT_TOGGLEBUTTON);
  // The event carries the id of the chosen row, not the 302 the button had when the popup opened.
  EXPECT_EQ(frame->events[0].id, 303);
  EXPECT_TRUE(Same(kit::At(Look(), 20, 20), kColours[2]));

  // The current choice again: still on, still reported, same id.
  OpenByCorner();
  mouse.Click(button->GetRows()[2], wxPoint(8, 8));
  // The first event stays in the list, so the wait is for a second one.
  kit::PumpUntil([this] { return frame->events.size() > 1; }, 1000);
  ASSERT_EQ(frame->events.size(), 2u);
  EXPECT_EQ(frame->events[1].id, 303);
  EXPECT_TRUE(button->IsToggled());

  // A click outside the corner toggles as the plain toggle button does: in a group, the
  // member that is on stays on and reports nothing.
  mouse.Click(button, wxPoint(10, 10));
  // Nothing signals that an event did not come, so this pumps for a fixed time before checking
  // that the count is unchanged.
  kit::Pump(100);
  EXPECT_TRUE(button->IsToggled());
  EXPECT_EQ(frame->events.size(), 2u);
}

TEST_F(ComboTest, AClickOutsideClosesThePopupAndADisabledCornerDoesNothing) {
  OpenByCorner();
  ASSERT_TRUE(button->GetPopup()->IsShown());
  mouse.Click(frame->panel, wxPoint(400, 300));
  kit::Pump(150);
  EXPECT_FALSE(button->GetPopup()->IsShown());
  EXPECT_EQ(button->GetId(), 302) << "nothing chosen";
  EXPECT_EQ(frame->events.size(), 0u);

  OpenByCorner();
  ASSERT_TRUE(button->GetPopup()->IsShown());
  // Click expects coordinates local to the window, so subtracting the panel's screen origin makes
  // the click land at screen point (1500, 900), well outside the 600 by 400 frame.
  mouse.Click(frame->panel, wxPoint(1500, 900) - frame->panel->GetScreenPosition());
  kit::Pump(150);
  EXPECT_FALSE(button->GetPopup()->IsShown()) << "a click on the bare screen closes it too";

  button->Enable(false);
  mouse.Click(button, wxPoint(35, 35));
  kit::Pump(150);
  EXPECT_FALSE(button->GetPopup()->IsShown());
  EXPECT_FALSE(button->IsToggled());
  EXPECT_EQ(frame->events.size(), 0u);
}

}  // namespace
