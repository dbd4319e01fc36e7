// A gallery of the sliders, choice controls, scroll bar and fields, beside the text buttons and
// labels they are used with, in each of the four themes, photographed from the X server
// (ImageMagick's import) into gallery/ of the working folder:
//   cmake --build build && cd build/tests &&
//   ../../tests/support/run_under_xvfb.sh ./sliders_fields_gallery_test
// The photographs are checked at a few pixels too: they show what the paint handlers and the
// native fields really put on the screen.
#include "app_theme.h"
#include "control_test_kit.h"
#include "my_check_box.h"
#include "my_check_list_box.h"
#include "my_integer_ctrl.h"
#include "my_radio_button.h"
#include "my_range_slider.h"
#include "my_scroll_bar.h"
#include "my_scrolled_window.h"
#include "my_slider.h"
#include "my_spin_ctrl.h"
#include "my_static_text.h"
#include "my_text_button.h"
#include "my_text_ctrl.h"
#include "run_program.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <filesystem>
#include <string>

using kit::At;
using kit::Describe;
using kit::Same;

namespace {

// Builds one window holding the library's controls in several states, photographs it from the
// screen and compares chosen pixels with the theme's colours. The test selects a theme, runs the
// four builders, shows the frame, rests the pointer on one slider and takes the picture, once for
// each theme. The builders fill in a shared struct with the controls that are looked at later.
// This constant is both the frame's size and the size of the crop, so the picture covers exactly
// the frame.
const wxSize kShot(980, 400);

// Plain pointers into the frame's window tree: the frame owns the controls, and destroying it ends
// them. The members start without a value, so the builders must run before the checks read them.
struct Gallery {
  wxFrame* frame;
  wxPanel* panel;
  MySlider* hovered;
  MySlider* disabled;
  MyRadioButton* radio;
  MyCheckBox* checked;
  MyScrollBar<wxPanel>* bar;
  MyTextCtrl* text;
};

void Label(wxWindow* parent, const wxString& text, int x, int y, int width = 200) {
  new MyStaticText(parent, wxID_ANY, text, wxPoint(x, y), wxSize(width, 14));
}

void BuildSliders(Gallery& g) {
  wxPanel* p = g.panel;
  Label(p, "Sliders: value right, centred, on the thumb", 10, 10, 300);
  new MySlider(p, wxID_ANY, "Strength", 60, 0, 100, wxPoint(10, 30), wxSize(200, 26),
               MySlider::VALUE_RIGHT);
  auto* crop = new MySlider(p, wxID_ANY, "Crop to...", 2, 0, 4, wxPoint(10, 60), wxSize(200, 26),
                            MySlider::VALUE_CENTRE);
  crop->SetValueText("16:9");
  new MySlider(p, wxID_ANY, "Position", 30, 0, 100, wxPoint(10, 90), wxSize(200, 26),
               MySlider::VALUE_ON_THUMB);
  // This slider and the disabled one are kept for the pixel checks. The others are there to be
  // seen in the picture.
  g.hovered = new MySlider(p, wxID_ANY, "Hover", 80, 0, 100, wxPoint(220, 30), wxSize(160, 26));
  g.disabled = new MySlider(p, wxID_ANY, "Disabled", 40, 0, 100, wxPoint(220, 60), wxSize(160, 26));
  g.disabled->Enable(false);
  new MySlider(p, wxID_ANY, "Empty range", 1, 1, 1, wxPoint(220, 90), wxSize(160, 26));
  new MyRangeSlider(p, wxID_ANY, "Frames_range", 20, 70, 0, 100, wxPoint(10, 125), wxSize(370, 26));
}

void BuildChoices(Gallery& g) {
  wxPanel* p = g.panel;
  Label(p, "Radio group, disabled group", 10, 165);
  const wxString effects[] = {"Highlight", "Blur", "Pixelate"};
  g.radio = new MyRadioButton(p, wxID_ANY, 3, effects, wxPoint(10, 185), wxSize(130, 60));
  g.radio->SetSelection(1);
  auto* off = new MyRadioButton(p, wxID_ANY, 3, effects, wxPoint(120, 185), wxSize(130, 60));
  off->SetSelection(2);
  off->Enable(false);

  Label(p, "Check boxes", 230, 165);
  const wxColour box = ThemeColor(DARK_BACKGROUND_COLOR);
  g.checked = new MyCheckBox(p, "Checked", wxDefaultSize, box, box);
  g.checked->SetValue(true);
  // This check box constructor takes no position, so the box is moved into place after it is made.
  g.checked->Move(230, 185);
  (new MyCheckBox(p, "Unchecked", wxDefaultSize, box, box))->Move(230, 205);
  auto* offBox = new MyCheckBox(p, "Disabled", wxDefaultSize, box, box);
  offBox->SetValue(true);
  offBox->Enable(false);
  offBox->Move(230, 225);

  Label(p, "Check list: selected, dimmed", 10, 265);
  const wxString rows[] = {"Faces", "Plates", "Logos", "Hands"};
  auto* list = new MyCheckListBox(p, wxID_ANY, wxPoint(10, 285), wxSize(180, 72), 4, rows, nullptr);
  // The calls give the rows different looks: row 0 is checked, row 1 checked and selected, row 2
  // left alone and row 3 dimmed.
  list->Check(0);
  list->Check(1);
  list->Select(1);
  list->Dim(3);
}

void BuildScrolled(Gallery& g) {
  wxPanel* p = g.panel;
  Label(p, "Scrolled window and its bar", 400, 10);
  auto* area = new MyScrolledWindow(p, wxPoint(400, 30), wxSize(170, 150));
  area->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  for (int i = 0; i < 20; ++i) {
    Label(area, wxString::Format("Row %i of the scrolled panel", i + 1), 4, 4 + 20 * i, 160);
  }
  // One-pixel units let the panel scroll smoothly over 20 rows of 20 pixels plus 8 of margin, 408
  // in all. The rows are placed before the scroll below because child positions count from the
  // visible corner, so on a scrolled window they would land too far down.
  area->SetScrollbars(0, 1, 0, 20 * 20 + 8, 0, 0);
  g.bar = new MyScrollBar<wxPanel>(p, area, wxPoint(572, 30), wxSize(7, 150));
  // The bar gets its own thumb and background colours here in place of its defaults, and the
  // checks on the photograph look for these two.
  g.bar->m_thumbColour = ThemeColor(SCROLLBAR_COLOR);
  g.bar->SetBackgroundColour(ThemeColor(SCROLLBAR_MARGIN_COLOR));
  area->Scroll(0, 120);
  g.bar->UpdateThumb();
  g.bar->Refresh();
}

void BuildFields(Gallery& g) {
  wxPanel* p = g.panel;
  Label(p, "Text, integer and spin fields", 620, 10);
  g.text = new MyTextCtrl(p, wxID_ANY, "Text", wxSize(110, 19), 9);
  g.text->Move(620, 30);
  (new MyIntegerCtrl(p, 42, 0, 100, wxSize(60, 19), 8))->Move(740, 30);
  (new MySpinCtrl(p, wxID_ANY, 64, 0, 100, wxSize(110, 17), 9))->Move(620, 60);
  Label(p, "Width", 620, 90, 40);
  (new MySpinCtrl(p, wxID_ANY, 1280, 256, 1920, wxSize(60, 14), 8))->Move(660, 90);
  new MyTextButton(p, wxID_OK, "OK", wxPoint(620, 120), wxSize(64, 29));
  new MyTextButton(p, wxID_CANCEL, "Cancel", wxPoint(694, 120), wxSize(64, 29));
}

// The path names the theme, so the runs do not overwrite each other's pictures. The whole root
// window is grabbed and cropped to 980x400+0+0, which matches the frame only while it stands at
// the screen's origin; +repage drops the crop's offset from the saved image. A failed import is
// reported with EXPECT because ASSERT needs a function that returns nothing.
std::string Shoot(const std::string& theme) {
  std::filesystem::create_directories("gallery");
  const std::string path =
      (std::filesystem::current_path() / "gallery" / ("sliders_fields_gallery_" + theme + ".png"))
          .string();
  const auto result = testsupport::RunProgram(
      {"import", "-window", "root", "-crop",
       std::to_string(kShot.x) + "x" + std::to_string(kShot.y) + "+0+0", "+repage", path});
  EXPECT_EQ(result.exitCode, 0) << "import failed";
  return path;
}

// The crop begins at the screen's origin, so a screen position is also a position in the picture
// and needs no shift.
wxColour OnScreen(const wxImage& shot, wxWindow* window, const wxPoint& local) {
  const wxPoint at = window->ClientToScreen(local);
  return At(shot, at.x, at.y);
}

class SlidersFieldsGallery : public testing::TestWithParam<const char*> {};

TEST_P(SlidersFieldsGallery, PhotographShowsEveryControlInItsThemeColours) {
  // The theme comes before the controls because the builders read its colours while they make
  // them.
  ASSERT_TRUE(SelectTheme(GetParam()));
  Gallery g;
  // Without a border and at (0, 0), the frame's client area starts at the first pixel of the
  // picture.
  g.frame = new wxFrame(nullptr, wxID_ANY, "gallery", wxPoint(0, 0), kShot, wxBORDER_NONE);
  g.panel = new wxPanel(g.frame);
  g.panel->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  BuildSliders(g);
  BuildChoices(g);
  BuildScrolled(g);
  BuildFields(g);
  g.frame->Show();
  kit::Pump(400);
  kit::Mouse mouse;
  // The pointer rests on the bar, away from the thumb: at a width of 160 the thumb travels 141
  // pixels, so value 80 puts it at 9 + 112 = 121. Hovering over the slider is enough to colour the
  // thumb.
  mouse.MoveTo(g.hovered, wxPoint(60, 20));
  kit::Pump(300);

  const std::string path = Shoot(GetParam());
  wxImage shot(path);
  ASSERT_TRUE(shot.IsOk()) << path;
  const int thumbX = g.hovered->ThumbX();
  EXPECT_TRUE(Same(OnScreen(shot, g.hovered, wxPoint(thumbX, 18)), ThemeColor(SPECIAL_COLOR)))
      << "the hovered thumb: " << Describe(OnScreen(shot, g.hovered, wxPoint(thumbX, 18)));
  EXPECT_TRUE(Same(OnScreen(shot, g.disabled, wxPoint(g.disabled->ThumbX(), 18)),
                   ThemeColor(DISABLED_WIDGET_COLOR)));
  EXPECT_TRUE(Same(OnScreen(shot, g.checked, wxPoint(3, 10)), ThemeColor(SPECIAL_COLOR), 2));
  // Ten pixels below the thumb's top is inside it whatever its exact length, as 150 of 408 pixels
  // are visible and the thumb is far longer than that. The next check, at y 5, is above the thumb
  // because the panel is scrolled to 120.
  EXPECT_TRUE(Same(OnScreen(shot, g.bar, wxPoint(3, g.bar->GetThumbPos() + 10)),
                   ThemeColor(SCROLLBAR_COLOR)));
  EXPECT_TRUE(Same(OnScreen(shot, g.bar, wxPoint(0, 5)), ThemeColor(SCROLLBAR_MARGIN_COLOR)));
  EXPECT_TRUE(Same(OnScreen(shot, g.text, wxPoint(3, 3)), ThemeColor(DARK_BACKGROUND_COLOR)))
      << "the native field's background: " << Describe(OnScreen(shot, g.text, wxPoint(3, 3)));

  mouse.MoveAway();
  g.frame->Destroy();
  // Destroy only queues the frame; idle processing deletes it, so the next theme starts with an
  // empty screen.
  wxTheApp->ProcessIdle();
  kit::Pump(50);
  SelectTheme("Dark");
}

INSTANTIATE_TEST_SUITE_P(Themes, SlidersFieldsGallery, testing::ValuesIn(kit::kThemeNames));

}  // namespace
