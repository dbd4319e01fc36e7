#include "wx_image_conversion.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include <wx/image.h>

wxImage* MatToWxImage(const cv::Mat& mat) {
  if (mat.empty()) return new wxImage();
  CV_Assert(mat.type() == CV_8UC3);
  const size_t rowBytes = static_cast<size_t>(mat.cols) * 3;
  // The image takes the memory over and releases it with free().
  auto* data = static_cast<unsigned char*>(std::malloc(rowBytes * mat.rows));
  if (data == nullptr) throw std::bad_alloc();
  // Row by row, packed: a region of a larger matrix has a longer stride than its pixels.
  for (int y = 0; y < mat.rows; ++y) std::memcpy(data + y * rowBytes, mat.ptr(y), rowBytes);
  return new wxImage(mat.cols, mat.rows, data, false);
}
