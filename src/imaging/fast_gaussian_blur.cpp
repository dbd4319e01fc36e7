#include "fast_gaussian_blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

std::array<int, 3> BoxSizes(float sigma) {
  const float s = sigma;
  const float wIdeal = std::sqrt(12.0f * s * s / 3.0f + 1.0f);
  int wl = static_cast<int>(std::floor(wIdeal));
  if (wl % 2 == 0) --wl;
  const int wu = wl + 2;
  const float mIdeal =
      (12.0f * s * s - static_cast<float>(3 * wl * wl) - static_cast<float>(12 * wl) - 9.0f) /
      static_cast<float>(-4 * wl - 4);
  const int m = static_cast<int>(mIdeal + 0.5);
  std::array<int, 3> sizes{};
  for (int i = 0; i < 3; ++i) sizes[i] = m > i ? wl : wu;
  return sizes;
}

float PassWeight(int r) {
  return static_cast<float>(1.0 / (2 * r + 1));
}

// The mean of a window, rounded half up: single-precision product, +0.5 in double, truncated.
inline unsigned char WindowMean(int sum, float weight) {
  return static_cast<unsigned char>(
      static_cast<int>(static_cast<double>(static_cast<float>(sum) * weight) + 0.5));
}

// Sum of in[0 .. r - 1] with positions past the end taken as in[n - 1].
int LeadingSum(const unsigned char* in, int n, int r) {
  const int inside = std::min(r, n);
  int sum = 0;
  int k = 0;
  for (; k + 8 <= inside; k += 8) {
    sum +=
        in[k] + in[k + 1] + in[k + 2] + in[k + 3] + in[k + 4] + in[k + 5] + in[k + 6] + in[k + 7];
  }
  for (; k < inside; ++k) sum += in[k];
  return sum + (r - inside) * in[n - 1];
}

// A row's window sums are gathered in a small chunk and turned into bytes a chunk at a time:
// the running sum is serial, the conversion loop runs as vector code.
constexpr int kSumChunk = 256;

unsigned char* WriteMeans(const int* sums, int n, unsigned char* out, float weight) {
  for (int i = 0; i < n; ++i) out[i] = WindowMean(sums[i], weight);
  return out + n;
}

// One row whose window fits inside it (2r + 1 <= w): three phases without any clamping.
void BlurRowFitting(const unsigned char* in, unsigned char* out, int w, int r, float weight) {
  int sums[kSumChunk];
  int n = 0;
  const auto add = [&](int sum) {
    sums[n++] = sum;
    if (n == kSumChunk) {
      out = WriteMeans(sums, n, out, weight);
      n = 0;
    }
  };
  const int fv = in[0];
  const int lv = in[w - 1];
  int acc = (r + 1) * fv + LeadingSum(in, w, r);
  for (int j = 0; j <= r; ++j) {
    acc += in[j + r] - fv;
    add(acc);
  }
  // The middle runs chunk by chunk, so its unrolled loop needs no test for a full chunk.
  int j = r + 1;
  while (j < w - r) {
    const int end = std::min(w - r, j + kSumChunk - n);
    for (; j + 4 <= end; j += 4) {
      acc += in[j + r] - in[j - r - 1];
      sums[n] = acc;
      acc += in[j + r + 1] - in[j - r];
      sums[n + 1] = acc;
      acc += in[j + r + 2] - in[j - r + 1];
      sums[n + 2] = acc;
      acc += in[j + r + 3] - in[j - r + 2];
      sums[n + 3] = acc;
      n += 4;
    }
    for (; j < end; ++j) {
      acc += in[j + r] - in[j - r - 1];
      sums[n++] = acc;
    }
    if (n == kSumChunk) {
      out = WriteMeans(sums, n, out, weight);
      n = 0;
    }
  }
  for (; j < w; ++j) {
    acc += lv - in[j - r - 1];
    add(acc);
  }
  WriteMeans(sums, n, out, weight);
}

// One row narrower than its window: every index is clamped into the row.
void BlurRowClamped(const unsigned char* in, unsigned char* out, int w, int r, float weight) {
  int sums[kSumChunk];
  int n = 0;
  const auto add = [&](int sum) {
    sums[n++] = sum;
    if (n == kSumChunk) {
      out = WriteMeans(sums, n, out, weight);
      n = 0;
    }
  };
  int acc = (r + 1) * in[0] + LeadingSum(in, w, r);
  for (int j = 0; j < w; ++j) {
    acc += in[std::min(j + r, w - 1)] - in[std::max(j - r - 1, 0)];
    add(acc);
  }
  WriteMeans(sums, n, out, weight);
}

}  // namespace

int* ComputeBoxSizes(float sigma) {
  int* sizes = static_cast<int*>(std::malloc(3 * sizeof(int)));
  if (sizes == nullptr) return nullptr;
  const std::array<int, 3> computed = BoxSizes(sigma);
  std::copy(computed.begin(), computed.end(), sizes);
  return sizes;
}

int FastGaussianBlurReach(int sigma) {
  if (sigma <= 0) return 0;
  const std::array<int, 3> sizes = BoxSizes(static_cast<float>(sigma));
  return (sizes[0] - 1) / 2 + (sizes[1] - 1) / 2 + (sizes[2] - 1) / 2;
}

void BoxBlurHorizontal(const unsigned char* in, unsigned char* out, int w, int h, int r) {
  if (w <= 0 || h <= 0) return;
  const float weight = PassWeight(r);
  for (int i = 0; i < h; ++i) {
    const unsigned char* rowIn = in + static_cast<size_t>(i) * w;
    unsigned char* rowOut = out + static_cast<size_t>(i) * w;
    if (2 * r + 1 <= w) {
      BlurRowFitting(rowIn, rowOut, w, r, weight);
    } else {
      BlurRowClamped(rowIn, rowOut, w, r, weight);
    }
  }
}

void BoxBlurVertical(const unsigned char* in, unsigned char* out, int w, int h, int r) {
  if (w <= 0 || h <= 0) return;
  const float weight = PassWeight(r);
  const auto offset = [w](int i) { return static_cast<size_t>(i) * w; };
  // The columns run side by side in blocks, one running sum per column, so that each step
  // reads whole rows instead of striding down one column at a time.
  constexpr int kBlock = 512;
  int acc[kBlock];
  for (int c0 = 0; c0 < w; c0 += kBlock) {
    const int n = std::min(kBlock, w - c0);
    const unsigned char* first = in + c0;
    for (int c = 0; c < n; ++c) acc[c] = (r + 1) * first[c];
    for (int k = 0; k < r; ++k) {
      const unsigned char* lead = in + offset(std::min(k, h - 1)) + c0;
      for (int c = 0; c < n; ++c) acc[c] += lead[c];
    }
    for (int j = 0; j < h; ++j) {
      const unsigned char* entering = in + offset(std::min(j + r, h - 1)) + c0;
      const unsigned char* leaving = in + offset(std::max(j - r - 1, 0)) + c0;
      unsigned char* dst = out + offset(j) + c0;
      for (int c = 0; c < n; ++c) {
        acc[c] += entering[c] - leaving[c];
        dst[c] = WindowMean(acc[c], weight);
      }
    }
  }
}

void BoxBlur(unsigned char* a, unsigned char* b, int w, int h, int r) {
  std::memcpy(b, a, static_cast<size_t>(w) * h);
  BoxBlurHorizontal(b, a, w, h, r);
  BoxBlurVertical(a, b, w, h, r);
}

void FastGaussianBlur(cv::Mat src, cv::Mat dst, int sigma) {
  CV_Assert(dst.size() == src.size() && dst.type() == src.type());
  if (src.empty()) return;
  const int w = src.cols;
  const int h = src.rows;
  // The passes work in a contiguous copy of src, so src (a region of a larger matrix included)
  // is only ever read, and a shared mask is never seen half blurred by another thread.
  cv::Mat scratch = src.clone();
  cv::Mat result = dst.isContinuous() ? dst : cv::Mat(src.size(), src.type());
  unsigned char* a = scratch.data;
  unsigned char* b = result.data;
  const std::array<int, 3> sizes = BoxSizes(static_cast<float>(sigma));
  BoxBlur(a, b, w, h, (sizes[0] - 1) / 2);
  BoxBlur(b, a, w, h, (sizes[1] - 1) / 2);
  BoxBlur(a, b, w, h, (sizes[2] - 1) / 2);
  if (result.data != dst.data) result.copyTo(dst);
}
