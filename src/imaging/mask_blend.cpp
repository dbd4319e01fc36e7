#include "mask_blend.h"

#include <algorithm>
#include <array>

#include "fast_gaussian_blur.h"

namespace {

// The arithmetic keeps the program's exact roundings: which products are single and which are
// double precision decides the last bit, and so an output byte now and then.
inline unsigned char BlendByte(unsigned char s, unsigned char d, float a, float k,
                               double oneMinusK) {
  const float t = static_cast<float>(static_cast<double>(s * a) + d * (1.0 - a));
  const float u = static_cast<float>(t * oneMinusK + static_cast<double>(d * k));
  const float v = static_cast<float>(u + 0.5);
  const float clamped = v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v);
  return static_cast<unsigned char>(static_cast<int>(clamped));
}

// One byte after the other with its pixel's alpha beside it: a plain loop the compiler turns
// into vector code, whatever the channel count.
void BlendBytes(const unsigned char* s, const float* a, unsigned char* d, int n, float k) {
  const double oneMinusK = 1.0 - k;
  for (int i = 0; i < n; ++i) d[i] = BlendByte(s[i], d[i], a[i], k, oneMinusK);
}

bool AllZero(const unsigned char* m, int n) {
  unsigned char any = 0;
  for (int i = 0; i < n; ++i) any |= m[i];
  return any == 0;
}

// A mask value of 0 gives back every destination byte exactly for keep 0..255, so runs of
// pixels outside the faces are skipped.
void BlendRow(const unsigned char* s, const unsigned char* m, unsigned char* d, int cols,
              int channels, const std::array<float, 256>& alpha, float k, bool skipZeroMask) {
  constexpr int kChunkBytes = 1024;
  float a[kChunkBytes];
  const int chunk = std::clamp(kChunkBytes / channels, 1, 64);
  for (int x0 = 0; x0 < cols; x0 += chunk) {
    const int n = std::min(chunk, cols - x0);
    if (skipZeroMask && AllZero(m + x0, n)) continue;
    for (int p = 0; p < n; ++p) {
      std::fill_n(a + p * channels, channels, alpha[m[x0 + p]]);
    }
    const size_t offset = static_cast<size_t>(x0) * channels;
    BlendBytes(s + offset, a, d + offset, n * channels, k);
  }
}

}  // namespace

void BlendWithMask(cv::Mat src, cv::Mat mask, cv::Mat dst, int feather, int keep) {
  CV_Assert(src.size() == dst.size() && mask.size() == dst.size());
  CV_Assert(src.type() == dst.type() && dst.depth() == CV_8U && mask.type() == CV_8UC1);
  if (keep == 255) return;  // k is exactly 1: every byte stays as it was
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
  const bool skipZeroMask = keep >= 0 && keep <= 255;
  for (int y = 0; y < src.rows; ++y) {
    BlendRow(src.ptr(y), m.ptr(y), dst.ptr(y), src.cols, dst.channels(), alpha, k, skipZeroMask);
  }
}
