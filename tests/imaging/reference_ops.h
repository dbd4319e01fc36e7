// Plain, slow references for the image operations: every window summed afresh with clamped
// positions, every blend byte computed with its roundings spelt out one step at a time.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include <opencv2/core.hpp>

namespace reference {

inline std::array<int, 3> BoxSizes(float sigma) {
  const float c = 12.0f * sigma * sigma / 3.0f + 1.0f;
  const float wIdeal = std::sqrt(c);
  int wl = static_cast<int>(std::floor(wIdeal));
  if (wl % 2 == 0) wl = wl - 1;
  const int wu = wl + 2;
  const int threeWl2 = 3 * wl * wl;
  const int twelveWl = 12 * wl;
  const float numerator =
      12.0f * sigma * sigma - static_cast<float>(threeWl2) - static_cast<float>(twelveWl) - 9.0f;
  const float mIdeal = numerator / static_cast<float>(-4 * wl - 4);
  const double rounded = static_cast<double>(mIdeal) + 0.5;
  const int m = static_cast<int>(rounded);
  return {m > 0 ? wl : wu, m > 1 ? wl : wu, m > 2 ? wl : wu};
}

inline unsigned char WindowMean(long sum, int r) {
  const float weight = static_cast<float>(1.0 / (2 * r + 1));
  const float mean = static_cast<float>(sum) * weight;
  const double half = static_cast<double>(mean) + 0.5;
  return static_cast<unsigned char>(static_cast<int>(half));
}

// One box pass of radius r along the rows (horizontal) or the columns of an 8-bit image.
inline cv::Mat BoxPass(const cv::Mat& in, int r, bool horizontal) {
  cv::Mat out(in.size(), CV_8UC1);
  for (int y = 0; y < in.rows; ++y) {
    for (int x = 0; x < in.cols; ++x) {
      long sum = 0;
      for (int k = -r; k <= r; ++k) {
        const int xx = horizontal ? std::clamp(x + k, 0, in.cols - 1) : x;
        const int yy = horizontal ? y : std::clamp(y + k, 0, in.rows - 1);
        sum += in.at<unsigned char>(yy, xx);
      }
      out.at<unsigned char>(y, x) = WindowMean(sum, r);
    }
  }
  return out;
}

// Three box blurs (rows, then columns) of the radii the box sizes give.
inline cv::Mat ThreeBoxBlur(const cv::Mat& in, int sigma) {
  cv::Mat img = in.clone();
  for (int size : BoxSizes(static_cast<float>(sigma))) {
    const int r = (size - 1) / 2;
    img = BoxPass(BoxPass(img, r, true), r, false);
  }
  return img;
}

inline unsigned char BlendByte(unsigned char s, unsigned char d, unsigned char m, int keep) {
  const float k = static_cast<float>(static_cast<double>(static_cast<float>(keep)) / 255.0);
  const float a = static_cast<float>(static_cast<double>(m) / 255.0);
  const float sa = static_cast<float>(s) * a;
  const double dOneMinusA = static_cast<double>(d) * (1.0 - static_cast<double>(a));
  const float t = static_cast<float>(static_cast<double>(sa) + dOneMinusA);
  const double tOneMinusK = static_cast<double>(t) * (1.0 - static_cast<double>(k));
  const float dk = static_cast<float>(d) * k;
  const float u = static_cast<float>(tOneMinusK + static_cast<double>(dk));
  const float v = static_cast<float>(static_cast<double>(u) + 0.5);
  const float clamped = std::min(std::max(v, 0.0f), 255.0f);
  return static_cast<unsigned char>(static_cast<int>(clamped));
}

// The blend of src into a copy of dst through mask, smoothed first when feather >= 1.
inline cv::Mat Blend(const cv::Mat& src, const cv::Mat& mask, const cv::Mat& dst, int feather,
                     int keep) {
  const cv::Mat m = feather >= 1 ? ThreeBoxBlur(mask.clone(), feather) : mask;
  cv::Mat out = dst.clone();
  const int channels = dst.channels();
  for (int y = 0; y < dst.rows; ++y) {
    for (int x = 0; x < dst.cols; ++x) {
      for (int c = 0; c < channels; ++c) {
        const unsigned char s = src.ptr(y)[x * channels + c];
        unsigned char& d = out.ptr(y)[x * channels + c];
        d = BlendByte(s, d, m.at<unsigned char>(y, x), keep);
      }
    }
  }
  return out;
}

}  // namespace reference

// Test helpers shared by the imaging tests.
namespace imagingtest {

inline cv::Mat RandomImage(cv::RNG& rng, int rows, int cols, int type) {
  cv::Mat img(rows, cols, type);
  rng.fill(img, cv::RNG::UNIFORM, 0, 256);
  return img;
}

// Random values with many exact 0 and 255 among them, as face masks have.
inline cv::Mat RandomMask(cv::RNG& rng, int rows, int cols) {
  cv::Mat mask = RandomImage(rng, rows, cols, CV_8UC1);
  for (auto it = mask.begin<unsigned char>(); it != mask.end<unsigned char>(); ++it) {
    const int pick = rng.uniform(0, 4);
    if (pick == 0) *it = 0;
    if (pick == 1) *it = 255;
  }
  return mask;
}

inline bool Same(const cv::Mat& a, const cv::Mat& b) {
  if (a.size() != b.size() || a.type() != b.type()) return false;
  return a.empty() || cv::norm(a.reshape(1), b.reshape(1), cv::NORM_INF) == 0;
}

}  // namespace imagingtest
