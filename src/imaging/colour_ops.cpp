/*
 * Recolours 8-bit images, draws random circles and numbers on them, and converts single colours
 * and raw buffers. Matrices come by value as headers, so the changes land in the caller's pixels.
 * AdjustHsv and the circles go through the same pair of HSV conversions, with hue in degrees and
 * saturation and value from 0 to 1. The circles and RandomInt draw from std::rand, so their
 * results depend on its shared state and on the order of the draws.
 */
#include "colour_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace {

// Calls f(pixel) for every pixel of an 8-bit three-channel image, row by row from each row's
// start, so regions of larger matrices are walked correctly.
template <typename F>
void ForEachBgrPixel(cv::Mat& image, F f) {
  // Tested before the type, because an empty matrix need not be CV_8UC3.
  if (image.empty()) return;
  CV_Assert(image.type() == CV_8UC3);
  for (int y = 0; y < image.rows; ++y) {
    unsigned char* p = image.ptr(y);
    for (int x = 0; x < image.cols; ++x, p += 3) f(p);
  }
}

// Takes long long so that callers can add any int to a byte without overflow before the clamp.
unsigned char ClampToByte(long long v) {
  return static_cast<unsigned char>(std::clamp<long long>(v, 0, 255));
}

// A value known to lie near [0, 255] (rounding included) as a byte: truncated, then clamped.
unsigned char TruncToByte(double v) {
  // Both limits are tested before the cast, since converting an out-of-range double to int is
  // undefined. The negated test also sends NaN to 0.
  if (!(v > 0.0)) return 0;
  if (v >= 255.0) return 255;
  return static_cast<unsigned char>(static_cast<int>(v));
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// Expects channels from 0 to 1 and returns hue from 0 to 360. The largest channel picks the sector
// and the other two the offset in it: (1, 0.5, 0) gives 30. On a tie the branches agree, so r = g
// = 1 with b = 0 gives 60 either way.
void RgbFloatToHsv(float r, float g, float b, float& h, float& s, float& v) {
  const float max = std::max(r, std::max(g, b));
  const float min = std::min(r, std::min(g, b));
  const float range = max - min;
  v = max;
  // Black has no saturation; the test avoids dividing by a maximum of 0.
  s = max == 0.0f ? 0.0f : range / max;
  // The hue of a grey has no meaning; 0 keeps the conversion free of 0 / 0.
  if (range == 0.0f) {
    h = 0.0f;
    return;
  }
  if (max == r) {
    h = 60.0f * (g - b) / range;
  } else if (max == g) {
    h = 60.0f * (b - r) / range + 120.0f;
  } else {
    h = 60.0f * (r - g) / range + 240.0f;
  }
  // Hues between magenta and red come out negative: (1, 0, 0.5) gives -30, which becomes 330.
  if (h < 0.0f) h += 360.0f;
}

// The outputs come first here, unlike in RgbFloatToHsv. A hue of 90 at full saturation and value
// gives sector 1 and f = 0.5, so r = q = 0.5, g = 1 and b = 0.
void HsvToRgbFloat(float& r, float& g, float& b, float h, float s, float v) {
  if (s == 0.0f) {
    r = g = b = v;
    return;
  }
  const float h60 = h / 60.0f;
  const float sector = std::floor(h60);
  // Within a sector one channel stays at v and one at p, while the third falls along q or rises
  // along t as f grows.
  const float f = h60 - sector;
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  // Six sectors make a full turn, so any hue (6.0 included) falls into one of them.
  const int i = static_cast<int>(std::fmod(std::fmod(sector, 6.0f) + 6.0f, 6.0f));
  switch (i) {
    case 0:
      r = v, g = t, b = p;
      break;
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    default:
      r = v, g = p, b = q;
      break;
  }
}

// hueShift is in degrees and the two deltas are in hundredths, so a saturationDelta of 20 adds
// 0.2. Saturation and value are clamped after the addition.
void AdjustHsv(cv::Mat image, int hueShift, int saturationDelta, int valueDelta) {
  ForEachBgrPixel(image, [&](unsigned char* p) {
    const float b = static_cast<float>(p[0] / 255.0);
    const float g = static_cast<float>(p[1] / 255.0);
    const float r = static_cast<float>(p[2] / 255.0);
    float h, s, v;
    RgbFloatToHsv(r, g, b, h, s, v);
    h += static_cast<float>(hueShift);
    // One turn is corrected here; HsvToRgbFloat accepts hues further out, so larger shifts also
    // work.
    if (h < 0.0f) {
      h += 360.0f;
    } else if (h > 360.0f) {
      h -= 360.0f;
    }
    // A grey has hue 0, which is red, so raising its saturation would tint it. Comparing the bytes
    // instead of the computed saturation makes the test exact.
    const bool grey = p[0] == p[1] && p[1] == p[2];
    s = grey ? 0.0f : Clamp01(s + static_cast<float>(saturationDelta) / 100.0f);
    v = Clamp01(v + static_cast<float>(valueDelta) / 100.0f);
    float ro, go, bo;
    HsvToRgbFloat(ro, go, bo, h, s, v);
    p[0] = TruncToByte(bo * 255.0f + 0.5);
    p[1] = TruncToByte(go * 255.0f + 0.5);
    p[2] = TruncToByte(ro * 255.0f + 0.5);
  });
}

void AddToChannels(cv::Mat image, int d0, int d1, int d2) {
  ForEachBgrPixel(image, [&](unsigned char* p) {
    p[0] = ClampToByte(static_cast<long long>(p[0]) + d0);
    p[1] = ClampToByte(static_cast<long long>(p[1]) + d1);
    p[2] = ClampToByte(static_cast<long long>(p[2]) + d2);
  });
}

// Stretches or flattens the values around 128, which keeps its place. At x = -64 the range 0 to
// 255 shrinks to 64 to 192; at x = 64 values up to 64 become 0 and those from 192 on become 255.
// The formula runs once per byte value, and the pixels are then looked up.
void AdjustContrast(cv::Mat image, float x) {
  if (image.empty()) return;
  CV_Assert(image.depth() == CV_8U);
  unsigned char table[256];
  for (int v = 0; v < 256; ++v) {
    const float fv = static_cast<float>(v);
    float out;
    if (x < 0.0f) {
      out = fv * (x + 128.0f) / 128.0f - x;
    } else if (128.0f - x != 0.0f) {
      out = (fv - x) * 128.0f / (128.0f - x);
    } else {
      // The limit of the formula above as x reaches 128, where its divisor would be 0: a hard
      // threshold that leaves 128 alone.
      out = v < 128 ? 0.0f : (v == 128 ? 128.0f : 255.0f);
    }
    table[v] = TruncToByte(out + 0.5);
  }
  // Counts bytes, not pixels, so any number of channels works and an alpha channel would be
  // changed as well.
  const int bytesPerRow = image.cols * image.channels();
  for (int y = 0; y < image.rows; ++y) {
    unsigned char* p = image.ptr(y);
    for (int i = 0; i < bytesPerRow; ++i) p[i] = table[p[i]];
  }
}

void ApplySepia(cv::Mat image) {
  if (image.empty()) return;
  CV_Assert(image.type() == CV_8UC3);
  cv::Mat grey;
  // Weights and tones both take byte 0 as red. The grey goes into a matrix of its own before the
  // pixels are overwritten; a grey of 200 becomes 200, 180, 140.
  cv::cvtColor(image, grey, cv::COLOR_RGB2GRAY);
  for (int y = 0; y < image.rows; ++y) {
    unsigned char* p = image.ptr(y);
    const unsigned char* g = grey.ptr(y);
    for (int x = 0; x < image.cols; ++x, p += 3) {
      p[0] = g[x];
      p[1] = static_cast<unsigned char>(std::min(255, static_cast<int>(g[x] * 0.9)));
      p[2] = static_cast<unsigned char>(std::min(255, static_cast<int>(g[x] * 0.7)));
    }
  }
}

void SetLastTwoChannels(cv::Mat image, int a, int b) {
  ForEachBgrPixel(image, [&](unsigned char* p) {
    // Only the low eight bits are stored, so 300 wraps to 44 and is not clamped. Byte 0 keeps its
    // value.
    p[1] = static_cast<unsigned char>(a & 0xFF);
    p[2] = static_cast<unsigned char>(b & 0xFF);
  });
}

namespace {

// Clamps and truncates at once, because the error waits in the byte itself: 50 plus 7/16 of 100 is
// stored as 93.
void Diffuse(unsigned char* p, float e, double weight) {
  p[0] = TruncToByte(p[0] + e * weight);
}

}  // namespace

// Floyd-Steinberg dithering to 0 or 255, separately per channel. The error goes to pixels not yet
// visited, so the scan must run left to right and top to bottom. An old value of 100 becomes 0 and
// passes on 100; one of 200 becomes 255 and passes on -55.
void DitherImage(cv::Mat image) {
  if (image.empty()) return;
  CV_Assert(image.type() == CV_8UC3);
  const int w = image.cols;
  const int h = image.rows;
  for (int y = 0; y < h; ++y) {
    unsigned char* row = image.ptr(y);
    unsigned char* below = y + 1 < h ? image.ptr(y + 1) : nullptr;
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) {
        const int i = 3 * x + c;
        const unsigned char old = row[i];
        const unsigned char now = old < 128 ? 0 : 255;
        const float e = static_cast<float>(old - now);
        row[i] = now;
        // An offset of 3 bytes reaches the same channel of the next pixel. Shares that would fall
        // outside the image are dropped.
        if (x + 1 < w) Diffuse(row + i + 3, e, 7.0 / 16);
        if (below == nullptr) continue;
        Diffuse(below + i, e, 5.0 / 16);
        if (x + 1 < w) Diffuse(below + i + 3, e, 3.0 / 16);
        if (x > 0) Diffuse(below + i - 3, e, 1.0 / 16);
      }
    }
  }
}

namespace {

// The base colour in HSV with the spread around it. The grey flag blocks hue and saturation
// jitter, which would otherwise colour a grey.
struct CircleStyle {
  float hue, saturation, value;
  bool grey;
  int hueJitter, saturationJitter, valueJitter;
};

// Draws one circle's colour with the jitters applied, consuming rand() in the order value,
// saturation, hue.
cv::Scalar JitteredColour(const CircleStyle& st) {
  float v = st.value;
  if (st.valueJitter != 0) {
    // A jitter of 10 gives -10 to 9, that is -0.10 to 0.09 in value. A jitter of 0 is skipped, as
    // it would be a modulus of 0.
    const int j = std::rand() % (2 * st.valueJitter) - st.valueJitter;
    v = Clamp01(st.value + static_cast<float>(j) / 100.0f);
  }
  float s = st.saturation;
  if (st.saturationJitter != 0 && !st.grey) {
    const int j = std::rand() % (2 * st.saturationJitter) - st.saturationJitter;
    s = Clamp01(st.saturation + static_cast<float>(j) / 100.0f);
  }
  float h = st.hue;
  if (st.hueJitter != 0 && !st.grey) {
    // Hue moves in one direction only, in steps of 3.6 degrees, so a jitter of 100 spans nearly
    // the whole circle.
    h = st.hue + static_cast<float>(std::rand() % st.hueJitter) * 3.6f;
    if (h < 0.0f) {
      h += 360.0f;
    } else if (h > 360.0f) {
      h -= 360.0f;
    }
  }
  float r, g, b;
  HsvToRgbFloat(r, g, b, h, s, v);
  return cv::Scalar(b * 255.0f, g * 255.0f, r * 255.0f);
}

}  // namespace

void DrawRandomCircles(cv::Mat image, int colour, int maxRadius, int hueJitter,
                       int saturationJitter, int valueJitter, int spacing) {
  if (image.empty() || spacing < 1) return;
  CV_Assert(image.type() == CV_8UC3);
  CircleStyle st{};
  // The packed colour has red in its lowest byte, then green, then blue.
  const float r = static_cast<float>((colour & 0xFF) / 255.0);
  const float g = static_cast<float>(((colour >> 8) & 0xFF) / 255.0);
  const float b = static_cast<float>(((colour >> 16) & 0xFF) / 255.0);
  RgbFloatToHsv(r, g, b, st.hue, st.saturation, st.value);
  st.grey = r == g && g == b;
  st.hueJitter = hueJitter;
  st.saturationJitter = saturationJitter;
  st.valueJitter = valueJitter;
  // At least 10, so it can serve as a modulus below. Centres move right and down by less than the
  // margin and so stay inside the image; one no larger than two margins in either direction gets
  // no circles.
  const int margin = std::max({maxRadius, 10, spacing});
  // Each grid point fires in one random turn of 50, so the circles stack in a random order.
  std::vector<unsigned char> turn(static_cast<size_t>(image.cols) * image.rows);
  for (int i = 0; i < 50; ++i) {
    for (int y = margin; y < image.rows - margin; y += spacing) {
      for (int x = margin; x < image.cols - margin; x += spacing) {
        unsigned char& t = turn[static_cast<size_t>(y) * image.cols + x];
        // The turn is drawn in the first pass as the point is reached, between the draws of
        // circles that fire at once. Moving it to a loop of its own would change the picture for a
        // given seed.
        if (i == 0) t = static_cast<unsigned char>(std::rand() % 50);
        if (t != i) continue;
        const int cx = x + std::rand() % margin;
        const int cy = y + std::rand() % margin;
        const int radius = maxRadius >= 1 ? std::rand() % maxRadius + 1 : 1;
        if (cx < 0 || cx >= image.cols || cy < 0 || cy >= image.rows) continue;
        cv::circle(image, cv::Point(cx, cy), radius, JitteredColour(st), cv::FILLED, cv::LINE_AA);
      }
    }
  }
}

void DrawNumber(cv::Mat image, int n) {
  if (image.empty()) return;
  // The point is the bottom left corner of the text, so the number extends right and up from the
  // centre.
  cv::putText(image, std::to_string(n), cv::Point(image.cols / 2, image.rows / 2),
              cv::FONT_HERSHEY_DUPLEX, 1.0, cv::Scalar(0, 255, 0), 2, cv::LINE_8);
}

// Writes black first, then cyan, magenta and yellow, each from 0 to 255 and truncated. Pure red
// gives 0, 0, 255, 255.
void BgrToKcmy(const unsigned char* bgr, int kcmy[4]) {
  const float c = 1.0f - bgr[2] / 255.0f;
  const float m = 1.0f - bgr[1] / 255.0f;
  const float y = 1.0f - bgr[0] / 255.0f;
  float k = std::min(y, std::min(m, c));
  // Only black reaches 1, where the divisions below would be 0 / 0.
  if (k == 1.0f) k = 0.999999f;
  kcmy[0] = static_cast<int>(k * 255.0f);
  kcmy[1] = static_cast<int>((c - k) / (1.0f - k) * 255.0f);
  kcmy[2] = static_cast<int>((m - k) / (1.0f - k) * 255.0f);
  kcmy[3] = static_cast<int>((y - k) / (1.0f - k) * 255.0f);
}

// Takes the plain mean of the three bytes, not a weighted one: 10, 20, 40 gives 23. The result
// comes from malloc, so the caller must release it with free; it is null if the allocation fails.
unsigned char* RgbBufferToGray(const unsigned char* rgb, int w, int h) {
  const size_t n = w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) : 0;
  // At least one byte, so that an empty image still gives a pointer the caller can free.
  auto* grey = static_cast<unsigned char*>(std::malloc(std::max<size_t>(n, 1)));
  if (grey == nullptr) return nullptr;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* p = rgb + 3 * i;
    grey[i] = static_cast<unsigned char>((p[0] + p[1] + p[2]) / 3.0);
  }
  return grey;
}

int RandomInt(int lo, int hi) {
  // glibc's RAND_MAX is 2^31 - 1, not 32767: scale by the generator's own range. The floor (not
  // a truncation toward zero) and the final clamp keep negative ranges and the single-precision
  // rounding of large ones inside the bounds.
  const float unit = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
  // The difference is formed in 64 bits because hi - lo can overflow int. It may be negative: lo
  // above hi works too, as the clamp sorts the bounds. Both ends can occur, but rounding gives
  // them half the chance of an inner value.
  const float span = static_cast<float>(static_cast<int64_t>(hi) - lo);
  const double v = std::floor(static_cast<double>(unit * span + static_cast<float>(lo)) + 0.5);
  return static_cast<int>(std::clamp<double>(v, std::min(lo, hi), std::max(lo, hi)));
}
