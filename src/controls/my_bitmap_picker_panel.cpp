/*
 * Draws a list of pictures as a wrapping, scrolling grid and turns mouse positions into cell
 * indices. Drawing, hit-testing and the scroll height each derive the columns from the current
 * client width, and they must agree or a click would choose another picture than the one shown.
 * Positions are in unscrolled coordinates: OnPaint shifts the DC, and the mouse handlers convert
 * the pointer. A new choice is stored, then posted to the parent window as wxEVT_BUTTON.
 */
#include "my_bitmap_picker_panel.h"

#include <wx/dcbuffer.h>

#include "app_theme.h"
#include "my_bitmap_picker_popup.h"

void DrawMissingBitmap(wxDC& dc, int x, int y, int width, int height, int index) {
  // The red pen and brush stay selected in the DC, so a caller that goes on drawing must set its
  // own; the text takes the DC's current font and colour.
  dc.SetPen(*wxRED_PEN);
  dc.SetBrush(*wxRED_BRUSH);
  dc.DrawRectangle(x, y, width, height);
  const wxString text = wxString::Format("%i", index);
  const wxSize extent = dc.GetTextExtent(text);
  dc.DrawText(text, x + (width - extent.x) / 2, y + (height - extent.y) / 2);
}

MyBitmapPickerPanel::MyBitmapPickerPanel(wxWindow* parent, wxWindowID id, int bitmapWidth,
                                         int bitmapHeight, int spacingX, int spacingY, int marginX,
                                         int marginY)
    : m_bitmapWidth(bitmapWidth),
      m_bitmapHeight(bitmapHeight),
      m_bitmapSpacingX(spacingX),
      m_bitmapSpacingY(spacingY),
      m_marginX(marginX),
      m_marginY(marginY) {
  wxASSERT(parent != 0);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, wxDefaultPosition, wxDefaultSize,
         wxVSCROLL | wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE, "panel");
  wxASSERT_MSG(m_bitmapWidth > 0, "MyBitmapPickerPanel");
  wxASSERT_MSG(m_bitmapHeight > 0, "MyBitmapPickerPanel");
  wxASSERT_MSG(m_bitmapSpacingX >= 0, "MyBitmapPickerPanel");
  wxASSERT_MSG(m_bitmapSpacingY >= 0, "MyBitmapPickerPanel");
  wxASSERT_MSG(m_marginX >= 0, "MyBitmapPickerPanel");
  wxASSERT_MSG(m_marginY >= 0, "MyBitmapPickerPanel");
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  Bind(wxEVT_PAINT, &MyBitmapPickerPanel::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, &MyBitmapPickerPanel::OnEnter, this);
  Bind(wxEVT_LEAVE_WINDOW, &MyBitmapPickerPanel::OnLeave, this);
  Bind(wxEVT_LEFT_DOWN, &MyBitmapPickerPanel::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &MyBitmapPickerPanel::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &MyBitmapPickerPanel::OnDoubleClick, this);
  Bind(wxEVT_MOUSEWHEEL, &MyBitmapPickerPanel::OnWheel, this);
  Bind(wxEVT_MOTION, &MyBitmapPickerPanel::OnMotion, this);
  Bind(wxEVT_SIZE, &MyBitmapPickerPanel::OnSize, this);
}

int MyBitmapPickerPanel::AddBitmap(const wxBitmap& bitmap) {
  const bool fits =
      bitmap.IsOk() && (bitmap.GetWidth() == m_bitmapWidth || bitmap.GetHeight() == m_bitmapHeight);
  // A refused picture still takes an index, as an empty bitmap, so later indices do not shift; it
  // is drawn as the numbered box.
  m_bitmaps.push_back(fits ? bitmap : wxBitmap());
  const int last = static_cast<int>(m_bitmaps.size()) - 1;
  SetMax(last);
  return last;
}

const wxBitmap* MyBitmapPickerPanel::GetBitmap(int index) const {
  if (index < 0 || index >= static_cast<int>(m_bitmaps.size())) return nullptr;
  return &m_bitmaps[index];
}

int MyBitmapPickerPanel::GetColumnCount(int width) const {
  const int cell = m_bitmapSpacingX + m_bitmapWidth;
  // The last column needs no gap after it, so one gap is added before dividing: width 164, margin
  // 4, gap 4 and 32-pixel pictures give (4 + 164 - 8) / 36 = 4. A very narrow window gives 0 or
  // less, which callers must allow for.
  return cell > 0 ? (m_bitmapSpacingX + width - 2 * m_marginX) / cell : 0;
}

int MyBitmapPickerPanel::GetRowCount(int columns) const {
  const int count = static_cast<int>(m_bitmaps.size());
  if (columns <= 0) return count;
  return (count + columns - 1) / columns;
}

void MyBitmapPickerPanel::SetValue(int index) {
  if (index == m_value || index < m_min || index > m_max) return;
  m_value = index;
  Repaint();
}

int MyBitmapPickerPanel::CellAt(const wxPoint& point) const {
  const int cell = m_bitmapSpacingX + m_bitmapWidth;
  const int cols = GetColumnCount(GetClientSize().x);
  const int rows = GetRowCount(cols);
  const int rowPitch = m_bitmapHeight + m_bitmapSpacingY;
  const int x = point.x - m_marginX;
  const int y = point.y - m_marginY;
  // The test of cols comes first and also protects the divisions below, since cols is 0 when the
  // cell width is not positive.
  if (cols <= 0 || x <= 0 || x >= cell * cols - m_bitmapSpacingX || y <= 0 ||
      y >= rows * rowPitch - m_bitmapSpacingY) {
    return -1;
  }
  // A point in the gap right of or below a picture belongs to no cell: with a pitch of 36, x = 34
  // lies past the 32 pixels of column 0.
  if (x >= cell * (x / cell) + m_bitmapWidth || y >= rowPitch * (y / rowPitch) + m_bitmapHeight) {
    return -1;
  }
  // With 4 columns and a pitch of 36, x = 46 and y = 41 give column 1, row 1 and so index 5. The
  // unfilled end of the last row gives -1.
  const int index = x / cell + cols * (y / rowPitch);
  return index < static_cast<int>(m_bitmaps.size()) ? index : -1;
}

wxPoint MyBitmapPickerPanel::CellPosition(int index) const {
  const int cols = std::max(1, GetColumnCount(GetClientSize().x));
  return wxPoint(m_marginX + (index % cols) * (m_bitmapSpacingX + m_bitmapWidth),
                 m_marginY + (index / cols) * (m_bitmapSpacingY + m_bitmapHeight));
}

void MyBitmapPickerPanel::Draw(wxDC& dc) {
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const int w = GetClientSize().x;
  int x = m_marginX;
  int y = m_marginY;
  for (int i = 0; i < static_cast<int>(m_bitmaps.size()); ++i) {
    // Wraps at the same column as GetColumnCount: with the sizes of its example, a fifth picture
    // would end at 148 + 32 = 180, past 160.
    if (w - m_marginX < x + m_bitmapWidth) {
      x = m_marginX;
      y += m_bitmapSpacingY + m_bitmapHeight;
    }
    const int offset = i == m_hoverIndex && m_pressed ? 1 : 0;
    if (m_bitmaps[i].IsOk()) {
      dc.DrawBitmap(m_bitmaps[i], x + offset, y + offset, false);
    } else {
      DrawMissingBitmap(dc, x + offset, y + offset, m_bitmapWidth, m_bitmapHeight, i);
    }
    if (i == m_hoverIndex || i == m_value) {
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.SetPen(wxPen(ThemeColor(SPECIAL_COLOR), 1));
      // The frame reaches half a gap outwards, so the frames of neighbouring cells touch without
      // overlapping.
      dc.DrawRectangle(x - m_bitmapSpacingX / 2, y - m_bitmapSpacingY / 2,
                       m_bitmapSpacingX + m_bitmapWidth, m_bitmapSpacingY + m_bitmapHeight);
    }
    x += m_bitmapSpacingX + m_bitmapWidth;
  }
}

void MyBitmapPickerPanel::Repaint() {
  Refresh();
  Update();
}

void MyBitmapPickerPanel::UpdateVirtualHeight() {
  const int rows = GetRowCount(GetColumnCount(GetClientSize().x));
  // The last row has no gap below it: 3 rows with a pitch of 36, margins of 4 and a gap of 4 need
  // 108 + 8 - 4 = 112.
  SetVirtualSize(-1, rows * (m_bitmapSpacingY + m_bitmapHeight) + 2 * m_marginY - m_bitmapSpacingY);
}

void MyBitmapPickerPanel::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DoPrepareDC(dc);
  Draw(dc);
}

void MyBitmapPickerPanel::OnEnter(wxMouseEvent& event) {
  m_hoverIndex = CellAt(Unscrolled(event.GetPosition()));
  m_pressed = event.LeftIsDown();
  if (m_hoverIndex != -1) Repaint();
}

void MyBitmapPickerPanel::OnLeave(wxMouseEvent&) {
  if (m_hoverIndex != -1) {
    m_hoverIndex = -1;
    Repaint();
  }
  m_pressed = false;
}

void MyBitmapPickerPanel::OnLeftDown(wxMouseEvent&) {
  m_pressed = true;
  Repaint();
}

void MyBitmapPickerPanel::OnLeftUp(wxMouseEvent& event) {
  m_hoverIndex = CellAt(Unscrolled(event.GetPosition()));
  m_pressed = false;
  if (m_hoverIndex != -1 && m_hoverIndex != m_value && m_hoverIndex >= m_min &&
      m_hoverIndex <= m_max) {
    // Stored before posting, so the event's handler reads the new index. Releasing on the picture
    // already chosen posts nothing.
    m_value = m_hoverIndex;
    wxCommandEvent chosen(wxEVT_BUTTON, GetId());
    wxPostEvent(GetParent(), chosen);
  }
  Repaint();
}

void MyBitmapPickerPanel::OnDoubleClick(wxMouseEvent& event) {
  if (CellAt(Unscrolled(event.GetPosition())) == -1) return;
  if (auto* popup = dynamic_cast<MyBitmapPickerPopup*>(GetParent())) popup->Dismiss();
}

void MyBitmapPickerPanel::OnWheel(wxMouseEvent& event) {
  const int notches = m_wheel.Add(event);
  if (notches == 0) return;
  // Turning towards the user (a negative rotation) moves down the list.
  const wxPoint start = GetViewStart();
  Scroll(-1, std::max(0, start.y - notches * m_wheelStep));
  if (m_scrollBar != nullptr) {
    m_scrollBar->UpdateThumb();
    m_scrollBar->Refresh();
    m_scrollBar->Update();
  }
  // The grid may have moved under a still pointer, so the hovered cell is looked up again after
  // the scroll.
  m_hoverIndex = CellAt(Unscrolled(event.GetPosition()));
  Repaint();
}

void MyBitmapPickerPanel::OnMotion(wxMouseEvent& event) {
  const int index = CellAt(Unscrolled(event.GetPosition()));
  if (index == m_hoverIndex) return;
  m_hoverIndex = index;
  Repaint();
}

void MyBitmapPickerPanel::OnSize(wxSizeEvent& event) {
  // A new width can change the columns and so the height, which is settled before the scroll bar
  // updates its thumb.
  UpdateVirtualHeight();
  if (m_scrollBar != nullptr) m_scrollBar->UpdateThumb();
  event.Skip();
}
