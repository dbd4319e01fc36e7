// An independent picture push button: it reports wxEVT_BUTTON as soon as the left button goes
// down on it, shows the press by a one-pixel offset, the hover by a frame in a caller's colour,
// and the disabled state by a flat grey copy of its picture.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/panel.h>

class MyBitmapButton1 : public wxPanel {
 public:
  // The picture is centred in `size` (not in the window's final size); `frameColour` is the
  // hover frame's colour. `parent` must not be null.
  MyBitmapButton1(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
                  const wxSize& size, const wxColour& frameColour);

  // The toolkit's Enable; repaints at once when the state changed.
  bool Enable(bool enable = true) override;

  // The whole look: the parent's background, the picture (pressed, normal or greyed) and the
  // hover frame.
  void Draw(wxDC& dc);

 private:
  void OnPress(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnPaint(wxPaintEvent& event);

  bool m_hover = false;
  bool m_pressed = false;
  bool m_firstPaint = true;
  wxColour m_frameColour;
  int m_bitmapX = 0;
  int m_bitmapY = 0;
  wxBitmap m_bitmap;
  wxBitmap m_bitmapDisabled;

  wxDECLARE_EVENT_TABLE();
};
