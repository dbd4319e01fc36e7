// An owner-drawn slider over an integer range, with an optional text row above the bar (a label
// at the left, the value at one of three places). The mouse, a Shift-drag for fine steps, the
// wheel and the arrow keys change the value; every change made by the user is posted to the
// parent as wxEVT_SLIDER with the slider's id and no value (the parent calls GetValue).
#pragma once

#include <wx/control.h>
#include <wx/weakref.h>

#include "my_number_base.h"
#include "wheel_accumulator.h"

class MySlider : public wxControl, public MyNumberBase {
 public:
  // Where the value is written in the text row: centred, right-aligned, over the thumb; any
  // other value hides it.
  enum ValuePos { VALUE_CENTRE = 0, VALUE_RIGHT = 1, VALUE_ON_THUMB = 2 };

  // Bounds given in the wrong order are swapped; the initial value is clamped to them.
  MySlider(wxWindow* parent, wxWindowID id, const wxString& label, int value, int min, int max,
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
           int valuePos = VALUE_RIGHT);

  int GetValue() const { return m_value; }
  // Clamps `value` to the range, stores it and repaints; posts nothing.
  void SetValue(int value);
  // Stores a new maximum as it is (the value is not clamped again) and repaints; posts nothing.
  void SetMax(int max);
  // The label at the left of the text row.
  void SetText(const wxString& label);
  // A text shown instead of the number while it is not empty.
  void SetValueText(const wxString& text);
  // False when the slider already is in the requested state; otherwise changes it, repaints and
  // returns true.
  bool Enable(bool enable = true) override;

  // The value nearest to pointer x `x` in client coordinates (see SliderValueFromX).
  int ValueFromMouse(int x) const;
  // The x of the thumb's centre for the current value and client width.
  int ThumbX() const;
  // Paints the current state over the whole client area.
  void Draw(wxDC& dc);
  // The narrowest width at which the label and `value` (the text shown for the value) are both
  // drawn whole and apart, at this slider's value position, in its text font.
  int WidthForText(const wxString& value) const;

 private:
  bool InTextRow(int y) const { return m_showText && y < kTextRowHeight; }
  void TakeFocusOnHover();
  void Repaint();
  void PostSliderEvent();
  void Drag(const wxMouseEvent& event);
  void StepBy(int delta);

  void OnPaint(wxPaintEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnCharHook(wxKeyEvent& event);

  static constexpr int kTextRowHeight = 13;
  // The space kept between the label and the value, and right of a right-aligned value.
  static constexpr int kTextGap = 10;
  static wxFont TextFont();

  int m_value;
  int m_min;
  int m_max;
  wxString m_label;
  wxString m_valueText;
  // A weak reference: the window may be destroyed while the pointer rests on the slider.
  wxWeakRef<wxWindow> m_prevFocus;
  int m_valuePos;
  bool m_hover = false;
  bool m_showText = true;
  WheelAccumulator m_wheel;

  // Only one slider drags at a time, so the fine-drag state is shared by all of them.
  static bool s_fineMode;
  static int s_fineStartX;
  static int s_fineStartValue;

  wxDECLARE_EVENT_TABLE();
};
