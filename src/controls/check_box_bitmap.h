// The pictures of a check box: a rounded 14-pixel box on a transparent 16 x 16 bitmap, with or
// without a tick.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>

// Side of the check-box picture, in pixels.
constexpr int kCheckBoxSize = 16;

// A fully transparent 16 x 16 bitmap: the template every check-box picture is drawn on.
wxBitmap BlankCheckBoxBitmap();
// The box filled and outlined in `box`; with a 2-pixel tick in `tick` when `tick` is valid.
wxBitmap MakeCheckBoxBitmap(const wxColour& box, const wxColour& tick = wxNullColour);
