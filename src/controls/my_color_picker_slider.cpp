/*
 * A custom-painted slider whose track is a gradient asked, pixel by pixel, from a member function
 * of the owning dialog. Mouse input changes m_value, repaints at once and then posts wxEVT_SLIDER
 * to the parent, whereas SetValue from code does neither. Dragging depends on the mouse capture
 * taken in OnLeftDown, and the wheel depends on the focus, which the slider borrows while the
 * pointer is over it.
 */
#include "my_color_picker_slider.h"

#include <wx/dcbuffer.h>

#include <algorithm>

#include "app_theme.h"
#include "my_color_picker_dialog.h"
#include "pointer_in_window.h"

namespace {

int Clamp(int value, int min, int max) {
  return std::max(min, std::min(value, max));
}

}  // namespace

// Reversed limits are swapped and the starting value is clamped, so ThumbPosition can rely on
// m_min <= m_value <= m_max.
myColorPickerSlider::myColorPickerSlider(wxWindow* parent, wxWindowID id, int value, int min,
                                         int max, myColorPickerDialog* owner,
                                         ColorPickerColourAt colourAt, const wxSize& size,
                                         bool horizontal)
    : m_min(std::min(min, max)),
      m_max(std::max(min, max)),
      m_value(Clamp(value, m_min, m_max)),
      m_horizontal(horizontal),
      m_owner(owner),
      m_colourAt(colourAt) {
  wxASSERT(parent != 0);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
}

// Stores the value without repainting or sending an event; the new position shows at the next
// paint, which RefreshNow forces.
void myColorPickerSlider::SetValue(int value) {
  m_value = Clamp(value, m_min, m_max);
}

void myColorPickerSlider::RefreshNow() {
  Refresh();
  Update();
}

int myColorPickerSlider::PointToValue(const wxMouseEvent& event) const {
  return PointToValue(event.GetPosition());
}

int myColorPickerSlider::PointToValue(const wxPoint& point) const {
  const wxSize size = GetSize();
  const int length = m_horizontal ? size.x : size.y;
  if (length <= 0) return 0;
  // The pointer can lie outside the window during a captured drag, hence the clamp. `length`
  // itself is allowed so that the maximum can be reached.
  const int p = Clamp(m_horizontal ? point.x : point.y, 0, length);
  const float share = static_cast<float>(p) / static_cast<float>(length);
  // Adding 0.5 before truncation rounds to the nearest step: for 0..255 over 200 pixels, point 50
  // gives 63.75 and so 64.
  return m_min + static_cast<int>(static_cast<float>(m_max - m_min) * share + 0.5f);
}

// The thumb travels over the length less its own size, so at the maximum it ends flush with the
// far edge instead of being cut off.
wxPoint myColorPickerSlider::ThumbPosition() const {
  const wxSize size = GetSize();
  // An empty range has no place for the value: the thumb rests at the start.
  const float f = m_max > m_min
                      ? static_cast<float>(m_value - m_min) / static_cast<float>(m_max - m_min)
                      : 0.0f;
  if (m_horizontal) {
    return wxPoint(static_cast<int>(static_cast<float>(size.x - kThumbSize) * f + 0.5f),
                   (size.y - kThumbSize) / 2);
  }
  return wxPoint((size.x - kThumbSize) / 2,
                 static_cast<int>(static_cast<float>(size.y - kThumbSize) * f + 0.5f));
}

bool myColorPickerSlider::IsHighlighted() const {
  // A drag keeps the highlight even when the pointer leaves the slider; a capture held by another
  // window suppresses it.
  if (HasCapture()) return true;
  return wxWindow::GetCapture() == nullptr && IsPointerInWindow(this);
}

void myColorPickerSlider::Draw(wxDC& dc, bool highlight) {
  const wxSize size = GetSize();
  const int w = size.x;
  const int h = size.y;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ThemeColor(WINDOW_BACKGROUND_COLOR)));
  dc.DrawRectangle(0, 0, w, h);
  if (m_owner != nullptr && m_colourAt != nullptr) {
    const int length = m_horizontal ? w : h;
    const int start = m_horizontal ? (h - 3) / 2 : (w - 3) / 2;
    // Equal margins on both sides centre the track: a height of 20 gives start 8 and thickness 4,
    // a height of 21 gives 9 and 3.
    const int thickness = (m_horizontal ? h : w) - 2 * start;
    for (int i = 0; i < length; ++i) {
      int r = 0, g = 0, b = 0;
      (m_owner->*m_colourAt)(static_cast<float>(i) / static_cast<float>(length), r, g, b);
      // The mask keeps the low eight bits, so 256 would wrap to 0 and not saturate; colour sources
      // need to stay within 0..255.
      dc.SetBrush(wxBrush(wxColour(r & 255, g & 255, b & 255)));
      if (m_horizontal) {
        dc.DrawRectangle(i, start, 1, thickness);
      } else {
        dc.DrawRectangle(start, i, thickness, 1);
      }
    }
  }
  const wxColour thumb = ThemeColor(highlight ? SPECIAL_COLOR : SLIDER_THUMB_COLOR);
  dc.SetPen(wxPen(thumb));
  dc.SetBrush(wxBrush(thumb));
  const wxPoint at = ThumbPosition();
  dc.DrawRoundedRectangle(at.x, at.y, kThumbSize, kThumbSize, 2.0);
}

void myColorPickerSlider::Repaint() {
  Refresh();
  Update();
}

// The event is queued, so the parent handles it after the mouse handler has returned. It carries
// the id but no value, which has to be read from the slider.
void myColorPickerSlider::PostSliderEvent() {
  wxCommandEvent event(wxEVT_SLIDER, GetId());
  wxPostEvent(GetParent(), event);
}

void myColorPickerSlider::OnPaint(wxPaintEvent&) {
  // Always through a bitmap: the track is one rectangle per pixel, which costs a round trip to
  // the X server each when drawn on the window itself.
  wxBufferedPaintDC dc(this);
  if (IsShown()) Draw(dc, IsHighlighted());
}

void myColorPickerSlider::OnEnter(wxMouseEvent&) {
  if (!HasFocus()) {
    // Remembered so that OnLeave can hand the focus back once hovering ends.
    m_previousFocus = FindFocus();
    SetFocus();
  }
  Repaint();
}

void myColorPickerSlider::OnLeave(wxMouseEvent&) {
  if (m_previousFocus) m_previousFocus->SetFocus();
  m_previousFocus = nullptr;
  Repaint();
}

void myColorPickerSlider::OnLeftDown(wxMouseEvent& event) {
  if (!HasFocus()) SetFocus();
  if (!HasCapture()) CaptureMouse();
  m_value = PointToValue(event);
  m_previousFocus = nullptr;  // a click keeps the focus here
  Repaint();
  PostSliderEvent();
}

void myColorPickerSlider::OnMotion(wxMouseEvent& event) {
  if (!event.LeftIsDown() || !HasCapture()) return;
  const int value = PointToValue(event);
  // Movement within the same step posts nothing, which spares the parent needless recalculation.
  if (value == m_value) return;
  m_value = value;
  Repaint();
  PostSliderEvent();
}

void myColorPickerSlider::OnLeftUp(wxMouseEvent&) {
  if (HasCapture()) ReleaseMouse();
  Repaint();
}

void myColorPickerSlider::OnWheel(wxMouseEvent& event) {
  // Without the focus the wheel changes nothing, even with the pointer over the slider.
  if (!HasFocus()) return;
  const int notches = m_wheel.Add(event);
  if (notches == 0) return;
  // Turning the wheel away from the user (a positive rotation) lowers the value.
  m_value = Clamp(m_value - notches, m_min, m_max);
  Repaint();
  PostSliderEvent();
}

// wxWidgets expects a window that captures the mouse to handle this event. With the capture gone,
// OnMotion ignores further movement and the value stays as last set.
void myColorPickerSlider::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (HasCapture()) ReleaseMouse();
}

// Left empty to prevent a separate erase before painting, which would flicker; Draw fills the
// whole area itself.
void myColorPickerSlider::OnEraseBackground(wxEraseEvent&) {}

void myColorPickerSlider::OnSize(wxSizeEvent&) {
  Repaint();
}

// clang-format off
wxBEGIN_EVENT_TABLE(myColorPickerSlider, wxControl)
  EVT_PAINT(myColorPickerSlider::OnPaint)
  EVT_ENTER_WINDOW(myColorPickerSlider::OnEnter)
  EVT_LEAVE_WINDOW(myColorPickerSlider::OnLeave)
  EVT_LEFT_DOWN(myColorPickerSlider::OnLeftDown)
  EVT_MOTION(myColorPickerSlider::OnMotion)
  EVT_LEFT_UP(myColorPickerSlider::OnLeftUp)
  EVT_MOUSEWHEEL(myColorPickerSlider::OnWheel)
  EVT_MOUSE_CAPTURE_LOST(myColorPickerSlider::OnCaptureLost)
  EVT_ERASE_BACKGROUND(myColorPickerSlider::OnEraseBackground)
  EVT_SIZE(myColorPickerSlider::OnSize)
wxEND_EVENT_TABLE()
