/*
 * Takes the picture in the initialiser, before the cover exists, then paints it at once over the
 * window.
 */
#include "window_picture.h"

#include <wx/dcclient.h>

FrozenWindowPicture::FrozenWindowPicture(wxWindow* window) : picture_(WindowClientPicture(window)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(window, wxID_ANY, wxPoint(0, 0), window->GetClientSize(), wxBORDER_NONE);
  Bind(wxEVT_PAINT, &FrozenWindowPicture::OnPaint, this);
  Raise();
  Refresh(false);
  Update();
}

void FrozenWindowPicture::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (picture_.IsOk()) dc.DrawBitmap(picture_, 0, 0);
}
