// The container's left pane: open button, effect choice, the three effect settings and the
// export button, stacked in a scrolled area.
#include <wx/intl.h>

#include "app_theme.h"
#include "my_bitmap_button1.h"
#include "my_radio_button.h"
#include "my_scrolled_window.h"
#include "my_slider.h"
#include "player_container.h"
#include "resource_bitmap.h"
#include "scrolled_pane.h"

namespace {

constexpr int kBigButton = 64;
constexpr int kSliderWidth = 131;
constexpr int kSliderHeight = 27;
constexpr int kRowHeight = 20;
constexpr int kGap = 20;

// The top of the next control: kGap below the bottom of `above` as it was created.
int Below(const wxWindow* above) {
  // Reads the real geometry, so the control above must already exist. The effect choice at 104
  // with a height of 60 puts the strength slider at 184; with 27-pixel sliders the next ones
  // follow at 231 and 278, and the export button at 325.
  return above->GetPosition().y + above->GetSize().y + kGap;
}

}  // namespace

// Creates the controls from top to bottom, because each position below the effect choice is
// derived from the control before it. They are children of the scrolled window and not of the
// panel, so that they move when it scrolls.
void PlayerContainer::BuildToolPanel() {
  const wxBitmap exportBitmap = LoadResourceBitmap("bitmapButtonExportFile");
  const wxBitmap openBitmap = LoadResourceBitmap("bitmapButtonLoadFile");
  const ScrolledPane pane =
      MakeScrolledPane(this, wxSize(toolPanelWidth, toolPanelHeight), GetClientSize().y);
  toolPanel = pane.panel;
  toolScroll = pane.scroll;

  const int w = toolScroll->GetSize().x;
  // Centres the buttons in the scrolled area, without the bar's width: a width of 160 gives (160 -
  // 64) / 2 = 48.
  const int buttonX = (w - kBigButton) / 2;
  const wxSize buttonSize(kBigButton, kBigButton);
  const wxColour hover = ThemeColor(SPECIAL_COLOR);
  openButton =
      new MyBitmapButton1(toolScroll, kOpenId, openBitmap, wxPoint(buttonX, 20), buttonSize, hover);
  openButton->SetToolTip(_("Open a file"));

  // The order of the labels is a contract: EffectSettings numbers the effects 0 Highlight, 1 Blur,
  // 2 Pixelate, so reordering them here would select the wrong effect.
  const wxString effects[3] = {_("Highlight"), _("Blur"), _("Pixelate")};
  effectChoice = new MyRadioButton(toolScroll, kEffectId, 3, effects, wxPoint(20, 104),
                                   wxSize(effectChoiceWidth, kRowHeight * 3));
  effectChoice->SetToolTip(_("The kind of effect applied to the faces"));
  // Starts with Blur.
  effectChoice->SetSelection(1);

  const wxSize sliderSize(kSliderWidth, kSliderHeight);
  // The numbers are the initial value, the minimum and the maximum. Strength starts at 1, while
  // feather and padding may go down to 0, matching the ranges in EffectSettings.
  strengthSlider = new MySlider(toolScroll, kStrengthId, _("Strength"), 5, 1, 10,
                                wxPoint(0, Below(effectChoice)), sliderSize, MySlider::VALUE_RIGHT);
  strengthSlider->SetToolTip(_("Strength of the effect"));
  featherSlider =
      new MySlider(toolScroll, kFeatherId, _("Feather"), 5, 0, 10,
                   wxPoint(0, Below(strengthSlider)), sliderSize, MySlider::VALUE_RIGHT);
  featherSlider->SetToolTip(_("Feather size"));
  paddingSlider = new MySlider(toolScroll, kPaddingId, _("Padding"), 5, 0, 10,
                               wxPoint(0, Below(featherSlider)), sliderSize, MySlider::VALUE_RIGHT);
  paddingSlider->SetToolTip(_("Padding size"));

  exportButton = new MyBitmapButton1(toolScroll, kExportId, exportBitmap,
                                     wxPoint(buttonX, Below(paddingSlider)), buttonSize, hover);
  exportButton->SetToolTip(_("Export the result"));
  // Starts disabled, and nothing in this method enables it.
  exportButton->Enable(false);
}
