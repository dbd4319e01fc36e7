/*
 * Adds a format list and a quality slider to the shared export dialog. The base constructor runs
 * first, the controls are then created as children of its panel and filled from the settings copy,
 * and LayOutRows comes last because it takes the finished format row and slider.
 */
#include "export_video_dialog.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "app_theme.h"
#include "control_font.h"
#include "my_slider.h"

ExportVideoDialog::ExportVideoDialog(wxWindow* parent, wxImage* image, ExportSettings settings,
                                     wxWindowID, wxSize frameSize, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long)
    : ExportDialogBase(parent, image, settings, frameSize, title, pos, size) {
  formatLabel = NewLabel(_("Format"));
  const wxString formats[] = {"MP4", "AVI", "MOV", "MKV"};
  formatChoice = new wxComboBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 4,
                                formats, wxCB_READONLY | wxNO_BORDER);
  // Keeps a stored format outside the list from selecting a missing entry: 7 selects index 3, MKV,
  // and -1 selects index 0, MP4. The limit 3 and the count 4 above must follow the array's length.
  formatChoice->SetSelection(std::clamp(settings.format, 0, 3));
  // The font is set before the best size is asked for, since that size depends on it.
  formatChoice->SetFont(MakeControlFont(7));
  formatChoice->SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  formatChoice->SetForegroundColour(*wxWHITE);
  // GTK's combo box needs room for its arrow beside the text: 60 x 20 at the least.
  const wxSize best = formatChoice->GetBestSize();
  formatChoice->SetMinSize(wxSize(std::max(60, best.x), std::max(20, best.y)));
  qualitySlider = new MySlider(panel, wxID_ANY, _("Quality"), settings.quality, 1, 10,
                               wxDefaultPosition, wxSize(120, 27), MySlider::VALUE_CENTRE);
  qualitySlider->SetToolTip(_("10 is the best (but files are bigger)"));
  FitSliderToTexts(qualitySlider, {"1", "10"});

  auto* formatRow = new wxBoxSizer(wxHORIZONTAL);
  formatRow->AddSpacer(10);
  formatRow->Add(formatLabel, 0, wxALIGN_CENTER_VERTICAL);
  formatRow->AddSpacer(6);
  formatRow->Add(formatChoice, 0, wxALIGN_CENTER_VERTICAL);
  LayOutRows(formatRow, qualitySlider);
}
