/*
 * Checks that MatToWxImage copies a matrix into an image that the caller owns, and what it does
 * with unusable input.
 */
#include "wx_image_conversion.h"

#include <gtest/gtest.h>

#include <memory>

#include <wx/image.h>

namespace {

TEST(MatToWxImage, CopiesPackedRowsAsRgb) {
  cv::Mat whole(4, 5, CV_8UC3);
  // The 4 x 5 x 3 bytes all differ, so a wrong row step shows: the region starts at byte 18 and
  // its second row at 33.
  for (int i = 0; i < 60; ++i) whole.data[i] = static_cast<unsigned char>(i);
  // A region of a larger matrix: its rows are further apart than its pixels.
  const cv::Mat region = whole(cv::Rect(1, 1, 3, 2));
  std::unique_ptr<wxImage> image(MatToWxImage(region));
  ASSERT_TRUE(image->IsOk());
  EXPECT_EQ(image->GetWidth(), 3);
  EXPECT_EQ(image->GetHeight(), 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Channel 0 has to land in red, so no swap from OpenCV's usual blue-first order takes place.
      const cv::Vec3b p = region.at<cv::Vec3b>(y, x);
      EXPECT_EQ(image->GetRed(x, y), p[0]);
      EXPECT_EQ(image->GetGreen(x, y), p[1]);
      EXPECT_EQ(image->GetBlue(x, y), p[2]);
    }
  }
}

TEST(MatToWxImage, EmptyAndWrongTypes) {
  std::unique_ptr<wxImage> empty(MatToWxImage(cv::Mat()));
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->IsOk());
  EXPECT_THROW(MatToWxImage(cv::Mat(2, 2, CV_8UC1)), cv::Exception);
}

}  // namespace
