/*
 * Warps images through coordinate maps, changes their tones, and chains five of the effects into a
 * vintage look. The warps supply just a formula for where an output pixel is read from; RemapWith
 * turns it into maps and does the sampling. The single effects first let CopyIfEmpty deal with an
 * empty source, so an empty image passes through the whole chain. No state is kept here, but
 * AddNoise draws from OpenCV's own random generator.
 */
#include "artistic_effects.h"

#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace {

constexpr float kPi = static_cast<float>(CV_PI);

// Returns true when the caller has to stop. Giving dst a fresh header leaves pixels that other
// matrices share with it untouched.
bool CopyIfEmpty(const cv::Mat& src, cv::Mat& dst) {
  if (!src.empty()) return false;
  dst = cv::Mat();
  return true;
}

// Builds the two coordinate maps with map(j, i) -> (x, y) and samples src through them. src must
// not be empty; dst may be src itself (the sampling reads a copy then).
template <typename Map>
void RemapWith(const cv::Mat& src, cv::Mat& dst, Map map) {
  const cv::Mat input = src.data == dst.data ? src.clone() : src;
  // The maps run from output to source: entry (i, j) tells where output pixel (i, j) is read from.
  // A formula that adds to y thus moves the picture up.
  cv::Mat mapX(src.size(), CV_32FC1), mapY(src.size(), CV_32FC1);
  for (int i = 0; i < src.rows; ++i) {
    float* mx = mapX.ptr<float>(i);
    float* my = mapY.ptr<float>(i);
    for (int j = 0; j < src.cols; ++j) map(j, i, mx[j], my[j]);
  }
  // Positions outside the image are mirrored at the edge, row -1 reading row 0, so warps leave no
  // blank borders.
  cv::remap(input, dst, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REFLECT);
}

}  // namespace

void WaveWarp(const cv::Mat& src, cv::Mat& dst, float amplitude, float frequency) {
  if (CopyIfEmpty(src, dst)) return;
  // The sine is about 0.309, so an amplitude of 10 shifts by at most 3.09 pixels. With 200 rows
  // and frequency 2 the first peak is at column 50, where the angle is half of pi.
  const float height = amplitude * std::sin(0.31415927f);
  const float step = frequency / static_cast<float>(src.rows);
  RemapWith(src, dst, [&](int j, int i, float& x, float& y) {
    x = static_cast<float>(j);
    y = static_cast<float>(i) + height * std::sin(static_cast<float>(j) * step * kPi);
  });
}

void LensWarp(const cv::Mat& src, cv::Mat& dst, float strength, float offsetX, float offsetY,
              int mode) {
  if (CopyIfEmpty(src, dst)) return;
  // Avoids dividing by zero below. The resulting scale is huge and r close to 0, so mode 0 leaves
  // the image practically as it was.
  if (strength == 0.0f) strength = 0.00001f;
  const float cx = static_cast<float>(src.cols) * 0.5f + offsetX;
  const float cy = static_cast<float>(src.rows) * 0.5f + offsetY;
  const float diagonal =
      std::sqrt(static_cast<float>(src.cols) * src.cols + static_cast<float>(src.rows) * src.rows);
  const float scale = diagonal / strength;
  RemapWith(src, dst, [&](int j, int i, float& x, float& y) {
    const float dx = static_cast<float>(j) - cx;
    const float dy = static_cast<float>(i) - cy;
    // For a 400 x 300 image and strength 2 the scale is 250, so a corner of a centred lens has r =
    // 1. Mode 0 then reads at 0.785 of that distance, which enlarges the picture. Both formulas
    // are even in r, so the sign of strength does not matter.
    const float r = std::sqrt(dx * dx + dy * dy) / scale;
    float factor = 1.0f;
    // The exact centre keeps factor 1, since atan(r) / r would be 0 / 0 there.
    if (r != 0.0f && mode == 0) factor = std::atan(r) / r;
    if (r != 0.0f && mode == 1) factor = 5.0f * r * r;
    x = factor * dx + cx;
    y = factor * dy + cy;
  });
}

void SwirlWarp(const cv::Mat& src, cv::Mat& dst, float strength) {
  if (CopyIfEmpty(src, dst)) return;
  const float s = strength / 10.0f;
  const float cols = static_cast<float>(src.cols);
  const float rows = static_cast<float>(src.rows);
  RemapWith(src, dst, [&](int j, int i, float& mx, float& my) {
    // Both axes are scaled to run from -1 to just under 1, so the unit circle here is the
    // inscribed ellipse in pixels.
    const float x = 2.0f * static_cast<float>(j) / cols - 1.0f;
    const float y = 2.0f * static_cast<float>(i) / rows - 1.0f;
    const float e = std::sqrt(x * x + y * y);
    if (e > 1.0f) {
      mx = static_cast<float>(j);
      my = static_cast<float>(i);
      return;
    }
    // The twist falls with the cube of the distance from the rim: at strength 20 it is 2 radians
    // in the centre and 0.25 halfway out. It reaches 0 at the rim, so the twisted part joins the
    // untouched corners without a seam.
    const float fall = 1.0f - e;
    const float a = std::atan2(y, x) + fall * fall * fall * s;
    mx = (std::cos(a) * e + 1.0f) * cols * 0.5f;
    my = (std::sin(a) * e + 1.0f) * rows * 0.5f;
  });
}

void AddNoise(const cv::Mat& src, cv::Mat& dst) {
  if (CopyIfEmpty(src, dst)) return;
  cv::Mat noise(src.size(), src.type());
  // The noise matrix has the type of src, so with 8-bit images negative draws are stored as 0 and
  // the noise can brighten a pixel but not darken it.
  cv::randn(noise, cv::Scalar::all(5), cv::Scalar::all(5));
  cv::add(src, noise, dst);
}

void UnsharpMask(const cv::Mat& src, cv::Mat& dst) {
  if (CopyIfEmpty(src, dst)) return;
  cv::Mat blurred;
  cv::GaussianBlur(src, blurred, cv::Size(9, 9), 5);
  cv::addWeighted(src, 1.5, blurred, -0.5, 0, dst);
}

void BrightenImage(const cv::Mat& src, cv::Mat& dst) {
  if (CopyIfEmpty(src, dst)) return;
  src.convertTo(dst, -1, 1.1);
}

void AddSideBars(const cv::Mat& src, cv::Mat& dst, float fraction) {
  if (CopyIfEmpty(src, dst)) return;
  src.copyTo(dst);
  // For 640 columns and fraction 0.15 this gives 48.
  const int c = static_cast<int>(static_cast<float>(src.cols / 2) * fraction);
  // A polygon of width 0 would still fill its one column of pixels.
  if (c <= 0) return;
  const int w = src.cols;
  const int h = src.rows;
  const std::vector<cv::Point> left{{0, 0}, {c, 0}, {c, h}, {0, h}};
  const std::vector<cv::Point> right{{w, 0}, {w - c, 0}, {w - c, h}, {w, h}};
  cv::fillConvexPoly(dst, left, cv::Scalar::all(0), cv::LINE_8);
  cv::fillConvexPoly(dst, right, cv::Scalar::all(0), cv::LINE_8);
}

void BlurOuterChannels(const cv::Mat& src, cv::Mat& dst) {
  if (CopyIfEmpty(src, dst)) return;
  CV_Assert(src.channels() == 3);
  std::vector<cv::Mat> planes;
  cv::split(src, planes);
  // A sigma of 0 makes OpenCV derive it from the kernel size, which gives 8 for 51. The planes are
  // copies, so src is not blurred along with them.
  cv::GaussianBlur(planes[2], planes[2], cv::Size(51, 51), 0);
  cv::GaussianBlur(planes[0], planes[0], cv::Size(51, 51), 0);
  cv::merge(planes, dst);
}

// Works on a local matrix, so dst may be src. The order shapes the look: noise also falls on the
// bars, and the blur that follows softens noise and bar edges in channels 0 and 2 while channel 1
// keeps its grain for the sharpening.
void ApplyVintageLook(const cv::Mat& src, cv::Mat& dst) {
  cv::Mat a;
  AddSideBars(src, a, 0.15f);
  AddNoise(a, a);
  BlurOuterChannels(a, a);
  UnsharpMask(a, a);
  BrightenImage(a, dst);
}
