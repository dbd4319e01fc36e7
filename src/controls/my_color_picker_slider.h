// The colour chooser's gradient slider: a thin track painted pixel by pixel in colours its
// owner supplies, and an 11-pixel thumb. It borrows the keyboard focus while the pointer is
// over it, so that the wheel reaches it. Every change made by the user is posted to the parent
// as wxEVT_SLIDER with the slider's id and no value.
#pragma once

#include <wx/control.h>
#include <wx/weakref.h>

#include "color_picker_callbacks.h"
#include "my_number_base.h"
#include "wheel_accumulator.h"

class myColorPickerSlider : public wxControl, public MyNumberBase {
 public:
  // Bounds in either order; `value` is clamped into them. `owner` and `colourAt` give the
  // track's colours; with a null owner the track shows the background only. A vertical
  // slider has its minimum at the top.
  myColorPickerSlider(wxWindow* parent, wxWindowID id, int value, int min, int max,
                      myColorPickerDialog* owner, ColorPickerColourAt colourAt, const wxSize& size,
                      bool horizontal);

  int GetValue() const { return m_value; }
  int GetMin() const { return m_min; }
  int GetMax() const { return m_max; }
  // Clamps and stores `value`; no repaint, no event.
  void SetValue(int value);
  // Repaints the whole slider at once.
  void RefreshNow();

  // The value for a pointer at `point` (client coordinates): the whole length maps onto the
  // range, the nearest value wins, and points beyond either end give that end.
  int PointToValue(const wxMouseEvent& event) const;
  int PointToValue(const wxPoint& point) const;
  // The thumb's top-left corner for the current value.
  wxPoint ThumbPosition() const;
  // Paints the current state; `highlight` draws the thumb in SPECIAL_COLOR.
  void Draw(wxDC& dc, bool highlight);
  // Whether the thumb is drawn highlighted now: while dragging, or under the pointer when no
  // window holds the mouse.
  bool IsHighlighted() const;

  static constexpr int kThumbSize = 11;

 private:
  void Repaint();
  void PostSliderEvent();
  void OnPaint(wxPaintEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnSize(wxSizeEvent& event);

  int m_min;
  int m_max;
  int m_value;
  bool m_horizontal;
  // Weak: the window may be destroyed while the pointer rests on the slider.
  wxWeakRef<wxWindow> m_previousFocus;
  myColorPickerDialog* m_owner;
  ColorPickerColourAt m_colourAt;
  WheelAccumulator m_wheel;

  wxDECLARE_EVENT_TABLE();
};
