/*
 * Two forms of the colour text live side by side: what the control displays, and m_text with its
 * normalised digits. Typing reaches OnText, which updates m_text alone; Enter and loss of focus
 * send the displayed text back through SetValue, which brings the display into line. SetValue and
 * ChangeValue share Accept, so a text equal to m_text stops there without a repaint.
 */
#include "my_color_picker_hex_ctrl.h"

#include <wx/toplevel.h>

const wxString myColorPickerHexCtrl::kDigits = "0123456789ABCDEFabcdef";
wxTextValidator* myColorPickerHexCtrl::s_validator = nullptr;

namespace {

constexpr wxWindowID kHexId = 11;
constexpr int kHexLength = 6;

bool AllHexDigits(const wxString& s) {
  for (wxUniChar c : s) {
    if (myColorPickerHexCtrl::kDigits.Find(c) == wxNOT_FOUND) return false;
  }
  return true;
}

}  // namespace

myColorPickerHexCtrl::myColorPickerHexCtrl(wxWindow* parent, const wxString& value,
                                           const wxSize& size)
    : MyTextCtrl(parent, kHexId, value, size, 8) {
  if (s_validator == nullptr) {
    s_validator = new wxTextValidator(wxFILTER_INCLUDE_CHAR_LIST);
    s_validator->SetCharIncludes(kDigits);
  }
  // The window keeps its own clone of the validator, so the shared one survives this field.
  SetValidator(*s_validator);
  SetMaxLength(kHexLength);
  // m_text is still empty here, so an empty `value` skips the block and leaves the field blank
  // instead of showing 000000.
  if (value != m_text) {
    m_text = value;
    NormalizeHex(m_text);
    MyTextCtrl::ChangeValue(m_text);
    Refresh();
    Update();
  }
}

bool myColorPickerHexCtrl::NormalizeHex(wxString& s) {
  if (!AllHexDigits(s)) return false;
  switch (s.length()) {
    case 1:
      s = wxString(s[0], kHexLength);
      return true;
    case 2:
      s = s + s + s;
      return true;
    case 3:
      s = wxString(s[0], 2) + wxString(s[1], 2) + wxString(s[2], 2);
      return true;
    case 4:
      // The padding fills the blue pair: 12ab reads as 12ab00.
      s += "00";
      return true;
    case 5:
      s += "0";
      return true;
    case 6:
      return true;
    default:
      // Noted before s is overwritten, because it decides the result.
      const bool empty = s.empty();
      s = "000000";
      return empty;
  }
}

bool myColorPickerHexCtrl::Accept(const wxString& text) {
  // Compares the raw text, not its six-digit form: with aabbcc stored, abc still counts as new and
  // is expanded on screen.
  if (text == m_text) return false;
  m_text = text;
  NormalizeHex(m_text);
  return true;
}

void myColorPickerHexCtrl::SetValue(const wxString& text) {
  if (!Accept(text)) return;
  MyTextCtrl::SetValue(m_text);
  Refresh();
  Update();
}

void myColorPickerHexCtrl::ChangeValue(const wxString& text) {
  if (!Accept(text)) return;
  MyTextCtrl::ChangeValue(m_text);
  Refresh();
  Update();
}

void myColorPickerHexCtrl::OnText(wxCommandEvent& event) {
  wxString typed = GetValue();
  if (NormalizeHex(typed)) m_text = typed;  // the display keeps what was typed
  event.Skip();
}

void myColorPickerHexCtrl::OnKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER) {
    event.Skip();
    return;
  }
  SetValue(GetValue());
  SetInsertionPointEnd();
}

void myColorPickerHexCtrl::OnKillFocus(wxFocusEvent& event) {
  // A dialog being torn down takes the focus away too; its other controls may be gone.
  const wxWindow* top = wxGetTopLevelParent(this);
  if (!IsBeingDeleted() && (top == nullptr || !top->IsBeingDeleted())) SetValue(GetValue());
  event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(myColorPickerHexCtrl, MyTextCtrl)
  EVT_TEXT(wxID_ANY, myColorPickerHexCtrl::OnText)
  EVT_KEY_DOWN(myColorPickerHexCtrl::OnKeyDown)
  EVT_KILL_FOCUS(myColorPickerHexCtrl::OnKillFocus)
wxEND_EVENT_TABLE()
