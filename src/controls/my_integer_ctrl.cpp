/*
 * Keeps a committed number beside the text the user is editing, and brings the two together on
 * typing, stepping, Enter and loss of focus. Typed numbers within the range are committed at once;
 * others stay in the field until a commit clamps them. ChangeValue rewrites the text without a
 * text event, whereas the toolkit's SetValue raises one, and the methods choose between them by
 * whether the parent should hear of the change.
 */
#include "my_integer_ctrl.h"

#include <wx/valnum.h>

#include <algorithm>
#include <climits>

MyIntegerCtrl::MyIntegerCtrl(wxWindow* parent, int value, int min, int max, const wxSize& size,
                             int pointSize)
    : MyTextCtrl(parent, 0, wxString::Format("%i", value), size, pointSize),
      m_min(std::min(min, max)),
      m_max(std::max(min, max)),
      m_value(std::clamp(value, m_min, m_max)) {
  SetValidator(wxIntegerValidator<int>());
}

void MyIntegerCtrl::SetValue(int value) {
  value = std::clamp(value, m_min, m_max);
  if (value == m_value) return;
  m_value = value;
  ChangeValue(Formatted(value));
  CaretToEndForOneDigit(value);
  Refresh();
  Update();
}

void MyIntegerCtrl::SetValueFromText(int value) {
  value = std::clamp(value, m_min, m_max);
  if (value == m_value) {
    // The text may still differ from the value: with a range of 1 to 10 and 10 committed, a typed
    // 20 clamps to 10 and has to be replaced.
    ChangeValue(Formatted(m_value));
    return;
  }
  // Stored before the text is set, because SetValue raises the event that runs OnText; it then
  // finds value and text in agreement and changes nothing.
  m_value = value;
  wxTextCtrl::SetValue(Formatted(value));
  CaretToEndForOneDigit(value);
  Refresh();
  Update();
}

int MyIntegerCtrl::ParseText() const {
  long long parsed = 0;
  if (!wxTextCtrl::GetValue().ToLongLong(&parsed, 10)) return m_value;
  return static_cast<int>(std::clamp<long long>(parsed, INT_MIN, INT_MAX));
}

void MyIntegerCtrl::StepBy(int delta) {
  // Computed in 64 bits, so a step beyond INT_MAX does not overflow.
  const long long stepped = static_cast<long long>(ParseText()) + delta;
  SetValueFromText(static_cast<int>(std::clamp<long long>(stepped, INT_MIN, INT_MAX)));
}

void MyIntegerCtrl::CaretToEndForOneDigit(int value) {
  // Setting the text moves the caret to the start, where the next typed digit would land in front:
  // 2 typed after 1 would give 21.
  if (value >= 0 && value <= 9) SetInsertionPointEnd();
}

void MyIntegerCtrl::OnText(wxCommandEvent& event) {
  const int v = ParseText();
  // Out-of-range numbers are left alone so that typing can go on: with a range of 10 to 99, the 4
  // of 42 commits nothing and 42 does.
  if (v >= m_min && v <= m_max) {
    if (v == m_value) {
      // "05" where the value is 5 shows "5" at once.
      if (wxTextCtrl::GetValue() != Formatted(v)) ChangeValue(Formatted(v));
    } else {
      // The event in flight already tells the parent; committing raises no second one.
      m_value = v;
      if (wxTextCtrl::GetValue() != Formatted(v)) ChangeValue(Formatted(v));
      CaretToEndForOneDigit(v);
    }
  }
  // Passed on last, so a parent that reads GetValue in its handler already gets the new number.
  event.Skip();
}

void MyIntegerCtrl::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_UP:
      StepBy(1);
      break;
    case WXK_DOWN:
      StepBy(-1);
      break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      SetValueFromText(ParseText());
      break;
    default:
      event.Skip();
      return;
  }
  SetInsertionPointEnd();
}

void MyIntegerCtrl::OnKillFocus(wxFocusEvent& event) {
  SetValueFromText(ParseText());
  event.Skip();
}

// The table stays as written (to the end of the file).
// clang-format off
wxBEGIN_EVENT_TABLE(MyIntegerCtrl, MyTextCtrl)
  EVT_TEXT(wxID_ANY, MyIntegerCtrl::OnText)
  EVT_KEY_DOWN(MyIntegerCtrl::OnKeyDown)
  EVT_KILL_FOCUS(MyIntegerCtrl::OnKillFocus)
wxEND_EVENT_TABLE()
