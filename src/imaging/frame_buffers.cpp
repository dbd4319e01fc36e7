/*
 * Both directions copy row by row: the buffer uses the matrix's own stride, while each memcpy
 * moves only cols x elemSize bytes, so padding between rows is never touched.
 */
#include "frame_buffers.h"

#include <cstring>

void BufferToMat(const unsigned char* buffer, cv::Mat mat) {
  CV_Assert(mat.type() == CV_8UC1 || mat.type() == CV_8UC3);
  const size_t stride = mat.step[0];
  const size_t pixelBytes = mat.cols * mat.elemSize();
  for (int i = 0; i < mat.rows; ++i) {
    std::memcpy(mat.ptr(i), buffer + i * stride, pixelBytes);
  }
}

void MatToBuffer(cv::Mat mat, unsigned char* buffer) {
  const size_t stride = mat.step[0];
  const size_t pixelBytes = mat.cols * mat.elemSize();
  for (int i = 0; i < mat.rows; ++i) {
    std::memcpy(buffer + i * stride, mat.ptr(i), pixelBytes);
  }
}
