// A text field holding an integer within a range: only the characters of an integer can be
// typed, Up and Down step by one, and Enter or leaving the field commits the typed number,
// clamped. Its window id is always 0.
#pragma once

#include "my_number_base.h"
#include "my_text_ctrl.h"

class MyIntegerCtrl : public MyTextCtrl, public MyNumberBase {
 public:
  // The bounds may come in either order; the field shows `value`, the committed value is
  // `value` clamped to them.
  MyIntegerCtrl(wxWindow* parent, int value, int min, int max, const wxSize& size, int pointSize);

  // The committed value, always within the range. (Through a wxTextCtrl pointer the toolkit's
  // GetValue still gives the text.)
  int GetValue() { return m_value; }
  int GetMin() const { return m_min; }
  int GetMax() const { return m_max; }
  // Clamps `value` and shows it when it differs from the committed value; raises no text event
  // and posts nothing.
  void SetValue(int value);
  // Commits `value` clamped: the text shows the committed value, and a wxEVT_TEXT is raised
  // when the value changed. An out-of-range entry is undone this way.
  void SetValueFromText(int value);
  // The text read as a base-10 integer (limited to the int range); the committed value when
  // the text is empty or no number.
  int ParseText() const;

 private:
  wxString Formatted(int value) const { return wxString::Format("%i", value); }
  void CaretToEndForOneDigit(int value);
  void StepBy(int delta);
  void OnText(wxCommandEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);

  int m_min;
  int m_max;
  int m_value;

  wxDECLARE_EVENT_TABLE();
};
