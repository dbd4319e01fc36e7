/*
 * Converts between pointer positions and a hue and saturation pair, and draws the handle where the
 * pair lies. PointToHueSat and HandlePosition are each other's inverse apart from rounding, so a
 * change to the angle or radius in one needs the same change in the other. Presses, drags and
 * wheel turns store the new pair and post an event; the owner reads it with the getters and may
 * answer with SetHueSat, which does nothing when the values match. Focus is borrowed on entry and
 * given back on leaving, unless the user has pressed the button in between.
 */
#include "my_color_picker_circle_ctrl.h"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <cmath>

#include "app_theme.h"
#include "my_color_picker_dialog.h"
#include "pointer_in_window.h"

namespace {

int Clamp(int value, int min, int max) {
  return std::max(min, std::min(value, max));
}

constexpr float kPi = 3.14159265358979f;

}  // namespace

myColorPickerCircleCtrl::myColorPickerCircleCtrl(wxWindow* parent, wxWindowID id, int hue,
                                                 int saturation, myColorPickerDialog* owner,
                                                 ColorPickerPaintBackground paintBackground,
                                                 const wxSize& size)
    : m_hue(Clamp(hue, 0, 360)),
      m_saturation(Clamp(saturation, 0, 100)),
      m_owner(owner),
      m_paintBackground(paintBackground) {
  wxASSERT(parent != 0);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
}

void myColorPickerCircleCtrl::SetHueSat(int hue, int saturation) {
  bool changed = false;
  if (hue != m_hue) {
    m_hue = Clamp(hue, 0, 360);
    changed = true;
  }
  if (saturation != m_saturation) {
    m_saturation = Clamp(saturation, m_satMin, m_satMax);
    changed = true;
  }
  if (changed) Repaint();
}

void myColorPickerCircleCtrl::PointToHueSat(const wxMouseEvent& event, int& hue,
                                            int& saturation) const {
  PointToHueSat(event.GetPosition(), hue, saturation);
}

void myColorPickerCircleCtrl::PointToHueSat(const wxPoint& point, int& hue, int& saturation) const {
  const wxSize size = GetSize();
  const int cx = size.x / 2;
  const int cy = size.y / 2;
  const int radius = std::min(cx, cy);
  // A control less than 2 pixels wide or high has no radius, and the share below would divide by
  // zero.
  if (radius <= 0) {
    hue = 0;
    saturation = 0;
    return;
  }
  const int dx = point.x - cx;
  const int dy = point.y - cy;
  const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
  // Capped at the rim. With a radius of 115, a pointer 46 pixels from the centre has a share of
  // 0.4, hence saturation 40.
  const float share = std::min(d, static_cast<float>(radius)) / static_cast<float>(radius);
  saturation = m_satMin + static_cast<int>(static_cast<float>(m_satMax - m_satMin) * share + 0.5f);
  // Screen y grows downwards and x is negated, so adding 180 degrees turns the result into a
  // counterclockwise hue from 0 to 360. Straight up gives -90 + 180.5, cut to 90; exactly right
  // gives 360 rather than 0; the centre itself gives 180 with saturation 0.
  const double angle = std::atan2(static_cast<float>(dy), static_cast<float>(-dx));
  hue = Clamp(static_cast<int>(angle * 180.0 / 3.141592653589793 + 180.5), 0, 360);
}

wxPoint myColorPickerCircleCtrl::HandlePosition() const {
  const wxSize size = GetSize();
  const int cx = size.x / 2;
  const int cy = size.y / 2;
  const float span = static_cast<float>(m_satMax - m_satMin);
  // The handle travels on a radius 5 pixels short of the rim, about half its own size. In a
  // control of 230 by 230, hue 0 and saturation 50 give r = 110 * 0.5 = 55 and a corner at (165,
  // 110).
  const float r =
      static_cast<float>(std::min(cx, cy) - 5) * static_cast<float>(m_saturation - m_satMin) / span;
  const float a = static_cast<float>(m_hue) * kPi / 180.0f;
  return wxPoint(static_cast<int>(std::cos(a) * r + 0.5f) + cx - 5,
                 static_cast<int>(-std::sin(a) * r + 0.5f) + cy - 5);
}

// During a drag the handle stays highlighted even when the pointer is outside. While another
// window holds the capture it is not highlighted, although the pointer may be over it.
bool myColorPickerCircleCtrl::IsHighlighted() const {
  if (HasCapture()) return true;
  return wxWindow::GetCapture() == nullptr && IsPointerInWindow(this);
}

void myColorPickerCircleCtrl::Draw(wxDC& dc, bool highlight) {
  if (m_owner != nullptr && m_paintBackground != nullptr) (m_owner->*m_paintBackground)(dc);
  const wxColour handle = ThemeColor(highlight ? SPECIAL_COLOR : SLIDER_THUMB_COLOR);
  dc.SetPen(wxPen(handle));
  dc.SetBrush(wxBrush(handle));
  const wxPoint at = HandlePosition();
  dc.DrawRoundedRectangle(at.x, at.y, kHandleSize, kHandleSize, 2.0);
}

void myColorPickerCircleCtrl::Repaint() {
  Refresh();
  Update();
}

void myColorPickerCircleCtrl::PostSliderEvent() {
  wxCommandEvent event(wxEVT_SLIDER, GetId());
  wxPostEvent(GetParent(), event);
}

void myColorPickerCircleCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  if (IsShown()) Draw(dc, IsHighlighted());
}

void myColorPickerCircleCtrl::OnEnter(wxMouseEvent&) {
  // The wheel handler ignores a control without focus, so hovering takes it and remembers who had
  // it.
  if (!HasFocus()) {
    m_previousFocus = FindFocus();
    SetFocus();
  }
  Repaint();
}

void myColorPickerCircleCtrl::OnLeave(wxMouseEvent&) {
  // A weak reference, which turns null if the remembered window was destroyed in the meantime.
  if (m_previousFocus) m_previousFocus->SetFocus();
  m_previousFocus = nullptr;
  Repaint();
}

void myColorPickerCircleCtrl::OnLeftDown(wxMouseEvent& event) {
  if (!HasFocus()) SetFocus();
  // Keeps motion and the release coming here when the pointer leaves the control, so a drag can go
  // past the rim.
  if (!HasCapture()) CaptureMouse();
  PointToHueSat(event, m_hue, m_saturation);
  // Forgetting the earlier window makes the focus stay here after a press, even once the pointer
  // leaves.
  m_previousFocus = nullptr;
  Refresh();
  PostSliderEvent();
}

void myColorPickerCircleCtrl::OnMotion(wxMouseEvent& event) {
  if (!event.LeftIsDown() || !HasCapture()) return;
  int hue = 0, saturation = 0;
  PointToHueSat(event, hue, saturation);
  // Several pixels can map to the same pair; those moves neither repaint nor post.
  if (hue == m_hue && saturation == m_saturation) return;
  m_hue = hue;
  m_saturation = saturation;
  Repaint();
  PostSliderEvent();
}

void myColorPickerCircleCtrl::OnLeftUp(wxMouseEvent&) {
  if (HasCapture()) ReleaseMouse();
  Repaint();
}

void myColorPickerCircleCtrl::OnWheel(wxMouseEvent& event) {
  if (!HasFocus()) return;
  const int notches = m_wheel.Add(event);
  if (notches == 0) return;
  // Away from the user raises the value: the opposite sense of the gradient slider.
  if (event.ControlDown() || event.ShiftDown()) {
    // Hue wraps round: 358 plus 5 notches gives 3. The second + 360 is for negative remainders, as
    // 2 minus 5 gives -3 and then 357. Saturation below stops at its limits instead.
    m_hue = ((m_hue + notches) % 360 + 360) % 360;
  } else {
    m_saturation = Clamp(m_saturation + notches, m_satMin, m_satMax);
  }
  Repaint();
  PostSliderEvent();
}

// wxWidgets requires a window that captures the mouse to handle this event, and asserts if it does
// not.
void myColorPickerCircleCtrl::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (HasCapture()) ReleaseMouse();
}

// Left empty so that no default erase runs before the buffered paint, which would flicker.
void myColorPickerCircleCtrl::OnEraseBackground(wxEraseEvent&) {}

// clang-format off
wxBEGIN_EVENT_TABLE(myColorPickerCircleCtrl, wxControl)
  EVT_PAINT(myColorPickerCircleCtrl::OnPaint)
  EVT_ENTER_WINDOW(myColorPickerCircleCtrl::OnEnter)
  EVT_LEAVE_WINDOW(myColorPickerCircleCtrl::OnLeave)
  EVT_LEFT_DOWN(myColorPickerCircleCtrl::OnLeftDown)
  EVT_MOTION(myColorPickerCircleCtrl::OnMotion)
  EVT_LEFT_UP(myColorPickerCircleCtrl::OnLeftUp)
  EVT_MOUSEWHEEL(myColorPickerCircleCtrl::OnWheel)
  EVT_MOUSE_CAPTURE_LOST(myColorPickerCircleCtrl::OnCaptureLost)
  EVT_ERASE_BACKGROUND(myColorPickerCircleCtrl::OnEraseBackground)
wxEND_EVENT_TABLE()
