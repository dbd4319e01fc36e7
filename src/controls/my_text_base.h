// Marks the controls that carry text, so that font changes can be applied to every one of them.
// Its font operations read nothing of the object: they change a window's or a drawing
// context's current font.
#pragma once

#include <wx/string.h>

class wxDC;
class wxWindow;

class MyTextBase {
 public:
  // A size of 0 or more becomes the point size of `window`'s font; a negative size changes
  // nothing.
  static void SetFontSize(wxWindow* window, int size);
  // The same; nothing for a null window.
  static void SetFontSizeIfAny(wxWindow* window, int size);
  // A size of 0 or more becomes the point size of the context's font.
  static void SetDCFontSize(wxDC& dc, int size);
  // A face name that is not empty becomes the face of `window`'s font.
  static void SetFontFace(wxWindow* window, const wxString& face);
  // The same; nothing for a null window.
  static void SetFontFaceIfAny(wxWindow* window, const wxString& face);
  // A face name that is not empty becomes the face of the context's font.
  static void SetDCFontFace(wxDC& dc, const wxString& face);
};
