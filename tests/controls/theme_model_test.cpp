// The theme preview dialog opened in each of the four themes: every sample is built without a
// toolkit assertion (its sizers hold only children of their own window), shows the state it
// was given, and the photograph shows the theme's colours. Photographs of the Dark and Light
// previews go to gallery/ of the working folder.
#include "app_theme.h"
#include "color_picker_shots.h"
#include "control_test_kit.h"
#include "input_kit.h"
#include "my_app_theme_model.h"
#include "my_check_box.h"
#include "my_radio_button.h"
#include "my_slider.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>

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
  EXPECT_EQ(dialog->GetClientSize(), wxSize(400, 400));
  EXPECT_EQ(dialog->GetPanel()->GetSize(), wxSize(400, 400));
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
  dialog->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeModelTest, testing::ValuesIn(kit::kThemeNames));

}  // namespace
