// The choice controls: the radio group's rows (hit-testing, fitting size, a click below the last
// row), the check box and the check list, each clicked through the X server and checked by the
// events their parent receives and the theme roles of what they draw.
#include "app_theme.h"
#include "control_font.h"
#include "control_test_kit.h"
#include "input_kit.h"
#include "my_check_box.h"
#include "my_check_list_box.h"
#include "my_radio_button.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <algorithm>

using inputkit::BlendDistance;
using inputkit::EventRecorder;
using kit::At;
using kit::Describe;
using kit::Same;

namespace {

constexpr int kRadioId = 7201;
constexpr int kListId = 7202;
const wxString kEffects[] = {"Highlight", "Blur", "Pixelate"};

// The DC needs a bitmap to measure on, but its 10 by 10 pixels do not limit the extent. The font
// has to match the controls' own, as the fitting sizes below are checked to the pixel.
int TextWidth(const wxString& text) {
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  dc.SetFont(MakeControlFont(8));
  return dc.GetTextExtent(text).x;
}

// The strongest pixel of `rect` is drawn in `role` over `background` (anti-aliasing allowed).
testing::AssertionResult DrawnIn(const wxImage& image, const wxRect& rect, size_t role,
                                 const wxColour& background) {
  const wxColour strongest = kit::FarthestFrom(image, rect, background);
  const double distance = BlendDistance(strongest, background, ThemeColor(role));
  // A pixel of plain background also counts as a mix of background and role, with none of the role
  // in it. The second condition therefore fails an area where nothing was drawn.
  if (distance < 12 && !Same(strongest, background)) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << Describe(strongest) << " is " << distance << " from the role " << themeColorNames[role];
}

class ChoiceTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new kit::TestFrame(wxSize(480, 360));
    // Listens on the panel, the parent of the controls, so it records what they report upwards.
    recorder = new EventRecorder(frame->panel);
  }
  void TearDown() override {
    mouse.MoveAway();
    // The recorder is tied to the panel and so goes before the frame that owns the panel.
    delete recorder;
    frame->Destroy();
    kit::Pump(30);
  }
  // Starts with row 1 selected. The wait covers the first paint, after which the control has its
  // fitting size instead of the 130 by 60 it was made with.
  MyRadioButton* AddRadio() {
    auto* radio =
        new MyRadioButton(frame->panel, kRadioId, 3, kEffects, wxPoint(20, 20), wxSize(130, 60));
    radio->SetSelection(1);
    kit::Pump(80);
    return radio;
  }
  // Counts since the fixture was set up, not since the last call, so the expected numbers within a
  // test add up. It waits first, for events that are still on their way.
  size_t Posted(wxEventType type) {
    kit::Pump(40);
    return recorder->Count(type);
  }
  kit::TestFrame* frame = nullptr;
  EventRecorder* recorder = nullptr;
  kit::Mouse mouse;
};

TEST_F(ChoiceTest, RadioRowsAre19PixelsAndNothingLiesBelowTheLast) {
  MyRadioButton* radio = AddRadio();
  // Rows of 19 pixels: 18 is the last pixel of row 0, 38 = 2 * 19 the first of row 2, and 56 the
  // last of all, since 3 * 19 = 57.
  struct Case {
    int y, row;
  } cases[] = {{-1, -1}, {0, 0}, {18, 0}, {19, 1}, {37, 1}, {38, 2}, {56, 2}, {57, -1}, {90, -1}};
  for (const Case& c : cases) EXPECT_EQ(radio->RowAt(c.y), c.row) << c.y;
  const int widest = std::max({TextWidth("Highlight"), TextWidth("Blur"), TextWidth("Pixelate")});
  EXPECT_EQ(radio->FittingSize(), wxSize(widest + 17, 57));
  EXPECT_EQ(radio->GetSize(), radio->FittingSize()) << "after the first paint";
}

TEST_F(ChoiceTest, AClickSelectsItsRowAndPostsACheckBoxEvent) {
  MyRadioButton* radio = AddRadio();
  // y = 19 is the first pixel of row 1, which is selected already, and 45 lies in row 2 (38 to
  // 56). Both clicks report, hence two events below.
  mouse.Click(radio, wxPoint(30, 19));
  EXPECT_EQ(radio->GetSelection(), 1);
  mouse.Click(radio, wxPoint(30, 45));
  EXPECT_EQ(radio->GetSelection(), 2);
  ASSERT_EQ(Posted(wxEVT_CHECKBOX), 2u);
  EXPECT_EQ(recorder->entries[0].id, kRadioId);
  // The event does not carry the row: it holds 0 although row 1 was clicked. A parent has to ask
  // GetSelection.
  EXPECT_EQ(recorder->entries[0].integer, 0);
  kit::Pump(600);  // a second press this soon would be a double click, which selects too
  mouse.Click(radio, wxPoint(30, 45));
  EXPECT_EQ(Posted(wxEVT_CHECKBOX), 3u) << "the selected row reports again";
  // Made taller than its rows, the control has nothing to select below the last one.
  radio->SetSize(radio->GetSize().x, 120);
  kit::Pump(60);
  mouse.Click(radio, wxPoint(30, 100));
  EXPECT_EQ(radio->GetSelection(), 2);
  EXPECT_EQ(Posted(wxEVT_CHECKBOX), 3u);
}

TEST_F(ChoiceTest, ADisabledRadioGroupIgnoresClicksAndDrawsGreyRings) {
  MyRadioButton* radio = AddRadio();
  // Both calls return true, the second too although nothing changes. The group keeps its disabled
  // state to itself, which is why IsEnabled still says true.
  EXPECT_TRUE(radio->Enable(false));
  EXPECT_TRUE(radio->Enable(false));
  EXPECT_TRUE(radio->IsEnabled()) << "the window itself stays enabled";
  mouse.Click(radio, wxPoint(30, 45));
  EXPECT_EQ(radio->GetSelection(), 1);
  radio->SetSelection(0);
  EXPECT_EQ(Posted(wxEVT_CHECKBOX), 0u);
  const wxColour background = ThemeColor(WINDOW_BACKGROUND_COLOR);
  wxImage image = kit::Render(radio->GetSize(), [radio](wxDC& dc) { radio->Draw(dc); });
  // Row 1 starts at y = 19, so this looks at the left edge of its ring. The next rectangle is the
  // middle of row 0's ring, where the dot of the selected row lies.
  EXPECT_TRUE(DrawnIn(image, wxRect(0, 20 + 4, 2, 4), DISABLED_WIDGET_COLOR, background));
  EXPECT_TRUE(DrawnIn(image, wxRect(5, 1 + 5, 2, 2), DISABLED_WIDGET_COLOR, background));
  radio->Enable(true);
  image = kit::Render(radio->GetSize(), [radio](wxDC& dc) { radio->Draw(dc); });
  EXPECT_TRUE(DrawnIn(image, wxRect(5, 1 + 5, 2, 2), SPECIAL_COLOR, background));
  EXPECT_TRUE(DrawnIn(image, wxRect(0, 20 + 4, 2, 4), ACTIVE_WIDGET_COLOR, background));
  EXPECT_TRUE(DrawnIn(image, wxRect(17, 21, 20, 12), TEXT_ENABLED_COLOR, background));
  EXPECT_TRUE(DrawnIn(image, wxRect(17, 2, 20, 12), SPECIAL_COLOR, background));
}

TEST_F(ChoiceTest, ACheckBoxTogglesOnEveryPressAndFitsItsLabel) {
  auto* box = new MyCheckBox(frame->panel, "Mirror", wxSize(100, 40),
                             ThemeColor(DARK_BACKGROUND_COLOR), ThemeColor(DISABLED_WIDGET_COLOR));
  box->SetPosition(wxPoint(20, 120));
  kit::Pump(80);
  // The 100 by 40 it was made with is dropped: 16 pixels go to the box, then the label's width and
  // 6 more, at a height of 16.
  EXPECT_EQ(box->GetSize(), wxSize(16 + TextWidth("Mirror") + 6, 16));
  box->SetValue(true);
  EXPECT_EQ(Posted(wxEVT_CHECKBOX), 0u);
  mouse.Click(box, wxPoint(8, 8));
  EXPECT_FALSE(box->GetValue());
  EXPECT_EQ(Posted(wxEVT_CHECKBOX), 1u);
  EXPECT_EQ(recorder->entries[0].id, box->GetId());
  // A double click is two presses: the box toggles twice and reports both.
  kit::Pump(600);
  mouse.DoubleClick(box, wxPoint(8, 8));
  EXPECT_FALSE(box->GetValue());
  EXPECT_EQ(Posted(wxEVT_CHECKBOX), 3u);
  // Unlike the radio group's, this return value tells whether the state changed.
  EXPECT_FALSE(box->Enable(true));
  EXPECT_TRUE(box->Enable(false));
  kit::Pump(600);
  mouse.Click(box, wxPoint(8, 8));
  EXPECT_FALSE(box->GetValue());
  EXPECT_EQ(Posted(wxEVT_CHECKBOX), 3u);
}

TEST_F(ChoiceTest, ACheckBoxDrawsItsFourStates) {
  for (const char* theme : kit::kThemeNames) {
    ASSERT_TRUE(SelectTheme(theme));
    // The panel is given the new theme's background by hand; the tick of the disabled box is
    // expected in that colour.
    frame->panel->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
    const wxColour boxColour = ThemeColor(DARK_BACKGROUND_COLOR);
    const wxColour disabledColour = ThemeColor(DISABLED_WIDGET_COLOR);
    auto* box = new MyCheckBox(frame->panel, "Mirror", wxDefaultSize, boxColour, disabledColour);
    kit::Pump(60);
    // Draws the box anew for each pixel asked for, so a check sees the state set just before it
    // without waiting for a paint.
    auto pixel = [box](int x, int y) {
      return At(kit::Render(box->GetSize(), [box](wxDC& dc) { box->Draw(dc); }), x, y);
    };
    // (3, 10) is inside the box and off the tick; (8, 10) lies on the tick.
    EXPECT_TRUE(Same(pixel(3, 10), boxColour, 2)) << theme << " " << Describe(pixel(3, 10));
    box->SetValue(true);
    EXPECT_TRUE(Same(pixel(3, 10), ThemeColor(SPECIAL_COLOR), 2)) << theme;
    // Pixels of the tick are mixed with the fill around it, hence a tolerance of 40 here against 2
    // for the plain fill.
    EXPECT_TRUE(Same(pixel(8, 10), boxColour, 40)) << theme << " " << Describe(pixel(8, 10));
    box->Enable(false);
    EXPECT_TRUE(Same(pixel(3, 10), disabledColour, 2)) << theme;
    EXPECT_TRUE(Same(pixel(8, 10), ThemeColor(WINDOW_BACKGROUND_COLOR), 40)) << theme;
    box->SetValue(false);
    EXPECT_TRUE(Same(pixel(8, 10), disabledColour, 2)) << theme;
    box->Destroy();
  }
  SelectTheme("Dark");
}

// Takes the frame, the recorder and the mouse from ChoiceTest. Three rows of 18 pixels fill the
// list's height of 54.
class CheckListTest : public ChoiceTest {
 protected:
  void SetUp() override {
    ChoiceTest::SetUp();
    const wxString labels[] = {"Faces", "Plates", "Logos"};
    list = new MyCheckListBox(frame->panel, kListId, wxPoint(20, 20), wxSize(150, 54), 3, labels,
                              nullptr);
    kit::Pump(80);
  }
  // The middle of row i in the panel's coordinates, with x counted from the list's left edge:
  // Row(1, 8) is (28, 47). In the tests x = 8 hits the check box and x = 60 the label.
  wxPoint Row(int i, int x) { return wxPoint(20 + x, 20 + 18 * i + 9); }
  void ClickRow(int i, int x) {
    kit::Pump(600);  // never a double click of the previous press
    mouse.Click(frame->panel, Row(i, x));
  }
  MyCheckListBox* list = nullptr;
};

TEST_F(CheckListTest, ToggleReportsTwoEventsAndALabelClickMovesTheSelection) {
  list->Select(0);
  list->Check(2, false);
  list->Dim(2);
  EXPECT_EQ(Posted(wxEVT_CHECKBOX) + Posted(wxEVT_LISTBOX) + Posted(wxEVT_CHECKLISTBOX), 0u);

  ClickRow(1, 8);  // the box of an unchecked row: checks it
  ASSERT_EQ(Posted(wxEVT_CHECKBOX), 1u);
  // A toggle posts the check box event first and the check list event after it; the second one
  // carries the row.
  ASSERT_EQ(recorder->entries.size(), 2u);
  EXPECT_EQ(recorder->entries[0].type, wxEVT_CHECKBOX);
  EXPECT_EQ(recorder->entries[0].id, kListId);
  EXPECT_EQ(recorder->entries[1].type, wxEVT_CHECKLISTBOX);
  EXPECT_EQ(recorder->entries[1].integer, 1);
  EXPECT_TRUE(list->IsChecked(1));
  EXPECT_EQ(list->GetSelection(), 0);

  ClickRow(1, 60);  // the label of a checked row: only the selection moves
  EXPECT_TRUE(list->IsChecked(1));
  ASSERT_EQ(Posted(wxEVT_LISTBOX), 1u);
  EXPECT_EQ(recorder->entries[2].integer, 1);
  EXPECT_EQ(list->GetSelection(), 1);
  ClickRow(1, 60);  // the selected row's label: nothing
  EXPECT_EQ(recorder->entries.size(), 3u);

  ClickRow(2, 60);  // the label of an unchecked row checks it and keeps the selection
  EXPECT_TRUE(list->IsChecked(2));
  EXPECT_EQ(list->GetSelection(), 1);
  ClickRow(1, 8);  // the box of a checked row unchecks it
  EXPECT_FALSE(list->IsChecked(1));
  // Three toggles in all: row 1 on, row 2 on, row 1 off. The label clicks on row 1 added none.
  EXPECT_EQ(Posted(wxEVT_CHECKBOX), 3u);
  EXPECT_EQ(Posted(wxEVT_CHECKLISTBOX), 3u);
  EXPECT_EQ(recorder->entries.back().integer, 1);
}

TEST_F(CheckListTest, RowsDrawTheirSelectionChecksAndSeparators) {
  list->Select(1);
  list->Check(1, true);
  list->Dim(2);
  const wxColour parentBackground = frame->panel->GetBackgroundColour();
  auto draw = [](MyCheckListBoxEntry* row) {
    return kit::Render(row->GetSize(), [row](wxDC& dc) { row->Draw(dc); });
  };
  wxImage selected = draw(list->GetEntry(1));
  // x = 140 is near the right end of the 150 pixel wide row, past the label, so it shows the row's
  // own background; y = 0 is the separator.
  EXPECT_TRUE(Same(At(selected, 140, 10), ThemeColor(DARK_BACKGROUND_COLOR)));
  EXPECT_TRUE(Same(At(selected, 140, 0), parentBackground)) << "the separator line";
  EXPECT_TRUE(Same(At(selected, 3, 10), ThemeColor(SPECIAL_COLOR), 2)) << "the checked box";
  EXPECT_TRUE(
      DrawnIn(selected, wxRect(20, 3, 30, 12), SPECIAL_COLOR, ThemeColor(DARK_BACKGROUND_COLOR)));
  wxImage plain = draw(list->GetEntry(0));
  EXPECT_TRUE(Same(At(plain, 140, 10), parentBackground));
  EXPECT_TRUE(Same(At(plain, 3, 10), ThemeColor(DARK_BACKGROUND_COLOR), 2));
  EXPECT_TRUE(DrawnIn(plain, wxRect(20, 3, 30, 12), TEXT_ENABLED_COLOR, parentBackground));
  wxImage dimmed = draw(list->GetEntry(2));
  EXPECT_TRUE(DrawnIn(dimmed, wxRect(20, 3, 30, 12), TEXT_DISABLED_COLOR, parentBackground));
  // The row is still selected and checked, so the checks below show that the disabled look wins
  // over both.
  list->GetEntry(1)->Enable(false);
  wxImage disabled = draw(list->GetEntry(1));
  EXPECT_TRUE(Same(At(disabled, 140, 10), ThemeColor(TEXT_DISABLED_COLOR)));
  EXPECT_TRUE(Same(At(disabled, 3, 10), ThemeColor(DISABLED_WIDGET_COLOR), 2));
}

}  // namespace
