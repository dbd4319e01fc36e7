// An owner-drawn slider with a low and a high value in one integer range: two thumbs that never
// cross and a text row showing "low - high". Every change made by the user is posted to the
// parent as wxEVT_SLIDER with the slider's id and no value (the parent calls GetLow, GetHigh).
#pragma once

#include <wx/control.h>
#include <wx/weakref.h>

#include "my_number_base.h"
#include "wheel_accumulator.h"

class MyRangeSlider : public wxControl, public MyNumberBase {
 public:
  enum Thumb { THUMB_NONE, THUMB_LOW, THUMB_HIGH };

  // The label is shown up to its first "_". Bounds given in the wrong order are swapped; the
  // smaller initial value becomes the low one, and both are clamped to the bounds.
  MyRangeSlider(wxWindow* parent, wxWindowID id, const wxString& label, int low, int high, int min,
                int max, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

  int GetLow() const { return m_low; }
  int GetHigh() const { return m_high; }
  // Clamps to [min, high]; repaints when the value changes; posts nothing.
  void SetLow(int low);
  // Clamps to [low, max]; repaints when the value changes; posts nothing.
  void SetHigh(int high);
  void SetText(const wxString& label);
  // Texts shown instead of the low and the high number while they are not empty.
  void SetLowText(const wxString& text);
  void SetHighText(const wxString& text);
  // False when the slider already is in the requested state; otherwise changes it, repaints and
  // returns true.
  bool Enable(bool enable = true) override;

  Thumb GetActiveThumb() const { return m_activeThumb; }
  // The value nearest to pointer x `x` in client coordinates (see SliderValueFromX).
  int ValueFromMouse(int x) const;
  // The thumb a press at value `v` takes: the low one at or left of it, the high one at or right
  // of it, between them the nearer one, the high one on a tie.
  Thumb ThumbFor(int v) const;
  // The x of a thumb's centre for `value` and the current client width.
  int ThumbX(int value) const;
  // The text row's value part, "low - high", with the replacement texts where they are set.
  wxString RangeText() const;
  // Paints the current state over the whole client area.
  void Draw(wxDC& dc);

 private:
  bool InBarZone(int y) const { return y > kTextRowHeight; }
  int& ValueOf(Thumb thumb) { return thumb == THUMB_LOW ? m_low : m_high; }
  void Repaint();
  void PostSliderEvent();
  void Drag(const wxMouseEvent& event);
  void StepThumb(Thumb thumb, int delta);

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

  // The text row is inert; the bar zone starts below it.
  static constexpr int kTextRowHeight = 14;

  wxString m_label;
  wxString m_lowText;
  wxString m_highText;
  int m_low;
  int m_high;
  int m_min;
  int m_max;
  Thumb m_activeThumb = THUMB_NONE;
  bool m_hover = false;
  // A weak reference: the window may be destroyed while the pointer rests on the slider.
  wxWeakRef<wxWindow> m_prevFocus;
  WheelAccumulator m_wheel;

  // Only one slider drags at a time, so the fine-drag state is shared by all of them.
  static bool s_fineMode;
  static int s_fineStartX;
  static int s_fineStartValue;

  wxDECLARE_EVENT_TABLE();
};
