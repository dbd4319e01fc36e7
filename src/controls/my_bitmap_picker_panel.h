// The scrollable grid of pictures inside the bitmap picker's popup. It holds the list and the
// chosen index; a click on a cell chooses it and is posted to the parent (the popup) as
// wxEVT_BUTTON with the panel's id; a double click closes the popup.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <vector>

#include "my_ctrl_base.h"
#include "my_scroll_bar.h"
#include "wheel_accumulator.h"

class MyBitmapPickerPanel : public wxScrolled<wxPanel>, public MyCtrlBase<int> {
 public:
  // Cells of `bitmapWidth` x `bitmapHeight` (both above 0) with gaps of `spacingX`, `spacingY`
  // inside a margin of `marginX`, `marginY` (all 0 or more; a negative one is reported as a
  // failed assertion).
  MyBitmapPickerPanel(wxWindow* parent, wxWindowID id, int bitmapWidth, int bitmapHeight,
                      int spacingX, int spacingY, int marginX, int marginY);

  // Appends `bitmap`, or an empty picture when neither its width nor its height is the
  // cell's; returns its index. The range of the value grows with the list.
  int AddBitmap(const wxBitmap& bitmap);
  // The picture at `index`, or null outside the list.
  const wxBitmap* GetBitmap(int index) const;
  size_t GetCount() const { return m_bitmaps.size(); }
  // The cells that fit in a row of `width` pixels.
  int GetColumnCount(int width) const;
  // The rows the list takes with `columns` cells per row (the count for 0 columns).
  int GetRowCount(int columns) const;
  // The bar that follows the grid's scrolling (not owned; may be null).
  void SetScrollBar(MyScrollBar<wxPanel>* scrollBar) { m_scrollBar = scrollBar; }
  // Pixels scrolled per wheel notch.
  void SetWheelStep(int step) { m_wheelStep = step; }
  // Chooses a new index in the range and repaints; posts nothing.
  void SetValue(int index) override;

  // The cell at `point` in unscrolled coordinates, or -1 in a gap, the margin or past the
  // last picture.
  int CellAt(const wxPoint& point) const;
  // The top-left corner of cell `index` in unscrolled coordinates.
  wxPoint CellPosition(int index) const;
  int GetHoverIndex() const { return m_hoverIndex; }
  // Paints the grid in unscrolled coordinates (the caller applies the scroll offset).
  void Draw(wxDC& dc);

  int m_bitmapWidth;
  int m_bitmapHeight;
  int m_bitmapSpacingX;
  int m_bitmapSpacingY;
  int m_marginX;
  int m_marginY;

 private:
  wxPoint Unscrolled(const wxPoint& point) const { return CalcUnscrolledPosition(point); }
  void Repaint();
  void UpdateVirtualHeight();
  void OnPaint(wxPaintEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnSize(wxSizeEvent& event);

  std::vector<wxBitmap> m_bitmaps;
  MyScrollBar<wxPanel>* m_scrollBar = nullptr;
  int m_wheelStep = 1;
  int m_hoverIndex = -1;
  bool m_pressed = false;
  WheelAccumulator m_wheel;
};

// The red box that stands for a missing picture, with its index centred in it.
void DrawMissingBitmap(wxDC& dc, int x, int y, int width, int height, int index);
