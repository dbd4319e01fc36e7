#include "crop_image.h"

#include <cstdint>

void CropImage(cv::Mat src, cv::OutputArray dst, cv::Rect r) {
  if (src.cols <= 0 || src.rows <= 0) return;
  if (r.width <= 0 || r.height <= 0) return;
  if (r.x < 0) r.x = 0;
  if (r.y < 0) r.y = 0;
  // 64-bit sums: a huge width or height must not wrap around instead of being cut.
  if (int64_t{r.x} + r.width > src.cols) r.width = src.cols - r.x;
  if (int64_t{r.y} + r.height > src.rows) r.height = src.rows - r.y;
  if (r.width <= 0 || r.height <= 0) return;
  if (src.depth() != CV_8U) return;
  src(r).copyTo(dst);
}
