// A borderless, centred native text field in the theme's colours: its text is SPECIAL_COLOR
// while the field has the focus or the pointer, and Tab and Shift+Tab follow an explicit chain.
#pragma once

#include <wx/textctrl.h>

#include "my_text_base.h"

class MyTextCtrl : public wxTextCtrl, public MyTextBase {
 public:
  // A positive `pointSize` sets the field's font size; any other keeps the toolkit's.
  MyTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxSize& size,
             int pointSize);

  // The window Tab moves the focus to; null for none. A link to the field itself is ignored.
  void SetNextCtrl(wxWindow* next);
  // The window Shift+Tab moves the focus to; null for none (then Shift+Tab goes to the next).
  void SetPrevCtrl(wxWindow* prev);
  wxWindow* GetNextCtrl() const { return m_nextCtrl; }
  wxWindow* GetPrevCtrl() const { return m_prevCtrl; }

 private:
  void Highlight(bool on);
  void OnSetFocus(wxFocusEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  wxWindow* m_nextCtrl = nullptr;
  wxWindow* m_prevCtrl = nullptr;

  wxDECLARE_EVENT_TABLE();
};
