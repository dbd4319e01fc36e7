/*
 * Colours the field's text from two conditions, keyboard focus and pointer position, and moves the
 * focus along two optional links. Each focus or mouse handler changes the colour only when the
 * other condition is false, so the highlight comes with the first and goes with the last. These
 * handlers then skip the event so that the native field still gets it.
 */
#include "my_text_ctrl.h"

#include "app_theme.h"
#include "native_text_field.h"
#include "pointer_in_window.h"

MyTextCtrl::MyTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxSize& size,
                       int pointSize) {
  wxASSERT(parent != 0);
  Create(parent, id, text, wxDefaultPosition, size,
         wxBORDER_NONE | wxTE_PROCESS_ENTER | wxTE_CENTRE, wxDefaultValidator, "text");
  // Has to follow Create: without a native handle this call does nothing.
  ShrinkNativeTextField(this);
  SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  // A font of no size is not a font; only a real size replaces the toolkit's.
  if (pointSize > 0) {
    wxFont font = GetFont();
    font.SetPointSize(pointSize);
    SetFont(font);
  }
}

// Only the pointer is kept, so the linked window must still exist when Tab is pressed.
void MyTextCtrl::SetNextCtrl(wxWindow* next) {
  if (next != this) m_nextCtrl = next;
}

void MyTextCtrl::SetPrevCtrl(wxWindow* prev) {
  if (prev != this) m_prevCtrl = prev;
}

void MyTextCtrl::Highlight(bool on) {
  SetForegroundColour(ThemeColor(on ? SPECIAL_COLOR : TEXT_ENABLED_COLOR));
}

void MyTextCtrl::OnSetFocus(wxFocusEvent& event) {
  if (!IsPointerInWindow(this)) Highlight(true);
  event.Skip();
}

void MyTextCtrl::OnKillFocus(wxFocusEvent& event) {
  if (!IsPointerInWindow(this)) Highlight(false);
  event.Skip();
}

void MyTextCtrl::OnEnter(wxMouseEvent& event) {
  if (!HasFocus()) Highlight(true);
  event.Skip();
}

void MyTextCtrl::OnLeave(wxMouseEvent& event) {
  if (!HasFocus()) Highlight(false);
  event.Skip();
}

void MyTextCtrl::OnKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() != WXK_TAB) {
    event.Skip();
    return;
  }
  // Tab is consumed even when no link is set, because the event is not skipped from here on.
  if (event.ShiftDown() && m_prevCtrl != nullptr) {
    m_prevCtrl->SetFocus();
  } else if (m_nextCtrl != nullptr) {
    m_nextCtrl->SetFocus();
  }
}

// The table stays as written (to the end of the file).
// clang-format off
wxBEGIN_EVENT_TABLE(MyTextCtrl, wxTextCtrl)
  EVT_SET_FOCUS(MyTextCtrl::OnSetFocus)
  EVT_KILL_FOCUS(MyTextCtrl::OnKillFocus)
  EVT_ENTER_WINDOW(MyTextCtrl::OnEnter)
  EVT_LEAVE_WINDOW(MyTextCtrl::OnLeave)
  EVT_KEY_DOWN(MyTextCtrl::OnKeyDown)
wxEND_EVENT_TABLE()
