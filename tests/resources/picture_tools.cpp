/*
 * Blends pictures over other images, greys them and measures the contrast of two colours.
 * OverBackground fills a plain image and leaves the blending to ComposeOnto, while ContrastRatio
 * compares two luminances.
 */
#include "picture_tools.h"

#include <algorithm>
#include <cmath>

namespace picture_tools {

void ComposeOnto(wxImage& target, const wxImage& picture, int x, int y) {
  for (int py = 0; py < picture.GetHeight(); ++py) {
    for (int px = 0; px < picture.GetWidth(); ++px) {
      const int tx = x + px, ty = y + py;
      // Clipping comes before any pixel of `target` is read or written.
      if (tx < 0 || ty < 0 || tx >= target.GetWidth() || ty >= target.GetHeight()) continue;
      const double a = picture.HasAlpha() ? picture.GetAlpha(px, py) / 255.0 : 1.0;
      auto mix = [a](unsigned char over, unsigned char under) {
        // With alpha 51, `a` is 0.2, so 200 over 100 gives 40 + 80 = 120.
        return static_cast<unsigned char>(std::lround(over * a + under * (1.0 - a)));
      };
      target.SetRGB(tx, ty, mix(picture.GetRed(px, py), target.GetRed(tx, ty)),
                    mix(picture.GetGreen(px, py), target.GetGreen(tx, ty)),
                    mix(picture.GetBlue(px, py), target.GetBlue(tx, ty)));
    }
  }
}

wxImage OverBackground(const wxImage& picture, const wxColour& colour) {
  wxImage result(picture.GetWidth(), picture.GetHeight());
  result.SetRGB(wxRect(0, 0, result.GetWidth(), result.GetHeight()), colour.Red(), colour.Green(),
                colour.Blue());
  ComposeOnto(result, picture, 0, 0);
  return result;
}

wxImage Greyed(const wxImage& picture, unsigned char level) {
  wxImage result = picture.Copy();
  // This replaces the colours only; the copied alpha keeps the outline.
  result.SetRGB(wxRect(0, 0, result.GetWidth(), result.GetHeight()), level, level, level);
  return result;
}

namespace {

double Luminance(const wxColour& c) {
  auto linear = [](unsigned char v) {
    const double s = v / 255.0;
    // Undoes the sRGB curve, since the weights below apply to linear light.
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.Red()) + 0.7152 * linear(c.Green()) + 0.0722 * linear(c.Blue());
}

}  // namespace

double ContrastRatio(const wxColour& a, const wxColour& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Larger over smaller makes the argument order irrelevant, and 0.05 keeps the divisor above zero
  // for black.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace picture_tools
