#include "nearest_region.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The source index of each destination index in [first, first + count): the library's own
// rule, the inverse of the scale taken once and multiplied.
std::vector<int> SourceIndices(int first, int count, int sourceSize, int size) {
  const double inverse = 1.0 / (static_cast<double>(size) / sourceSize);
  std::vector<int> indices(count);
  for (int i = 0; i < count; ++i) {
    const int s = static_cast<int>(std::floor((first + i) * inverse));
    indices[i] = std::min(s, sourceSize - 1);
  }
  return indices;
}

}  // namespace

void ResizeNearestRegion(const cv::Mat& src, cv::Size size, cv::Rect region, cv::Mat& dst) {
  CV_Assert(!src.empty() && src.dims == 2);
  CV_Assert(region.x >= 0 && region.y >= 0 && region.width >= 0 && region.height >= 0 &&
            region.x + region.width <= size.width && region.y + region.height <= size.height);
  dst.create(region.size(), src.type());
  if (region.empty()) return;
  const std::vector<int> columns = SourceIndices(region.x, region.width, src.cols, size.width);
  const std::vector<int> rows = SourceIndices(region.y, region.height, src.rows, size.height);
  const size_t pixelBytes = src.elemSize();
  const size_t rowBytes = region.width * pixelBytes;
  for (int y = 0; y < region.height; ++y) {
    unsigned char* out = dst.ptr(y);
    // Consecutive rows that read the same source row are copies of the first of them.
    if (y > 0 && rows[y] == rows[y - 1]) {
      std::memcpy(out, dst.ptr(y - 1), rowBytes);
      continue;
    }
    const unsigned char* in = src.ptr(rows[y]);
    for (int x = 0; x < region.width; ++x) {
      std::memcpy(out + x * pixelBytes, in + columns[x] * pixelBytes, pixelBytes);
    }
  }
}
