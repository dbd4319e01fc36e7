/*
 * Draws a scroll bar for a wxScrolled window and keeps the two in step both ways. Scrolls and size
 * changes of the target queue FollowTarget, which reads its position back into m_thumbPos and
 * m_thumbLen; a drag or the wheel scrolls the target and then notifies the parent. The thumb is
 * held in pixels and the target's position in scroll units, and UpdateThumb and Drag convert
 * between them. While the bar has the mouse capture, the target's events do not move the thumb.
 */
#include "my_scroll_bar.h"

#include <wx/dcbuffer.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <algorithm>

#include "app_theme.h"
#include "pointer_in_window.h"

namespace {

// The shortest thumb that is still easy to grab.
constexpr int kMinThumbLength = 20;

}  // namespace

template <class T>
MyScrollBar<T>::MyScrollBar(wxWindow* parent, wxScrolled<T>* target, const wxPoint& pos,
                            const wxSize& size)
    : m_target(target) {
  wxASSERT(parent != 0);
  Create(parent, wxID_ANY, pos, size, wxBORDER_NONE, wxDefaultValidator, "control");
  // The condition is only spelled out in the report (the macro does not evaluate it).
  if (target == nullptr) wxFAIL_COND_MSG(scrollBar != 0, "wxScrolled<T>*scrollBar is NULL");
  m_activeColour = ThemeColor(SPECIAL_COLOR);
  m_thumbColour = ThemeColor(DARK_BACKGROUND_COLOR);
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &MyScrollBar::OnPaint, this);
  Bind(wxEVT_SIZE, &MyScrollBar::OnSize, this);
  Bind(wxEVT_LEFT_UP, &MyScrollBar::OnLeftUp, this);
  Bind(wxEVT_LEFT_DOWN, &MyScrollBar::OnLeftDown, this);
  Bind(wxEVT_ENTER_WINDOW, &MyScrollBar::OnEnterLeave, this);
  Bind(wxEVT_LEAVE_WINDOW, &MyScrollBar::OnEnterLeave, this);
  Bind(wxEVT_MOUSEWHEEL, &MyScrollBar::OnWheel, this);
  Bind(wxEVT_MOTION, &MyScrollBar::OnMotion, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &MyScrollBar::OnCaptureLost, this);
  // With no target the bar still exists but stays empty, as UpdateThumb leaves its length at zero.
  if (m_target == nullptr) return;
  m_target->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
  m_target->Bind(wxEVT_SIZE, &MyScrollBar::OnTargetSize, this);
  for (const auto& type :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
        wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
        wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
    m_target->Bind(type, &MyScrollBar::OnTargetScroll, this);
  }
}

template <class T>
int MyScrollBar<T>::Length() const {
  const wxSize size = GetClientSize();
  return m_vertical ? size.y : size.x;
}

template <class T>
int MyScrollBar<T>::ViewStart() const {
  const wxPoint start = m_target->GetViewStart();
  return m_vertical ? start.y : start.x;
}

template <class T>
void MyScrollBar<T>::UpdateThumb() {
  // Zeroed first, so each early return below leaves a defined state: length zero means no thumb is
  // drawn or dragged.
  m_thumbPos = 0;
  m_thumbLen = 0;
  // A target that fits its window reports no scroll units at all: nothing to show.
  if (m_target == nullptr) return;
  const int lines = m_target->GetScrollLines(Orient());
  const int page = m_target->GetScrollPageSize(Orient());
  if (lines <= 0) return;
  const float length = static_cast<float>(Length());
  const float visible = static_cast<float>(page) / static_cast<float>(lines);
  m_thumbLen = static_cast<int>(length * visible + 0.5f);
  if (visible > 0.0f && m_thumbLen < kMinThumbLength) {
    // A bar of 20 pixels or less gets a thumb of half its length, since the minimum would fill it.
    m_thumbLen = Length() > kMinThumbLength ? kMinThumbLength : Length() / 2;
  }
  const int range = lines - page;
  if (range <= 0) return;
  const float at = static_cast<float>(ViewStart()) / static_cast<float>(range);
  m_thumbPos = static_cast<int>((length - static_cast<float>(m_thumbLen)) * at + 0.5f);
}

template <class T>
void MyScrollBar<T>::SendScrollEvent() {
  // Callers scroll the target first, so the event carries the position it really took.
  wxScrollWinEvent event(wxEVT_SCROLLWIN_THUMBTRACK, m_target ? ViewStart() : 0, Orient());
  event.SetEventObject(this);
  wxPostEvent(GetParent(), event);
}

template <class T>
wxColour MyScrollBar<T>::ThumbBrushColour(bool pointerInside, bool leftDown) const {
  // The capture counts as inside, so a drag that strays off the bar stays highlighted. A lightness
  // of 60 darkens the colour for mere hovering.
  if (!pointerInside && !HasCapture()) return m_thumbColour;
  return leftDown ? m_activeColour : m_activeColour.ChangeLightness(60);
}

template <class T>
void MyScrollBar<T>::Draw(wxDC& dc, bool pointerInside, bool leftDown) {
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  if (m_thumbLen <= 0) return;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ThemeColor(SCROLLBAR_MARGIN_COLOR)));
  const int across = ((m_vertical ? size.x : size.y) - m_thickness) / 2;
  if (m_vertical) {
    dc.DrawRectangle(across, 0, m_thickness, size.y);
  } else {
    dc.DrawRectangle(0, across, size.x, m_thickness);
  }
  dc.SetBrush(wxBrush(ThumbBrushColour(pointerInside, leftDown)));
  if (m_vertical) {
    dc.DrawRoundedRectangle(across, m_thumbPos, m_thickness, m_thumbLen, 2.0);
  } else {
    dc.DrawRoundedRectangle(m_thumbPos, across, m_thumbLen, m_thickness, 2.0);
  }
}

template <class T>
void MyScrollBar<T>::ScrollTargetTo(int unit) {
  if (m_vertical) {
    // -1 leaves the other axis where it is.
    m_target->Scroll(-1, unit);
  } else {
    m_target->Scroll(unit, -1);
  }
}

template <class T>
void MyScrollBar<T>::Repaint() {
  Refresh();
  Update();
}

template <class T>
void MyScrollBar<T>::FollowTarget() {
  // Cleared before the capture test, so a follow skipped during a drag does not block later ones.
  m_followPending = false;
  if (HasCapture()) return;
  UpdateThumb();
  Repaint();
}

template <class T>
void MyScrollBar<T>::Drag(int coordinate) {
  const int free = Length() - m_thumbLen;
  // std::clamp needs an upper bound not below the lower one, and free is negative when the thumb
  // is longer than the bar.
  const int thumbPos = std::clamp(coordinate - m_dragOffset, 0, std::max(free, 0));
  // A motion that leaves the thumb where it is (the pointer beyond an end) scrolls nothing.
  if (thumbPos == m_thumbPos) return;
  m_thumbPos = thumbPos;
  const int lines = m_target->GetScrollLines(Orient());
  const int page = m_target->GetScrollPageSize(Orient());
  // The reverse of UpdateThumb: with 150 free pixels and 75 units, position 60 scrolls to 30.
  // m_thumbPos itself keeps the pointer's pixel rather than snapping to the unit.
  const int unit =
      free > 0 ? static_cast<int>(static_cast<float>(m_thumbPos) / static_cast<float>(free) *
                                      static_cast<float>(lines - page) +
                                  0.5f)
               : 0;
  ScrollTargetTo(unit);
  SendScrollEvent();
  Repaint();
}

template <class T>
void MyScrollBar<T>::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  // Pointer and button are asked at paint time, so a repaint is enough to update the highlight.
  Draw(dc, IsPointerInWindow(this), wxGetMouseState().LeftIsDown());
}

template <class T>
void MyScrollBar<T>::OnSize(wxSizeEvent& event) {
  UpdateThumb();
  Repaint();
  event.Skip();
}

template <class T>
void MyScrollBar<T>::OnTargetSize(wxSizeEvent& event) {
  event.Skip();
  // Further events share the one queued call while the flag is set.
  if (m_followPending) return;
  // The target adjusts its scroll units only after its own handlers ran; read them then.
  m_followPending = true;
  CallAfter(&MyScrollBar::FollowTarget);
}

template <class T>
void MyScrollBar<T>::OnTargetScroll(wxScrollWinEvent& event) {
  event.Skip();
  // While dragging the bar is the scroller and its thumb follows the pointer alone.
  if (HasCapture() || m_followPending) return;
  // The target moves only after its own handlers ran; read the new view start then.
  m_followPending = true;
  CallAfter(&MyScrollBar::FollowTarget);
}

template <class T>
void MyScrollBar<T>::OnLeftDown(wxMouseEvent& event) {
  if (!HasFocus()) SetFocus();
  if (!HasCapture()) CaptureMouse();
  // A press anywhere on the bar starts a drag that keeps the pointer's offset to the thumb.
  if (m_thumbLen > 0) m_dragOffset = Along(event.GetPosition()) - m_thumbPos;
  Repaint();
}

template <class T>
void MyScrollBar<T>::OnMotion(wxMouseEvent& event) {
  if (m_target == nullptr || !HasCapture() || !event.LeftIsDown() || m_thumbLen <= 0) return;
  Drag(Along(event.GetPosition()));
}

template <class T>
void MyScrollBar<T>::OnLeftUp(wxMouseEvent&) {
  if (!HasCapture()) return;
  ReleaseMouse();
  Repaint();
}

template <class T>
void MyScrollBar<T>::OnWheel(wxMouseEvent& event) {
  // GetCapture covers the application's other windows too, so the wheel is ignored while one of
  // them holds the mouse.
  if (m_target == nullptr || GetCapture() != nullptr || event.LeftIsDown() || m_thumbLen <= 0) {
    return;
  }
  // The limit of zero below matters because Scroll takes -1 as leave unchanged: from unit 2, one
  // notch up with a step of 3 would give just that.
  const int notches = m_wheel.Add(event);
  if (notches == 0) return;
  // Turning the wheel towards the user (a negative rotation) scrolls towards the end.
  ScrollTargetTo(std::max(ViewStart() - notches * m_wheelStep, 0));
  SendScrollEvent();
  // The target was moved by a direct call, so its new position can be read back at once.
  UpdateThumb();
  Repaint();
}

template <class T>
void MyScrollBar<T>::OnEnterLeave(wxMouseEvent& event) {
  Repaint();
  event.Skip();
}

template <class T>
void MyScrollBar<T>::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (HasCapture()) ReleaseMouse();
  Repaint();
}

// The member functions are defined in this file, so each further type of target needs its own
// instantiation here.
template class MyScrollBar<wxPanel>;
