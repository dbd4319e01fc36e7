/*
 * Checks the copies between cv::Mat and flat byte buffers in both directions. Tightly packed
 * images are compared byte by byte and sent back again, then regions of a larger matrix show how
 * the stride shapes the buffer, and lastly unsupported types must be refused before anything is
 * copied. Expected values come from index arithmetic on row, column and channel.
 */
#include "frame_buffers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference_ops.h"

namespace {

using imagingtest::RandomImage;
using imagingtest::Same;

std::vector<unsigned char> RandomBytes(cv::RNG& rng, size_t n) {
  std::vector<unsigned char> bytes(n);
  for (auto& b : bytes) b = static_cast<unsigned char>(rng.uniform(0, 256));
  return bytes;
}

TEST(FrameBuffers, PackedBufferMapsPixelByPixelBothWays) {
  cv::RNG rng(11);
  for (int type : {CV_8UC1, CV_8UC3}) {
    for (cv::Size size : {cv::Size(1, 1), cv::Size(7, 5), cv::Size(33, 2), cv::Size(641, 37)}) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
      const int channels = CV_MAT_CN(type);
      const auto buffer = RandomBytes(rng, size.area() * channels);
      cv::Mat mat(size, type);
      BufferToMat(buffer.data(), mat);
      for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
          for (int c = 0; c < channels; ++c) {
            // Rows follow each other without gaps: in a 7 x 5 image with three channels, the pixel
            // at x = 2, y = 1 starts at (1 x 7 + 2) x 3 = 27.
            ASSERT_EQ(mat.ptr(y)[x * channels + c], buffer[(y * size.width + x) * channels + c]);
          }
        }
      }
      std::vector<unsigned char> back(buffer.size(), 0);
      MatToBuffer(mat, back.data());
      EXPECT_EQ(back, buffer);
    }
  }
}

// A region of a larger matrix: the buffer keeps the matrix's stride as its row length, and no
// byte of the larger matrix outside the region is read into the buffer or overwritten. Two
// regions touch its last row, where a full-stride copy would run past its end.
TEST(FrameBuffers, RegionsUseTheStrideAndTouchOnlyTheirPixels) {
  cv::RNG rng(12);
  for (cv::Rect roi : {cv::Rect(3, 2, 7, 5), cv::Rect(13, 15, 7, 5), cv::Rect(0, 0, 20, 20)}) {
    const cv::Mat parent = RandomImage(rng, 20, 20, CV_8UC3);
    cv::Mat whole = parent.clone();
    cv::Mat region = whole(roi);
    // A region keeps its parent's step: 20 x 3 = 60 bytes from row to row, though seven pixels
    // fill only 21.
    const size_t stride = region.step[0];
    const size_t pixelBytes = region.cols * 3;

    // The buffer needs room for full strides, 5 x 60 = 300 bytes for five rows. The filler marks
    // the gaps: bytes 21 to 59 of each row must still hold it after the copy.
    std::vector<unsigned char> out(region.rows * stride, 0xAB);
    MatToBuffer(region, out.data());
    for (int i = 0; i < region.rows; ++i) {
      for (size_t b = 0; b < stride; ++b) {
        const unsigned char expected = b < pixelBytes ? region.ptr(i)[b] : 0xAB;
        ASSERT_EQ(out[i * stride + b], expected) << "row " << i << " byte " << b;
      }
    }

    const auto in = RandomBytes(rng, region.rows * stride);
    BufferToMat(in.data(), region);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20 * 3; ++x) {
        const bool inside = roi.contains(cv::Point(x / 3, y));
        // x counts bytes, so the region's left edge is subtracted as roi.x * 3. For the region at
        // (3, 2), byte 10 of row 4 comes from 2 x 60 + 10 - 9 = 121.
        const unsigned char expected =
            inside ? in[(y - roi.y) * stride + x - roi.x * 3] : parent.ptr(y)[x];
        ASSERT_EQ(whole.ptr(y)[x], expected) << "at " << x / 3 << "," << y;
      }
    }
  }
}

TEST(FrameBuffers, BufferToMatRejectsOtherTypesWithTheAssertionError) {
  for (int type : {CV_8UC4, CV_8UC2, CV_8SC1, CV_16UC1, CV_16UC3, CV_32FC3}) {
    SCOPED_TRACE(type);
    cv::Mat mat(4, 5, type, cv::Scalar::all(9));
    const cv::Mat before = mat.clone();
    const std::vector<unsigned char> buffer(4 * mat.step[0], 200);
    try {
      BufferToMat(buffer.data(), mat);
      ADD_FAILURE() << "no exception";
    } catch (const cv::Exception& e) {
      EXPECT_EQ(e.code, cv::Error::StsAssert);
      EXPECT_EQ(e.code, -215);
      // The code, expression text and function name are compared literally, so rewording the
      // condition in BufferToMat breaks this test. The file is only searched for its name, since
      // the path before it depends on the build.
      EXPECT_EQ(e.err, "mat.type() == CV_8UC1 || mat.type() == CV_8UC3");
      EXPECT_EQ(e.func, "BufferToMat");
      EXPECT_NE(e.file.find("frame_buffers.cpp"), std::string::npos) << e.file;
      EXPECT_GT(e.line, 0);
      EXPECT_NE(std::string(e.what()).find("Assertion failed"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Same(mat, before)) << "nothing is copied";
  }
}

}  // namespace
