#include "mask_ops.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace {

cv::Mat SmallEllipse() {
  return cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3));
}

}  // namespace

void ComputeMaskBand(cv::Mat mask, int n) {
  ComputeMaskBand(mask, n, n);
}

void ComputeMaskBand(cv::Mat mask, int erodeCount, int dilateCount) {
  if (mask.empty()) return;
  CV_Assert(mask.type() == CV_8UC1);
  const cv::Mat element = SmallEllipse();
  cv::Mat dilated;
  cv::dilate(mask, dilated, element, cv::Point(-1, -1), dilateCount, cv::BORDER_CONSTANT,
             cv::morphologyDefaultBorderValue());
  cv::erode(mask, mask, element, cv::Point(-1, -1), erodeCount, cv::BORDER_CONSTANT,
            cv::morphologyDefaultBorderValue());
  cv::bitwise_xor(mask, dilated, mask);
}

int ComputeBorderMean(const cv::Mat& mask) {
  if (mask.empty()) return 0;
  CV_Assert(mask.type() == CV_8UC1);
  unsigned long long sum = 0;
  const unsigned char* first = mask.ptr(0);
  const unsigned char* last = mask.ptr(mask.rows - 1);
  for (int x = 0; x < mask.cols; ++x) sum += first[x] + last[x];
  for (int y = 0; y < mask.rows; ++y) {
    const unsigned char* row = mask.ptr(y);
    sum += row[0] + row[mask.cols - 1];
  }
  const unsigned long long count = 2ULL * (static_cast<unsigned>(mask.rows) + mask.cols);
  return static_cast<int>(sum / count);
}

bool ReplaceValue(cv::Mat& image, unsigned char from, unsigned char to) {
  if (image.depth() != CV_8U) return false;
  if (image.empty()) return true;
  cv::Mat elements = image.reshape(1);
  elements.setTo(to, elements == from);
  return true;
}

namespace {

bool HasLabel(const cv::Mat& labels, int a, int b) {
  return cv::countNonZero(labels == a) + cv::countNonZero(labels == b) > 0;
}

}  // namespace

void RefineMaskGrabCut(const cv::Mat& image, cv::Mat& mask) {
  if (mask.empty()) return;
  CV_Assert(mask.type() == CV_8UC1);
  // Labels of the graph cut: 0 background, 1 foreground, 2 probable background, 3 probable
  // foreground. Worked on a copy, so a failed cut leaves the caller's mask as it was.
  cv::Mat labels = mask.clone();
  labels.setTo(cv::GC_FGD, labels == 255);
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(labels, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  cv::drawContours(labels, contours, -1, cv::Scalar(cv::GC_PR_FGD), 9, cv::LINE_8);
  if (!HasLabel(labels, cv::GC_FGD, cv::GC_PR_FGD) || !HasLabel(labels, cv::GC_BGD, cv::GC_PR_BGD))
    return;
  cv::Mat background, foreground;
  cv::grabCut(image, labels, cv::Rect(), background, foreground, 2, cv::GC_INIT_WITH_MASK);
  labels.setTo(cv::GC_FGD, labels == cv::GC_PR_FGD);
  labels.setTo(cv::GC_BGD, labels == cv::GC_PR_BGD);
  labels.setTo(255, labels == cv::GC_FGD);
  labels.copyTo(mask);
}

float MeanAbsDiffSampled(const unsigned char* a, const unsigned char* b, int w, int h) {
  const long long n = w > 0 && h > 0 ? static_cast<long long>(w) * h : 0;
  if (n == 0) return 0.0f;
  float sum = 0.0f;
  for (long long i = 0; i < n; i += 64) sum += static_cast<float>(std::abs(a[i] - b[i]));
  return sum / (static_cast<float>(n) * (1.0f / 64.0f));
}

namespace {

// The sum of horizontal neighbour differences over rows [y0, y1) and columns [x0, x1); x0 is at
// least 1, so the left neighbour always lies in the same row.
float GradientSum(const unsigned char* p, int w, int y0, int y1, int x0, int x1) {
  float sum = 0.0f;
  for (int y = y0; y < y1; ++y) {
    const unsigned char* row = p + static_cast<size_t>(y) * w;
    for (int x = x0; x < x1; ++x) sum += static_cast<float>(std::abs(row[x - 1] - row[x]));
  }
  return sum;
}

}  // namespace

float CompareSharpness(const unsigned char* a, const unsigned char* b, int w, int h) {
  const int y0 = static_cast<int>(h * 0.1);
  const int y1 = static_cast<int>(h * 0.9);
  // Images narrower than 10 pixels would start at column 0, whose left neighbour lies in the
  // previous row or, for the first row, before the buffer.
  const int x0 = std::max(1, static_cast<int>(w * 0.1));
  const int x1 = static_cast<int>(w * 0.9);
  const float sa = GradientSum(a, w, y0, y1, x0, x1);
  const float sb = GradientSum(b, w, y0, y1, x0, x1);
  const float t = static_cast<float>(w) * static_cast<float>(h) * 0.01f;
  if ((sa < t && sb < t) || sa == sb) return 1.0f;
  if (sa > sb && sb != 0.0f) return sa / sb;
  if (sa < sb && sa != 0.0f) return sb / sa;
  return FLT_MAX;
}
