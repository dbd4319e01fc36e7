/*
 * Keeps an integer within a range and paints it as a bar with a thumb and a text row. Mouse, wheel
 * and key handlers change the value, repaint at once and post an event to the parent, while the
 * public setters only store and repaint. Mouse capture marks a drag from press to release, and the
 * other pointer handlers check it. Hovering borrows the keyboard focus, and leaving hands it back
 * unless a press came in between.
 */
#include "my_slider.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "app_theme.h"
#include "slider_geometry.h"

// The two anchors below count only while this is true; Drag sets them, and a release or a lost
// capture ends the mode.
bool MySlider::s_fineMode = false;
int MySlider::s_fineStartX = 0;
int MySlider::s_fineStartValue = 0;

MySlider::MySlider(wxWindow* parent, wxWindowID id, const wxString& label, int value, int min,
                   int max, const wxPoint& pos, const wxSize& size, int valuePos)
    : m_min(std::min(min, max)), m_max(std::max(min, max)), m_label(label), m_valuePos(valuePos) {
  wxASSERT(parent != 0);
  m_value = ClampToRange(value, m_min, m_max);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE, wxDefaultValidator,
         "control");
  if (parent != nullptr) SetBackgroundColour(parent->GetBackgroundColour());
}

void MySlider::SetValue(int value) {
  m_value = ClampToRange(value, m_min, m_max);
  Repaint();
}

void MySlider::SetMax(int max) {
  m_max = max;
  Repaint();
}

void MySlider::SetText(const wxString& label) {
  m_label = label;
  Repaint();
}

void MySlider::SetValueText(const wxString& text) {
  m_valueText = text;
  Repaint();
}

bool MySlider::Enable(bool enable) {
  // IsThisEnabled reads the slider's own flag, whereas Draw and the handlers use IsEnabled, which
  // is also false while a parent is disabled.
  if (enable == IsThisEnabled()) return false;
  wxControl::Enable(enable);
  Repaint();
  return true;
}

int MySlider::ValueFromMouse(int x) const {
  return SliderValueFromX(x, GetClientSize().x, m_min, m_max);
}

int MySlider::ThumbX() const {
  // One pixel less than the mouse mapping's track, so the thumb never touches the right end.
  return SliderThumbX(m_value, m_min, m_max, GetClientSize().x - 2 * kSliderMargin - 1);
}

void MySlider::Draw(wxDC& dc) {
  const wxSize size = GetClientSize();
  const int w = size.x;
  const int thumbX = ThumbX();
  wxColour label = ThemeColor(DISABLED_WIDGET_COLOR);
  wxColour value = label, track = label, thumb = label;
  if (IsEnabled()) {
    label = ThemeColor(ACTIVE_WIDGET_COLOR);
    value = ThemeColor(SPECIAL_COLOR);
    track = ThemeColor(SLIDER_BAR_COLOR);
    thumb = ThemeColor(HasCapture() || m_hover ? SPECIAL_COLOR : SLIDER_THUMB_COLOR);
  }
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();

  if (m_showText) {
    dc.SetFont(TextFont());
    dc.SetTextForeground(label);
    dc.DrawText(m_label, kSliderMargin, 1);
    const wxString text = m_valueText.empty() ? wxString::Format("%i", m_value) : m_valueText;
    const int tw = dc.GetTextExtent(text).x;
    int x = 0;
    bool shown = true;
    switch (m_valuePos) {
      case VALUE_CENTRE:
        x = (w + tw) / 2;
        break;
      case VALUE_RIGHT:
        x = w - tw - kTextGap;
        break;
      case VALUE_ON_THUMB:
        x = thumbX - tw / 2;
        break;
      default:
        shown = false;
    }
    if (shown) {
      dc.SetTextForeground(value);
      dc.DrawText(text, x, 1);
    }
  }

  const int barTop = m_showText ? kTextRowHeight : (size.y - 7) / 2;
  auto shape = [&dc](const wxColour& colour, int x, int y, int width, int height, double radius) {
    dc.SetPen(wxPen(colour, 1));
    dc.SetBrush(wxBrush(colour));
    dc.DrawRoundedRectangle(x, y, width, height, radius);
  };
  // The thumb is drawn last to cover the place where the two lines meet. It is 9 by 7 pixels
  // around (thumbX, barTop + 5): for thumbX 50 it spans x 46 to 54.
  shape(track, thumbX, barTop + 5, w - 10 - thumbX, 1, 1.0);
  shape(thumb, kSliderMargin, barTop + 5, thumbX - kSliderMargin, 1, 1.0);
  shape(thumb, thumbX - 4, barTop + 2, 9, 7, 2.0);
}

wxFont MySlider::TextFont() {
  return wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).Light());
}

int MySlider::WidthForText(const wxString& value) const {
  wxClientDC dc(const_cast<MySlider*>(this));
  dc.SetFont(TextFont());
  const int labelEnd = kSliderMargin + dc.GetTextExtent(m_label).x + kTextGap;
  const int tw = dc.GetTextExtent(value).x;
  switch (m_valuePos) {
    case VALUE_RIGHT:
      return labelEnd + tw + kTextGap;
    // The value must start at or after labelEnd, so w >= 2 * labelEnd - tw, and must end by w, so
    // w >= 3 * tw. With labelEnd 60 and tw 20 the result is max(100, 60) = 100, and the value
    // spans 60 to 80.
    case VALUE_CENTRE:
      // Drawn from (w + tw) / 2 to (w + 3 tw) / 2.
      return std::max(2 * labelEnd - tw, 3 * tw);
    default:
      return labelEnd;
  }
}

void MySlider::TakeFocusOnHover() {
  // Without this check a second call would replace the remembered window with the slider itself.
  if (HasFocus()) return;
  m_prevFocus = FindFocus();
  SetFocus();
}

void MySlider::Repaint() {
  Refresh();
  Update();
}

void MySlider::PostSliderEvent() {
  // A posted event is handled later from the event loop, so a parent working through several
  // queued ones reads the value current by then.
  wxCommandEvent event(wxEVT_SLIDER, GetId());
  wxPostEvent(GetParent(), event);
}

void MySlider::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void MySlider::OnEnter(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  TakeFocusOnHover();
  m_hover = !InTextRow(event.GetY());
  Repaint();
}

void MySlider::OnLeave(wxMouseEvent&) {
  if (!IsEnabled() || HasCapture()) return;
  if (m_prevFocus) m_prevFocus->SetFocus();
  m_prevFocus = nullptr;
  m_hover = false;
  Repaint();
}

void MySlider::OnMotion(wxMouseEvent& event) {
  TakeFocusOnHover();
  if (!IsEnabled()) return;
  if (HasCapture() && event.LeftIsDown()) {
    Drag(event);
    return;
  }
  const bool hover = !InTextRow(event.GetY());
  if (hover != m_hover) {
    m_hover = hover;
    Repaint();
  }
}

void MySlider::Drag(const wxMouseEvent& event) {
  const bool shift = event.ShiftDown();
  // The anchors are taken on the first motion with Shift down, so pressing Shift again in the same
  // drag starts afresh from the current value. From x 100 and value 40, x 107 gives 43.5, cut to
  // 43. Letting go of Shift returns to the absolute mapping at the next motion.
  if (!s_fineMode && shift) {
    s_fineStartX = event.GetX();
    s_fineStartValue = m_value;
  }
  s_fineMode = shift;
  int value;
  if (shift) {
    // One unit per two pixels, relative to where Shift was pressed.
    value = static_cast<int>(static_cast<float>(event.GetX() - s_fineStartX) * 0.5f +
                             static_cast<float>(s_fineStartValue));
    value = ClampToRange(value, m_min, m_max);
  } else {
    value = ValueFromMouse(event.GetX());
  }
  if (value == m_value) return;
  m_value = value;
  Repaint();
  PostSliderEvent();
}

void MySlider::OnLeftDown(wxMouseEvent& event) {
  if (!IsEnabled() || InTextRow(event.GetY())) return;
  SetFocus();
  if (!HasCapture()) CaptureMouse();
  const bool shift = event.ShiftDown();
  // With Shift held the press leaves the value alone, so a fine drag starts without a jump.
  if (!shift) m_value = ValueFromMouse(event.GetX());
  m_prevFocus = nullptr;
  Repaint();
  if (!shift) PostSliderEvent();
}

void MySlider::OnLeftUp(wxMouseEvent& event) {
  if (!IsEnabled() || !HasCapture()) return;
  ReleaseMouse();
  s_fineMode = false;
  const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
  m_hover = !m_showText || (inside && event.GetY() >= kTextRowHeight);
  Repaint();
  // The next motion over the slider takes the focus again through TakeFocusOnHover, which the
  // wheel needs.
  if (wxWindow* top = wxGetTopLevelParent(this)) top->SetFocus();
}

void MySlider::OnWheel(wxMouseEvent& event) {
  if (!IsEnabled() || InTextRow(event.GetY()) || !HasFocus() || HasCapture()) return;
  const int notches = m_wheel.Add(event);
  // Turning the wheel towards the user (a negative rotation) raises the value.
  if (notches != 0) StepBy(-notches);
}

// The event goes out even when clamping leaves the value as it was, as at either end of the range.
void MySlider::StepBy(int delta) {
  m_value = ClampToRange(m_value + delta, m_min, m_max);
  Repaint();
  PostSliderEvent();
}

// No button release follows a lost capture, so the shared fine mode must end here; otherwise the
// next Shift-drag, on whichever slider, would use old anchors.
void MySlider::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (HasCapture()) ReleaseMouse();
  s_fineMode = false;
}

void MySlider::OnSize(wxSizeEvent&) {
  Repaint();
}

// Arrow keys are consumed here, before ordinary key handling; skipping the others lets them reach
// it.
void MySlider::OnCharHook(wxKeyEvent& event) {
  if (!IsEnabled()) {
    event.Skip();
    return;
  }
  switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_DOWN:
      StepBy(-1);
      break;
    case WXK_UP:
    case WXK_RIGHT:
      StepBy(1);
      break;
    default:
      event.Skip();
  }
}

// The table stays as written (to the end of the file).
// clang-format off
wxBEGIN_EVENT_TABLE(MySlider, wxControl)
  EVT_PAINT(MySlider::OnPaint)
  EVT_ENTER_WINDOW(MySlider::OnEnter)
  EVT_LEAVE_WINDOW(MySlider::OnLeave)
  EVT_LEFT_UP(MySlider::OnLeftUp)
  EVT_LEFT_DOWN(MySlider::OnLeftDown)
  EVT_MOTION(MySlider::OnMotion)
  EVT_MOUSEWHEEL(MySlider::OnWheel)
  EVT_MOUSE_CAPTURE_LOST(MySlider::OnCaptureLost)
  EVT_SIZE(MySlider::OnSize)
  EVT_CHAR_HOOK(MySlider::OnCharHook)
wxEND_EVENT_TABLE()
