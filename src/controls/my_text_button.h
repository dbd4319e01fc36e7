// A push button with a centred text label, drawn in the theme's text colours.
#pragma once

#include "my_button_base.h"
#include "my_text_base.h"

class MyTextButton : public MyButtonBase, public MyTextBase {
 public:
  // `pointSize` 0 or more sets the label's font size; a negative value keeps the window's font.
  MyTextButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
               const wxSize& size, int pointSize = -1);

  // Stores the label only; the caller repaints.
  void SetLabel(const wxString& label) override;

  // The label, centred (clipped on both sides when it is wider than the button), in
  // TEXT_DISABLED_COLOR, SPECIAL_COLOR under the pointer, else TEXT_ENABLED_COLOR.
  void DrawLabel(wxDC& dc);
  // The whole look of the button as its paint shows it: background, label, frame.
  void Draw(wxDC& dc);

 private:
  void OnPaint(wxPaintEvent& event);

  int m_pointSize;
  wxString m_label;

  wxDECLARE_EVENT_TABLE();
};
