/*
 * Draws check-box pictures in memory: a transparent image is filled through a graphics context,
 * then converted to a 32-bit bitmap that keeps the alpha.
 */
#include "check_box_bitmap.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <memory>

namespace {

wxImage BlankImage() {
  wxImage image(kCheckBoxSize, kCheckBoxSize);
  image.InitAlpha();
  // InitAlpha makes an image without a mask opaque, so the alpha has to be cleared explicitly.
  std::fill_n(image.GetAlpha(), kCheckBoxSize * kCheckBoxSize, 0);
  return image;
}

}  // namespace

wxBitmap BlankCheckBoxBitmap() {
  return wxBitmap(BlankImage(), 32);
}

wxBitmap MakeCheckBoxBitmap(const wxColour& box, const wxColour& tick) {
  wxImage image = BlankImage();
  {
    // The context writes its drawing back into the image when it is destroyed.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    gc->SetPen(wxPen(box, 1));
    gc->SetBrush(wxBrush(box));
    gc->DrawRoundedRectangle(1, 1, 14, 14, 2);
    // The default wxNullColour is not valid and so gives the unticked box.
    if (tick.IsOk()) {
      gc->SetPen(wxPen(tick, 2));
      gc->StrokeLine(5, 8, 8, 11);
      gc->StrokeLine(8, 11, 12, 5);
    }
  }
  return wxBitmap(image, 32);
}
