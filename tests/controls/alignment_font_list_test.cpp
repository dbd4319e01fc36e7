// The value mixin, the alignment strip and the font list: ranges and their refusals, the
// strip's cells and looks by theme role, and both controls reporting a selection made with
// the mouse and the keyboard under the X server (Up and Down, finding a row by its text).
#include "app_theme.h"
#include "control_test_kit.h"
#include "input_kit.h"
#include "my_alignment_ctrl.h"
#include "my_ctrl_base.h"
#include "my_font_dialog_list_box.h"
#include "my_text_base.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/uiaction.h>

using kit::Describe;
using kit::Same;

namespace {

// The second argument is the far end of a range whose other end is 0, so 5 gives 0..5 and -4 gives
// -4..0. The constructor clamps, 7 becoming 5, whereas SetValue refuses and keeps the old value.
// The calls below build on each other, so their order matters.
TEST(ValueMixin, KeepsItsValueInsideItsRange) {
  MyCtrlBase<int> positive(7, 5);
  EXPECT_EQ(positive.GetMin(), 0);
  EXPECT_EQ(positive.GetMax(), 5);
  EXPECT_EQ(positive.GetValue(), 5);
  MyCtrlBase<int> negative(1, -4);
  EXPECT_EQ(negative.GetMin(), -4);
  EXPECT_EQ(negative.GetMax(), 0);
  EXPECT_EQ(negative.GetValue(), 0);
  MyCtrlBase<int> plain;
  EXPECT_EQ(plain.GetMax(), 0);

  positive.SetValue(9);
  EXPECT_EQ(positive.GetValue(), 5) << "out of range: refused";
  positive.SetValue(3);
  EXPECT_EQ(positive.GetValue(), 3);
  positive.SetMin(6);
  EXPECT_EQ(positive.GetMin(), 0) << "a minimum above the maximum changes nothing";
  positive.SetMin(4);
  EXPECT_EQ(positive.GetValue(), 4) << "the value follows a raised minimum";
  positive.SetMax(2);
  EXPECT_EQ(positive.GetMax(), 5) << "a maximum below the minimum changes nothing";
  positive.SetMax(4);
  // The minimum has to come down from 4 first, or the maximum of 1 would lie below it and be
  // refused. The range then shrinks to 0..1 and pulls the value from 4 to 1.
  positive.SetMin(0);
  positive.SetMax(1);
  EXPECT_EQ(positive.GetValue(), 1) << "the value follows a lowered maximum";
}

// Gives each test a fresh window with a recorder on its panel, which sees the command events that
// controls on the panel send upwards. Controls made with new belong to the panel and go with the
// frame.
class ControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new kit::TestFrame(wxSize(520, 420));
    recorder = new inputkit::EventRecorder(frame->panel);
  }
  // The pointer leaves while the controls still exist, and the recorder goes before the panel it
  // is attached to. Destroy only schedules the frame for deletion; the idle pass carries it out,
  // so no window is left over for the next test.
  void TearDown() override {
    mouse.MoveAway();
    delete recorder;
    frame->Destroy();
    wxTheApp->ProcessIdle();
    kit::Pump(30);
  }
  // Handles waiting events before counting. The result is the total since SetUp, not since the
  // last call, so tests compare running totals.
  size_t Posted(wxEventType type) {
    kit::Pump(60);
    return recorder->Count(type);
  }
  kit::TestFrame* frame = nullptr;
  inputkit::EventRecorder* recorder = nullptr;
  kit::Mouse mouse;
};

TEST_F(ControlsTest, AlignmentStripPlacesItsCellsAndClampsItsValue) {
  // Out-of-range start values are clamped to the cells 0..2: 5 becomes 2 and -3 becomes 0.
  EXPECT_EQ(MyAlignmentCtrl(frame->panel, 1, 5, wxPoint(0, 0), wxSize(100, 40), 0).GetValue(), 2);
  EXPECT_EQ(MyAlignmentCtrl(frame->panel, 1, -3, wxPoint(0, 0), wxSize(100, 40), 0).GetValue(), 0);
  // Three cells of 29 make a strip 87 wide and 29 high. In 100x40 the right-aligned strip starts
  // at 100 - 87 = 13, the centred one at 13 / 2 = 6, and the top is 11 / 2 = 5. Both 256 and 1
  // centre it.
  const struct { int alignment, left; } cases[] = {{0, 0}, {wxALIGN_RIGHT, 13}, {256, 6}, {1, 6}};
  for (const auto& t : cases) {
    MyAlignmentCtrl strip(frame->panel, 1, 0, wxPoint(0, 0), wxSize(100, 40), t.alignment);
    EXPECT_EQ(strip.StripLeft(), t.left) << t.alignment;
    EXPECT_EQ(strip.StripTop(), 5);
  }
  MyAlignmentCtrl strip(frame->panel, 1, 0, wxPoint(0, 0), wxSize(100, 40), 0);
  // Right edges are inclusive: x = 29 is still cell 0, and x = 87, one past the 87 pixels drawn
  // from 0, is still cell 2. A point above the strip's top at y = 5 is outside.
  EXPECT_EQ(strip.CellAt(wxPoint(29, 20)), 0) << "the shared edge belongs to the left cell";
  EXPECT_EQ(strip.CellAt(wxPoint(30, 20)), 1);
  EXPECT_EQ(strip.CellAt(wxPoint(87, 20)), 2);
  EXPECT_EQ(strip.CellAt(wxPoint(88, 20)), -1);
  EXPECT_EQ(strip.CellAt(wxPoint(10, 4)), -1);
  // After construction a bad value is refused, not clamped: 3 leaves 0 where the constructor would
  // have given 2.
  strip.SetValue(3);
  EXPECT_EQ(strip.GetValue(), 0);
}

TEST_F(ControlsTest, AlignmentStripReportsAClickedCell) {
  auto* strip = new MyAlignmentCtrl(frame->panel, 77, 1, wxPoint(20, 20), wxSize(120, 40), 0);
  kit::Pump();
  // x is 68, inside the third cell, and y = 20 is within the strip, which starts at 5 in a control
  // 40 high.
  mouse.Click(strip, wxPoint(29 * 2 + 10, 20));
  EXPECT_EQ(strip->GetValue(), 2);
  EXPECT_EQ(Posted(wxEVT_BUTTON), 1u);
  EXPECT_EQ(recorder->entries.back().id, 77);
  // x = 100 lies beyond the strip's 87 pixels but within the control's 120, so the control does
  // receive this click and has to ignore it.
  mouse.Click(strip, wxPoint(100, 20));
  EXPECT_EQ(strip->GetValue(), 2);
  EXPECT_EQ(Posted(wxEVT_BUTTON), 1u) << "outside the strip nothing is sent";
  EXPECT_EQ(strip->GetHoverCell(), -1) << "and the hover frame is gone";
  strip->SetValue(0);
  EXPECT_EQ(Posted(wxEVT_BUTTON), 1u) << "the setter posts nothing";
}

TEST_F(ControlsTest, AlignmentStripLooksByThemeRole) {
  // At exactly 87x29 the strip has no margin, so picture coordinates are cell coordinates.
  auto* strip = new MyAlignmentCtrl(frame->panel, 1, 1, wxPoint(20, 20), wxSize(87, 29), 0);
  // Draws the control's present state into an image, so it has to be called again after each
  // change.
  auto look = [strip] {
    return kit::Render(strip->GetClientSize(), [strip](wxDC& dc) { strip->Draw(dc); });
  };
  wxImage image = look();
  // Row 2 lies above the square, which starts at 5, so the sample shows the cell's background.
  EXPECT_TRUE(Same(kit::At(image, 29 + 14, 2), ThemeColor(DARK_BACKGROUND_COLOR)))
      << "the chosen cell is filled";
  EXPECT_TRUE(Same(kit::At(image, 14, 2), ThemeColor(WINDOW_BACKGROUND_COLOR)));
  mouse.MoveTo(strip, wxPoint(14, 14));
  image = look();
  EXPECT_TRUE(Same(kit::At(image, 0, 14), ThemeColor(SPECIAL_COLOR))) << "hovered cell framed";
  mouse.MoveAway();
  strip->Enable(false);
  image = look();
  // The squares cover 5..23 within their cells. The inner 17x17 must match fully, 289 pixels,
  // while the 19x19 including the outline may miss its four corners, so 357 of 361 are enough.
  for (int i = 0; i < 3; ++i) {
    // The outline's corners may be smoothed; the square is there, and nothing else is.
    EXPECT_EQ(
        kit::CountNear(image, wxRect(29 * i + 6, 6, 17, 17), ThemeColor(DISABLED_WIDGET_COLOR)),
        17 * 17)
        << "cell " << i;
    EXPECT_GE(
        kit::CountNear(image, wxRect(29 * i + 5, 5, 19, 19), ThemeColor(DISABLED_WIDGET_COLOR)),
        19 * 19 - 4)
        << "cell " << i;
  }
  EXPECT_TRUE(Same(kit::At(image, 29 + 1, 1), ThemeColor(WINDOW_BACKGROUND_COLOR)))
      << "no frame while disabled";
}

// A size of 13 is set first so that -1 can be seen to keep it, and likewise a face before the
// empty name.
TEST(TextFonts, SizesAndFacesApplyOnlyWhenGiven) {
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  dc.SetFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
  MyTextBase::SetDCFontSize(dc, 13);
  EXPECT_EQ(dc.GetFont().GetPointSize(), 13);
  MyTextBase::SetDCFontSize(dc, -1);
  EXPECT_EQ(dc.GetFont().GetPointSize(), 13);
  MyTextBase::SetDCFontFace(dc, "DejaVu Serif");
  EXPECT_EQ(dc.GetFont().GetFaceName(), "DejaVu Serif");
  MyTextBase::SetDCFontFace(dc, "");
  EXPECT_EQ(dc.GetFont().GetFaceName(), "DejaVu Serif");
  // These two calls pass by returning: a null window must be accepted.
  MyTextBase::SetFontSizeIfAny(nullptr, 12);
  MyTextBase::SetFontFaceIfAny(nullptr, "DejaVu Sans");
}

class FontListTest : public ControlsTest {
 protected:
  // The base SetUp comes first because the list needs its panel. The height of 130 shows five rows
  // of 26, so eight rows force scrolling. Later tests rely on the row order: the first label
  // containing "Arial" is at 2, the next at 4.
  void SetUp() override {
    ControlsTest::SetUp();
    list = new myFontDialogListBox(frame->panel, 55, wxPoint(20, 20), wxSize(220, 130), 9);
    const char* faces[][2] = {{"DejaVu Sans", "DejaVu Sans"},
                              {"DejaVu Serif", "DejaVu Serif"},
                              {"Liberation Arial", ""},
                              {"Monospace", "DejaVu Sans Mono"},
                              {"Arial Narrow", ""},
                              {"Courier", ""},
                              {"Times", ""},
                              {"Helvetica", ""}};
    for (const auto& face : faces) list->Append(face[0], face[1]);
    kit::Pump(100);
  }
  wxColour RowBackground(int i) const { return list->GetRow(i)->GetBackgroundColour(); }
  myFontDialogListBox* list = nullptr;
};

TEST_F(FontListTest, RowsStackAndShowTheirOwnFonts) {
  ASSERT_EQ(list->GetCount(), 8u);
  for (size_t i = 0; i < list->GetCount(); ++i) {
    // These positions hold while the list is unscrolled, as it is after filling.
    EXPECT_EQ(list->GetRow(i)->GetPosition().y, 26 * static_cast<int>(i));
    EXPECT_EQ(list->GetRow(i)->GetId(), static_cast<int>(i));
    EXPECT_EQ(list->GetRow(i)->GetFont().GetPointSize(), 9);
  }
  EXPECT_EQ(list->GetRow(1)->GetFont().GetFaceName(), "DejaVu Serif");
  EXPECT_EQ(list->GetScrolledPanel()->GetVirtualSize().y, 8 * 26);
  EXPECT_GT(list->GetScrollBar()->GetThumbLen(), 0) << "eight rows do not fit in five";

  myFontDialogListBox plain(frame->panel, 56, wxPoint(260, 20), wxSize(200, 100), -1);
  plain.Append("Default", "");
  EXPECT_EQ(plain.GetRow(0)->GetFont().GetPointSize(), frame->panel->GetFont().GetPointSize())
      << "a negative size keeps the toolkit's font";
}

TEST_F(FontListTest, ClicksSelectAndReportOnlyAChange) {
  // Row 2 covers y from 52 to 77, so it is visible without scrolling, and 13 is the middle of its
  // height.
  mouse.Click(list->GetRow(2), wxPoint(40, 13));
  EXPECT_EQ(list->GetSelection(), 2);
  EXPECT_EQ(Posted(wxEVT_LISTBOX), 1u);
  EXPECT_EQ(recorder->entries.back().id, 55);
  EXPECT_EQ(RowBackground(2), ThemeColor(SPECIAL_COLOR));
  EXPECT_EQ(list->GetRow(2)->GetForegroundColour(), ThemeColor(DARK_BACKGROUND_COLOR));
  mouse.Click(list->GetRow(2), wxPoint(60, 13));
  EXPECT_EQ(Posted(wxEVT_LISTBOX), 1u) << "the selected row again sends nothing";
  mouse.MoveTo(list->GetRow(1), wxPoint(40, 13));
  EXPECT_EQ(list->GetRow(1)->GetForegroundColour(), ThemeColor(SPECIAL_COLOR)) << "hover";
  // Moving to the selected row tests two things at once: row 1 drops its hover colour, and row 2
  // does not take it on.
  mouse.MoveTo(list->GetRow(2), wxPoint(40, 13));
  EXPECT_EQ(list->GetRow(1)->GetForegroundColour(), ThemeColor(TEXT_ENABLED_COLOR));
  EXPECT_EQ(list->GetRow(2)->GetForegroundColour(), ThemeColor(DARK_BACKGROUND_COLOR))
      << "entering the selected row keeps its colours";
  mouse.Click(list->GetRow(0), wxPoint(40, 13));
  EXPECT_EQ(Posted(wxEVT_LISTBOX), 2u);
  EXPECT_EQ(RowBackground(2), ThemeColor(DARK_BACKGROUND_COLOR));

  const wxImage image = kit::Render(list->GetRow(0)->GetClientSize(),
                                    [this](wxDC& dc) { list->GetRow(0)->Draw(dc); });
  EXPECT_TRUE(Same(kit::At(image, 2, 2), ThemeColor(SPECIAL_COLOR)));
  // Smoothed text has few pixels of the pure colour, hence the tolerance of 30 and the low bar of
  // more than 5 matches.
  EXPECT_GT(kit::CountNear(image, wxRect(7, 3, 80, 20), ThemeColor(DARK_BACKGROUND_COLOR), 30), 5)
      << "the label in the selected text colour";
}

TEST_F(FontListTest, UpAndDownKeysMoveTheSelectionAndReportIt) {
  // The click is needed for more than the selection: it gives the list the keyboard focus, without
  // which the simulated keys would go elsewhere.
  mouse.Click(list->GetRow(0), wxPoint(40, 13));
  ASSERT_EQ(Posted(wxEVT_LISTBOX), 1u);
  wxUIActionSimulator sim;
  sim.Char(WXK_DOWN);
  EXPECT_EQ(Posted(wxEVT_LISTBOX), 2u);
  EXPECT_EQ(list->GetSelection(), 1);
  // From row 1, six presses reach row 7 and two more stay there, yet all eight report, which takes
  // the total from 2 to 10. Keys thus differ from clicks, where the selected row again is silent.
  for (int i = 0; i < 8; ++i) sim.Char(WXK_DOWN);
  EXPECT_EQ(Posted(wxEVT_LISTBOX), 10u);
  EXPECT_EQ(list->GetSelection(), 7) << "the last row holds";
  // Scrolling is in rows: eight rows less the five that fit leave 3 as the furthest start.
  EXPECT_EQ(list->GetScrolledPanel()->GetViewStart().y, 3) << "scrolled as far as it goes";
  const MyScrollBar<wxPanel>* bar = list->GetScrollBar();
  EXPECT_EQ(bar->GetThumbPos() + bar->GetThumbLen(), bar->GetClientSize().y);
  sim.Char(WXK_UP);
  kit::Pump(60);
  EXPECT_EQ(list->GetSelection(), 6);
  sim.Char('x');
  kit::Pump(60);
  EXPECT_EQ(list->GetSelection(), 6) << "other keys end at the list";

  list->ClearSelection();
  EXPECT_EQ(list->GetSelection(), -1);
  // The argument is true for up and false for down. With nothing selected the step starts from row
  // 0, so Down gives 1 and Up is held at 0.
  EXPECT_TRUE(list->MoveSelection(false));
  EXPECT_EQ(list->GetSelection(), 1) << "Down with no selection selects the second row";
  list->ClearSelection();
  EXPECT_TRUE(list->MoveSelection(true));
  EXPECT_EQ(list->GetSelection(), 0);
  // Posted also handles the events of the moves above, so they are in before and the next
  // difference is from one move alone.
  const size_t before = Posted(wxEVT_LISTBOX);
  EXPECT_TRUE(list->MoveSelection(true));
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_EQ(Posted(wxEVT_LISTBOX), before + 1) << "Up on the first row still reports";

  myFontDialogListBox empty(frame->panel, 57, wxPoint(260, 20), wxSize(200, 100), 8);
  const size_t now = Posted(wxEVT_LISTBOX);
  // False means there was no row to select, and then no event goes out.
  EXPECT_FALSE(empty.MoveSelection(false));
  EXPECT_EQ(Posted(wxEVT_LISTBOX), now);
}

TEST_F(FontListTest, FindsARowByItsText) {
  // The text may match anywhere in a label, and the first match wins: "arial" is found in
  // "Liberation Arial" at 2 before "Arial Narrow" at 4.
  EXPECT_TRUE(list->FindAndSelect("ARIAL ", true));
  EXPECT_EQ(list->GetSelection(), 2) << "any case, trailing blanks removed";
  EXPECT_EQ(list->GetScrolledPanel()->GetViewStart().y, 2) << "scrolled to the top";
  EXPECT_TRUE(list->FindAndSelect("narrow", false));
  EXPECT_EQ(list->GetSelection(), 2) << "without select the selection stays";
  // The match is row 4, but the view cannot start later than 3.
  EXPECT_EQ(list->GetScrolledPanel()->GetViewStart().y, 3);
  EXPECT_FALSE(list->FindAndSelect(" dejavu", true)) << "a leading blank remains";
  EXPECT_EQ(list->GetSelection(), 2);
  EXPECT_FALSE(list->FindAndSelect("Futura", true));
  // An empty text matches the first row, so it selects row 0 instead of failing.
  EXPECT_TRUE(list->FindAndSelect("", true));
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_EQ(Posted(wxEVT_LISTBOX), 0u) << "finding posts nothing";
}

}  // namespace
