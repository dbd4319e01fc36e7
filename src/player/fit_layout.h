// Where the frame picture goes in the Player's window: scaled to fit with a 30-pixel margin,
// centred, and the mapping from a window pixel back to a frame pixel.
#pragma once

#include <wx/gdicmn.h>

// The client size used by the layout is at least this in both directions.
constexpr int kMinLayoutSize = 100;

struct FitLayout {
  int clientWidth = 0, clientHeight = 0;   // the client size used (at least kMinLayoutSize)
  double zoom = 1.0;                       // screen pixels per frame pixel
  int scaledWidth = 0, scaledHeight = 0;   // the frame size times zoom, rounded, at least 1
  int shownWidth = 0, shownHeight = 0;     // the picture's size on screen
  int imageOffsetX = 0, imageOffsetY = 0;  // its top-left corner in client coordinates
  int rightMarginWidth = 0, bottomMarginHeight = 0;  // the bands right of and below it
};

// Fits a frame of frameWidth x frameHeight (both at least 1) into a client area of
// clientWidth x clientHeight: zoom is the smaller of (client - 30) / frame on the two axes (in
// single precision), the picture is centred, and an odd pixel of free space goes to the right
// or bottom band.
FitLayout ComputeFitLayout(int clientWidth, int clientHeight, int frameWidth, int frameHeight);

// The frame pixel under the client point p for a picture placed at (offsetX, offsetY) with
// `zoom` screen pixels per frame pixel. Truncates toward zero, so a point less than one frame
// pixel left of or above the picture maps to column or row 0. The result may lie outside the
// frame; the caller tests it.
wxPoint FramePointAt(const wxPoint& p, int offsetX, int offsetY, double zoom);
