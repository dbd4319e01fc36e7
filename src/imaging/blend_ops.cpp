/*
 * Mixes images into one another byte by byte, weighted by a mask, an alpha channel or a fixed
 * transparency. The two box blends share BlendInBox, which like the logo blend takes its
 * arithmetic from BlendByte; the blurred-mask and sub-image blends have formulas of their own that
 * round differently. Boxes include their right and bottom edges. The destination is both input and
 * output, so blending twice applies the weight twice.
 */
#include "blend_ops.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include "fast_gaussian_blur.h"
#include "mask_blend.h"

namespace {

// The share a byte gives, divided in double precision and rounded to single precision, as the
// frame blend does.
float Share(int v) {
  return static_cast<float>(v / 255.0);
}

// The blend arithmetic of one byte; which products are single and which double precision
// decides the last bit, and so now and then an output byte.
unsigned char BlendByte(unsigned char s, unsigned char d, float a, float k) {
  // First mixes s over d by a, then returns the share k of the old d. For s = 200, d = 100, a =
  // 128 / 255 and k = 0 the sum is 150.196, and adding 0.5 and truncating gives 150. With a = 0 or
  // k = 1 the byte stays d.
  const float t = static_cast<float>(static_cast<double>(s * a) + d * (1.0 - a));
  const float u = static_cast<float>(t * (1.0 - k) + static_cast<double>(d * k));
  const float v = static_cast<float>(u + 0.5);
  // Written as a negation so that NaN ends here too and does not reach the cast to int.
  if (!(v > 0.0f)) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<unsigned char>(static_cast<int>(v));
}

// Equal edges count as empty, although BoxSize would give such a box one row or column. Callers
// therefore test this before they compare sizes.
bool BoxIsEmpty(const PixelBox& box) {
  return box.top >= box.bottom || box.left >= box.right;
}

// Both edges belong to the box, hence the + 1: left 10 and right 19 make 10 columns.
cv::Size BoxSize(const PixelBox& box) {
  return cv::Size(box.right - box.left + 1, box.bottom - box.top + 1);
}

// Blends box-sized src through box-sized mask into the box of dst; positions outside dst are
// skipped.
void BlendInBox(const cv::Mat& src, const cv::Mat& mask, cv::Mat& dst, int keep,
                const PixelBox& box) {
  CV_Assert(src.size() == BoxSize(box) && mask.size() == BoxSize(box));
  CV_Assert(src.type() == dst.type() && dst.depth() == CV_8U && mask.type() == CV_8UC1);
  const int channels = dst.channels();
  const float k = static_cast<float>(static_cast<float>(keep) / 255.0);
  // Just the loop bounds are clipped to dst; src and mask are still indexed from the corner of the
  // box. With left = -5 the loop starts at column 0 of dst and reads column 5 of src.
  const int y0 = std::max(box.top, 0);
  const int y1 = std::min(box.bottom, dst.rows - 1);
  const int x0 = std::max(box.left, 0);
  const int x1 = std::min(box.right, dst.cols - 1);
  for (int y = y0; y <= y1; ++y) {
    const unsigned char* s = src.ptr(y - box.top);
    const unsigned char* m = mask.ptr(y - box.top);
    unsigned char* d = dst.ptr(y);
    for (int x = x0; x <= x1; ++x) {
      const int j = x - box.left;
      const float a = Share(m[j]);
      for (int c = 0; c < channels; ++c) {
        unsigned char& out = d[x * channels + c];
        out = BlendByte(s[j * channels + c], out, a, k);
      }
    }
  }
}

}  // namespace

void BlendWithBlurredMask(cv::Mat src, cv::Mat dst, cv::Mat mask, int r) {
  CV_Assert(src.size() == dst.size() && mask.size() == src.size());
  if (src.empty()) return;
  CV_Assert(src.type() == dst.type() && src.depth() == CV_8U && mask.type() == CV_8UC1);
  // The matrix is a header on the caller's pixels, so the blur changes the caller's mask. 2r + 1
  // is odd as the kernel size has to be, and r = 0 leaves the mask as it is.
  cv::GaussianBlur(mask, mask, cv::Size(2 * r + 1, 2 * r + 1), 0);
  const int channels = src.channels();
  for (int y = 0; y < src.rows; ++y) {
    const unsigned char* s = src.ptr(y);
    const unsigned char* m = mask.ptr(y);
    unsigned char* d = dst.ptr(y);
    for (int x = 0; x < src.cols; ++x, s += channels, d += channels) {
      const float a = Share(m[x]);
      for (int c = 0; c < channels; ++c) {
        const double v = static_cast<double>(s[c] * a) + d[c] * (1.0 - a);
        d[c] = static_cast<unsigned char>(std::clamp(static_cast<int>(v), 0, 255));
      }
    }
  }
}

void BlendWithMaskInBox(cv::Mat src, cv::Mat mask, cv::Mat dst, int keep, PixelBox box) {
  if (BoxIsEmpty(box)) return;
  BlendInBox(src, mask, dst, keep, box);
}

void BlendWithFeatheredMaskInBox(cv::Mat src, cv::Mat mask, cv::Mat dst, int feather, int keep,
                                 PixelBox box) {
  // Unsuitable sizes return silently here, while a src that does not match the box still fails the
  // assertion in BlendInBox.
  if (src.size() != mask.size() || src.rows <= 19 || src.cols <= 19) return;
  if (BoxIsEmpty(box)) return;
  cv::Mat smooth(mask.size(), CV_8UC1);
  FastGaussianBlur(mask, smooth, feather);
  BlendInBox(src, smooth, dst, keep, box);
}

void BlendLogoAndImage(cv::Mat logo, cv::Mat image, int transparency, PixelBox box) {
  // The factor is 1 / 256, so 65535 becomes 255.996 and saturates at 255. The new depth forces a
  // new allocation, which keeps the caller's logo unchanged.
  if (logo.type() == CV_16UC4) logo.convertTo(logo, CV_8U, 0.00390625);
  // CV_Assert puts the text of its condition into the exception, so this alias decides the message
  // that callers see. The check precedes the empty-box test, so a wrong type throws even when
  // nothing would be drawn.
  const cv::Mat& mat1 = logo;
  CV_Assert(mat1.type() == CV_8UC4);
  if (BoxIsEmpty(box)) return;
  CV_Assert(logo.size() == BoxSize(box));
  CV_Assert(image.depth() == CV_8U && image.channels() <= 4);
  const float l = static_cast<float>(static_cast<float>(transparency) / 255.0);
  const int channels = image.channels();
  for (int y = std::max(box.top, 0); y <= std::min(box.bottom, image.rows - 1); ++y) {
    const cv::Vec4b* logoRow = logo.ptr<cv::Vec4b>(y - box.top);
    unsigned char* d = image.ptr(y);
    for (int x = std::max(box.left, 0); x <= std::min(box.right, image.cols - 1); ++x) {
      const cv::Vec4b& p = logoRow[x - box.left];
      const float a = Share(p[3]);
      // Channels are matched by position. An image with four channels has its fourth blended with
      // the logo's alpha byte, and one with a single channel takes byte 0.
      for (int c = 0; c < channels; ++c) {
        unsigned char& out = d[x * channels + c];
        out = BlendByte(p[c], out, a, l);
      }
    }
  }
}

void BlendImageAndSubImage(cv::Mat& image, const cv::Mat& subImage, int x, int y,
                           int transparency) {
  CV_Assert(image.type() == CV_8UC3);
  CV_Assert(subImage.type() == CV_8UC4);
  // A negative x or y starts at the image edge and skips the hidden part of the sub-image: x = -3
  // reads its column 3 first.
  const int x0 = x >= 1 ? x : 0;
  const int y0 = y >= 1 ? y : 0;
  // The sum is formed in 64 bits because x plus the width could exceed the range of int.
  const int x1 = static_cast<int>(std::min<int64_t>(int64_t{x} + subImage.cols, image.cols));
  const int y1 = static_cast<int>(std::min<int64_t>(int64_t{y} + subImage.rows, image.rows));
  if (x1 < x0 || y1 < y0) return;
  // Just the low byte counts, so 256 acts like 0. Alpha 128 with transparency 51 gives a share of
  // 0.502 x 0.8 = 0.4016, which turns 200 over 100 into 140.
  const float u = 1.0f - static_cast<float>(transparency & 0xFF) / 255.0f;
  for (int row = y0; row < y1; ++row) {
    cv::Vec3b* d = image.ptr<cv::Vec3b>(row);
    const cv::Vec4b* s = subImage.ptr<cv::Vec4b>(row - y);
    for (int col = x0; col < x1; ++col) {
      const cv::Vec4b& p = s[col - x];
      const float share = static_cast<float>(p[3]) / 255.0f * u;
      for (int c = 0; c < 3; ++c) {
        const float v = p[c] * share + d[col][c] * (1.0f - share) + 0.5f;
        d[col][c] = static_cast<unsigned char>(std::clamp(static_cast<int>(v), 0, 255));
      }
    }
  }
}

void TintThroughMask(cv::Mat& image, const cv::Mat& maskImage, cv::Scalar colour) {
  if (image.empty()) return;
  cv::Mat q;
  cv::cvtColor(maskImage, q, cv::COLOR_BGR2GRAY);
  cv::Mat t(image.size(), image.type(), colour);
  // The fully tinted picture is finished in t before the blend writes to image. For image 100 and
  // colour 200 it holds 160, and the grey mask then decides how far each pixel moves towards it.
  cv::addWeighted(image, 0.4f, t, 0.6f, 0, t);
  BlendWithMask(t, q, image, 0, 0);
}

void InpaintAndBlur(const cv::Mat& image, const cv::Mat& mask, cv::Mat* out, int r, bool inside) {
  if (out == nullptr) return;
  if (image.empty()) {
    *out = cv::Mat();
    return;
  }
  // The mask is inverted and reshaped below, so this has to be a deep copy.
  cv::Mat q = mask.clone();
  if (!inside) cv::bitwise_not(q, q);
  const cv::Mat element = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3));
  if (inside) {
    cv::erode(q, q, element, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT);
  } else {
    cv::dilate(q, q, element, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT);
  }
  cv::Mat p;
  cv::inpaint(image, q, p, 3, cv::INPAINT_TELEA);
  // The blur covers the whole picture, not just the filled region. Everything happens in p and
  // *out is written last, so it may be the matrix passed as image.
  cv::GaussianBlur(p, p, cv::Size(2 * r + 1, 2 * r + 1), 0);
  p.copyTo(*out);
}

void BufferToMatRGBA(const unsigned char* rgb, const unsigned char* alpha, cv::Mat mat) {
  CV_Assert(mat.type() == CV_8UC4);
  for (int y = 0; y < mat.rows; ++y) {
    cv::Vec4b* row = mat.ptr<cv::Vec4b>(y);
    // The buffers have no gaps between rows but mat may, so each row finds its own start. At width
    // 100, row 2 begins at byte 600 of rgb and 200 of alpha.
    const unsigned char* s = rgb + static_cast<size_t>(y) * mat.cols * 3;
    const unsigned char* a = alpha + static_cast<size_t>(y) * mat.cols;
    for (int x = 0; x < mat.cols; ++x, s += 3) row[x] = cv::Vec4b(s[0], s[1], s[2], a[x]);
  }
}
