// A gallery of the buttons, toggle buttons, labels, title bar and message boxes in each of the
// four themes, photographed from the X server (ImageMagick's import) into gallery/ of the
// working folder. The photographs are checked at a few pixels too: they show what the paint
// handlers really put on the screen.
#include "app_theme.h"
#include "application_resources.h"
#include "control_test_kit.h"
#include "my_bitmap_button1.h"
#include "my_bitmap_button2.h"
#include "my_bitmap_toggle_button1.h"
#include "my_bitmap_toggle_button2.h"
#include "my_dialog_title_bar.h"
#include "my_message_box.h"
#include "my_message_dialog.h"
#include "my_modeless_dialog.h"
#include "my_static_text.h"
#include "my_text_button.h"
#include "resource_bitmap.h"
#include "run_program.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>
#include <memory>
#include <string>

using kit::At;
using kit::Describe;
using kit::Same;

namespace {

// Size of the frame and of the photograph alike. The dialogs must fit in it too: the help window
// starts at x = 650 and is 320 wide, so it ends at 970, ten pixels before the edge.
const wxSize kShot(980, 400);

// The controls of one theme, built while that theme is current.
struct Gallery {
  // The plain pointers have no value until the test and the Build functions set them, so frame and
  // panel must come first. The windows are owned by wxWidgets, where a parent deletes its
  // children.
  wxFrame* frame;
  wxPanel* panel;
  MyTextButton* ok;
  MyTextButton* hovered;
  MyTextButton* disabled;
  MyBitmapToggleButton1* toggledOn;
  MyBitmapToggleButton2* toggle2On;
  wxDialog* dialog;
  MyMessageDialog* question;
  MyMessageBox* box;
  MyModelessDialog* help;
  // The buttons get a bare pointer to their group. When the test runs to its end, the groups are
  // freed with the Gallery, after the frame and its buttons have been destroyed.
  std::unique_ptr<MyBitmapToggleButton1Group> group1 =
      std::make_unique<MyBitmapToggleButton1Group>();
  std::unique_ptr<MyBitmapToggleButton2Group> group2 =
      std::make_unique<MyBitmapToggleButton2Group>();
};

void Label(wxWindow* parent, const wxString& text, int x, int y, int width = 140) {
  new MyStaticText(parent, wxID_ANY, text, wxPoint(x, y), wxSize(width, 14));
}

void BuildButtons(Gallery& g) {
  wxPanel* p = g.panel;
  Label(p, "Text buttons", 10, 10);
  g.ok = new MyTextButton(p, wxID_OK, "OK", wxPoint(10, 30), wxSize(64, 29));
  g.hovered = new MyTextButton(p, wxID_CANCEL, "Hover", wxPoint(84, 30), wxSize(64, 29));
  g.disabled = new MyTextButton(p, wxID_ANY, "Disabled", wxPoint(158, 30), wxSize(64, 29));
  g.disabled->Enable(false);
  new MyTextButton(p, wxID_ANY, "A label far too wide", wxPoint(232, 30), wxSize(64, 29));

  Label(p, "Bitmap buttons 1 and 2", 10, 75);
  const wxBitmap load = LoadResourceBitmap("bitmapButtonLoadFile");
  new MyBitmapButton1(p, wxID_ANY, load, wxPoint(10, 95), wxSize(64, 64),
                      ThemeColor(SPECIAL_COLOR));
  auto* off = new MyBitmapButton1(p, wxID_ANY, LoadResourceBitmap("bitmapButtonExportFile"),
                                  wxPoint(84, 95), wxSize(64, 64), ThemeColor(SPECIAL_COLOR));
  off->Enable(false);
  new MyBitmapButton2(p, wxID_ANY, LoadResourceBitmap("bitmapButtonPlay"), wxPoint(158, 95),
                      wxSize(25, 25));
  auto* off2 = new MyBitmapButton2(p, wxID_ANY, LoadResourceBitmap("bitmapButtonPlay"),
                                   wxPoint(193, 95), wxSize(25, 25));
  off2->Enable(false);
}

void BuildToggles(Gallery& g) {
  wxPanel* p = g.panel;
  Label(p, "Toggle group 1, play / pause, disabled", 10, 175, 240);
  const char* names[] = {"bitmapButtonFirstFrame", "bitmapButtonPreviousFrame",
                         "bitmapButtonNextFrame"};
  for (int i = 0; i < 3; ++i) {
    auto* b =
        new MyBitmapToggleButton1(p, wxID_ANY, LoadResourceBitmap(names[i]),
                                  wxPoint(10 + 30 * i, 195), wxSize(25, 25), 0, g.group1.get());
    // The middle one is kept, so the button switched on below has an unselected neighbour on both
    // sides.
    if (i == 1) g.toggledOn = b;
  }
  g.toggledOn->SetToggled(true);
  new MyBitmapToggleButton1(p, LoadResourceBitmap("bitmapButtonPause"),
                            LoadResourceBitmap("bitmapButtonPlay"), wxPoint(110, 195),
                            wxSize(25, 25));
  // No group is passed here, so this button can be on together with the middle one of group 1, and
  // it shows the disabled look of a selected toggle.
  auto* off = new MyBitmapToggleButton1(p, wxID_ANY, LoadResourceBitmap("bitmapButtonLastFrame"),
                                        wxPoint(140, 195), wxSize(25, 25), 0, nullptr);
  off->SetToggled(true);
  off->Enable(false);

  Label(p, "Toggle group 2, disabled", 10, 235, 240);
  for (int i = 0; i < 3; ++i) {
    auto* b = new MyBitmapToggleButton2(p, LoadResourceBitmap(names[i]), wxPoint(10 + 30 * i, 255),
                                        wxSize(25, 25), g.group2.get());
    if (i == 0) g.toggle2On = b;
  }
  g.toggle2On->SetToggled(true);
  auto* off2 = new MyBitmapToggleButton2(p, LoadResourceBitmap("bitmapButtonLastFrame"),
                                         wxPoint(110, 255), wxSize(25, 25), nullptr);
  off2->Enable(false);

  Label(p, "Status line, shortened:", 10, 300);
  Label(p, "/home/user/Videos/holidays/the beach at sunset, second part.mp4", 10, 318, 230);
  auto* dim = new MyStaticText(p, wxID_ANY, "A disabled label", wxPoint(10, 340), wxSize(200, 14));
  dim->Enable(false);
}

// Opens the windows with Show, so that they stand on the screen together while the test goes on;
// ShowModal would hold the test at the first one.
void BuildDialogs(Gallery& g) {
  g.dialog = new wxDialog(g.frame, wxID_ANY, "Export video", wxPoint(330, 10), wxSize(300, 120), 10,
                          "dialog");
  g.dialog->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Proportion 0 keeps the title bar at its height of 15 while wxEXPAND stretches it over the
  // width; the body, with proportion 1, takes the height that is left.
  sizer->Add(new myDialogTitleBar(g.dialog, LoadResourceBitmap("bitmapTarnelTitleBar"),
                                  "Export video", wxSize(-1, 15)),
             0, wxEXPAND);
  auto* body = new wxPanel(g.dialog);
  body->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  Label(body, "A dialog under its title bar", 20, 20, 200);
  new MyTextButton(body, wxID_OK, "OK", wxPoint(80, 60), wxSize(64, 29));
  new MyTextButton(body, wxID_CANCEL, "Cancel", wxPoint(154, 60), wxSize(64, 29));
  sizer->Add(body, 1, wxEXPAND);
  g.dialog->SetSizer(sizer);
  g.dialog->Layout();
  g.dialog->Show();

  g.question =
      new MyMessageDialog(g.frame, "Save the exported video\nbefore closing?", wxYES_NO | wxCANCEL);
  g.question->Show();
  // This box is given no parent, so destroying the frame does not take it along; the test destroys
  // it itself.
  g.box = new MyMessageBox("The file could not be opened.");
  g.box->Show();
  g.help = new MyModelessDialog(g.frame, wxID_ANY, "About the effects", wxPoint(650, 10),
                                wxSize(320, 130), nullptr);
  g.help->AddRow(MyModelessDialog::HEADING, "Effects");
  g.help->AddRow(MyModelessDialog::SUB_HEADING, "Blur");
  g.help->AddRow(MyModelessDialog::BULLET, "Strength sets how far the blur reaches.");
  g.help->AddRow(MyModelessDialog::PARAGRAPH,
                 "Feather softens the edge of the face outline; padding grows it.");
  g.help->BuildRows();
  g.help->Show();
}

// The export dialog ends at x = 630 and y = 130, so the question below it at y = 150 and the help
// window at x = 650 leave it uncovered.
void PlaceDialogs(Gallery& g) {
  // The boxes centre themselves at their first paint; put them beside the gallery afterwards.
  g.dialog->Move(330, 10);
  g.help->Move(650, 10);
  g.question->Move(330, 150);
  g.box->Move(690, 150);
}

std::string Shoot(const std::string& theme) {
  std::filesystem::create_directories("gallery");
  const std::string path =
      (std::filesystem::current_path() / "gallery" / ("buttons_gallery_" + theme + ".png"))
          .string();
  // The root window is cropped instead of photographing one window, so that the separate dialogs
  // appear too. +repage drops the crop's offset from the picture.
  const auto result = testsupport::RunProgram(
      {"import", "-window", "root", "-crop",
       std::to_string(kShot.x) + "x" + std::to_string(kShot.y) + "+0+0", "+repage", path});
  // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot be used
  // in a function that returns a string. The test's IsOk check stops it when there is no picture.
  EXPECT_EQ(result.exitCode, 0) << "import failed";
  return path;
}

// A pixel of `window` at `local` in the photograph.
wxColour OnScreen(const wxImage& shot, wxWindow* window, const wxPoint& local) {
  // Screen and photograph coordinates are the same because the crop starts at +0+0. The OK button
  // is at (10, 30), so its pixel (32, 0) is (42, 30) in the picture.
  const wxPoint at = window->ClientToScreen(local);
  return At(shot, at.x, at.y);
}

class Gallery4 : public testing::TestWithParam<const char*> {
 protected:
  // Runs once for all the themes. The XRC handlers come first, as resources cannot be turned into
  // objects without them.
  static void SetUpTestSuite() {
    wxXmlResource::Get()->InitAllHandlers();
    InitApplicationResources();
  }
};

TEST_P(Gallery4, PhotographShowsEveryControlInItsThemeColours) {
  // The theme must be chosen before any control exists: the colours passed to the controls are
  // looked up while they are built.
  ASSERT_TRUE(SelectTheme(GetParam()));
  Gallery g;
  g.frame = new wxFrame(nullptr, wxID_ANY, "gallery", wxPoint(0, 0), kShot, wxBORDER_NONE);
  g.panel = new wxPanel(g.frame);
  g.panel->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  BuildButtons(g);
  BuildToggles(g);
  g.frame->Show();
  BuildDialogs(g);
  // Lets the boxes have the first paint in which they centre themselves, so that the move
  // afterwards lasts. The second wait lets the moved windows and the hovered button repaint.
  kit::Pump(400);
  PlaceDialogs(g);
  kit::Mouse mouse;
  mouse.MoveTo(g.hovered, kit::Centre(g.hovered));
  kit::Pump(400);

  const std::string path = Shoot(GetParam());
  wxImage shot(path);
  ASSERT_TRUE(shot.IsOk()) << path;
  const wxColour dark = ThemeColor(DARK_BACKGROUND_COLOR);
  EXPECT_TRUE(Same(OnScreen(shot, g.ok, wxPoint(3, 3)), dark));
  // x = 32 is the middle of the 64 pixel wide button and y = 0 its top edge, where the frame runs.
  // The idle button's frame has the colour of its fill, so it cannot be seen.
  EXPECT_TRUE(Same(OnScreen(shot, g.ok, wxPoint(32, 0)), dark)) << "invisible frame";
  EXPECT_TRUE(Same(OnScreen(shot, g.hovered, wxPoint(32, 0)), ThemeColor(SPECIAL_COLOR)))
      << "hover frame drawn by the base's paint after the label: "
      << Describe(OnScreen(shot, g.hovered, wxPoint(32, 0)));
  EXPECT_TRUE(Same(OnScreen(shot, g.disabled, wxPoint(32, 0)), ThemeColor(DISABLED_WIDGET_COLOR)));
  EXPECT_TRUE(Same(OnScreen(shot, g.toggledOn, wxPoint(3, 12)), dark)) << "selected background";
  EXPECT_TRUE(Same(OnScreen(shot, g.toggle2On, wxPoint(3, 12)), dark));
  EXPECT_TRUE(
      Same(OnScreen(shot, g.box, wxPoint(5, 5)), ThemeColor(MY_MESSAGE_BOX_BACKGROUND_COLOR)));
  EXPECT_TRUE(Same(OnScreen(shot, g.box, wxPoint(40, 0)), ThemeColor(SPECIAL_COLOR)));

  mouse.MoveAway();
  // The export dialog needs no call of its own: it is a child of the frame and goes with it.
  g.box->Destroy();
  g.question->Destroy();
  g.help->Destroy();
  g.frame->Destroy();
  // Destroy only marks a top-level window for deletion; idle processing deletes it, so that
  // nothing is left on the screen for the next theme's photograph.
  wxTheApp->ProcessIdle();
  kit::Pump(50);
  // The theme is shared by the whole program, so Dark is put back for the tests that follow.
  SelectTheme("Dark");
}

INSTANTIATE_TEST_SUITE_P(Themes, Gallery4, testing::ValuesIn(kit::kThemeNames));

}  // namespace
