// Small images for the image operation tests.
#pragma once

#include <cstdint>

#include <opencv2/core.hpp>

namespace testimages {

// An image of `type` filled with uniformly random bytes from a fixed seed.
inline cv::Mat Random(int rows, int cols, int type, uint64_t seed = 1) {
  cv::Mat m(rows, cols, type);
  cv::RNG rng(seed);
  if (!m.empty()) rng.fill(m, cv::RNG::UNIFORM, 0, 256);
  return m;
}

// A region of a larger matrix whose surrounding frame of `margin` pixels holds the value 77, so
// that a write outside the region shows as a changed frame.
class Fenced {
 public:
  explicit Fenced(const cv::Mat& content, int margin = 3)
      : area_(margin, margin, content.cols, content.rows) {
    whole_.create(content.rows + 2 * margin, content.cols + 2 * margin, content.type());
    whole_.setTo(cv::Scalar::all(77));
    inner = whole_(area_);
    content.copyTo(inner);
    before_ = whole_.clone();
  }
  // Whether every pixel outside the region is still as it was.
  bool FrameIntact() const {
    cv::Mat diff;
    cv::absdiff(whole_, before_, diff);
    diff(area_).setTo(cv::Scalar::all(0));
    return cv::countNonZero(diff.reshape(1)) == 0;
  }

  cv::Mat inner;  // the region handed to the operation

 private:
  cv::Rect area_;
  cv::Mat whole_;
  cv::Mat before_;
};

}  // namespace testimages
