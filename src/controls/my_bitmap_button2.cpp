/*
 * Draws a button from two pictures and leaves the frame and the click to its base class. The
 * handlers here run before those of MyButtonBase: paint, release, entry and leave are passed on
 * with Skip, while the press is consumed here. Each picture keeps its own position, worked out
 * when it is set, so the setters need a window that already has its size.
 */
#include "my_bitmap_button2.h"

#include "app_theme.h"
#include "grey_out_bitmap.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(MyBitmapButton2, MyButtonBase) EVT_PAINT(MyBitmapButton2::OnPaint)
    EVT_LEFT_DOWN(MyBitmapButton2::OnPress) EVT_LEFT_DCLICK(MyBitmapButton2::OnPress)
        EVT_LEFT_UP(MyBitmapButton2::OnLeftUp) EVT_ENTER_WINDOW(MyBitmapButton2::OnEnterOrLeave)
            EVT_LEAVE_WINDOW(MyBitmapButton2::OnEnterOrLeave) wxEND_EVENT_TABLE()

                MyBitmapButton2::MyBitmapButton2(wxWindow* parent, wxWindowID id,
                                                 const wxBitmap& bitmap, const wxPoint& pos,
                                                 const wxSize& size)
    : MyButtonBase(parent, id, pos, size) {
  if (parent == nullptr) return;
  if (bitmap.IsOk()) SetBitmapGreyed(bitmap);
  Finish();
}

MyBitmapButton2::MyBitmapButton2(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                 const wxBitmap& bitmapDisabled, const wxPoint& pos,
                                 const wxSize& size)
    : MyButtonBase(parent, id, pos, size) {
  if (parent == nullptr) return;
  SetBitmap(bitmap);
  SetBitmapDisabled(bitmapDisabled);
  Finish();
}

void MyBitmapButton2::Finish() {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
}

wxPoint MyBitmapButton2::Centred(const wxBitmap& bitmap) const {
  // Works from the window's current size: a 24-pixel picture in 40 pixels starts at 8, one of 50
  // pixels at -5, cut equally on both sides. A later resize does not move a picture until it is
  // set again.
  const wxSize size = GetSize();
  return wxPoint((size.x - bitmap.GetWidth()) / 2, (size.y - bitmap.GetHeight()) / 2);
}

void MyBitmapButton2::SetBitmap(const wxBitmap& bitmap) {
  if (!bitmap.IsOk()) return;
  m_bitmap = bitmap;
  const wxPoint at = Centred(bitmap);
  m_bitmapX = at.x;
  m_bitmapY = at.y;
}

void MyBitmapButton2::SetBitmapDisabled(const wxBitmap& bitmap) {
  if (!bitmap.IsOk()) return;
  m_bitmapDisabled = bitmap;
  const wxPoint at = Centred(bitmap);
  m_disabledX = at.x;
  m_disabledY = at.y;
}

void MyBitmapButton2::SetBitmapGreyed(const wxBitmap& bitmap) {
  if (!bitmap.IsOk()) return;
  SetBitmap(bitmap);
  m_bitmapDisabled = bitmap;
  GreyOutBitmap(m_bitmapDisabled, ThemeColor(DISABLED_BACKGROUND_COLOR).Red());
  m_disabledX = m_bitmapX;
  m_disabledY = m_bitmapY;
}

void MyBitmapButton2::DrawBitmap(wxDC& dc) {
  if (IsEnabled() && m_bitmap.IsOk()) {
    const int offset = m_pressed ? 1 : 0;
    dc.DrawBitmap(m_bitmap, m_bitmapX + offset, m_bitmapY + offset, false);
  } else if (m_bitmapDisabled.IsOk()) {
    dc.DrawBitmap(m_bitmapDisabled, m_disabledX, m_disabledY, false);
  }
}

void MyBitmapButton2::Draw(wxDC& dc) {
  ClearBackground(dc);
  DrawBitmap(dc);
  DrawBorder(dc);
}

void MyBitmapButton2::OnPaint(wxPaintEvent& event) {
  {
    // The enclosing block destroys this paint DC before the base's paint handler runs, so the two
    // do not overlap.
    wxPaintDC dc(this);
    ClearBackground(dc);
    DrawBitmap(dc);
  }
  event.Skip();  // the base draws the frame
}

void MyBitmapButton2::OnPress(wxMouseEvent&) {
  if (!IsEnabled()) return;
  m_pressed = true;
  Refresh();
  Update();
}

void MyBitmapButton2::OnLeftUp(wxMouseEvent& event) {
  if (IsEnabled()) {
    // The raised look is on screen before the base handles the release, since Update paints at
    // once.
    m_pressed = false;
    Refresh();
    Update();
  }
  event.Skip();  // the base reports the click
}

void MyBitmapButton2::OnEnterOrLeave(wxMouseEvent& event) {
  // A press carried over the edge loses its one-pixel shift, and coming back with the button still
  // down does not restore it.
  m_pressed = false;
  event.Skip();
}
