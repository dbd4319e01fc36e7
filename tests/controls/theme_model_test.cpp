// The theme preview dialog opened in each of the four themes: every sample is built without a
// toolkit assertion (its sizers hold only children of their own window), shows the state it
// was given and lies inside the client area, and the photograph shows the theme's colours.
// Photographs of the previews go to gallery/ of the working folder.
#include "app_theme.h"
#include "color_picker_shots.h"
#include "control_test_kit.h"
#include "input_kit.h"
#include "my_app_theme_model.h"
#include "my_check_box.h"
#include "my_radio_button.h"
#include "my_scroll_bar.h"
#include "my_slider.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/sizer.h>

#include <iterator>
#include <string>
#include <vector>

using kit::Describe;
using kit::Same;

namespace {

class ThemeModelTest : public testing::TestWithParam<const char*> {
 protected:
  void TearDown() override {
    SelectTheme("Dark");
    wxTheApp->ProcessIdle();
    kit::Pump(30);
  }
};

TEST_P(ThemeModelTest, OpensWithEverySampleInItsState) {
  const std::string theme = GetParam();
  ASSERT_TRUE(SelectTheme(theme.c_str()));
  auto* dialog = new MyAppThemeModel(nullptr, wxID_ANY);
  dialog->Move(30, 30);
  dialog->Show();
  kit::PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
  kit::Pump(300);

  EXPECT_EQ(dialog->GetTitle(), "Theme Model");
  EXPECT_EQ(dialog->GetClientSize(), dialog->GetPanel()->GetSizer()->GetMinSize())
      << "as large as its content";
  EXPECT_EQ(dialog->GetPanel()->GetSize(), dialog->GetClientSize());
  EXPECT_EQ(dialog->GetRadioButton(0)->GetSelection(), 0);
  EXPECT_EQ(dialog->GetRadioButton(1)->GetSelection(), -1);
  EXPECT_FALSE(dialog->GetRadioButton(2)->IsGroupEnabled());
  EXPECT_TRUE(dialog->GetCheckBox(0)->GetValue());
  EXPECT_FALSE(dialog->GetCheckBox(1)->GetValue());
  EXPECT_FALSE(dialog->GetCheckBox(2)->IsEnabled());
  int on = 0;
  for (int i = 0; i < 3; ++i) on += dialog->GetToggleButton(i)->IsToggled() ? 1 : 0;
  EXPECT_EQ(on, 1);
  EXPECT_TRUE(dialog->GetToggleButton(0)->IsToggled()) << "exactly the first is on";
  EXPECT_FALSE(dialog->GetToggleButton(2)->IsEnabled());
  EXPECT_FALSE(dialog->GetSlider(1)->IsEnabled());
  EXPECT_EQ(dialog->GetSlider(0)->GetValue(), 33);

  const wxRect area = dialog->GetScreenRect();
  const std::string path = shots::Shoot("theme_model_" + theme, area);
  wxImage shot(path);
  ASSERT_TRUE(shot.IsOk()) << path;
  auto onScreen = [&](wxWindow* window, const wxPoint& local) {
    const wxPoint at = window->ClientToScreen(local) - area.GetPosition();
    return kit::At(shot, at.x, at.y);
  };
  EXPECT_TRUE(
      Same(onScreen(dialog->GetPanel(), wxPoint(3, 3)), ThemeColor(WINDOW_BACKGROUND_COLOR)))
      << Describe(onScreen(dialog->GetPanel(), wxPoint(3, 3)));
  EXPECT_TRUE(Same(onScreen(dialog->GetToggleButton(0), wxPoint(20, 20)),
                   ThemeColor(DARK_BACKGROUND_COLOR)))
      << "the toggle button that is on";
  EXPECT_TRUE(Same(onScreen(dialog->GetCheckBox(0), wxPoint(3, 10)), ThemeColor(SPECIAL_COLOR), 2))
      << "the ticked box: " << Describe(onScreen(dialog->GetCheckBox(0), wxPoint(3, 10)));
  // The disabled check box's label is drawn in the disabled text colour.
  MyCheckBox* off = dialog->GetCheckBox(2);
  const wxPoint label = off->GetScreenPosition() - area.GetPosition() + wxPoint(20, 1);
  const wxColour ink =
      kit::FarthestFrom(shot, wxRect(label, wxSize(50, 12)), ThemeColor(WINDOW_BACKGROUND_COLOR));
  EXPECT_LT(inputkit::BlendDistance(ink, ThemeColor(WINDOW_BACKGROUND_COLOR),
                                    ThemeColor(TEXT_DISABLED_COLOR)),
            12.0)
      << "the disabled label: " << Describe(ink);
  // The scroll bar's thumb shows in its row.
  auto* bar = dialog->GetScrollBar();
  const wxColour thumb =
      onScreen(bar, wxPoint(bar->GetSize().x / 2, bar->GetThumbPos() + bar->GetThumbLen() / 2));
  EXPECT_TRUE(Same(thumb, ThemeColor(DARK_BACKGROUND_COLOR))) << Describe(thumb);
  dialog->Destroy();
}

// Every window of `parent`'s tree below it, depth first.
void CollectWindows(wxWindow* parent, std::vector<wxWindow*>& out) {
  for (wxWindow* child : parent->GetChildren()) {
    out.push_back(child);
    CollectWindows(child, out);
  }
}

std::string Where(const wxWindow* window, const wxRect& rect) {
  return wxString(window->GetClassInfo()->GetClassName()).ToStdString() + " at " +
         std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) +
         "x" + std::to_string(rect.height);
}

TEST_P(ThemeModelTest, EverySampleLiesInsideTheClientArea) {
  ASSERT_TRUE(SelectTheme(GetParam()));
  auto* dialog = new MyAppThemeModel(nullptr, wxID_ANY);
  dialog->Show();
  kit::PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
  kit::Pump(100);
  const wxRect client(dialog->GetClientSize());
  std::vector<wxWindow*> windows;
  CollectWindows(dialog->GetPanel(), windows);
  ASSERT_GE(windows.size(), 20u);
  for (wxWindow* window : windows) {
    const wxRect rect(dialog->ScreenToClient(window->GetScreenPosition()), window->GetSize());
    EXPECT_TRUE(client.Contains(rect)) << Where(window, rect);
    // The sizers give each sample at least the room it asks for.
    if (wxSizer* sizer = window->GetContainingSizer()) {
      wxSizerItem* item = sizer->GetItem(window);
      ASSERT_TRUE(item);
      const wxSize room = item->GetRect().GetSize(), least = item->GetMinSize();
      EXPECT_TRUE(room.x >= least.x && room.y >= least.y)
          << "squeezed to " << room.x << "x" << room.y << ": " << Where(window, rect);
    }
  }
  // Side by side, none covers another.
  const wxWindowList& samples = dialog->GetPanel()->GetChildren();
  for (auto a = samples.begin(); a != samples.end(); ++a) {
    for (auto b = std::next(a); b != samples.end(); ++b) {
      EXPECT_FALSE((*a)->GetRect().Intersects((*b)->GetRect()))
          << Where(*a, (*a)->GetRect()) << " and " << Where(*b, (*b)->GetRect());
    }
  }
  // The sliders have room for their label, value and track, and the scroll bar for its thumb.
  for (int i = 0; i < 2; ++i) {
    MySlider* slider = dialog->GetSlider(i);
    const int text = slider->GetTextExtent("Slider 1  100").x;
    EXPECT_GE(slider->GetSize().x, text + 2 * 9) << "slider " << i + 1;
  }
  EXPECT_GT(dialog->GetScrollBar()->GetThumbLen(), 0);
  dialog->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeModelTest, testing::ValuesIn(kit::kThemeNames));

}  // namespace
