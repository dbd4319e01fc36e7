/*
 * Shows a row of three alignment pictures and lets the user pick one with the mouse. CellAt turns
 * a mouse position into a cell, the mouse handlers store it in m_hoverCell and repaint, and Draw
 * renders m_value and m_hoverCell together. StripLeft and StripTop place the row for both drawing
 * and hit testing, so the two stay in step when the control is resized. A click is reported to the
 * parent as a button event.
 */
#include "my_alignment_ctrl.h"

#include <wx/dcbuffer.h>

#include "app_theme.h"
#include "resource_bitmap.h"

// Shared by all controls of this class, and loaded by the first constructor that finds them
// invalid.
wxBitmap MyAlignmentCtrl::s_bitmaps[3];

namespace {

const char* const kBitmapNames[3] = {"bitmapTextAlignLeft", "bitmapTextAlignCenter",
                                     "bitmapTextAlignRight"};
// The pictures are 19 x 19, drawn 5 pixels inside their cell.
constexpr int kInset = 5;
constexpr int kPictureSize = 19;

}  // namespace

MyAlignmentCtrl::MyAlignmentCtrl(wxWindow* parent, wxWindowID id, int value, const wxPoint& pos,
                                 const wxSize& size, int alignment)
    : MyCtrlBase<int>(value, 2), m_alignment(alignment) {
  wxASSERT(parent != 0);
  // Set before Create so that the window is created for painting entirely in OnPaint, as the
  // buffered paint context expects.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
  if (parent != nullptr) SetBackgroundColour(parent->GetBackgroundColour());
  Bind(wxEVT_PAINT, &MyAlignmentCtrl::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, &MyAlignmentCtrl::OnEnter, this);
  Bind(wxEVT_LEAVE_WINDOW, &MyAlignmentCtrl::OnLeave, this);
  Bind(wxEVT_LEFT_UP, &MyAlignmentCtrl::OnLeftUp, this);
  Bind(wxEVT_MOTION, &MyAlignmentCtrl::OnMotion, this);
  for (int i = 0; i < 3; ++i) {
    if (!s_bitmaps[i].IsOk()) s_bitmaps[i] = LoadResourceBitmap(kBitmapNames[i]);
  }
}

// An unchanged or out-of-range value is ignored without a repaint. No event is sent, unlike for a
// click.
void MyAlignmentCtrl::SetValue(int value) {
  if (value == m_value || value < m_min || value > m_max) return;
  m_value = value;
  Repaint();
}

// An alignment of 0 puts the strip at the left edge; a value other than 0 and wxALIGN_RIGHT
// centres it.
int MyAlignmentCtrl::StripLeft() const {
  const int w = GetClientSize().x;
  if (m_alignment == 0) return 0;
  if (m_alignment == wxALIGN_RIGHT) return w - kStripWidth;
  return (w - kStripWidth) / 2;
}

int MyAlignmentCtrl::StripTop() const {
  return (GetClientSize().y - kCellSize) / 2;
}

int MyAlignmentCtrl::CellAt(const wxPoint& point) const {
  const int x0 = StripLeft();
  const int y0 = StripTop();
  if (point.y < y0 || point.y > y0 + kCellSize) return -1;
  for (int i = 0; i < 3; ++i) {
    const int left = x0 + kCellSize * i;
    // Both edges count as inside, so a point on the border between two cells goes to the left one,
    // which is tested first.
    if (left <= point.x && point.x <= left + kCellSize) return i;
  }
  return -1;
}

void MyAlignmentCtrl::Draw(wxDC& dc) {
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const int x0 = StripLeft();
  const int y0 = StripTop();
  const bool enabled = IsEnabled();
  for (int i = 0; i < 3; ++i) {
    const int x = x0 + kCellSize * i;
    // A disabled control shows three plain squares, with neither the selection nor the hover
    // frame.
    if (!enabled) {
      const wxColour grey = ThemeColor(DISABLED_WIDGET_COLOR);
      dc.SetPen(wxPen(grey, 1));
      dc.SetBrush(wxBrush(grey));
      dc.DrawRectangle(x + kInset, y0 + kInset, kPictureSize, kPictureSize);
      continue;
    }
    if (i == m_value) {
      const wxColour dark = ThemeColor(DARK_BACKGROUND_COLOR);
      // The selected cell keeps its dark fill under the mouse, and only its outline changes to the
      // highlight colour.
      dc.SetPen(wxPen(i == m_hoverCell ? ThemeColor(SPECIAL_COLOR) : dark, 1));
      dc.SetBrush(wxBrush(dark));
      dc.DrawRectangle(x, y0, kCellSize, kCellSize);
    } else if (i == m_hoverCell) {
      dc.SetPen(wxPen(ThemeColor(SPECIAL_COLOR), 1));
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawRectangle(x, y0, kCellSize, kCellSize);
    }
    if (s_bitmaps[i].IsOk()) dc.DrawBitmap(s_bitmaps[i], x + kInset, y0 + kInset, false);
  }
}

void MyAlignmentCtrl::Repaint() {
  Refresh();
  // Update paints at once instead of waiting for the next paint event.
  Update();
}

void MyAlignmentCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void MyAlignmentCtrl::OnEnter(wxMouseEvent& event) {
  m_hoverCell = CellAt(event.GetPosition());
  if (m_hoverCell != -1) Repaint();
}

void MyAlignmentCtrl::OnLeave(wxMouseEvent&) {
  if (m_hoverCell == -1) return;
  m_hoverCell = -1;
  Repaint();
}

void MyAlignmentCtrl::OnMotion(wxMouseEvent& event) {
  const int cell = CellAt(event.GetPosition());
  if (cell == m_hoverCell) return;
  m_hoverCell = cell;
  Repaint();
}

void MyAlignmentCtrl::OnLeftUp(wxMouseEvent& event) {
  m_hoverCell = CellAt(event.GetPosition());
  if (m_hoverCell != -1) {
    // Assigned directly, not through SetValue, so clicking the cell already selected still
    // notifies the parent.
    m_value = m_hoverCell;
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    // The event is queued, so the parent's handler runs later and finds the new m_value in place.
    // It carries only this control's id to tell the sender by.
    wxPostEvent(GetParent(), click);
  }
  Repaint();
}
