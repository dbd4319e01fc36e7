// The eye-dropper: a picture button that the user keeps pressed and drags anywhere on the
// screen. While it is held a 209-pixel magnifier follows the pointer, showing the 11 x 11
// screen pixels around it enlarged 19 times with a grid, and the colour under the pointer is
// recorded. Releasing the button ends the pick and posts wxEVT_BUTTON with id 18 to the
// parent, which then reads GetColour. Losing the mouse ends it without a report.
#pragma once

#include <wx/bitmap.h>

#include <memory>

#include "my_bitmap_button2.h"

class wxPopupWindow;

class MyScreenButton : public MyBitmapButton2 {
 public:
  MyScreenButton(wxWindow* parent, const wxSize& size);
  ~MyScreenButton() override;

  // The colour under the pointer at the last step of a pick; black before the first.
  const wxColour& GetColour() const { return m_colour; }
  // Moves the magnifier next to the screen point (x, y): 50 pixels below and right of it, or
  // above and left where it would leave the display.
  void PlaceMagnifier(int x, int y);
  // The grid of the enlarged cells and the highlight of cell (cellX, cellY) on `dc`.
  void DrawGrid(wxDC& dc, int cellX, int cellY);

  // One step of a pick for the pointer at `local` (the button's client coordinates): samples
  // the colour and the screen around it, and redraws and moves the magnifier.
  void PickStep(const wxPoint& local);
  bool IsPicking() const { return HasCapture(); }
  wxWindow* GetMagnifier() const;
  const wxBitmap& GetMagnifierBitmap() const { return *m_magnifierBitmap; }

  // How far the sample square around `pos` moves so that it stays on a screen `screen` pixels
  // long, for a square of 2 * `half` + 1 pixels.
  static int SampleShift(int pos, int screen, int half);
  // Where a magnifier of `size` goes for the pointer at `pointer` on a display of `display`.
  static wxPoint MagnifierPosition(const wxPoint& pointer, const wxSize& display, int size,
                                   int gap);

  static constexpr wxWindowID kId = 18;

 private:
  void EndPick();
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnButton(wxCommandEvent& event);
  void OnMagnifierPaint(wxPaintEvent& event);

  int m_sampleSize = 11;
  int m_magnifierSize = 209;
  int m_magnifierGap = 50;
  wxColour m_colour;
  std::unique_ptr<wxBitmap> m_magnifierBitmap;
  // A popup, not a frame: it must move with the pointer without a window manager's say.
  wxPopupWindow* m_magnifier = nullptr;

  wxDECLARE_EVENT_TABLE();
};
