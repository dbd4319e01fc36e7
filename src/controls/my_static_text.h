// A one-line label in the theme's text colours that shortens its text with "..." when it does
// not fit its width (the main window's status line).
#pragma once

#include <wx/panel.h>

class MyStaticText : public wxPanel {
 public:
  // `id` is not used (the panel takes a new one); the text is shortened to `size`'s width.
  MyStaticText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
               const wxSize& size);

  // Stores the text and repaints.
  void SetLabel(wxString text);

  // The text as drawn in `dc` with the label font: the whole label when it fits, else the
  // longest fitting start less three characters, followed by "...".
  wxString FitLabel(wxDC& dc) const;
  // The fitted label at (0, 0) in TEXT_ENABLED_COLOR, or TEXT_DISABLED_COLOR when this window
  // or one of its parents is disabled.
  void Draw(wxDC& dc);

 private:
  void OnErase(wxEraseEvent& event);
  void OnPaint(wxPaintEvent& event);

  wxString m_label;
  int m_maxWidth;

  wxDECLARE_EVENT_TABLE();
};
