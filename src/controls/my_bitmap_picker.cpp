/*
 * Shows the chosen picture and opens a popup grid when it is clicked. The list and the chosen
 * index live in the popup's panel; this control holds geometry and mouse state and asks the panel
 * for the rest. A choice comes back as wxEVT_BUTTON and is posted on to the parent under this
 * control's id. Opening takes a release over the picture with m_pressed and m_canOpen both set,
 * and the mouse handlers keep these flags up to date.
 */
#include "my_bitmap_picker.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>

#include "app_theme.h"
#include "my_bitmap_picker_panel.h"
#include "my_bitmap_picker_popup.h"

MyBitmapPicker::MyBitmapPicker(wxWindow* parent, int expectedCount, wxWindowID id, int bitmapWidth,
                               int bitmapHeight, int spacingX, int spacingY, int marginX,
                               int marginY, const wxPoint& pos, const wxSize& size, char alignment)
    : m_bitmapWidth(bitmapWidth),
      m_bitmapHeight(bitmapHeight),
      m_bitmapSpacingX(spacingX),
      m_bitmapSpacingY(spacingY),
      m_expectedCount(expectedCount),
      m_alignment(alignment) {
  wxASSERT(parent != 0);
  // The wxAutoBufferedPaintDC in OnPaint requires this style: the system erases nothing, and Draw
  // clears the background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "control");
  if (parent != nullptr) SetBackgroundColour(parent->GetBackgroundColour());
  Bind(wxEVT_BUTTON, &MyBitmapPicker::OnButton, this);
  Bind(wxEVT_PAINT, &MyBitmapPicker::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, &MyBitmapPicker::OnEnter, this);
  Bind(wxEVT_LEAVE_WINDOW, &MyBitmapPicker::OnLeave, this);
  Bind(wxEVT_LEFT_DOWN, &MyBitmapPicker::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &MyBitmapPicker::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &MyBitmapPicker::OnDoubleClick, this);
  Bind(wxEVT_MOTION, &MyBitmapPicker::OnMotion, this);
  m_popup = new MyBitmapPickerPopup(
      this, id, bitmapWidth, bitmapHeight, spacingX, spacingY, marginX, marginY,
      PopupClientSize(expectedCount, bitmapWidth, bitmapHeight, spacingX, spacingY));
}

MyBitmapPicker::~MyBitmapPicker() {
  if (m_popup != nullptr && m_popup->IsShown()) m_popup->Dismiss();
}

wxSize MyBitmapPicker::PopupClientSize(int expectedCount, int bitmapWidth, int bitmapHeight,
                                       int spacingX, int spacingY) {
  // With 32 x 32 pictures, gaps of 4 and 10 expected, ceil(10 / 4) is 3 rows: 128 + 20 + 16 = 164
  // wide and 36 * 3 + 4 + 5 = 117 high. From 13 pictures on, the height stays at three and a half
  // rows.
  float rows = std::ceil(static_cast<float>(expectedCount) / 4.0f);
  // A half row at the bottom shows that the grid scrolls.
  if (rows >= 4.0f) rows = 3.5f;
  const int width = 4 * bitmapWidth + 5 * spacingX + 16;
  const int height =
      static_cast<int>(static_cast<float>(bitmapHeight + spacingY) * rows + spacingY + 5);
  return wxSize(width, height);
}

int MyBitmapPicker::AddBitmap(const wxBitmap& bitmap) {
  return m_popup->GetPanel()->AddBitmap(bitmap);
}

int MyBitmapPicker::GetValue() const {
  return m_popup->GetPanel()->GetValue();
}

void MyBitmapPicker::SetValue(int index) {
  MyBitmapPickerPanel* panel = m_popup->GetPanel();
  if (index != panel->GetValue() && index >= panel->GetMin() && index <= panel->GetMax()) {
    panel->SetValue(index);
  }
  Repaint();
}

void MyBitmapPicker::RelayoutPopup() {
  // AddBitmap does not touch the grid's scroll height, so size events are sent by hand with the
  // sizes unchanged; ProcessEvent runs the handlers before it returns.
  wxSizeEvent event(m_popup->GetSize(), m_popup->GetId());
  event.SetEventObject(m_popup);
  m_popup->GetEventHandler()->ProcessEvent(event);
  m_popup->Layout();
  // The grid's height depends on the pictures even when its size stays the same.
  wxSizeEvent gridEvent(m_popup->GetPanel()->GetSize(), m_popup->GetId());
  gridEvent.SetEventObject(m_popup->GetPanel());
  m_popup->GetPanel()->GetEventHandler()->ProcessEvent(gridEvent);
}

wxPoint MyBitmapPicker::BitmapPosition() const {
  const wxSize size = GetClientSize();
  int x = (size.x - m_bitmapWidth) / 2;
  if (m_alignment == 0) x = m_bitmapSpacingX;
  if (m_alignment == 2) x = size.x - m_bitmapSpacingX - m_bitmapWidth;
  return wxPoint(x, (size.y - m_bitmapHeight) / 2);
}

bool MyBitmapPicker::IsOverBitmap(const wxPoint& point) const {
  const wxPoint at = BitmapPosition();
  // Counting both edges makes the area one pixel larger than the picture: 32 pixels from x = 4 end
  // at 35, yet 36 is accepted.
  return at.x <= point.x && point.x <= at.x + m_bitmapWidth && at.y <= point.y &&
         point.y <= at.y + m_bitmapHeight;
}

void MyBitmapPicker::Draw(wxDC& dc) {
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  wxPoint at = BitmapPosition();
  // The frame keeps the unshifted place, so only the picture moves when pressed.
  const wxPoint frame = at;
  if (m_overBitmap && m_pressed) at += wxPoint(1, 1);
  const int index = GetValue();
  // The panel returns null for an empty list, and then no picture is drawn; an entry without a
  // valid bitmap gets the numbered box instead.
  const wxBitmap* bitmap = m_popup->GetPanel()->GetBitmap(index);
  if (bitmap != nullptr && bitmap->IsOk()) {
    if (IsEnabled()) {
      dc.DrawBitmap(*bitmap, at.x, at.y, false);
    } else {
      const wxImage grey = bitmap->ConvertToImage().ConvertToGreyscale(0.299, 0.587, 0.114);
      dc.DrawBitmap(wxBitmap(grey), at.x, at.y, false);
    }
  } else if (bitmap != nullptr) {
    DrawMissingBitmap(dc, at.x, at.y, m_bitmapWidth, m_bitmapHeight, index);
  }
  if (m_overBitmap) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(ThemeColor(SPECIAL_COLOR), 1));
    dc.DrawRectangle(frame.x - m_bitmapSpacingX / 2, frame.y - m_bitmapSpacingY / 2,
                     m_bitmapSpacingX + m_bitmapWidth, m_bitmapSpacingY + m_bitmapHeight);
  }
}

void MyBitmapPicker::Repaint() {
  Refresh();
  Update();
}

void MyBitmapPicker::OnButton(wxCommandEvent& event) {
  // The panel stores the new index before it posts its own event, so GetValue is already current
  // when the parent handles this one.
  wxCommandEvent chosen(event.GetEventType(), GetId());
  wxPostEvent(GetParent(), chosen);
  Repaint();
}

void MyBitmapPicker::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void MyBitmapPicker::OnEnter(wxMouseEvent& event) {
  m_overBitmap = IsOverBitmap(event.GetPosition());
  m_pressed = event.LeftIsDown();
  // GTK reports a leave and an entry when a closing popup gives the pointer back, in the
  // middle of the press that closed it: that press must not reopen the popup on its release.
  if (!m_pressed) m_canOpen = true;
  if (m_overBitmap) Repaint();
}

void MyBitmapPicker::OnLeave(wxMouseEvent& event) {
  if (m_overBitmap) {
    m_overBitmap = false;
    Repaint();
  }
  m_pressed = false;
  if (!event.LeftIsDown()) m_canOpen = true;
}

void MyBitmapPicker::OnLeftDown(wxMouseEvent&) {
  m_pressed = true;
  // Over the picture m_canOpen is left as it is: if it was cleared, the release must still find it
  // so.
  if (m_overBitmap) {
    Repaint();
  } else {
    m_canOpen = true;
  }
}

void MyBitmapPicker::OnLeftUp(wxMouseEvent& event) {
  m_overBitmap = IsOverBitmap(event.GetPosition());
  if (!m_overBitmap) {
    m_pressed = false;
    m_canOpen = true;
    return;
  }
  // With m_canOpen cleared, this release opens nothing but sets the flag again, so the next full
  // click does open the popup.
  if (m_pressed && m_canOpen) {
    m_popup->Popup(this);
  } else {
    m_canOpen = true;
  }
  m_pressed = false;
  Repaint();
}

void MyBitmapPicker::OnDoubleClick(wxMouseEvent&) {
  // The second press of a double click arrives here instead of in OnLeftDown; its release then
  // finds m_pressed clear and opens nothing.
  m_pressed = false;
  m_canOpen = true;
}

void MyBitmapPicker::OnMotion(wxMouseEvent& event) {
  const bool over = IsOverBitmap(event.GetPosition());
  if (over == m_overBitmap) return;
  m_overBitmap = over;
  Repaint();
}
