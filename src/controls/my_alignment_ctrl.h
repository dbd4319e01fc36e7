// A strip of three 29-pixel cells showing a left, centre and right text-alignment picture; a
// click chooses one and is posted to the parent as wxEVT_BUTTON with the control's id and no
// value (the parent reads GetValue: 0 left, 1 centre, 2 right).
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include "my_ctrl_base.h"

class MyAlignmentCtrl : public wxControl, public MyCtrlBase<int> {
 public:
  // `value` is clamped to 0..2. `alignment` places the strip in the control: 0 at the left
  // edge, wxALIGN_RIGHT (512) at the right edge, any other value centred. The control needs a
  // size of at least 87 x 29.
  MyAlignmentCtrl(wxWindow* parent, wxWindowID id, int value, const wxPoint& pos,
                  const wxSize& size, int alignment);

  // Takes a new value in 0..2 and repaints; an unchanged or out-of-range value does nothing.
  // Posts nothing.
  void SetValue(int value) override;

  // The strip's left edge in client coordinates.
  int StripLeft() const;
  // The strip's top edge in client coordinates.
  int StripTop() const;
  // The cell under `point` (both edges of a cell count, so a shared edge belongs to the left
  // cell), or -1.
  int CellAt(const wxPoint& point) const;
  int GetHoverCell() const { return m_hoverCell; }
  // Paints the current state over the whole client area.
  void Draw(wxDC& dc);

  static constexpr int kCellSize = 29;
  static constexpr int kStripWidth = 3 * kCellSize;

 private:
  void Repaint();
  void OnPaint(wxPaintEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);

  int m_hoverCell = -1;
  int m_alignment;

  // The three pictures, shared by every instance and loaded by the first one that finds them
  // missing.
  static wxBitmap s_bitmaps[3];
};
