#include "halftone_effects.h"

#include <cmath>

#include <opencv2/imgproc.hpp>

#include "colour_ops.h"

namespace {

int ScreenAngle(int angle) {
  const int theta = angle % 90;
  return theta < 0 ? theta + 90 : theta;
}

cv::Scalar PackedColour(int c) {
  return cv::Scalar((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// Calls f(x, y) for every point k p (sin t, -cos t) + n p (cos t, sin t) of the screen inside
// the image (0 <= x < cols, 0 <= y < rows), once each: line by line along (cos t, sin t), first
// the lines that enter through the top side (k >= 1), then those entering through the left side
// (k <= 0). Each line visits only the stretch of n that can lie inside, so the work is bounded
// by the number of points.
template <typename F>
void ForEachScreenPoint(int cols, int rows, int degrees, int pitch, F f) {
  const double t = degrees * CV_PI / 180.0;
  const double s = std::sin(t);
  const double c = std::cos(t);
  const double p = pitch;
  const long kMax = static_cast<long>(std::ceil(cols * s / p)) + 1;
  const long kMin = static_cast<long>(std::floor(-rows * c / p)) - 1;
  const auto line = [&](long k) {
    const double ox = k * p * s;
    const double oy = -k * p * c;
    // Solve 0 <= ox + n p c < cols and 0 <= oy + n p s < rows for n; one step of slack on each
    // side, the exact test below decides.
    const double first = std::max(-ox / (p * c), -oy / (p * s));
    const double last = std::min((cols - ox) / (p * c), (rows - oy) / (p * s));
    for (long n = static_cast<long>(std::floor(first)) - 1; n <= static_cast<long>(last) + 1; ++n) {
      const double x = ox + n * p * c;
      const double y = oy + n * p * s;
      if (x >= 0.0 && x < cols && y >= 0.0 && y < rows) f(x, y);
    }
  };
  for (long k = 1; k <= kMax; ++k) line(k);
  for (long k = 0; k >= kMin; --k) line(k);
}

// Calls f(x, y) for x = 0, p, 2p, ... below cols and y = 0, p, 2p, ... below rows. The steps
// are counted in 64 bits, so a huge pitch cannot wrap around.
template <typename F>
void ForEachGridPoint(int cols, int rows, int pitch, F f) {
  for (long long y = 0; y < rows; y += pitch) {
    for (long long x = 0; x < cols; x += pitch) f(static_cast<int>(x), static_cast<int>(y));
  }
}

void FilledCircle(cv::Mat& dst, int x, int y, int radius, const cv::Scalar& colour) {
  if (radius < 0) return;
  cv::circle(dst, cv::Point(x, y), radius, colour, cv::FILLED, cv::LINE_8);
}

bool Inside(const cv::Mat& m, int x, int y) {
  return x >= 0 && y >= 0 && x < m.cols && y < m.rows;
}

// The source to sample: a copy when dst is about to overwrite it.
cv::Mat SamplingSource(const cv::Mat& src, const cv::Mat& dst) {
  return src.data == dst.data ? src.clone() : src;
}

cv::Mat GreyOf(const cv::Mat& src) {
  cv::Mat grey;
  cv::cvtColor(src, grey, cv::COLOR_BGR2GRAY);
  return grey;
}

bool ClearIfEmpty(const cv::Mat& src, cv::Mat& dst) {
  if (!src.empty()) return false;
  dst = cv::Mat();
  return true;
}

void FillLike(const cv::Mat& src, cv::Mat& dst, const cv::Scalar& colour) {
  dst.create(src.size(), src.type());
  dst.setTo(colour);
}

}  // namespace

void InkHalftone(const cv::Mat& src, cv::Mat& dst, int angle, int spacing, int maxRadius, int ink,
                 int paper) {
  if (ClearIfEmpty(src, dst)) return;
  const cv::Mat g = GreyOf(src);
  FillLike(src, dst, PackedColour(paper));
  if (spacing < 1) return;
  const cv::Scalar inkColour = PackedColour(ink);
  const int theta = ScreenAngle(angle);
  if (theta != 0) {
    ForEachScreenPoint(src.cols, src.rows, theta, spacing, [&](double x, double y) {
      const int level = g.at<unsigned char>(static_cast<int>(y), static_cast<int>(x));
      const int radius = static_cast<int>(maxRadius * (255 - level) / 255.0 + 0.5);
      FilledCircle(dst, static_cast<int>(x + 0.5), static_cast<int>(y + 0.5), radius, inkColour);
    });
    return;
  }
  ForEachGridPoint(src.cols, src.rows, spacing, [&](int x, int y) {
    const int radius = maxRadius * (255 - g.at<unsigned char>(y, x)) / 255;
    FilledCircle(dst, x, y, radius, inkColour);
  });
}

void DrawBlackDot(const cv::Mat& sampling, cv::Mat& dst, int x, int y, int radius) {
  if (!Inside(sampling, x, y)) return;
  FilledCircle(dst, x, y, radius, cv::Scalar::all(0));
}

void DrawGreyDot(const cv::Mat& grey, cv::Mat& dst, int x, int y, int radius) {
  if (!Inside(grey, x, y)) return;
  CV_Assert(grey.type() == CV_8UC1);
  FilledCircle(dst, x, y, radius, cv::Scalar::all(grey.at<unsigned char>(y, x)));
}

void DrawColourDot(const cv::Mat& colour, cv::Mat& dst, int x, int y, int radius) {
  if (!Inside(colour, x, y)) return;
  CV_Assert(colour.type() == CV_8UC3);
  const cv::Vec3b& p = colour.at<cv::Vec3b>(y, x);
  FilledCircle(dst, x, y, radius, cv::Scalar(p[0], p[1], p[2]));
}

void HalftoneImage(const cv::Mat& src, cv::Mat& dst, int angle, int spacing, int maxRadius,
                   int mode) {
  if (ClearIfEmpty(src, dst)) return;
  const cv::Mat g = GreyOf(src);
  const cv::Mat source = SamplingSource(src, dst);
  FillLike(src, dst, cv::Scalar::all(255));
  if (spacing < 1) return;
  DotPainter paint = DrawColourDot;
  const cv::Mat* sampling = &source;
  if (mode == 0 || mode == 1) {
    paint = mode == 0 ? DrawBlackDot : DrawGreyDot;
    sampling = &g;
  }
  const auto dot = [&](int x, int y) {
    paint(*sampling, dst, x, y, (255 - g.at<unsigned char>(y, x)) * maxRadius / 255);
  };
  const int theta = ScreenAngle(angle);
  if (theta != 0) {
    ForEachScreenPoint(src.cols, src.rows, theta, spacing,
                       [&](double x, double y) { dot(static_cast<int>(x), static_cast<int>(y)); });
  } else {
    ForEachGridPoint(src.cols, src.rows, spacing, dot);
  }
}

namespace {

struct Screen {
  int degrees;    // 0: the axis-aligned grid
  int component;  // index into K, C, M, Y
  cv::Scalar ink;
};

void PrintScreen(const cv::Mat& src, cv::Mat& dst, const Screen& screen, int spacing,
                 int maxRadius) {
  cv::Mat plane(src.size(), src.type(), cv::Scalar::all(255));
  const auto dot = [&](int x, int y) {
    int kcmy[4];
    BgrToKcmy(src.ptr(y) + 3 * x, kcmy);
    FilledCircle(plane, x, y, maxRadius * kcmy[screen.component] / 255, screen.ink);
  };
  if (screen.degrees != 0) {
    ForEachScreenPoint(src.cols, src.rows, screen.degrees, spacing,
                       [&](double x, double y) { dot(static_cast<int>(x), static_cast<int>(y)); });
  } else {
    ForEachGridPoint(src.cols, src.rows, spacing, dot);
  }
  // White times white saturates to white; any 0 wins.
  cv::multiply(dst, plane, dst, 1.0);
}

}  // namespace

void CmykHalftone(const cv::Mat& src, cv::Mat& dst, int spacing, int maxRadius) {
  if (ClearIfEmpty(src, dst)) return;
  CV_Assert(src.type() == CV_8UC3);
  const cv::Mat source = SamplingSource(src, dst);
  FillLike(source, dst, cv::Scalar::all(255));
  if (spacing < 1) return;
  const Screen screens[] = {{45, 0, cv::Scalar(0, 0, 0)},
                            {15, 1, cv::Scalar(255, 255, 0)},
                            {75, 2, cv::Scalar(255, 0, 255)},
                            {0, 3, cv::Scalar(0, 255, 255)}};
  for (const Screen& screen : screens) PrintScreen(source, dst, screen, spacing, maxRadius);
}
