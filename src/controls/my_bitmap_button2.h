// A push button that shows a picture and its own disabled picture inside the button frame;
// the base of the sticky toggle button and of the eye-dropper.
#pragma once

#include "my_button_base.h"

#include <wx/bitmap.h>

class MyBitmapButton2 : public MyButtonBase {
 public:
  // The disabled picture is a grey copy of `bitmap`; both are centred in the window.
  MyBitmapButton2(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
                  const wxSize& size);
  // Two pictures, each centred by itself; no greying.
  MyBitmapButton2(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                  const wxBitmap& bitmapDisabled, const wxPoint& pos, const wxSize& size);

  // Replace a picture when the new one is valid; they recentre and do not repaint.
  void SetBitmap(const wxBitmap& bitmap);
  void SetBitmapDisabled(const wxBitmap& bitmap);
  // Sets both pictures from one, the disabled one greyed, at the normal picture's place.
  void SetBitmapGreyed(const wxBitmap& bitmap);

  // The picture for the current state: one pixel lower right while pressed, the disabled
  // picture when disabled; nothing for a missing picture.
  void DrawBitmap(wxDC& dc);
  // The whole look as the paint shows it: background, picture, frame.
  void Draw(wxDC& dc);

 protected:
  bool m_pressed = false;

 private:
  void Finish();
  wxPoint Centred(const wxBitmap& bitmap) const;
  void OnPaint(wxPaintEvent& event);
  void OnPress(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnEnterOrLeave(wxMouseEvent& event);

  wxBitmap m_bitmap;
  wxBitmap m_bitmapDisabled;
  int m_bitmapX = 0;
  int m_bitmapY = 0;
  int m_disabledX = 0;
  int m_disabledY = 0;

  wxDECLARE_EVENT_TABLE();
};
