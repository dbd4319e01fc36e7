// The bitmap picker: its popup's size and placement, the grid's hit test, and the popup used
// as a user uses it under the X server: opened by a click on the picture, scrolled by the
// wheel, resized by its grip, a choice reported to the parent, closed by a double click,
// Escape, or a click outside (also after the grip held the mouse). Photographs of the open
// popup in the Dark and Light themes go to gallery/ of the working folder.
#include "app_theme.h"
#include "color_picker_shots.h"
#include "control_test_kit.h"
#include "input_kit.h"
#include "my_bitmap_picker.h"
#include "my_bitmap_picker_panel.h"
#include "my_bitmap_picker_popup.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

using kit::Describe;
using kit::Same;

namespace {

// The picker is created with this id, and the frame's recorded button event is compared with it: a
// choice made inside the popup's panel has to reach the parent as coming from the picker.
constexpr int kId = 4711;

// The pointer moved to screen points, as a drag does.
struct ScreenPointer {
  // Takes screen points because a window that resizes under the pointer would shift
  // window-relative ones. The pump lets the move be handled before the next step.
  void MoveTo(const wxPoint& screen) {
    sim.MouseMove(screen);
    kit::Pump(60);
  }
  wxUIActionSimulator sim;
};

// Each channel stays within 40 to 239. Since 37 and 200 share no factor, red alone differs for all
// twenty cells, so one pixel is enough to tell which cell was drawn. Cell 1, for example, is (77,
// 131, 193).
wxColour CellColour(int i) {
  return wxColour((37 * i) % 200 + 40, (91 * i) % 200 + 40, (53 * i + 100) % 200 + 40);
}

// Four columns of 32 with five gaps of 4 make 148, and 16 more give the width of 164. Ten pictures
// need three rows: 3 * 32 + 4 * 4 = 112, plus 5 is 117. Twenty need five rows, so the height is
// cut to 3.5 * 36 + 4 = 130, plus 5 is 135.
TEST(BitmapPickerGeometry, PopupSizeFollowsTheExpectedCount) {
  EXPECT_EQ(MyBitmapPicker::PopupClientSize(10, 32, 32, 4, 4), wxSize(164, 117));
  EXPECT_EQ(MyBitmapPicker::PopupClientSize(20, 32, 32, 4, 4), wxSize(164, 135))
      << "past four rows three and a half show";
  EXPECT_EQ(MyBitmapPicker::PopupClientSize(4, 32, 32, 4, 4), wxSize(164, 45));
}

class BitmapPickerTest : public testing::Test {
 protected:
  // The popup is laid out again only after all the pictures are in. The rows, scroll positions and
  // cell indexes expected by the tests rest on these twenty cells in four columns.
  void SetUp() override {
    frame = new kit::TestFrame(wxSize(600, 500));
    picker = new MyBitmapPicker(frame->panel, 20, kId, 32, 32, 4, 4, 4, 4, wxPoint(40, 40),
                                wxSize(60, 50), 1);
    for (int i = 0; i < 20; ++i) picker->AddBitmap(kit::Picture(32, CellColour(i), 0));
    picker->RelayoutPopup();
    popup = picker->GetPopup();
    panel = popup->GetPanel();
    kit::Pump(150);
  }
  // The popup is dismissed while its picker still exists. Destroy on a top-level window only
  // queues it for deletion, which happens in idle processing, so ProcessIdle is run here to keep
  // the old frame out of the next test. Moving the pointer away stops that test from starting with
  // a hovered control.
  void TearDown() override {
    if (popup->IsShown()) popup->Dismiss();
    mouse.MoveAway();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    kit::Pump(30);
  }
  // Opens the popup by a real click and waits until it is on the screen, since a window may appear
  // some time after the call that shows it.
  void Open() {
    mouse.Click(picker, kit::Centre(picker));
    kit::PumpUntil([this] { return popup->IsShownOnScreen(); });
    kit::Pump(100);
  }
  // The centre of cell `index` in the panel's window coordinates.
  wxPoint CellCentre(int index) const {
    // CellPosition counts from the top of the whole grid, and CalcScrolledPosition takes off the
    // part scrolled out of view. After 20 pixels of scrolling the same cell is therefore clicked
    // 20 pixels higher. Half of a 32-pixel cell is 16.
    return panel->CalcScrolledPosition(panel->CellPosition(index)) + wxPoint(16, 16);
  }
  // The frame is the root: destroying it deletes its child windows. The popup and the panel are
  // borrowed from the picker, so none of these pointers may be used after TearDown.
  kit::TestFrame* frame = nullptr;
  MyBitmapPicker* picker = nullptr;
  MyBitmapPickerPopup* popup = nullptr;
  MyBitmapPickerPanel* panel = nullptr;
  kit::Mouse mouse;
};

TEST_F(BitmapPickerTest, GridHitTestLeavesOutMarginsAndGaps) {
  // A panel exactly four cells wide: 4 * 32 + 5 * 4.
  panel->SetClientSize(148, 200);
  EXPECT_EQ(panel->GetColumnCount(148), 4);
  EXPECT_EQ(panel->GetRowCount(4), 5);
  // Zero columns must not lead to a division by zero; the result is the same as for a single
  // column, twenty rows.
  EXPECT_EQ(panel->GetRowCount(0), 20);
  // Cells repeat every 36 pixels after a margin of 4, and the first pixel of each still counts as
  // gap: cell 0 answers from 5 to 35 and cell 1 from 41. Point (113, 150) is column 3 of row 4, so
  // 4 * 4 + 3 = 19. Point (5, 185) lies in a sixth row, whose index 20 has no picture.
  const struct {
    wxPoint at;
    int cell;
  } cases[] = {{{4, 10}, -1},  {{5, 10}, 0},    {{35, 10}, 0},  {{36, 10}, -1},
               {{41, 10}, 1},  {{5, 4}, -1},    {{5, 41}, 4},   {{5, 37}, -1},
               {{140, 10}, 3}, {{144, 10}, -1}, {{5, 185}, -1}, {{113, 150}, 19}};
  for (const auto& t : cases) {
    EXPECT_EQ(panel->CellAt(t.at), t.cell) << t.at.x << "," << t.at.y;
  }
}

TEST_F(BitmapPickerTest, PicturesOfAnotherSizeAreStoredOnlyWhenOneSideFits) {
  MyBitmapPickerPanel* grid = panel;
  // GetMax is the highest index, not the count: twenty pictures give 19.
  EXPECT_EQ(grid->GetMax(), 19);
  // Size on an image changes the canvas without scaling, so this picture is 32 wide and cut to 20
  // high: one side still matches the cell.
  const int wide = grid->AddBitmap(
      kit::Picture(32, *wxBLUE).ConvertToImage().Size(wxSize(32, 20), wxPoint(0, 0)));
  const int small = grid->AddBitmap(kit::Picture(16, *wxBLUE));
  EXPECT_TRUE(grid->GetBitmap(wide)->IsOk());
  // The picture that doesn't fit still takes up an index, with an invalid bitmap in its place. The
  // two additions are 20 and 21, which is why 22 is the first index to give a null pointer.
  EXPECT_FALSE(grid->GetBitmap(small)->IsOk()) << "a 16 x 16 picture becomes a red box";
  EXPECT_EQ(grid->GetBitmap(22), nullptr);
  EXPECT_EQ(grid->GetMax(), small);

  picker->SetValue(small);
  const wxImage image =
      kit::Render(picker->GetClientSize(), [this](wxDC& dc) { picker->Draw(dc); });
  const wxPoint at = picker->BitmapPosition();
  EXPECT_TRUE(Same(kit::At(image, at.x + 2, at.y + 2), *wxRED))
      << Describe(kit::At(image, at.x + 2, at.y + 2));
  picker->SetValue(99);
  EXPECT_EQ(picker->GetValue(), small) << "an index outside the list is ignored";
}

TEST_F(BitmapPickerTest, PopupOpensBesideThePictureAndReportsTheChosenIndex) {
  EXPECT_FALSE(popup->IsShown());
  Open();
  ASSERT_TRUE(popup->IsShown());
  const wxPoint bitmap = picker->ClientToScreen(picker->BitmapPosition());
  // Across, the popup starts 4 pixels past the 32-pixel picture. Down, a picture centred in the
  // 50-pixel picker starts at 9, and taking off 4 twice leaves 1, so the popup's top is one pixel
  // below the picker's.
  EXPECT_EQ(popup->GetScreenPosition(),
            wxPoint(bitmap.x + 32 + 4, picker->GetScreenPosition().y + (50 - 32) / 2 - 4 - 4));
  EXPECT_EQ(popup->GetClientSize(), wxSize(164, 135));

  mouse.Click(panel, CellCentre(5));
  kit::Pump(100);
  EXPECT_EQ(picker->GetValue(), 5);
  ASSERT_EQ(frame->Count(wxEVT_BUTTON), 1u) << "one report per choice, up every level";
  EXPECT_EQ(frame->events.back().id, kId);
  EXPECT_TRUE(popup->IsShown()) << "a single click keeps the popup open";
  kit::Pump(600);  // two quick clicks would be a double click
  mouse.Click(panel, CellCentre(5));
  kit::Pump(600);
  EXPECT_EQ(frame->Count(wxEVT_BUTTON), 1u) << "the chosen cell again reports nothing";

  mouse.DoubleClick(panel, CellCentre(2));
  kit::Pump(150);
  EXPECT_EQ(picker->GetValue(), 2);
  EXPECT_FALSE(popup->IsShown()) << "a double click closes the popup";
  const wxImage image =
      kit::Render(picker->GetClientSize(), [this](wxDC& dc) { picker->Draw(dc); });
  const wxPoint at = picker->BitmapPosition();
  EXPECT_TRUE(Same(kit::At(image, at.x + 10, at.y + 10), CellColour(2)))
      << "the picker shows the chosen picture";
}

TEST_F(BitmapPickerTest, WheelScrollsTheGridAndItsBar) {
  Open();
  MyScrollBar<wxPanel>* bar = popup->GetScrollBar();
  EXPECT_EQ(panel->GetViewStart().y, 0);
  const int thumbAtTop = bar->GetThumbPos();
  EXPECT_GT(bar->GetThumbLen(), 0) << "five rows do not fit three and a half";
  mouse.MoveTo(panel, CellCentre(1));
  inputkit::TurnWheel(-1);
  kit::Pump(100);
  EXPECT_EQ(panel->GetViewStart().y, 20) << "one notch towards the user scrolls 20 pixels";
  EXPECT_GT(bar->GetThumbPos(), thumbAtTop);
  // Five more notches ask for 100 pixels beyond the 20 already scrolled, which is past the end.
  inputkit::TurnWheel(-5);
  kit::Pump(100);
  const int bottom = panel->GetVirtualSize().y - panel->GetClientSize().y;
  EXPECT_EQ(panel->GetViewStart().y, bottom) << "it stops at the end";
  // When the grid is at its end the thumb must touch the bottom of the bar, so its position and
  // length add up to the bar's height.
  EXPECT_EQ(bar->GetThumbPos() + bar->GetThumbLen(), bar->GetClientSize().y);

  mouse.Click(panel, CellCentre(19));
  kit::Pump(100);
  EXPECT_EQ(picker->GetValue(), 19) << "a click on the scrolled grid finds the right cell";
  // Three notches are worth 60 pixels, so this reaches 0 only while the whole scroll range is no
  // longer than that. A taller grid or a smaller popup would need more notches.
  inputkit::TurnWheel(3);
  kit::Pump(100);
  EXPECT_EQ(panel->GetViewStart().y, 0);
}

TEST_F(BitmapPickerTest, GripResizesWithinTheMinimumAndAClickOutsideStillCloses) {
  Open();
  MyBitmapPickerGrip* grip = popup->GetGrip();
  const wxSize before = popup->GetClientSize();
  // The grip moves with the corner it drags: the pointer's way is fixed on the screen.
  ScreenPointer sim;
  const wxPoint start = grip->ClientToScreen(wxPoint(6, 6));
  sim.MoveTo(start);
  mouse.Press();
  // The drag is made in two steps, yet the size must grow by the last offset alone, (40, 60).
  // Adding the offset from the start at every move would give (60, 90).
  sim.MoveTo(start + wxPoint(20, 30));
  sim.MoveTo(start + wxPoint(40, 60));
  mouse.Release();
  kit::Pump(100);
  EXPECT_EQ(popup->GetClientSize(), before + wxSize(40, 60));
  // The popup is now 164 + 40 = 204 wide. Five columns need 5 * 32 + 6 * 4 = 184, and a sixth
  // would need 220.
  EXPECT_EQ(panel->GetColumnCount(panel->GetClientSize().x), 5) << "the grid takes the room";

  // Inwards it stops at one column and three rows, and the way back resumes from there.
  const wxSize minimum = popup->WindowToClientSize(popup->GetMinSize());
  EXPECT_EQ(minimum, wxSize(32 + 37, 3 * 32));
  const wxPoint corner = grip->ClientToScreen(wxPoint(6, 6));
  sim.MoveTo(corner);
  mouse.Press();
  sim.MoveTo(corner - wxPoint(400, 400));
  EXPECT_EQ(popup->GetClientSize(), minimum);
  // The size is now the minimum, but the drag start is still at the corner. This point asks for 10
  // pixels less than the minimum and is held there; 10 pixels beyond the corner gives the minimum
  // plus 10, not the size before the drag plus 10.
  sim.MoveTo(corner - wxPoint(10, 10));
  EXPECT_EQ(popup->GetClientSize(), minimum) << "growing resumes from the drag start only";
  sim.MoveTo(corner + wxPoint(10, 10));
  EXPECT_EQ(popup->GetClientSize(), minimum + wxSize(10, 10));
  mouse.Release();
  kit::Pump(100);
  ASSERT_TRUE(popup->IsShown());

  mouse.Click(frame->panel, wxPoint(500, 400));
  kit::Pump(150);
  EXPECT_FALSE(popup->IsShown()) << "a click outside closes the popup after a grip drag";
  EXPECT_EQ(frame->Count(wxEVT_BUTTON), 0u);

  Open();
  ASSERT_TRUE(popup->IsShown());
  mouse.MoveTo(grip, wxPoint(6, 6));
  mouse.Press();
  mouse.MoveTo(grip, wxPoint(16, 16));
  mouse.Release();
  // Click expects window coordinates, so a fixed screen point is converted by taking off the
  // panel's origin. It lies outside the 600 by 500 frame, where no window of the test receives the
  // click.
  mouse.Click(frame->panel, wxPoint(1500, 900) - frame->panel->GetScreenPosition());
  kit::Pump(150);
  EXPECT_FALSE(popup->IsShown()) << "a click on the bare screen closes it too";
}

// The pointer moved by (-50, 30). The width would be 80 - 50 = 30 and is held at 60, so the
// start's x stays 100; the height becomes 80 + 30 = 110 freely, so the start's y moves on to 130.
// DragTo changes its last argument, which is how the next move continues from here.
TEST(BitmapPickerGrip, DragStartStaysWhereTheMinimumStoppedIt) {
  wxPoint start(100, 100);
  const wxSize size =
      MyBitmapPickerGrip::DragTo(wxSize(80, 80), wxSize(60, 60), wxPoint(50, 130), start);
  EXPECT_EQ(size, wxSize(60, 110));
  EXPECT_EQ(start, wxPoint(100, 130)) << "only the dimension that moved freely follows";
}

TEST_F(BitmapPickerTest, EscapeAndAClickOnThePickerCloseWithoutReopening) {
  Open();
  wxUIActionSimulator().Char(WXK_ESCAPE);
  kit::Pump(150);
  EXPECT_FALSE(popup->IsShown()) << "Escape closes the popup";
  EXPECT_EQ(picker->GetValue(), 0) << "and changes nothing";
  // Closing by Escape must not leave the picker refusing its next click.
  EXPECT_TRUE(picker->CanOpen());

  Open();
  ASSERT_TRUE(popup->IsShown());
  // This one click both falls outside the popup and lands on the picker. If the picker treated it
  // as an ordinary click, the popup would close and open again at once.
  mouse.Click(picker, kit::Centre(picker));
  kit::Pump(150);
  EXPECT_FALSE(popup->IsShown()) << "a click on the picker closes its open popup";
  mouse.Click(picker, kit::Centre(picker));
  kit::PumpUntil([this] { return popup->IsShown(); }, 1000);
  EXPECT_TRUE(popup->IsShown()) << "and the next click opens it";
  EXPECT_EQ(frame->Count(wxEVT_BUTTON), 0u);
}

TEST_F(BitmapPickerTest, NearTheRightEdgeThePopupOpensToTheLeft) {
  // The frame's right side comes to 1580 and the picker is near it, so a popup at least 164 wide
  // placed to the right would run past 1600.
  frame->SetPosition(wxPoint(1600 - 620, 40));
  picker->Move(600 - 70, 40);
  kit::Pump(150);
  Open();
  const wxPoint bitmap = picker->ClientToScreen(picker->BitmapPosition());
  // The terms add up to bitmap.x - 4 - width: the popup's right side is 4 pixels left of the
  // picture, mirroring the usual place.
  EXPECT_EQ(popup->GetScreenPosition().x, bitmap.x + 32 + 4 - 2 * 4 - 32 - popup->GetSize().x);
}

// The picker made and photographed in the theme the parameter names.
class BitmapPickerPhotograph : public kit::InTheme<BitmapPickerTest> {};

TEST_P(BitmapPickerPhotograph, Photograph) {
  // The chosen cell 6 and the hovered cell 9 differ, so the frame checked below can't be a mark of
  // the selection.
  picker->SetValue(6);
  Open();
  mouse.MoveTo(panel, CellCentre(9));
  kit::Pump(200);
  const wxRect area = popup->GetScreenRect().Union(picker->GetScreenRect()).Inflate(10);
  const std::string path = shots::Shoot(std::string("bitmap_picker_popup_") + GetParam(), area);
  wxImage shot(path);
  ASSERT_TRUE(shot.IsOk());
  // Turns a point of a window into a pixel of the photograph: first to screen coordinates, then
  // less the corner of the photographed area.
  auto onScreen = [&](wxWindow* window, const wxPoint& local) {
    const wxPoint at = window->ClientToScreen(local) - area.GetPosition();
    return kit::At(shot, at.x, at.y);
  };
  const wxColour cell = onScreen(panel, CellCentre(9));
  EXPECT_TRUE(Same(cell, CellColour(9))) << Describe(cell);
  // The cell's left side is 16 pixels from its centre, so 18 pixels away is in the gap between
  // cells, where the hover frame is drawn.
  const wxColour frameOf9 = onScreen(panel, CellCentre(9) - wxPoint(18, 0));
  EXPECT_TRUE(Same(frameOf9, ThemeColor(SPECIAL_COLOR)))
      << "the hovered cell is framed: " << Describe(frameOf9);
  const wxColour margin = onScreen(panel, wxPoint(1, 1));
  EXPECT_TRUE(Same(margin, ThemeColor(WINDOW_BACKGROUND_COLOR)))
      << "the grid's margin: " << Describe(margin);
}

// Each name is both the theme to select and the end of the picture's file name, so the two
// photographs don't overwrite each other.
INSTANTIATE_TEST_SUITE_P(Themes, BitmapPickerPhotograph, testing::Values("Dark", "Light"));

}  // namespace
