// An integer field with a 19-pixel spin button beside it, kept in step. Every change the user
// makes, by typing, the arrow keys or the arrows, is posted to the parent as one wxEVT_SPIN
// with the control's id and no value; the owner reads GetValue.
#pragma once

#include <wx/control.h>

#include "my_integer_ctrl.h"
#include "my_spin_button.h"

class MySpinCtrl : public wxControl {
 public:
  // The field (id 0) takes the width the spin button (id 1) leaves; both are the control's
  // height. `pointSize` as for MyTextCtrl.
  MySpinCtrl(wxWindow* parent, wxWindowID id, int value, int min, int max, const wxSize& size,
             int pointSize);

  int GetValue() const { return m_text->GetValue(); }
  // Shows `value` (clamped) in both parts; posts nothing.
  void SetValue(int value);
  // The field, for the owner's Tab chain.
  MyIntegerCtrl* GetTextCtrl() const { return m_text; }
  MySpinButton* GetSpinButton() const { return m_spin; }

 private:
  void SendSpinEvent();
  void OnText(wxCommandEvent& event);
  void OnSpin(wxSpinEvent& event);
  void OnSpinStep(wxSpinEvent& event);

  MyIntegerCtrl* m_text;
  MySpinButton* m_spin;

  wxDECLARE_EVENT_TABLE();
};
