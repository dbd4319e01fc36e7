#include "grey_out_bitmap.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstring>

void GreyOutBitmap(wxBitmap& bitmap, unsigned char level) {
  if (!bitmap.IsOk()) return;
  wxImage image = bitmap.ConvertToImage();
  // A mask colour would no longer match once the colours are flattened.
  if (image.HasMask()) image.InitAlpha();
  const size_t bytes = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3;
  std::memset(image.GetData(), level, bytes);
  bitmap = wxBitmap(image, -1);
}
