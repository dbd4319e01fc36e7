/*
 * Painting goes through Draw, which takes its device context as a parameter; OnPaint merely
 * supplies the one for the window.
 */
#include "my_color_picker_rounded_panel.h"

#include <wx/dcclient.h>

myColorPickerRoundedPanel::myColorPickerRoundedPanel(wxWindow* parent, const wxSize& size) {
  wxASSERT(parent != 0);
  Create(parent, wxID_ANY, wxDefaultPosition, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE,
         "panel");
  Bind(wxEVT_PAINT, &myColorPickerRoundedPanel::OnPaint, this);
}

void myColorPickerRoundedPanel::Draw(wxDC& dc) {
  // Clearing with the parent's colour first makes the pixels outside the rounded corners blend
  // into the surroundings.
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  const wxColour colour = GetBackgroundColour();
  dc.SetPen(wxPen(colour, 1));
  dc.SetBrush(wxBrush(colour));
  dc.DrawRoundedRectangle(wxRect(GetClientAreaOrigin(), GetClientSize()), 2.0);
}

void myColorPickerRoundedPanel::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Draw(dc);
}
