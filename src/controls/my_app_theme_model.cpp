#include "my_app_theme_model.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "app_theme.h"
#include "my_check_box.h"
#include "my_radio_button.h"
#include "my_scroll_bar.h"
#include "my_slider.h"
#include "my_spin_ctrl.h"
#include "my_text_button.h"
#include "my_text_ctrl.h"
#include "resource_bitmap.h"

namespace {

constexpr int kGap = 7;
// wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR.
constexpr long kDialogStyle = 0x2000180A;
// The owner-drawn sliders and scroll bar have no natural size, and a sizer would shrink them
// to a pixel: each slider gets the text fields' width, room for its label, value and track.
constexpr int kSliderWidth = 110;
// The scroll bar's row is as high as a check box, and the scrolled window above it gets one
// 10-pixel scroll unit, the least that gives the bar a page and so a thumb to show.
constexpr int kScrollBarHeight = 40;
constexpr int kScrolledHeight = 10;

}  // namespace

MyAppThemeModel::MyAppThemeModel(wxWindow* parent, wxWindowID id) {
  Create(parent, id, "Theme Model", wxDefaultPosition, wxDefaultSize, kDialogStyle, "dialog");
  m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(400, 270),
                        wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
  m_panel->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));

  // The sizers lay out the panel's children, so they belong to the panel; the panel fills
  // the dialog from its origin.
  auto* s1 = new wxBoxSizer(wxVERTICAL);
  auto* s2 = new wxBoxSizer(wxHORIZONTAL);
  s1->Add(s2, 1, wxEXPAND | wxTOP | wxBOTTOM | wxLEFT, kGap);
  BuildGrid(s2);
  BuildSliders(s2);
  BuildButtons(s2);
  BuildScrolled(s1);
  m_panel->SetSizer(s1);

  // The samples need more room than a 400 x 400 client area: the dialog takes the size of its
  // content, so that none of them is cut off.
  SetClientSize(s1->GetMinSize());
  m_panel->SetSize(GetClientSize());
  m_panel->Layout();
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
}

void MyAppThemeModel::BuildGrid(wxSizer* row) {
  auto* grid = new wxGridSizer(3, 3, 0, 0);
  const wxColour box = ThemeColor(DARK_BACKGROUND_COLOR);
  for (int i = 0; i < 3; ++i) {
    const wxString label = wxString::Format("RadioButton %i", i + 1);
    m_radios[i] = new MyRadioButton(m_panel, wxID_ANY, 1, &label);
    m_checks[i] =
        new MyCheckBox(m_panel, wxString::Format("CheckBox %i", i + 1), wxSize(100, 40), box, box);
  }
  m_radios[0]->SetSelection(0);
  m_radios[1]->SetSelection(-1);
  m_radios[2]->Enable(false);
  m_checks[0]->SetValue(true);
  m_checks[1]->SetValue(false);
  m_checks[2]->Enable(false);

  auto* text = new MyTextCtrl(m_panel, wxID_ANY, "Text", wxSize(110, 19), 9);
  auto* spin = new MySpinCtrl(m_panel, wxID_ANY, 64, 0, 100, wxSize(110, 17), 9);
  auto* filler = new wxPanel(m_panel);
  wxWindow* third[3] = {text, spin, filler};
  for (int i = 0; i < 3; ++i) {
    grid->Add(m_radios[i], 1, wxEXPAND);
    grid->Add(m_checks[i], 1, wxEXPAND);
    grid->Add(third[i], 0);
  }
  for (MyCheckBox* check : m_checks) {
    check->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
    check->Refresh();
  }
  row->Add(grid, 0, wxEXPAND);
}

void MyAppThemeModel::BuildSliders(wxSizer* row) {
  auto* panel = new wxPanel(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxBORDER_NONE | wxTAB_TRAVERSAL);
  panel->SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  m_sliders[0] =
      new MySlider(panel, wxID_ANY, "Slider 1", 33, 0, 100, wxDefaultPosition, wxSize(-1, 30), 1);
  m_sliders[1] =
      new MySlider(panel, wxID_ANY, "Slider 2", 66, 0, 100, wxDefaultPosition, wxSize(-1, 30), 1);
  m_sliders[1]->Enable(false);
  for (MySlider* slider : m_sliders) slider->SetMinSize(wxSize(kSliderWidth, 30));
  sizer->Add(m_sliders[0], 1, wxEXPAND | wxALL, kGap);
  sizer->Add(m_sliders[1], 1, wxEXPAND | wxBOTTOM | wxRIGHT | wxLEFT, kGap);
  panel->SetSizer(sizer);
  row->Add(panel, 0, wxEXPAND);
}

void MyAppThemeModel::BuildButtons(wxSizer* row) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* button =
      new MyTextButton(m_panel, wxID_ANY, "Button", wxDefaultPosition, wxSize(150, 40), 9);
  button->SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  column->Add(button, 0);
  column->Add(new wxPanel(m_panel), 1, wxEXPAND);
  const char* const names[3] = {"bitmapButtonTrack", "bitmapNewLayer", "bitmapButtonExportGIF"};
  for (int i = 0; i < 3; ++i) {
    m_toggles[i] = new MyBitmapToggleButton2(m_panel, LoadResourceBitmap(names[i]),
                                             wxDefaultPosition, wxSize(40, 40), &m_group);
    column->Add(m_toggles[i], 0);
  }
  m_toggles[0]->SetToggled(true);
  m_toggles[1]->SetToggled(false);
  m_toggles[2]->Enable(false);
  row->Add(column, 1, wxEXPAND | wxTOP, kGap);
}

void MyAppThemeModel::BuildScrolled(wxSizer* column) {
  auto* scrolled = new wxScrolled<wxPanel>(m_panel, wxID_ANY, wxDefaultPosition, wxSize(0, -1),
                                           wxVSCROLL | wxHSCROLL, "panel");
  scrolled->SetScrollbars(0, 10, 0, 100, 0, 0);
  scrolled->SetMinSize(wxSize(0, kScrolledHeight));
  m_scrollBar = new MyScrollBar<wxPanel>(m_panel, scrolled, wxDefaultPosition, wxSize(20, -1));
  m_scrollBar->SetThickness(6);
  m_scrollBar->SetBackgroundColour(ThemeColor(SCROLLBAR_MARGIN_COLOR));
  m_scrollBar->SetMinSize(wxSize(20, kScrollBarHeight));
  column->Add(scrolled, 0, wxEXPAND);
  column->Add(m_scrollBar, 0, wxEXPAND);
}
