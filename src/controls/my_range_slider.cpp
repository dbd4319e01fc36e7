/*
 * Turns mouse, wheel and arrow-key input into two integers, m_low and m_high, and draws them as
 * thumbs on one track. A plain press picks a thumb through ThumbFor and captures the mouse, Drag
 * moves it until the release, and the wheel and keys move a thumb without capture. Input keeps
 * m_low at or below m_high, and a change is stored and repainted before the event is posted.
 * Hovering borrows the keyboard focus, which OnLeave gives back unless a press came in between.
 */
#include "my_range_slider.h"

#include <wx/dcbuffer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <utility>

#include "app_theme.h"
#include "slider_geometry.h"

bool MyRangeSlider::s_fineMode = false;
// The two start values count only while s_fineMode is true; Drag records them at the first motion
// with Shift down.
int MyRangeSlider::s_fineStartX = 0;
int MyRangeSlider::s_fineStartValue = 0;

MyRangeSlider::MyRangeSlider(wxWindow* parent, wxWindowID id, const wxString& label, int low,
                             int high, int min, int max, const wxPoint& pos, const wxSize& size)
    : m_label(label.BeforeFirst('_')), m_min(std::min(min, max)), m_max(std::max(min, max)) {
  wxASSERT(parent != 0);
  m_low = ClampToRange(std::min(low, high), m_min, m_max);
  m_high = ClampToRange(std::max(low, high), m_min, m_max);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE, wxDefaultValidator,
         "control");
  if (parent != nullptr) SetBackgroundColour(parent->GetBackgroundColour());
}

void MyRangeSlider::SetLow(int low) {
  // The current high value is the limit, so the order of calls matters: going from 10-20 to 30-40,
  // SetLow(30) first stops at 20, while SetHigh(40) first lets both through.
  low = ClampToRange(low, m_min, m_high);
  if (low == m_low) return;
  m_low = low;
  Repaint();
}

void MyRangeSlider::SetHigh(int high) {
  high = ClampToRange(high, m_low, m_max);
  if (high == m_high) return;
  m_high = high;
  Repaint();
}

void MyRangeSlider::SetText(const wxString& label) {
  m_label = label;
  Repaint();
}

void MyRangeSlider::SetLowText(const wxString& text) {
  m_lowText = text;
  Repaint();
}

void MyRangeSlider::SetHighText(const wxString& text) {
  m_highText = text;
  Repaint();
}

bool MyRangeSlider::Enable(bool enable) {
  if (enable == IsEnabled()) return false;
  wxControl::Enable(enable);
  Repaint();
  return true;
}

int MyRangeSlider::ValueFromMouse(int x) const {
  return SliderValueFromX(x, GetClientSize().x, m_min, m_max);
}

MyRangeSlider::Thumb MyRangeSlider::ThumbFor(int v) const {
  // With thumbs at 10 and 20, a value of 14 takes the low one and 15 the high one. Thumbs that
  // coincide can still be parted, since smaller values go to the low one and larger values to the
  // high one.
  if (v <= m_low) return THUMB_LOW;
  if (v >= m_high) return THUMB_HIGH;
  return v - m_low < m_high - v ? THUMB_LOW : THUMB_HIGH;
}

int MyRangeSlider::ThumbX(int value) const {
  return SliderThumbX(value, m_min, m_max, GetClientSize().x - 2 * kSliderMargin);
}

wxString MyRangeSlider::RangeText() const {
  const wxString low = m_lowText.empty() ? wxString::Format("%i", m_low) : m_lowText;
  const wxString high = m_highText.empty() ? wxString::Format("%i", m_high) : m_highText;
  return low + " - " + high;
}

void MyRangeSlider::Draw(wxDC& dc) {
  const int w = GetClientSize().x;
  const int lowX = ThumbX(m_low);
  const int highX = ThumbX(m_high);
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

  dc.SetFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS)));
  dc.SetTextForeground(label);
  dc.DrawText(m_label, kSliderMargin, 1);
  const wxString text = RangeText();
  dc.SetTextForeground(value);
  dc.DrawText(text, w - dc.GetTextExtent(text).x - kSliderMargin, 1);

  auto shape = [&dc](const wxColour& colour, int x, int y, int width, int height, double radius) {
    dc.SetPen(wxPen(colour, 1));
    dc.SetBrush(wxBrush(colour));
    dc.DrawRoundedRectangle(x, y, width, height, radius);
  };
  shape(track, kSliderMargin, 18, w - 2 * kSliderMargin, 1, 1.0);
  shape(thumb, lowX, 18, highX - lowX, 1, 1.0);
  shape(thumb, lowX - 4, 15, 9, 7, 2.0);
  shape(thumb, highX - 4, 15, 9, 7, 2.0);
}

void MyRangeSlider::Repaint() {
  Refresh();
  Update();
}

void MyRangeSlider::PostSliderEvent() {
  // The event is queued, so the parent reads the values current when it handles it, not those of
  // the moment of posting.
  wxCommandEvent event(wxEVT_SLIDER, GetId());
  wxPostEvent(GetParent(), event);
}

void MyRangeSlider::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void MyRangeSlider::OnEnter(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  // OnWheel needs the focus and arrow keys go to the focused window, so hovering takes the focus
  // and remembers its previous owner.
  if (!HasFocus()) {
    m_prevFocus = FindFocus();
    SetFocus();
  }
  m_hover = InBarZone(event.GetY());
  Repaint();
}

void MyRangeSlider::OnLeave(wxMouseEvent&) {
  // A drag keeps the focus and the highlight even when the pointer leaves; OnLeftUp settles the
  // hover state.
  if (!IsEnabled() || HasCapture()) return;
  if (m_prevFocus) m_prevFocus->SetFocus();
  m_prevFocus = nullptr;
  m_hover = false;
  Repaint();
}

void MyRangeSlider::OnMotion(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  if (HasCapture() && event.LeftIsDown()) {
    Drag(event);
    return;
  }
  const bool hover = InBarZone(event.GetY());
  if (hover != m_hover) {
    m_hover = hover;
    Repaint();
  }
}

void MyRangeSlider::Drag(const wxMouseEvent& event) {
  // No thumb is active yet when the very first press was made with Shift.
  if (m_activeThumb == THUMB_NONE) return;
  int& active = ValueOf(m_activeThumb);
  const bool shift = event.ShiftDown();
  // The first motion with Shift anchors the fine drag, which then moves half a unit per pixel:
  // from x 100 and value 40, x 111 gives 45.5, cut to 45. Letting go of Shift returns to the value
  // under the pointer.
  if (!s_fineMode && shift) {
    s_fineStartX = event.GetX();
    s_fineStartValue = active;
  }
  s_fineMode = shift;
  int value;
  if (shift) {
    value = static_cast<int>(static_cast<float>(event.GetX() - s_fineStartX) * 0.5f +
                             static_cast<float>(s_fineStartValue));
    value = ClampToRange(value, m_min, m_max);
  } else {
    value = ValueFromMouse(event.GetX());
  }
  if (value == active) return;
  active = value;
  // A thumb dragged past the other one takes the other's role, so low never exceeds high.
  if (m_low > m_high) {
    // With 10 and 20, the low thumb dragged to 25 ends as 20 and 25 with the high thumb active.
    std::swap(m_low, m_high);
    m_activeThumb = m_activeThumb == THUMB_LOW ? THUMB_HIGH : THUMB_LOW;
  }
  Repaint();
  PostSliderEvent();
}

void MyRangeSlider::OnLeftDown(wxMouseEvent& event) {
  if (!IsEnabled() || !InBarZone(event.GetY())) return;
  SetFocus();
  if (!HasCapture()) CaptureMouse();
  // Forgetting the earlier focus owner stops OnLeave from handing the focus back after a press.
  m_prevFocus = nullptr;
  // A Shift press moves nothing and keeps the active thumb as it was, ready for a fine drag.
  if (event.ShiftDown()) {
    Repaint();
    return;
  }
  const int v = ValueFromMouse(event.GetX());
  m_activeThumb = ThumbFor(v);
  ValueOf(m_activeThumb) = v;
  Repaint();
  PostSliderEvent();
}

void MyRangeSlider::OnLeftUp(wxMouseEvent& event) {
  if (!IsEnabled() || !HasCapture()) return;
  ReleaseMouse();
  s_fineMode = false;
  const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
  m_hover = inside && InBarZone(event.GetY());
  Repaint();
  if (wxWindow* top = wxGetTopLevelParent(this)) top->SetFocus();
}

void MyRangeSlider::OnWheel(wxMouseEvent& event) {
  if (!IsEnabled() || !InBarZone(event.GetY()) || !HasFocus() || HasCapture() ||
      m_activeThumb == THUMB_NONE) {
    return;
  }
  // An active thumb is needed to get here, yet the wheel moves the thumb nearest the pointer. With
  // 10 and 11, -2 notches on the low thumb give 12, clamped to 11.
  const int notches = m_wheel.Add(event);
  if (notches == 0) return;
  const Thumb thumb = ThumbFor(ValueFromMouse(event.GetX()));
  // Turning the wheel towards the user (a negative rotation) raises the value.
  if (thumb == THUMB_LOW) {
    m_low = ClampToRange(m_low - notches, m_min, m_high);
  } else {
    m_high = ClampToRange(m_high - notches, m_low, m_max);
  }
  Repaint();
  PostSliderEvent();
}

void MyRangeSlider::StepThumb(Thumb thumb, int delta) {
  int& value = ValueOf(thumb);
  // Keys stop a thumb at the other one instead of swapping roles as Drag does, and a step that
  // changes nothing posts nothing.
  const int moved = thumb == THUMB_LOW ? ClampToRange(value + delta, m_min, m_high)
                                       : ClampToRange(value + delta, m_low, m_max);
  if (moved == value) return;
  value = moved;
  Repaint();
  PostSliderEvent();
}

void MyRangeSlider::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // wxWidgets requires a window that captures the mouse to handle this event.
  if (HasCapture()) ReleaseMouse();
  s_fineMode = false;
}

void MyRangeSlider::OnSize(wxSizeEvent&) {
  // Thumb positions are computed from the client width while drawing, so a new size needs only a
  // repaint.
  Refresh();
}

void MyRangeSlider::OnCharHook(wxKeyEvent& event) {
  // The hook runs before ordinary key handling, so arrows handled here do not move the focus
  // between controls; skipped keys go on as usual.
  if (!IsEnabled() || HasCapture()) {
    event.Skip();
    return;
  }
  switch (event.GetKeyCode()) {
    case WXK_LEFT:
      StepThumb(THUMB_LOW, -1);
      break;
    case WXK_RIGHT:
      StepThumb(THUMB_LOW, 1);
      break;
    case WXK_UP:
      StepThumb(THUMB_HIGH, 1);
      break;
    case WXK_DOWN:
      StepThumb(THUMB_HIGH, -1);
      break;
    default:
      event.Skip();
  }
}

// The table stays as written (to the end of the file).
// clang-format off
wxBEGIN_EVENT_TABLE(MyRangeSlider, wxControl)
  EVT_PAINT(MyRangeSlider::OnPaint)
  EVT_ENTER_WINDOW(MyRangeSlider::OnEnter)
  EVT_LEAVE_WINDOW(MyRangeSlider::OnLeave)
  EVT_LEFT_UP(MyRangeSlider::OnLeftUp)
  EVT_LEFT_DOWN(MyRangeSlider::OnLeftDown)
  EVT_MOTION(MyRangeSlider::OnMotion)
  EVT_MOUSEWHEEL(MyRangeSlider::OnWheel)
  EVT_MOUSE_CAPTURE_LOST(MyRangeSlider::OnCaptureLost)
  EVT_SIZE(MyRangeSlider::OnSize)
  EVT_CHAR_HOOK(MyRangeSlider::OnCharHook)
wxEND_EVENT_TABLE()
