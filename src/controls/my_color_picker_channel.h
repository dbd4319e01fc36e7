// One channel row of the colour chooser: a one-letter label, a gradient slider and a spin
// field that hold the same value (the field's is the one that counts). A change the user makes
// in either part is posted to the parent as wxEVT_SLIDER with the channel's id.
#pragma once

#include <wx/control.h>
#include <wx/stattext.h>

#include "color_picker_callbacks.h"
#include "my_color_picker_slider.h"
#include "my_spin_ctrl.h"
#include "my_text_base.h"

class myColorPickerChannel : public wxControl, public MyTextBase {
 public:
  // A channel of 0..`max` starting at `value`; the slider's colours come from `colourAt` of
  // `owner`. `size`'s height is the height of every part.
  myColorPickerChannel(wxWindow* parent, wxWindowID id, int value, int max,
                       myColorPickerDialog* owner, ColorPickerColourAt colourAt,
                       const wxString& label, const wxSize& size);

  int GetValue() const { return m_spin->GetValue(); }
  // Shows `value` (clamped to the range) in both parts; no repaint of the slider, no event.
  void SetValue(int value);
  // Repaints the slider at once.
  void RefreshSlider();

  // The spin field's text field, and its Tab and Shift+Tab neighbours.
  MyIntegerCtrl* GetTextCtrl() const { return m_spin->GetTextCtrl(); }
  void SetNextCtrl(wxWindow* next);
  void SetPreviousCtrl(wxWindow* previous);

  myColorPickerSlider* GetSlider() const { return m_slider; }
  MySpinCtrl* GetSpin() const { return m_spin; }

 private:
  void PostSliderEvent();
  void OnSlider(wxCommandEvent& event);
  void OnSpin(wxSpinEvent& event);

  wxStaticText* m_label;
  myColorPickerSlider* m_slider;
  MySpinCtrl* m_spin;

  wxDECLARE_EVENT_TABLE();
};
