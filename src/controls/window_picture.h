// What a window shows, kept: its picture drawn off screen, and a cover that shows that picture
// over the window's client area while the window underneath changes or cannot paint.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

// The client area of `window` as it paints now, drawn off screen (so windows over it on the
// screen do not matter); an invalid bitmap when the window is not realised or has no area.
wxBitmap WindowClientPicture(wxWindow* window);

// Covers the client area of `window` with the picture it showed at construction, above all of
// its children, until destroyed. The window and its children go on working underneath; the
// user sees none of their changes. `window` must outlive the cover.
class FrozenWindowPicture : public wxWindow {
 public:
  explicit FrozenWindowPicture(wxWindow* window);

 private:
  void OnPaint(wxPaintEvent& event);

  wxBitmap picture_;
};
