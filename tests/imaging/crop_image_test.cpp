/*
 * Checks CropImage with rectangles inside, across and beyond a 100 x 100 image, with sources it
 * refuses, and with destinations that fit or do not fit the crop. Expected pixels are a view of
 * the same region of the source. Where nothing should be copied, dst starts as a small filled
 * matrix and is compared with a clone taken before the call, so a reallocation or a stray write
 * shows up.
 */
#include "crop_image.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "reference_ops.h"

namespace {

using imagingtest::RandomImage;
using imagingtest::Same;

struct CropCase {
  cv::Rect r;
  std::optional<cv::Rect> copied;  // none: dst left untouched
};

TEST(CropImage, ClampsTheRectangleToTheImage) {
  // Only a negative origin moves a rectangle; the far sides are cut. From x = 80 a width of 50
  // would end at 130, so 20 columns remain. 50 + INT_MAX does not fit in an int, so the clamp has
  // to work without forming that sum.
  const CropCase cases[] = {
      {{-10, -10, 50, 50}, cv::Rect(0, 0, 50, 50)},  // moves inside, keeps its size
      {{-60, 5, 50, 50}, cv::Rect(0, 5, 50, 50)},
      {{80, 0, 50, 50}, cv::Rect(80, 0, 20, 50)},
      {{0, 80, 50, 50}, cv::Rect(0, 80, 50, 20)},
      {{-5, -5, 200, 300}, cv::Rect(0, 0, 100, 100)},
      {{50, 60, INT_MAX, INT_MAX}, cv::Rect(50, 60, 50, 40)},
      {{10, 20, 30, 40}, cv::Rect(10, 20, 30, 40)},
      {{99, 99, 1, 1}, cv::Rect(99, 99, 1, 1)},
      {{10, 10, 0, 50}, std::nullopt},
      {{10, 10, 50, -3}, std::nullopt},
      {{100, 0, 10, 10}, std::nullopt},  // starts at the right edge
      {{0, 100, 10, 10}, std::nullopt},
      {{130, 130, 10, 10}, std::nullopt},
  };
  cv::RNG rng(21);
  const cv::Mat src = RandomImage(rng, 100, 100, CV_8UC3);
  for (const CropCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.r));
    cv::Mat dst(3, 3, CV_8UC3, cv::Scalar::all(7));
    const cv::Mat before = dst.clone();
    CropImage(src, dst, c.r);
    if (c.copied) {
      EXPECT_TRUE(Same(dst, src(*c.copied)));
    } else {
      EXPECT_TRUE(Same(dst, before));
    }
  }
}

TEST(CropImage, LeavesDstUntouchedForAnEmptyOrNon8BitSource) {
  cv::RNG rng(22);
  // The signed 8-bit source has elements as large as unsigned ones, so a check of the element size
  // alone would let it through.
  const cv::Mat sources[] = {cv::Mat(), cv::Mat(0, 10, CV_8UC3), RandomImage(rng, 20, 20, CV_16UC3),
                             RandomImage(rng, 20, 20, CV_32FC1), RandomImage(rng, 20, 20, CV_8SC1)};
  for (const cv::Mat& src : sources) {
    cv::Mat dst(3, 3, CV_8UC3, cv::Scalar::all(7));
    const cv::Mat before = dst.clone();
    CropImage(src, dst, cv::Rect(2, 2, 5, 5));
    EXPECT_TRUE(Same(dst, before));
  }
}

TEST(CropImage, WritesAMatchingDestinationInPlaceAndReallocatesAnyOther) {
  cv::RNG rng(23);
  for (int type : {CV_8UC3, CV_8UC1}) {
    const cv::Mat src = RandomImage(rng, 40, 60, type);
    cv::Mat exact(30, 20, type, cv::Scalar::all(1));
    const cv::Mat alias = exact;  // another header of the same pixels sees the crop
    CropImage(src, exact, cv::Rect(5, 6, 20, 30));
    // An unchanged data pointer shows that the 20 x 30 crop went into the existing 30-row,
    // 20-column buffer.
    EXPECT_EQ(exact.data, alias.data);
    EXPECT_TRUE(Same(alias, src(cv::Rect(5, 6, 20, 30))));

    cv::Mat other(30, 20, type, cv::Scalar::all(1));
    CropImage(src, other, cv::Rect(50, 6, 20, 30));  // cut to 10 columns
    EXPECT_TRUE(Same(other, src(cv::Rect(50, 6, 10, 30))));

    cv::Mat empty;
    CropImage(src, empty, cv::Rect(0, 0, 8, 9));
    EXPECT_TRUE(Same(empty, src(cv::Rect(0, 0, 8, 9))));
  }
}

}  // namespace
