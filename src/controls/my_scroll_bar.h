// A thin owner-drawn scroll bar bound to a scrollable window. It hides the target's own scroll
// bars and replaces them: its thumb follows the target's visible part, dragging it or turning
// the wheel over it scrolls the target, and it follows every scroll of the target made by other
// means. Written for any wxScrolled<T>; the library instantiates it for wxPanel only.
#pragma once

#include <wx/control.h>
#include <wx/scrolwin.h>

#include "wheel_accumulator.h"

template <class T>
class MyScrollBar : public wxControl {
 public:
  // `target` is not owned and must outlive the bar's use of it; a null target is a programming
  // error reported through the toolkit's assertion, after which the bar shows nothing.
  MyScrollBar(wxWindow* parent, wxScrolled<T>* target, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  // Stores the width of track and thumb across the bar; no repaint.
  void SetThickness(int thickness) { m_thickness = thickness; }
  // Recomputes the thumb from the target's scroll settings; call it after changing them.
  void UpdateThumb();
  // Posts a wxEVT_SCROLLWIN_THUMBTRACK to the bar's parent carrying the target's new position:
  // a notice that the bar scrolled the target.
  void SendScrollEvent();

  int GetThumbPos() const { return m_thumbPos; }
  int GetThumbLen() const { return m_thumbLen; }
  // The brush of the thumb: the resting colour unless the pointer is over the bar or it drags;
  // then the active colour while the left button is down, a darker one while it is up.
  wxColour ThumbBrushColour(bool pointerInside, bool leftDown) const;
  // Paints the current state over the whole client area; `pointerInside` and `leftDown` as for
  // ThumbBrushColour.
  void Draw(wxDC& dc, bool pointerInside, bool leftDown);

  // Owners set these right after construction, then call UpdateThumb and repaint the bar.
  wxColour m_thumbColour;
  int m_wheelStep = 1;
  int m_thickness = 5;

 private:
  int Orient() const { return m_vertical ? wxVERTICAL : wxHORIZONTAL; }
  int Length() const;
  int Along(const wxPoint& point) const { return m_vertical ? point.y : point.x; }
  int ViewStart() const;
  void ScrollTargetTo(int unit);
  void Repaint();
  void FollowTarget();
  void Drag(int coordinate);

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnTargetSize(wxSizeEvent& event);
  void OnTargetScroll(wxScrollWinEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnEnterLeave(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  wxScrolled<T>* m_target;
  bool m_vertical = true;
  int m_dragOffset = 0;
  int m_thumbPos = 0;
  int m_thumbLen = 0;
  wxColour m_activeColour;
  bool m_followPending = false;
  WheelAccumulator m_wheel;
};

extern template class MyScrollBar<wxPanel>;
