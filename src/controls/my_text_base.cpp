/*
 * Each operation takes a copy of the current font, changes one attribute and sets the copy back,
 * so the other attributes stay as they were.
 */
#include "my_text_base.h"

#include <wx/dc.h>
#include <wx/window.h>

// `window` must not be null here; SetFontSizeIfAny makes that check and forwards.
void MyTextBase::SetFontSize(wxWindow* window, int size) {
  if (size < 0) return;
  wxFont font = window->GetFont();
  font.SetPointSize(size);
  window->SetFont(font);
}

void MyTextBase::SetFontSizeIfAny(wxWindow* window, int size) {
  if (window != nullptr) SetFontSize(window, size);
}

void MyTextBase::SetDCFontSize(wxDC& dc, int size) {
  if (size < 0) return;
  wxFont font = dc.GetFont();
  font.SetPointSize(size);
  dc.SetFont(font);
}

void MyTextBase::SetFontFace(wxWindow* window, const wxString& face) {
  if (face.empty()) return;
  // Changing the copy has no effect on the window until SetFont.
  wxFont font = window->GetFont();
  font.SetFaceName(face);
  window->SetFont(font);
}

void MyTextBase::SetFontFaceIfAny(wxWindow* window, const wxString& face) {
  if (window != nullptr) SetFontFace(window, face);
}

void MyTextBase::SetDCFontFace(wxDC& dc, const wxString& face) {
  if (face.empty()) return;
  wxFont font = dc.GetFont();
  font.SetFaceName(face);
  dc.SetFont(font);
}
