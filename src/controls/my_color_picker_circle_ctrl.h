// The colour chooser's hue and saturation wheel: hue 0 at the right of the centre growing
// counterclockwise, saturation from 0 at the centre to full at the rim. Its owner draws the
// wheel itself; this control draws the handle over it and maps the pointer. Like the gradient
// slider it borrows the focus under the pointer; every change made by the user is posted to
// the parent as wxEVT_SLIDER with the control's id.
#pragma once

#include <wx/control.h>
#include <wx/weakref.h>

#include "color_picker_callbacks.h"
#include "my_number_base.h"
#include "wheel_accumulator.h"

class myColorPickerCircleCtrl : public wxControl, public MyNumberBase {
 public:
  // Hue clamped to 0..360, saturation to 0..100. `paintBackground` of `owner` draws under
  // the handle (nothing with a null owner).
  myColorPickerCircleCtrl(wxWindow* parent, wxWindowID id, int hue, int saturation,
                          myColorPickerDialog* owner, ColorPickerPaintBackground paintBackground,
                          const wxSize& size);

  int GetHue() const { return m_hue; }
  int GetSaturation() const { return m_saturation; }
  // Stores what differs (clamped) and repaints at once when anything changed; no event.
  void SetHueSat(int hue, int saturation);

  // The hue and saturation for a pointer at `point` (client coordinates); beyond the rim the
  // saturation is full.
  void PointToHueSat(const wxMouseEvent& event, int& hue, int& saturation) const;
  void PointToHueSat(const wxPoint& point, int& hue, int& saturation) const;
  // The handle's top-left corner for the current hue and saturation.
  wxPoint HandlePosition() const;
  // Paints the current state; `highlight` draws the handle in SPECIAL_COLOR.
  void Draw(wxDC& dc, bool highlight);
  bool IsHighlighted() const;

  static constexpr int kHandleSize = 11;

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

  int m_hue;
  int m_saturation;
  int m_satMin = 0;
  int m_satMax = 100;
  wxWeakRef<wxWindow> m_previousFocus;
  myColorPickerDialog* m_owner;
  ColorPickerPaintBackground m_paintBackground;
  WheelAccumulator m_wheel;

  wxDECLARE_EVENT_TABLE();
};
