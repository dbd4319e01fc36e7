// A colour swatch of the colour chooser: a rounded rectangle in the panel's own background
// colour, its corners in the parent's. The owner sets the colour with SetBackgroundColour and
// refreshes the swatch.
#pragma once

#include <wx/panel.h>

class myColorPickerRoundedPanel : public wxPanel {
 public:
  myColorPickerRoundedPanel(wxWindow* parent, const wxSize& size);

  // Paints the swatch over its client area.
  void Draw(wxDC& dc);

 private:
  void OnPaint(wxPaintEvent& event);
};
