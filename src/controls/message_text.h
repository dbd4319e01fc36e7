// Text measuring and the frame shared by the message boxes.
#pragma once

#include <wx/dc.h>
#include <wx/string.h>
#include <wx/window.h>

// The extent of `text` in `dc`'s font: all lines when it holds a line feed.
wxSize MessageTextExtent(wxDC& dc, const wxString& text);
// The one-pixel SPECIAL_COLOR frame around the whole client area of `window`.
void DrawMessageFrame(wxDC& dc, const wxWindow* window);
