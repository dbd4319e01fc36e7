// A vertical pair of arrows drawn by the application, in place of the toolkit's spin button
// (which GTK neither lets paint nor shrink). A press on an arrow steps the value by one and
// holding it repeats; each step raises the toolkit's spin events with the button's id, as the
// native control does: wxEVT_SPIN_UP or wxEVT_SPIN_DOWN (a handler may veto it), then wxEVT_SPIN.
// The arrows light up under the pointer.
#pragma once

#include <wx/control.h>
#include <wx/timer.h>

#include "my_number_base.h"

class MySpinButton : public wxControl, public MyNumberBase {
 public:
  // Window id 1; bounds given in the wrong order are swapped and the value is clamped.
  MySpinButton(wxWindow* parent, int value, int min, int max, const wxSize& size);

  int GetValue() const { return m_value; }
  int GetMin() const { return m_min; }
  int GetMax() const { return m_max; }
  // Clamps and stores the value and repaints; raises no event.
  void SetValue(int value);
  // Sets the bounds (swapped when reversed) and clamps the value; raises no event.
  void SetRange(int min, int max);

  // Moves the value one step up (`direction` > 0) or down as a press on that arrow does,
  // raising the spin events; false when the end of the range or a veto keeps it.
  bool Step(int direction);
  // Whether a press at height `y` is on the upper arrow.
  bool InUpperHalf(int y) const { return y <= GetClientSize().y / 2; }
  // Paints the current state; `pointerInside` lights the arrow of the half last seen.
  void Draw(wxDC& dc, bool pointerInside);

 private:
  void Repaint();
  void StopRepeat();
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnEnterLeave(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnRepeat(wxTimerEvent& event);
  void OnEraseBackground(wxEraseEvent& event);

  int m_value;
  int m_min;
  int m_max;
  bool m_upperHalf = false;
  wxTimer m_repeat;
  int m_repeatDirection = 0;

  wxDECLARE_EVENT_TABLE();
};
