// Small picture operations for the resource tests and the contact sheet.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>

namespace picture_tools {

// Draws `picture` (alpha honoured) onto the opaque `target` with its top-left corner at (x, y);
// the parts outside `target` are clipped.
void ComposeOnto(wxImage& target, const wxImage& picture, int x, int y);

// `picture` over a plain background of `colour`, as an opaque image.
wxImage OverBackground(const wxImage& picture, const wxColour& colour);

// The picture's silhouette in one grey level, alpha kept: how disabled controls show it.
wxImage Greyed(const wxImage& picture, unsigned char level);

// WCAG contrast ratio of two colours (1 for equal colours, 21 for black on white).
double ContrastRatio(const wxColour& a, const wxColour& b);

}  // namespace picture_tools
