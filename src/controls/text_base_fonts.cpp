/*
 * Fonts are changed by reading the current one, altering its size or face, and setting the result,
 * which carries the remaining attributes over.
 */
#include "text_base_fonts.h"

#include <wx/dc.h>
#include <wx/window.h>

void SetFontSize(wxWindow* window, int size) {
  if (size < 0) return;
  wxFont font = window->GetFont();
  font.SetPointSize(size);
  window->SetFont(font);
}

// SetFontSize itself uses `window` unchecked, so a window that may be null has to come through
// here.
void SetFontSizeIfAny(wxWindow* window, int size) {
  if (window != nullptr) SetFontSize(window, size);
}

void SetDCFontSize(wxDC& dc, int size) {
  if (size < 0) return;
  wxFont font = dc.GetFont();
  font.SetPointSize(size);
  dc.SetFont(font);
}

void SetFontFace(wxWindow* window, const wxString& face) {
  if (face.empty()) return;
  wxFont font = window->GetFont();
  font.SetFaceName(face);
  window->SetFont(font);
}

void SetFontFaceIfAny(wxWindow* window, const wxString& face) {
  if (window != nullptr) SetFontFace(window, face);
}

void SetDCFontFace(wxDC& dc, const wxString& face) {
  if (face.empty()) return;
  wxFont font = dc.GetFont();
  font.SetFaceName(face);
  dc.SetFont(font);
}
