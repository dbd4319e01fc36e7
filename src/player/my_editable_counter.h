// The video toolbar's frame-number field: a borderless, right-aligned themed text field in the
// counters' font that reports Enter as wxEVT_TEXT_ENTER.
#pragma once

#include <wx/textctrl.h>
#include <wx/validate.h>

class MyEditableCounter : public wxTextCtrl {
 public:
  // A child of `parent` (which must not be null). The native field is shrunk to `size`, which
  // may be lower than the desktop theme's minimum field height.
  MyEditableCounter(wxWindow* parent, const wxString& text, const wxPoint& pos, const wxSize& size,
                    const wxValidator& validator);

 private:
  void OnEraseBackground(wxEraseEvent&) {}

  wxDECLARE_EVENT_TABLE();
};
