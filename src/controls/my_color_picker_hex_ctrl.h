// The colour chooser's hex field: up to six hexadecimal digits. A short entry stands for six
// digits (f is ffffff, 1a is 1a1a1a, abc is aabbcc), which GetHex gives while the field still
// shows what was typed; Enter or leaving the field shows the six digits. Window id 11; its
// wxEVT_TEXT goes on to the parent.
#pragma once

#include <wx/valtext.h>

#include "my_text_ctrl.h"

class myColorPickerHexCtrl : public MyTextCtrl {
 public:
  // Shows `value` in its six-digit form, without a text event.
  myColorPickerHexCtrl(wxWindow* parent, const wxString& value, const wxSize& size);

  // Brings `s` to six digits in place: 1 to 3 digits are repeated or doubled, 4 and 5 are
  // padded with zeros, 0 or more than 6 become "000000" (the latter returning false). A text
  // with a character that is no hexadecimal digit is left alone and gives false.
  static bool NormalizeHex(wxString& s);

  // The last accepted text in six-digit form (empty before the first one).
  wxString GetHex() const { return m_text; }
  // A text that differs from the accepted one is accepted in six-digit form and shown;
  // SetValue raises wxEVT_TEXT, ChangeValue does not. The accepted text again does nothing.
  void SetValue(const wxString& text) override;
  void ChangeValue(const wxString& text) override;

  static const wxString kDigits;

 private:
  bool Accept(const wxString& text);
  void OnText(wxCommandEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);

  wxString m_text;

  // One validator for every hex field, made by the first and kept for the program's life.
  static wxTextValidator* s_validator;

  wxDECLARE_EVENT_TABLE();
};
