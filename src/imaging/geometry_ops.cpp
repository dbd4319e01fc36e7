/*
 * Reshapes images and computes rotated coordinates. Functions taking a cv::Mat& may leave the
 * caller's header on new or narrower pixels, while PadImage writes through a by-value header into
 * the caller's allocation, hence its size check. RotateBoxCorners and RotatePoint take radians,
 * RotateImageExpand degrees.
 */
#include "geometry_ops.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

void CropImageInPlace(cv::Mat& image, cv::Rect& r) {
  if (image.cols <= 0 || image.rows <= 0) return;
  cv::Rect c = r;
  c.x = std::max(c.x, 0);
  c.y = std::max(c.y, 0);
  // Uses the clamped start: on 100 columns, x = -10 with width 50 becomes 0 and 50, and x = 80
  // leaves width 20. Subtracting avoids overflow for a huge width.
  c.width = std::min(image.cols - c.x, c.width);
  c.height = std::min(image.rows - c.y, c.height);
  // Nothing of the image inside: a crop to nothing would be an error, so keep what there is.
  if (c.width <= 0 || c.height <= 0) return;
  r = c;
  image = image(c).clone();
}

bool CropToSquare(const cv::Mat& src, cv::Mat& dst) {
  if (src.cols <= 0 || src.rows <= 0 || src.depth() != CV_8U) return false;
  const int side = std::min(src.cols, src.rows);
  // Half the surplus goes before the square: 640 x 480 gives x = 80, y = 0. An odd surplus loses
  // its extra pixel at the far end.
  const int x = src.rows < src.cols ? (src.cols - src.rows) / 2 : 0;
  const int y = src.cols < src.rows ? (src.rows - src.cols) / 2 : 0;
  src(cv::Rect(x, y, side, side)).copyTo(dst);
  return true;
}

void PadImage(cv::Mat src, cv::Mat dst, int top, int bottom, int left, int right) {
  CV_Assert(top >= 0 && bottom >= 0 && left >= 0 && right >= 0);
  CV_Assert(dst.type() == src.type() && dst.rows == top + src.rows + bottom &&
            dst.cols == left + src.cols + right);
  dst.setTo(cv::Scalar::all(0));
  if (!src.empty()) src.copyTo(dst(cv::Rect(left, top, src.cols, src.rows)));
}

namespace {

int ScaledSide(int side, float scale) {
  // A very elongated image must keep at least one pixel across.
  return std::max(1, static_cast<int>(side * scale + 0.5));
}

// The margin before the image when `have` pixels are padded to `want`: half the difference,
// rounded half up.
int LeadingMargin(int want, int have) {
  return std::max(0, static_cast<int>((want - have) * 0.5 + 0.5));
}

}  // namespace

void FitToCanvas(cv::Mat& image, int width, int height, float scale) {
  CV_Assert(width >= 1 && height >= 1);
  if (image.empty()) return;
  if (scale != 1.0f) {
    if (scale < 1.0f) cv::GaussianBlur(image, image, cv::Size(3, 3), 0);
    const cv::Size size(ScaledSide(image.cols, scale), ScaledSide(image.rows, scale));
    cv::resize(image, image, size, 0, 0, cv::INTER_LINEAR);
  }
  // Isolated: an image that is itself a region of a larger one repeats itself, not its parent.
  const int wrap = cv::BORDER_WRAP | cv::BORDER_ISOLATED;
  if (image.cols < width) {
    // The right margin takes the remainder, so the sum is exact: 7 columns padded to 10 get 2 on
    // the left and 1 on the right.
    const int left = LeadingMargin(width, image.cols);
    cv::copyMakeBorder(image, image, 0, 0, left, width - image.cols - left, wrap);
  } else if (image.cols > width) {
    const int x = static_cast<int>((image.cols - width) * 0.5 + 0.5);
    image = image(cv::Rect(x, 0, width, image.rows));
  }
  // The columns are settled by now, so the rows repeated here are already full width, side margins
  // included.
  if (image.rows < height) {
    const int top = LeadingMargin(height, image.rows);
    cv::copyMakeBorder(image, image, top, height - image.rows - top, 0, 0, wrap);
  } else if (image.rows > height) {
    const int y = static_cast<int>((image.rows - height) * 0.5 + 0.5);
    image = image(cv::Rect(0, y, image.cols, height));
  }
}

void TranslateImage(cv::Mat& image, float dx, float dy) {
  if ((dx == 0.0f && dy == 0.0f) || image.empty()) return;
  const cv::Mat m = (cv::Mat_<float>(2, 3) << 1, 0, dx, 0, 1, dy);
  cv::warpAffine(image, image, m, image.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                 cv::Scalar::all(0));
}

void RotateImageExpand(const cv::Mat& src, cv::Mat& dst, float angle) {
  if (src.empty()) {
    dst = cv::Mat();
    return;
  }
  const cv::Point2f c(static_cast<float>(src.cols) * 0.5f, static_cast<float>(src.rows) * 0.5f);
  cv::Mat m = cv::getRotationMatrix2D(c, angle, 1.0);
  // Only the size is used. RotatedRect turns the opposite way to the matrix, but the bounds are
  // equally large for angle and -angle.
  const cv::Rect bounds =
      cv::RotatedRect(c, cv::Size2f(static_cast<float>(src.cols), static_cast<float>(src.rows)),
                      angle)
          .boundingRect();
  // Moves the image centre to the canvas centre: 100 columns with bounds 60 wide shift by 30 - 50
  // = -20.
  m.at<double>(0, 2) += bounds.width * 0.5 - c.x;
  m.at<double>(1, 2) += bounds.height * 0.5 - c.y;
  cv::warpAffine(src, dst, m, bounds.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                 cv::Scalar::all(0));
}

void RotateBoxCorners(const PixelBox& box, float corners[8], float angle) {
  const float cx = static_cast<float>(box.left + box.right) * 0.5f;
  const float cy = static_cast<float>(box.top + box.bottom) * 0.5f;
  const float cosA = std::cos(angle);
  const float sinA = std::sin(angle);
  const float xs[4] = {static_cast<float>(box.left), static_cast<float>(box.right),
                       static_cast<float>(box.right), static_cast<float>(box.left)};
  const float ys[4] = {static_cast<float>(box.top), static_cast<float>(box.top),
                       static_cast<float>(box.bottom), static_cast<float>(box.bottom)};
  for (int i = 0; i < 4; ++i) {
    const float dx = xs[i] - cx;
    const float dy = ys[i] - cy;
    // The offset is rounded before the centre is added, so a half-pixel centre stays in the
    // result: left 0, right 5 at angle 0 gives -0.5 and 5.5.
    corners[2 * i] = std::round(dx * cosA - dy * sinA) + cx;
    corners[2 * i + 1] = std::round(dx * sinA + dy * cosA) + cy;
  }
}

cv::Point2f RotatePoint(cv::Point2f p, cv::Point2f c, float angle) {
  const float dx = p.x - c.x;
  const float dy = p.y - c.y;
  const float cosA = std::cos(angle);
  const float sinA = std::sin(angle);
  // With y pointing down, a positive angle turns clockwise on screen: offset (1, 0) at 90 degrees
  // becomes (0, 1).
  return cv::Point2f(dx * cosA - dy * sinA + c.x, dy * cosA + dx * sinA + c.y);
}

int LineAngleFromVertical(cv::Point a, cv::Point b) {
  // Products of 64-bit differences: far-apart points must not overflow.
  const long long dx = static_cast<long long>(b.x) - a.x;
  const long long dy = static_cast<long long>(b.y) - a.y;
  // Multiplying both arguments by dy keeps the second from being negative, so the angle stays
  // within -90 to 90 and swapping a and b changes nothing. Offset (10, 10) gives 45 and returns
  // 135; dy = 0 gives atan2(0, 0) = 0, hence 180.
  const float angle = std::atan2(static_cast<float>(dy * dx), static_cast<float>(dy * dy));
  return 180 - static_cast<int>(std::floor(angle * 180.0 / CV_PI + 0.5));
}
