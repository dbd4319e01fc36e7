#include "mask_blend.h"

#include <array>

#include "fast_gaussian_blur.h"

namespace {

// The arithmetic keeps the program's exact roundings: which products are single and which are
// double precision decides the last bit, and so an output byte now and then.
inline unsigned char BlendByte(unsigned char s, unsigned char d, float a, double oneMinusA, float k,
                               double oneMinusK) {
  const float t = static_cast<float>(static_cast<double>(s * a) + d * oneMinusA);
  const float u = static_cast<float>(t * oneMinusK + static_cast<double>(d * k));
  const float v = static_cast<float>(u + 0.5);
  if (v <= 0.0f) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<unsigned char>(static_cast<int>(v));
}

void BlendRow(const unsigned char* s, const unsigned char* m, unsigned char* d, int cols,
              int channels, const std::array<float, 256>& alpha, float k) {
  const double oneMinusK = 1.0 - k;
  for (int x = 0; x < cols; ++x, s += channels, d += channels) {
    const float a = alpha[m[x]];
    const double oneMinusA = 1.0 - a;
    int c = 0;
    for (; c + 4 <= channels; c += 4) {
      d[c] = BlendByte(s[c], d[c], a, oneMinusA, k, oneMinusK);
      d[c + 1] = BlendByte(s[c + 1], d[c + 1], a, oneMinusA, k, oneMinusK);
      d[c + 2] = BlendByte(s[c + 2], d[c + 2], a, oneMinusA, k, oneMinusK);
      d[c + 3] = BlendByte(s[c + 3], d[c + 3], a, oneMinusA, k, oneMinusK);
    }
    for (; c < channels; ++c) d[c] = BlendByte(s[c], d[c], a, oneMinusA, k, oneMinusK);
  }
}

}  // namespace

void BlendWithMask(cv::Mat src, cv::Mat mask, cv::Mat dst, int feather, int keep) {
  CV_Assert(src.size() == dst.size() && mask.size() == dst.size());
  CV_Assert(src.type() == dst.type() && dst.depth() == CV_8U && mask.type() == CV_8UC1);
  cv::Mat m;
  if (feather <= 0) {
    m = mask.clone();
  } else {
    m.create(mask.size(), CV_8UC1);
    FastGaussianBlur(mask, m, feather);
  }
  std::array<float, 256> alpha;
  for (int v = 0; v < 256; ++v) alpha[v] = static_cast<float>(v / 255.0);
  const float k = static_cast<float>(static_cast<float>(keep) / 255.0);
  for (int y = 0; y < src.rows; ++y) {
    BlendRow(src.ptr(y), m.ptr(y), dst.ptr(y), src.cols, dst.channels(), alpha, k);
  }
}
