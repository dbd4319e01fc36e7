// The colour models of the colour chooser, its gradient sources and its wheel picture.
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app_theme.h"
#include "my_color_picker_channel.h"
#include "my_color_picker_circle_ctrl.h"
#include "my_color_picker_dialog.h"

namespace {

// Half away from zero: a hue that comes out negative rounds like its positive mirror.
int Round(float x) {
  // The cast drops the fraction towards zero, so the half is added to the magnitude: 2.5 gives 3
  // and -2.5 gives -3.
  return x >= 0 ? static_cast<int>(x + 0.5f) : -static_cast<int>(-x + 0.5f);
}

float Max3(float a, float b, float c) {
  return std::max(a, std::max(b, c));
}

float Min3(float a, float b, float c) {
  return std::min(a, std::min(b, c));
}

// The hue of r, g, b in 0..1 (d = max - min > 0), in whole degrees 0..360.
int Hue(float r, float g, float b, float max, float d) {
  float x;
  // The brightest channel picks the base, 0, 2 or 4 sectors of 60 degrees, and the difference of
  // the other two moves the hue up to one sector either way.
  if (max == r) {
    x = (g - b) / d;
  } else if (max == g) {
    x = (b - r) / d + 2.0f;
  } else {
    x = (r - g) / d + 4.0f;
  }
  int h = Round(60.0f * x);
  // Reds leaning towards blue come out negative: 1, 0, 0.5 gives x = -0.5, so -30, which wraps to
  // 330.
  if (h < 0) h += 360;
  return h;
}

// Red, green and blue from chroma `c` and offset `m` at hue `h`, by the six sectors (each
// inclusive at its upper end).
void FromChroma(int h, float c, float m, int& r, int& g, int& b) {
  // The second-strongest channel rises and falls in a triangle over the hue: 0 at 0, 120 and 240,
  // and c at 60, 180 and 300. At h = 90 it is half of c.
  const float x = c * (1.0f - std::fabs(std::fmod(static_cast<float>(h) / 60.0f, 2.0f) - 1.0f));
  // These starting values serve the last sector, above 300; at 360 x is 0 again, so the result is
  // the same red as at 0.
  float rp = c, gp = 0, bp = x;
  if (h <= 60) {
    rp = c, gp = x, bp = 0;
  } else if (h <= 120) {
    rp = x, gp = c, bp = 0;
  } else if (h <= 180) {
    rp = 0, gp = c, bp = x;
  } else if (h <= 240) {
    rp = 0, gp = x, bp = c;
  } else if (h <= 300) {
    rp = x, gp = 0, bp = c;
  }
  r = Round((rp + m) * 255.0f);
  g = Round((gp + m) * 255.0f);
  b = Round((bp + m) * 255.0f);
}

constexpr float kPi = 3.14159265358979f;

}  // namespace

// Black comes from the brightest channel, and the inks are measured relative to it: 255, 128, 0
// gives 0, 50, 100, 0. Pure black returns early because max is the divisor.
void myColorPickerDialog::RgbToCmyk(int r, int g, int b, int& c, int& m, int& y, int& k) {
  const float rf = r / 255.0f, gf = g / 255.0f, bf = b / 255.0f;
  const float max = Max3(rf, gf, bf);
  if (max == 0) {
    c = m = y = 0;
    k = 100;
    return;
  }
  c = Round((max - rf) / max * 100.0f);
  m = Round((max - gf) / max * 100.0f);
  y = Round((max - bf) / max * 100.0f);
  k = Round((1.0f - max) * 100.0f);
}

// Undoes RgbToCmyk up to the rounding to whole percents: 0, 50, 100, 0 gives 255, 128, 0.
void myColorPickerDialog::CmykToRgb(int c, int m, int y, int k, int& r, int& g, int& b) {
  const float kf = 1.0f - k / 100.0f;
  r = Round((1.0f - c / 100.0f) * kf * 255.0f);
  g = Round((1.0f - m / 100.0f) * kf * 255.0f);
  b = Round((1.0f - y / 100.0f) * kf * 255.0f);
}

void myColorPickerDialog::RgbToHsv(int r, int g, int b, int& h, int& s, int& v) {
  const float rf = r / 255.0f, gf = g / 255.0f, bf = b / 255.0f;
  const float max = Max3(rf, gf, bf);
  const float d = max - Min3(rf, gf, bf);
  v = Round(max * 100.0f);
  // Greys have no hue, so hue and saturation are reported as 0. Black ends here too, which keeps
  // the division by max below from meeting zero.
  if (d == 0) {
    h = s = 0;
    return;
  }
  h = Hue(rf, gf, bf, max, d);
  s = Round(d / max * 100.0f);
}

// The chroma is saturation times value, and the offset vf - c lifts the strongest channel to
// exactly vf. For 30, 100, 100 the chroma is 1 and the offset 0, giving 255, 128, 0.
void myColorPickerDialog::HsvToRgb(int h, int s, int v, int& r, int& g, int& b) {
  const float vf = v / 100.0f;
  const float c = s / 100.0f * vf;
  FromChroma(h, c, vf - c, r, g, b);
}

void myColorPickerDialog::RgbToHsl(int r, int g, int b, int& h, int& s, int& l) {
  const float rf = r / 255.0f, gf = g / 255.0f, bf = b / 255.0f;
  const float max = Max3(rf, gf, bf);
  const float min = Min3(rf, gf, bf);
  const float d = max - min;
  l = Round((max + min) / 2.0f * 100.0f);
  if (d == 0) {
    h = s = 0;
    return;
  }
  h = Hue(rf, gf, bf, max, d);
  // The divisor is the largest chroma possible at this lightness. It is zero only for black and
  // white, and both have already returned with d == 0.
  s = Round(d / (1.0f - std::fabs(max + min - 1.0f)) * 100.0f);
}

// The chroma shrinks towards both ends of the lightness range, and the offset centres it on lf.
// For 0, 100, 75 chroma and offset are both 0.5, giving 255, 128, 128.
void myColorPickerDialog::HslToRgb(int h, int s, int l, int& r, int& g, int& b) {
  const float lf = l / 100.0f;
  const float c = (1.0f - std::fabs(2.0f * lf - 1.0f)) * (s / 100.0f);
  FromChroma(h, c, lf - c / 2.0f, r, g, b);
}

// Gives lower-case digits without a leading #, such as ff8000. The width is only a minimum, so the
// channels must be within 0..255 for the text to have six digits.
wxString myColorPickerDialog::RgbToHex(int r, int g, int b) {
  return wxString::Format("%02x%02x%02x", r, g, b);
}

bool myColorPickerDialog::HexToRgb(const wxString& hex, int& r, int& g, int& b) {
  const std::string text = std::string(hex.mb_str()).substr(0, 6);
  unsigned int rr = 0, gg = 0, bb = 0;
  // Parsing goes into locals so that a failure leaves the caller's channels unchanged. A leading #
  // fails, as does a text too short to fill three fields, such as ff80.
  if (std::sscanf(text.c_str(), "%02x%02x%02x", &rr, &gg, &bb) != 3) return false;
  r = static_cast<int>(rr);
  g = static_cast<int>(gg);
  b = static_cast<int>(bb);
  return true;
}

int myColorPickerDialog::Value(Channel channel) const {
  return Channels()[channel]->GetValue();
}

// Each gradient source replaces its own channel by t and reads the others from their controls at
// the time of the call, so a track follows the other sliders. Here t = 0.5 gives a red of 128.
void myColorPickerDialog::GradientR(float t, int& r, int& g, int& b) {
  r = Round(t * 255.0f), g = Value(G), b = Value(B);
}

void myColorPickerDialog::GradientG(float t, int& r, int& g, int& b) {
  r = Value(R), g = Round(t * 255.0f), b = Value(B);
}

void myColorPickerDialog::GradientB(float t, int& r, int& g, int& b) {
  r = Value(R), g = Value(G), b = Round(t * 255.0f);
}

void myColorPickerDialog::GradientC(float t, int& r, int& g, int& b) {
  CmykToRgb(Round(t * 100.0f), Value(M), Value(Y), Value(K), r, g, b);
}

void myColorPickerDialog::GradientM(float t, int& r, int& g, int& b) {
  CmykToRgb(Value(C), Round(t * 100.0f), Value(Y), Value(K), r, g, b);
}

void myColorPickerDialog::GradientY(float t, int& r, int& g, int& b) {
  CmykToRgb(Value(C), Value(M), Round(t * 100.0f), Value(K), r, g, b);
}

void myColorPickerDialog::GradientK(float t, int& r, int& g, int& b) {
  CmykToRgb(Value(C), Value(M), Value(Y), Round(t * 100.0f), r, g, b);
}

void myColorPickerDialog::GradientH(float t, int& r, int& g, int& b) {
  HsvToRgb(Round(t * 360.0f), Value(S), Value(V), r, g, b);
}

void myColorPickerDialog::GradientS(float t, int& r, int& g, int& b) {
  HsvToRgb(Value(H), Round(t * 100.0f), Value(V), r, g, b);
}

void myColorPickerDialog::GradientV(float t, int& r, int& g, int& b) {
  HsvToRgb(Value(H), Value(S), Round(t * 100.0f), r, g, b);
}

// The direction is reversed against GradientV: t = 0.25 gives a value of 75.
void myColorPickerDialog::GradientValue(float t, int& r, int& g, int& b) {
  // The slider holds 100 - V, so its top is full brightness.
  HsvToRgb(Value(H), Value(S), 100 - Round(t * 100.0f), r, g, b);
}

void myColorPickerDialog::PaintWheel(wxDC& dc) {
  if (!m_wheelBitmap || !m_wheelBitmap->IsOk() || m_wheel == nullptr) return;
  const wxSize size = m_wheel->GetSize();
  // The wheel is centred in the control by its shorter side: in a 200 x 100 control n is 100 and
  // the bitmap starts at x = 50, y = 0. This must agree with the size rule in MakeWheelBitmap.
  const int n = std::min(size.x, size.y);
  dc.DrawBitmap(*m_wheelBitmap, (size.x - n) / 2, (size.y - n) / 2, false);
}

// Returns a bitmap allocated with new, which the caller has to delete.
wxBitmap* myColorPickerDialog::MakeWheelBitmap(const wxSize& size) {
  const int n = std::max(1, std::min(size.x, size.y));
  const float radius = static_cast<float>(n / 2);
  const wxColour background = ThemeColor(WINDOW_BACKGROUND_COLOR);
  // Computed into an image in one pass: the same pixels as drawing one point per pixel.
  wxImage image(n, n);
  image.SetRGB(wxRect(0, 0, n, n), background.Red(), background.Green(), background.Blue());
  const int rim[3] = {background.Red(), background.Green(), background.Blue()};
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const float dx = std::trunc(static_cast<float>(i) - radius);
      const float dy = std::trunc(static_cast<float>(j) - radius);
      const float d = std::sqrt(dx * dx + dy * dy) / radius;
      if (d > 1.0f) continue;
      // Negating dx and adding 180 turns the angle into 0..360, running anticlockwise on screen
      // from red at the right; the extra 0.5 rounds the cast. Straight up is 90 and straight left
      // is 180.
      const int hue = static_cast<int>(std::atan2(dy, -dx) * 180.0f / kPi + 180.5f);
      const float s = static_cast<float>(Round(d * 100.0f)) / 100.0f;
      int rgb[3];
      // Chroma s with offset 1 - s is full brightness at saturation s, so the centre is white and
      // the colours strengthen outwards.
      FromChroma(hue, s, 1.0f - s, rgb[0], rgb[1], rgb[2]);
      if (1.0f - d <= 0.03f) {
        // The outer 3 % of the radius fades into the background.
        const float a = (1.0f - d) / 0.03f;
        // The weight falls from 1 to 0 across the band along a curve that drops fastest at the
        // rim: halfway, a = 0.5 still keeps 0.75 of the wheel colour.
        const float w = (2.0f - a) * a;
        for (int c = 0; c < 3; ++c) {
          rgb[c] = static_cast<int>(static_cast<float>(rim[c]) * (1.0f - w) +
                                    static_cast<float>(rgb[c]) * w);
        }
      }
      image.SetRGB(i, j, rgb[0] & 255, rgb[1] & 255, rgb[2] & 255);
    }
  }
  return new wxBitmap(image, -1);
}
