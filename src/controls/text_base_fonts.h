// The font operations of the text-bearing controls: a point size or a face name applied to a
// window's or a drawing context's current font. They read nothing but their arguments.
#pragma once

#include <wx/string.h>

class wxDC;
class wxWindow;

// A size of 0 or more becomes the point size of `window`'s font; a negative size changes
// nothing.
void SetFontSize(wxWindow* window, int size);
// The same; nothing for a null window.
void SetFontSizeIfAny(wxWindow* window, int size);
// A size of 0 or more becomes the point size of the context's font.
void SetDCFontSize(wxDC& dc, int size);
// A face name that is not empty becomes the face of `window`'s font.
void SetFontFace(wxWindow* window, const wxString& face);
// The same; nothing for a null window.
void SetFontFaceIfAny(wxWindow* window, const wxString& face);
// A face name that is not empty becomes the face of the context's font.
void SetDCFontFace(wxDC& dc, const wxString& face);
