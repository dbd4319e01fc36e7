/*
 * Draws a picture that acts as a push button and posts its click on the press, not on the release.
 * The mouse handlers change the hover and pressed flags and ask for a repaint; Draw then derives
 * the whole look from those flags and the enabled state. The disabled picture is prepared once in
 * the constructor, so painting just picks one of two ready bitmaps.
 */
#include "my_bitmap_button1.h"

#include "app_theme.h"
#include "grey_out_bitmap.h"

#include <wx/dcclient.h>

// The second press of a fast pair arrives as a double-click event instead of a left-down, so both
// run OnPress; otherwise that click would be lost.
wxBEGIN_EVENT_TABLE(MyBitmapButton1, wxPanel) EVT_LEFT_DOWN(MyBitmapButton1::OnPress)
    EVT_LEFT_DCLICK(MyBitmapButton1::OnPress) EVT_LEFT_UP(MyBitmapButton1::OnLeftUp)
        EVT_ENTER_WINDOW(MyBitmapButton1::OnEnter) EVT_LEAVE_WINDOW(MyBitmapButton1::OnLeave)
            EVT_PAINT(MyBitmapButton1::OnPaint) wxEND_EVENT_TABLE()

                namespace {
  wxSize BitmapSize(const wxBitmap& bitmap) {
    return bitmap.IsOk() ? bitmap.GetSize() : wxSize(0, 0);
  }

}  // namespace

MyBitmapButton1::MyBitmapButton1(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                 const wxPoint& pos, const wxSize& size,
                                 const wxColour& frameColour) {
  wxASSERT_MSG(parent != 0, "Parent is NULL.");
  if (parent == nullptr) return;
  Create(parent, id, pos, size, wxBORDER_NONE, "panel");
  m_bitmap = bitmap;
  m_frameColour = frameColour;
  m_bitmapDisabled = bitmap;
  GreyOutBitmap(m_bitmapDisabled, ThemeColor(DISABLED_BACKGROUND_COLOR).Red());
  const wxSize bitmapSize = BitmapSize(bitmap);
  // A 24-pixel picture in a 40-pixel width starts at (40 - 24) / 2 = 8; an invalid bitmap counts
  // as 0 x 0.
  m_bitmapX = (size.x - bitmapSize.x) / 2;
  m_bitmapY = (size.y - bitmapSize.y) / 2;
}

bool MyBitmapButton1::Enable(bool enable) {
  const bool changed = wxPanel::Enable(enable);
  if (changed) {
    Refresh();
    Update();
  }
  return changed;
}

void MyBitmapButton1::Draw(wxDC& dc) {
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  const bool enabled = IsEnabled();
  if (enabled && m_bitmap.IsOk()) {
    const int offset = m_pressed ? 1 : 0;
    dc.DrawBitmap(m_bitmap, m_bitmapX + offset, m_bitmapY + offset, false);
  } else if (!enabled && m_bitmapDisabled.IsOk()) {
    dc.DrawBitmap(m_bitmapDisabled, m_bitmapX, m_bitmapY, false);
  }
  if (m_hover && enabled) {
    dc.SetPen(wxPen(m_frameColour, 1, wxPENSTYLE_SOLID));
    // Without the transparent brush the rectangle would be filled over the picture.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const wxSize size = GetSize();
    dc.DrawRectangle(0, 0, size.x, size.y);
  }
}

void MyBitmapButton1::OnPress(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  m_pressed = true;
  wxCommandEvent click(wxEVT_BUTTON, event.GetId());
  // The event is queued, so the parent handles it after this method has drawn the pressed look.
  wxPostEvent(GetParent(), click);
  Refresh();
  Update();
}

void MyBitmapButton1::OnLeftUp(wxMouseEvent&) {
  if (!IsEnabled()) return;
  m_pressed = false;
  Refresh();
  Update();
}

void MyBitmapButton1::OnEnter(wxMouseEvent& event) {
  m_hover = true;
  Refresh();
  event.Skip();
}

void MyBitmapButton1::OnLeave(wxMouseEvent& event) {
  m_hover = false;
  Refresh();
  event.Skip();
}

void MyBitmapButton1::OnPaint(wxPaintEvent&) {
  if (m_firstPaint) {
    // The paint covers every pixel; erasing first would only flicker.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    m_firstPaint = false;
  }
  wxPaintDC dc(this);
  Draw(dc);
}
