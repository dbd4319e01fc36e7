/*
 * Changes pixels in place through the raw RGB bytes, and recolours bitmaps by a round trip through
 * an image. The pixel operations do nothing on an invalid image, and alpha is held apart from the
 * RGB bytes, so it survives them. Recolouring can first pass its colour through a conversion to
 * hue, saturation and value and back.
 */
#include "my_image.h"

#include <algorithm>
#include <cmath>

MyImage::MyImage(const wxString& fileName) : wxImage(fileName, wxBITMAP_TYPE_ANY) {}

MyImage::MyImage(const wxImage& image) : wxImage(image) {}

MyImage::MyImage(int width, int height) : wxImage(width, height, true) {}

void MyImage::FillGrey(int value) {
  if (!IsOk()) return;
  const size_t bytes = static_cast<size_t>(GetWidth()) * GetHeight() * 3;
  // Only the low 8 bits of `value` count, so it should lie in 0 to 255; 300 would give 44.
  std::fill_n(GetData(), bytes, static_cast<unsigned char>(value));
}

void MyImage::ToGrey() {
  if (!IsOk()) return;
  unsigned char* pixel = GetData();
  const size_t count = static_cast<size_t>(GetWidth()) * GetHeight();
  for (size_t i = 0; i < count; ++i, pixel += 3) {
    // Adding 0.5 before the cast rounds: (10, 20, 32) has the mean 20.67 and gives 21, while (10,
    // 20, 31) gives 20.
    const auto grey = static_cast<unsigned char>((pixel[0] + pixel[1] + pixel[2]) / 3.0 + 0.5);
    pixel[0] = pixel[1] = pixel[2] = grey;
  }
}

void MyImage::DarkenRect(const wxRect& rect) {
  if (!IsOk()) return;
  // Clipping keeps the byte writes inside the buffer; a rectangle wholly outside becomes empty and
  // the loops do not run.
  const wxRect area = rect.Intersect(wxRect(0, 0, GetWidth(), GetHeight()));
  for (int y = area.y; y < area.y + area.height; ++y) {
    unsigned char* pixel = GetData() + (static_cast<size_t>(y) * GetWidth() + area.x) * 3;
    for (int i = 0; i < area.width * 3; ++i) {
      pixel[i] = static_cast<unsigned char>(pixel[i] * 0.25);
    }
  }
}

MyBitmap::MyBitmap(const wxImage& image) : wxBitmap(image, -1) {}

void MyBitmap::Recolour(wxBitmap& bitmap, wxColour colour, bool soften) {
  if (!bitmap.IsOk()) return;
  if (soften) colour = Soften(colour);
  wxImage image = bitmap.ConvertToImage();
  // A mask marks transparent pixels by their colour, which SetRGB is about to overwrite; turning
  // it into alpha first keeps the shape.
  if (image.HasMask()) image.InitAlpha();
  image.SetRGB(wxRect(0, 0, image.GetWidth(), image.GetHeight()), colour.Red(), colour.Green(),
               colour.Blue());
  bitmap = wxBitmap(image, -1);
}

// In effect each channel moves halfway towards the largest one, give or take rounding: (255, 0, 0)
// has saturation 1, halved to 0.5, so chroma and m are both 0.5 and the result is (255, 127, 127).
// Greys have no saturation to halve.
wxColour MyBitmap::Soften(const wxColour& colour) {
  const double r = colour.Red() / 255.0;
  const double g = colour.Green() / 255.0;
  const double b = colour.Blue() / 255.0;
  const double max = std::max({r, g, b});
  const double delta = max - std::min({r, g, b});
  double hue = 0.0;
  if (delta > 0.0) {
    if (max == r) {
      hue = 60.0 * (g - b) / delta;
    } else if (max == g) {
      hue = 60.0 * (b - r) / delta + 120.0;
    } else {
      hue = 60.0 * (r - g) / delta + 240.0;
    }
    // Red as the largest channel with more blue than green gives a negative angle; -30 becomes
    // 330.
    if (hue < 0.0) hue += 360.0;
  }
  if (hue >= 360.0) hue = 0.0;
  const double saturation = (max > 0.0 ? delta / max : 0.0) * 0.5;
  const double chroma = max * saturation;
  const double h = hue / 60.0;
  // The middle channel rises and falls across the 60-degree sectors: at hue 90, h is 1.5 and x is
  // half the chroma.
  const double x = chroma * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
  const double m = max - chroma;
  double rgb[3] = {0, 0, 0};
  switch (static_cast<int>(h)) {
    case 0:
      rgb[0] = chroma, rgb[1] = x;
      break;
    case 1:
      rgb[0] = x, rgb[1] = chroma;
      break;
    case 2:
      rgb[1] = chroma, rgb[2] = x;
      break;
    case 3:
      rgb[1] = x, rgb[2] = chroma;
      break;
    case 4:
      rgb[0] = x, rgb[2] = chroma;
      break;
    default:
      rgb[0] = chroma, rgb[2] = x;
      break;
  }
  auto channel = [m](double c) { return static_cast<unsigned char>((c + m) * 255.0); };
  return wxColour(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}
