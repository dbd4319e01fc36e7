#include "my_spin_button.h"

#include <wx/dcbuffer.h>
#include <wx/spinbutt.h>

#include <algorithm>

#include "app_theme.h"
#include "pointer_in_window.h"

namespace {

constexpr int kSpinButtonId = 1;
// Holding an arrow repeats after a pause, then quickly, as the desktop's spin buttons do.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 60;

// An arrow of one-pixel rows from (x, y), `width` wide, each next row `step` rows further (up
// for -1, down for 1), one pixel further in and two pixels narrower, while any width is left.
void DrawArrow(wxDC& dc, int x, int y, int width, int step) {
  for (; width > 0; x += 1, width -= 2, y += step) dc.DrawRectangle(x, y, width, 1);
}

}  // namespace

MySpinButton::MySpinButton(wxWindow* parent, int value, int min, int max, const wxSize& size)
    : m_min(std::min(min, max)), m_max(std::max(min, max)), m_repeat(this) {
  wxASSERT(parent != 0);
  m_value = std::clamp(value, m_min, m_max);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, kSpinButtonId, wxDefaultPosition, size, wxBORDER_NONE | wxSP_VERTICAL,
         wxDefaultValidator, "wxSpinButton");
}

void MySpinButton::SetValue(int value) {
  m_value = std::clamp(value, m_min, m_max);
  Repaint();
}

void MySpinButton::SetRange(int min, int max) {
  m_min = std::min(min, max);
  m_max = std::max(min, max);
  SetValue(m_value);
}

bool MySpinButton::Step(int direction) {
  const int next = m_value + (direction > 0 ? 1 : -1);
  if (next < m_min || next > m_max) return false;
  wxSpinEvent step(direction > 0 ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
  step.SetPosition(next);
  step.SetEventObject(this);
  if (HandleWindowEvent(step) && !step.IsAllowed()) return false;
  m_value = next;
  Repaint();
  wxSpinEvent changed(wxEVT_SPIN, GetId());
  changed.SetPosition(m_value);
  changed.SetEventObject(this);
  HandleWindowEvent(changed);
  return true;
}

void MySpinButton::Draw(wxDC& dc, bool pointerInside) {
  const wxSize size = GetClientSize();
  const int w = size.x, h = size.y;
  dc.SetPen(wxPen(ThemeColor(DARK_BACKGROUND_COLOR), 1));
  dc.SetBrush(wxBrush(ThemeColor(WINDOW_BACKGROUND_COLOR)));
  dc.DrawRectangle(0, 0, w, h);
  dc.SetPen(*wxTRANSPARENT_PEN);
  const int mid = h / 2;
  const int c = static_cast<int>(static_cast<float>(w) * 0.33f);
  const int f = static_cast<int>(static_cast<float>(mid) * 0.33f);
  const int base = w - 2 * c;
  // The arrows are white in every theme unless lit.
  const wxColour lit = ThemeColor(SPECIAL_COLOR);
  dc.SetBrush(wxBrush(pointerInside && m_upperHalf ? lit : *wxWHITE));
  DrawArrow(dc, c, mid - f, base, -1);
  dc.SetBrush(wxBrush(pointerInside && !m_upperHalf ? lit : *wxWHITE));
  DrawArrow(dc, c, mid + f, base, 1);
}

void MySpinButton::Repaint() {
  Refresh();
  Update();
}

void MySpinButton::StopRepeat() {
  m_repeat.Stop();
  m_repeatDirection = 0;
}

void MySpinButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc, IsPointerInWindow(this));
}

void MySpinButton::OnLeftDown(wxMouseEvent& event) {
  if (!HasFocus()) SetFocus();
  // Held until the release, wherever the pointer goes, so the repeat always ends.
  if (!HasCapture()) CaptureMouse();
  m_upperHalf = InUpperHalf(event.GetY());
  m_repeatDirection = m_upperHalf ? 1 : -1;
  if (Step(m_repeatDirection)) {
    m_repeat.StartOnce(kRepeatDelayMs);
  } else {
    m_repeatDirection = 0;
  }
  Repaint();
}

void MySpinButton::OnLeftUp(wxMouseEvent&) {
  StopRepeat();
  if (HasCapture()) ReleaseMouse();
  Repaint();
}

void MySpinButton::OnEnterLeave(wxMouseEvent& event) {
  Repaint();
  event.Skip();
}

void MySpinButton::OnMotion(wxMouseEvent& event) {
  m_upperHalf = InUpperHalf(event.GetY());
  Repaint();
  event.Skip();
}

void MySpinButton::OnCaptureLost(wxMouseCaptureLostEvent&) {
  StopRepeat();
  Repaint();
}

void MySpinButton::OnRepeat(wxTimerEvent&) {
  if (m_repeatDirection == 0 || !wxGetMouseState().LeftIsDown() || !Step(m_repeatDirection)) {
    StopRepeat();
    return;
  }
  if (!m_repeat.IsRunning()) m_repeat.Start(kRepeatIntervalMs);
}

void MySpinButton::OnEraseBackground(wxEraseEvent&) {}

// The table stays as written (to the end of the file).
// clang-format off
wxBEGIN_EVENT_TABLE(MySpinButton, wxControl)
  EVT_PAINT(MySpinButton::OnPaint)
  EVT_LEFT_DOWN(MySpinButton::OnLeftDown)
  EVT_LEFT_DCLICK(MySpinButton::OnLeftDown)
  EVT_LEFT_UP(MySpinButton::OnLeftUp)
  EVT_ENTER_WINDOW(MySpinButton::OnEnterLeave)
  EVT_LEAVE_WINDOW(MySpinButton::OnEnterLeave)
  EVT_MOTION(MySpinButton::OnMotion)
  EVT_MOUSE_CAPTURE_LOST(MySpinButton::OnCaptureLost)
  EVT_TIMER(wxID_ANY, MySpinButton::OnRepeat)
  EVT_ERASE_BACKGROUND(MySpinButton::OnEraseBackground)
wxEND_EVENT_TABLE()
