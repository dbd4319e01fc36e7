// The control library's own pictures as their controls show them on the X server, in each of
// the four themes: the alignment strip's three cells, the bitmap picker's resize grip, the tick
// of the combo button's chosen row and the colour picker's Pick button each paint their picture
// where it belongs, and after a choice exactly the chosen row shows its tick. Photographs go to
// gallery/ of the working folder.
#include "app_theme.h"
#include "application_resources.h"
#include "color_picker_shots.h"
#include "control_test_kit.h"
#include "my_alignment_ctrl.h"
#include "my_bitmap_picker.h"
#include "my_bitmap_picker_popup.h"
#include "my_color_picker_dialog.h"
#include "my_combo_bitmap_toggle_button.h"
#include "my_screen_button.h"
#include "resource_bitmap.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <vector>

namespace {

// Pixels closer than this to a background count as background (smoothed edges aside).
constexpr int kTolerance = 8;

// A test builds its control on the frame, photographs a part of the screen and counts in the
// photograph the pixels that differ from the expected background. This way it sees what is really
// on the screen, not what a paint routine was asked to do.
class LibraryPicturesTest : public testing::TestWithParam<const char*> {
 protected:
  // Runs once for the whole suite, before the first test loads a picture by name.
  static void SetUpTestSuite() {
    wxXmlResource::Get()->InitAllHandlers();
    InitApplicationResources();
  }
  void SetUp() override {
    // The theme is chosen before the frame and the controls exist, so that they are created with
    // its colours.
    ASSERT_TRUE(SelectTheme(GetParam()));
    frame = new kit::TestFrame(wxSize(600, 400));
    kit::Pump(100);
  }
  void TearDown() override {
    mouse.MoveAway();
    frame->Destroy();
    // Destroy() leaves the deletion of the frame to idle time; handling it here keeps the old
    // window from lingering into the next test. Dark is restored last, for tests that do not
    // choose a theme.
    wxTheApp->ProcessIdle();
    kit::Pump(30);
    SelectTheme("Dark");
  }
  // Photographs the screen area `area` as gallery/<name>_<theme>.png.
  wxImage Photograph(const std::string& name, const wxRect& area) {
    // Ink() needs the position of the photographed area, so it is valid for the latest photograph
    // only; a second call here makes earlier images unusable with it.
    m_area = area;
    const std::string path = shots::Shoot(name + "_" + GetParam(), area);
    wxImage shot(path);
    EXPECT_TRUE(shot.IsOk()) << path;
    return shot;
  }
  // How many pixels of `local` (in `window`'s client coordinates) the photograph shows in
  // another colour than `ground`.
  int Ink(const wxImage& shot, wxWindow* window, const wxRect& local, const wxColour& ground) {
    // From client to screen coordinates, and then relative to the photograph. For the alignment
    // strip, photographed with 10 pixels to spare on each side, the local point (34, 5) falls on
    // (44, 15).
    const wxRect rect(window->ClientToScreen(local.GetTopLeft()) - m_area.GetPosition(),
                      local.GetSize());
    // Counts the pixels that match the ground and subtracts them from the area, so an empty place
    // gives 0.
    return rect.width * rect.height - kit::CountNear(shot, rect, ground, kTolerance);
  }
  // The size the embedded picture `name` has, checked to be valid.
  static wxSize PictureSize(const char* name) {
    const wxBitmap bitmap = LoadResourceBitmap(name);
    EXPECT_TRUE(bitmap.IsOk()) << name;
    // A missing picture yields an empty size, so the caller's size check fails as well and the
    // test runs on.
    return bitmap.IsOk() ? bitmap.GetSize() : wxSize(0, 0);
  }

  kit::TestFrame* frame = nullptr;
  kit::Mouse mouse;
  wxRect m_area;
};

TEST_P(LibraryPicturesTest, AlignmentCellsShowTheirPictures) {
  // 87 x 29 makes three cells of 29 x 29, and the value 1 chooses the middle one.
  auto* strip = new MyAlignmentCtrl(frame->panel, wxID_ANY, 1, wxPoint(40, 40), wxSize(87, 29), 0);
  kit::Pump(150);
  const wxImage shot = Photograph("alignment_strip", strip->GetScreenRect().Inflate(10));
  for (int i = 0; i < 3; ++i) {
    const wxSize size = PictureSize(i == 0   ? "bitmapTextAlignLeft"
                                    : i == 1 ? "bitmapTextAlignCenter"
                                             : "bitmapTextAlignRight");
    EXPECT_EQ(size, wxSize(19, 19));
    // The chosen cell is filled dark; the others show the parent's background.
    const wxColour ground = ThemeColor(i == 1 ? DARK_BACKGROUND_COLOR : WINDOW_BACKGROUND_COLOR);
    // The 19 pixel picture is centred in its cell with (29 - 19) / 2 = 5 pixels around it, so the
    // third begins at x = 63. At least a quarter of its area, 90 pixels, must differ from the
    // ground.
    EXPECT_GE(Ink(shot, strip, wxRect(29 * i + 5, 5, 19, 19), ground), 19 * 19 / 4) << "cell " << i;
  }
}

TEST_P(LibraryPicturesTest, BitmapPickerGripShowsItsPicture) {
  auto* picker = new MyBitmapPicker(frame->panel, 10, 4711, 32, 32, 4, 4, 4, 4, wxPoint(40, 40),
                                    wxSize(60, 50), 1);
  const wxColour colours[3] = {wxColour(220, 40, 40), wxColour(40, 200, 40), wxColour(40, 60, 220)};
  for (int i = 0; i < 10; ++i) picker->AddBitmap(kit::Picture(32, colours[i % 3], 0));
  // Called once after all ten bitmaps are in, before the popup is opened.
  picker->RelayoutPopup();
  MyBitmapPickerPopup* popup = picker->GetPopup();
  kit::Pump(100);
  mouse.Click(picker, kit::Centre(picker));
  ASSERT_TRUE(kit::PumpUntil([popup] { return popup->IsShownOnScreen(); }));
  // Takes the pointer off the picker and the popup before the photograph.
  mouse.MoveAway();
  kit::Pump(150);
  const wxImage shot =
      Photograph("bitmap_picker_grip", popup->GetScreenRect().Union(picker->GetScreenRect()));
  EXPECT_EQ(PictureSize("bitmapResizeGrip"), wxSize(12, 12));
  MyBitmapPickerGrip* grip = popup->GetGrip();
  ASSERT_EQ(grip->GetSize(), wxSize(12, 12));
  // A lower bar than for the other pictures: 12 of the 144 pixels are enough.
  EXPECT_GE(Ink(shot, grip, wxRect(0, 0, 12, 12), ThemeColor(WINDOW_BACKGROUND_COLOR)), 12);
  popup->Dismiss();
}

TEST_P(LibraryPicturesTest, OnlyTheChosenRowShowsItsTick) {
  MyBitmapToggleButton2Group group;
  auto* button =
      new myComboBitmapToggleButton(frame->panel, wxPoint(40, 40), wxSize(40, 40), &group, 8);
  const wxColour colours[3] = {wxColour(220, 40, 40), wxColour(40, 200, 40), wxColour(40, 60, 220)};
  const char* const labels[3] = {"Blur", "Pixelate", "Highlight only"};
  for (int i = 0; i < 3; ++i) {
    // The rows get the ids 301, 302 and 303, so choosing 302 below must tick the middle row.
    button->AddChoice(301 + i, kit::Picture(24, colours[i]), labels[i], "", labels[i]);
  }
  button->LayoutChoices(302);
  kit::Pump(100);
  const auto& rows = button->GetRows();
  // Asks the rows for their state anew on each call, so it can be compared after every choice.
  auto ticked = [&rows] {
    std::vector<bool> shown;
    for (const auto* row : rows) shown.push_back(row->IsCheckShown());
    return shown;
  };
  EXPECT_EQ(ticked(), std::vector<bool>({false, true, false})) << "the first choice";
  myComboBitmapToggleButtonPopup* popup = button->GetPopup();
  // Clicks near the lower right corner of the 40 x 40 button and waits until the popup is really
  // on the screen, as a click on a row would otherwise miss it.
  auto open = [&] {
    mouse.Click(button, wxPoint(35, 35));
    EXPECT_TRUE(kit::PumpUntil([popup] { return popup->IsShownOnScreen(); }, 1000));
    kit::Pump(100);
  };
  // Row 1 is chosen at the start and each step names another row than the one before, so the tick
  // has to move every time. The sequence ends on row 0, which the photograph below relies on.
  for (int k : {2, 0, 1, 0}) {
    open();
    myComboBitmapToggleButtonPanel* row = rows[k];
    // Near the right edge of the row, away from the tick's place on the left, so the whole row has
    // to accept the click.
    mouse.Click(row, wxPoint(row->GetSize().x - 6, row->GetSize().y / 2));
    kit::PumpUntil([&] { return !popup->IsShown(); }, 1000);
    kit::Pump(50);
    EXPECT_EQ(button->GetId(), 301 + k);
    std::vector<bool> expected(3, false);
    expected[k] = true;
    EXPECT_EQ(ticked(), expected) << "after choosing row " << k;
  }

  open();
  // Ink() compares with a single ground colour, so the pointer must not rest on a row while it is
  // photographed.
  mouse.MoveAway();
  kit::Pump(100);
  const wxImage shot = Photograph("combo_popup_tick", popup->GetScreenRect());
  const wxSize tick = PictureSize("ComboSelection");
  EXPECT_EQ(tick, wxSize(16, 16));
  for (int i = 0; i < 3; ++i) {
    // The tick is 16 pixels wide from x = 5 and centred vertically, so a row 30 pixels high would
    // have it at y = 7. The rows not chosen must show plain ground in the same place.
    const wxRect place(5, (rows[i]->GetSize().y - tick.y) / 2, tick.x, tick.y);
    const int ink = Ink(shot, rows[i], place, ThemeColor(DARK_BACKGROUND_COLOR));
    if (i == 0) {
      EXPECT_GE(ink, 20) << "the chosen row shows its tick";
    } else {
      EXPECT_EQ(ink, 0) << "row " << i << " shows none";
    }
  }
  popup->Dismiss();
}

TEST_P(LibraryPicturesTest, PickButtonShowsTheEyeDropper) {
  // The dialog has no parent and does not go with the frame, so the test destroys it itself and
  // handles the idle time in which that happens.
  auto* dialog = new myColorPickerDialog(nullptr, wxID_ANY, wxColour(255, 0, 0), wxPoint(0, 0));
  dialog->Move(20, 20);
  dialog->Show();
  ASSERT_TRUE(kit::PumpUntil([dialog] { return dialog->IsShownOnScreen(); }));
  kit::Pump(200);
  const wxImage shot = Photograph("color_picker_pick", dialog->GetScreenRect());
  const wxSize size = PictureSize("bitmapButtonEyeDropper");
  EXPECT_EQ(size, wxSize(19, 19));
  MyScreenButton* pick = dialog->GetPickButton();
  ASSERT_EQ(pick->GetSize(), wxSize(79, 29));
  // Centred in the 79 x 29 button, the 19 pixel picture starts at (30, 5).
  const wxRect place(wxPoint((79 - size.x) / 2, (29 - size.y) / 2), size);
  EXPECT_GE(Ink(shot, pick, place, ThemeColor(DARK_BACKGROUND_COLOR)), 19 * 19 / 4);
  dialog->Destroy();
  wxTheApp->ProcessIdle();
}

// Runs each test once per theme. The theme's name also becomes part of the photograph's file name,
// so the pictures of different themes do not overwrite each other.
INSTANTIATE_TEST_SUITE_P(Themes, LibraryPicturesTest, testing::ValuesIn(kit::kThemeNames));

}  // namespace
