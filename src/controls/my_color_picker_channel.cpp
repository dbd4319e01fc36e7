/*
 * Keeps a slider and a spin field in step and reports user changes as one event. Whichever part
 * the user moves, its handler copies the value to the other part and posts to the parent; a value
 * set by the owner goes through SetValue and posts nothing. The handlers compare the two parts
 * first, so an event that finds them equal ends there.
 */
#include "my_color_picker_channel.h"

#include <wx/sizer.h>
#include <wx/spinbutt.h>

#include <algorithm>

#include "app_theme.h"

namespace {

// These ids only tell the two parts apart inside the channel; the parent sees the channel's own
// id.
constexpr wxWindowID kSliderId = 0;
constexpr wxWindowID kSpinId = 1;
constexpr int kLabelWidth = 20;
constexpr int kSpinWidth = 70;
constexpr int kGap = 7;

}  // namespace

myColorPickerChannel::myColorPickerChannel(wxWindow* parent, wxWindowID id, int value, int max,
                                           myColorPickerDialog* owner, ColorPickerColourAt colourAt,
                                           const wxString& label, const wxSize& size) {
  wxASSERT(parent != 0);
  Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE);
  const int h = size.y;
  m_label = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxSize(kLabelWidth, h),
                             wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, "staticText");
  wxFont font = m_label->GetFont();
  font.SetPointSize(8);
  m_label->SetFont(font);
  m_label->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  // Made before the slider, which takes its range from this field's limits.
  m_spin = new MySpinCtrl(this, kSpinId, value, 0, max, wxSize(kSpinWidth, h), 8);
  m_slider = new myColorPickerSlider(this, kSliderId, value, m_spin->GetTextCtrl()->GetMin(),
                                     m_spin->GetTextCtrl()->GetMax(), owner, colourAt,
                                     wxSize(-1, h), true);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_label, 0, wxALIGN_CENTRE_VERTICAL);
  // The slider takes the width that is left: in a row 200 pixels wide, 200 - 20 - 70 - 2 * 7 = 96.
  sizer->Add(m_slider, 1, wxEXPAND | wxLEFT | wxRIGHT, kGap);
  sizer->Add(m_spin, 0, wxALIGN_CENTRE_VERTICAL);
  SetSizer(sizer);
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
}

void myColorPickerChannel::SetValue(int value) {
  m_spin->SetValue(value);
  // Reads the value back from the field, so the slider gets the clamped number: 300 on a 0..255
  // channel gives 255 in both.
  m_slider->SetValue(m_spin->GetValue());
}

void myColorPickerChannel::RefreshSlider() {
  m_slider->RefreshNow();
}

void myColorPickerChannel::SetNextCtrl(wxWindow* next) {
  // The text field is what holds the keyboard focus, so the neighbours are set on it and not on
  // the channel.
  GetTextCtrl()->SetNextCtrl(next);
}

void myColorPickerChannel::SetPreviousCtrl(wxWindow* previous) {
  GetTextCtrl()->SetPrevCtrl(previous);
}

void myColorPickerChannel::PostSliderEvent() {
  wxCommandEvent event(wxEVT_SLIDER, GetId());
  wxPostEvent(GetParent(), event);
}

void myColorPickerChannel::OnSlider(wxCommandEvent&) {
  const int value = m_slider->GetValue();
  if (value == m_spin->GetValue()) return;
  m_spin->SetValue(value);
  PostSliderEvent();
}

void myColorPickerChannel::OnSpin(wxSpinEvent&) {
  const int value = m_spin->GetValue();
  if (value == m_slider->GetValue()) return;
  // The owner repaints the sliders when it applies the change.
  m_slider->SetValue(value);
  PostSliderEvent();
}

// clang-format off
wxBEGIN_EVENT_TABLE(myColorPickerChannel, wxControl)
  EVT_SLIDER(kSliderId, myColorPickerChannel::OnSlider)
  EVT_SPIN(kSpinId, myColorPickerChannel::OnSpin)
wxEND_EVENT_TABLE()
