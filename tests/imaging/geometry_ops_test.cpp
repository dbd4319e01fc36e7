/*
 * Checks cropping, padding, fitting, shifting and rotating of images, along with the corner, point
 * and line-angle arithmetic. Most image tests take a random source and compare the result with the
 * region of that source that should have arrived there; rotation uses white areas and a marked
 * corner instead, as interpolation alters pixels. The crop, pad and fit tests also cover input
 * that must be refused or left alone.
 */
#include "geometry_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <opencv2/imgproc.hpp>

#include "test_images.h"

namespace {

TEST(CropImageInPlace, ClampsTheRegionAndWritesItBack) {
  struct Case {
    cv::Rect in, out;
  };
  const Case cases[] = {
      {{10, 20, 30, 40}, {10, 20, 30, 40}},
      {{-10, -5, 50, 50}, {0, 0, 50, 50}},   // moved inside, size kept
      {{80, 90, 50, 50}, {80, 90, 20, 10}},  // cut at the right and bottom
      {{-200, 0, 50, 500}, {0, 0, 50, 100}},
  };
  const cv::Mat src = testimages::Random(100, 100, CV_8UC3);
  for (const Case& c : cases) {
    cv::Mat image = src.clone();
    cv::Rect r = c.in;
    // Both arguments are updated: the image becomes the crop, and r becomes the rectangle that was
    // really used.
    CropImageInPlace(image, r);
    EXPECT_EQ(r, c.out);
    EXPECT_EQ(cv::norm(image, src(c.out), cv::NORM_INF), 0) << c.in;
  }
}

TEST(CropImageInPlace, RegionOutsideTheImageChangesNothing) {
  const cv::Mat src = testimages::Random(100, 100, CV_8UC3);
  // The sides differ: a region wholly to the left is moved inside, while one starting at or beyond
  // the right or bottom edge is not a crop at all. 2147483647 + 5 would overflow an int, so the
  // test for being outside must not rely on that sum.
  const cv::Rect outside[] = {{100, 0, 10, 10}, {0, 150, 10, 10}, {5, 5, 0, 10},
                              {5, 5, 10, -3},   {-50, 0, 20, 10}, {2147483647, 0, 5, 5}};
  for (const cv::Rect& c : outside) {
    cv::Mat image = src.clone();
    cv::Rect r = c;
    if (c.x == -50) {
      // Moved inside with its size kept: still a valid crop.
      EXPECT_NO_THROW(CropImageInPlace(image, r));
      continue;
    }
    EXPECT_NO_THROW(CropImageInPlace(image, r)) << c;
    EXPECT_EQ(r, c);
    EXPECT_EQ(image.size(), src.size());
    EXPECT_EQ(cv::norm(image, src, cv::NORM_INF), 0);
  }
  cv::Mat empty;
  cv::Rect r(0, 0, 5, 5);
  CropImageInPlace(empty, r);
  EXPECT_TRUE(empty.empty());
}

TEST(CropToSquare, CopiesTheCentredSquare) {
  const cv::Mat wide = testimages::Random(200, 300, CV_8UC3);
  cv::Mat dst;
  ASSERT_TRUE(CropToSquare(wide, dst));
  EXPECT_EQ(cv::norm(dst, wide(cv::Rect(50, 0, 200, 200)), cv::NORM_INF), 0);
  const cv::Mat tall = testimages::Random(301, 200, CV_8UC1);
  ASSERT_TRUE(CropToSquare(tall, dst));
  // (301 - 200) / 2 is 50 in integer division, so 50 rows are dropped above and 51 below.
  EXPECT_EQ(cv::norm(dst, tall(cv::Rect(0, 50, 200, 200)), cv::NORM_INF), 0);
  dst = cv::Mat(3, 3, CV_8UC1, cv::Scalar(4));
  EXPECT_FALSE(CropToSquare(cv::Mat(), dst));
  EXPECT_FALSE(CropToSquare(cv::Mat(10, 10, CV_16UC1), dst));
  // The fill value 4 is still there: neither refused source touched dst.
  EXPECT_EQ(dst.at<unsigned char>(1, 1), 4);
}

TEST(PadImage, AddsBlackMargins) {
  const cv::Mat src = testimages::Random(3, 4, CV_8UC3);
  // The size is the source plus top 1, bottom 2, left 3 and right 0. Filling with 9 ensures that
  // the black margins are written by PadImage and were not there before.
  cv::Mat dst(3 + 1 + 2, 4 + 3 + 0, CV_8UC3, cv::Scalar::all(9));
  PadImage(src, dst, 1, 2, 3, 0);
  EXPECT_EQ(cv::norm(dst(cv::Rect(3, 1, 4, 3)), src, cv::NORM_INF), 0);
  // The copied block already matches and bytes cannot be negative, so equal totals leave only
  // zeros for the margins.
  EXPECT_EQ(cv::sum(dst)[0] + cv::sum(dst)[1] + cv::sum(dst)[2],
            cv::sum(src)[0] + cv::sum(src)[1] + cv::sum(src)[2]);
  cv::Mat wrong(5, 5, CV_8UC3);
  // The rows fit, 3 + 1 + 1 = 5, but the columns need 4 + 1 + 1 = 6.
  EXPECT_THROW(PadImage(src, wrong, 1, 1, 1, 1), cv::Exception);
  cv::Mat fits(3, 4, CV_8UC3);
  // -1 + 1 adds up to the right number of rows, so this is refused for the negative margin and not
  // for the size.
  EXPECT_THROW(PadImage(src, fits, -1, 1, 0, 0), cv::Exception);
}

TEST(FitToCanvas, WrapsNarrowSidesAndCentresWideOnes) {
  const cv::Mat src = testimages::Random(50, 100, CV_8UC3);
  cv::Mat image = src.clone();
  FitToCanvas(image, 120, 40, 1.0f);
  ASSERT_EQ(image.size(), cv::Size(120, 40));
  // 10 columns added on each side (the image repeats), then rows 5..44 kept.
  EXPECT_EQ(cv::norm(image(cv::Rect(10, 0, 100, 40)), src(cv::Rect(0, 5, 100, 40)), cv::NORM_INF),
            0);
  // Wrapping fills the left margin from the right end of the source, columns 90 to 99, and the
  // right margin from its left end.
  EXPECT_EQ(cv::norm(image(cv::Rect(0, 0, 10, 40)), src(cv::Rect(90, 5, 10, 40)), cv::NORM_INF), 0);
  EXPECT_EQ(cv::norm(image(cv::Rect(110, 0, 10, 40)), src(cv::Rect(0, 5, 10, 40)), cv::NORM_INF),
            0);
  // A region of a larger image repeats itself, not its surroundings.
  cv::Mat region = src(cv::Rect(20, 10, 30, 30));
  // The region covers source columns 20 to 49, so its left margin repeats columns 40 to 49. Border
  // functions in OpenCV can read the parent's pixels around a region unless told to isolate it,
  // which would give columns 10 to 19 here.
  FitToCanvas(region, 50, 30, 1.0f);
  EXPECT_EQ(cv::norm(region(cv::Rect(0, 0, 10, 30)), src(cv::Rect(40, 10, 10, 30)), cv::NORM_INF),
            0);
}

TEST(FitToCanvas, ScalesFirst) {
  const cv::Mat src = testimages::Random(20, 30, CV_8UC3);
  cv::Mat image = src.clone();
  FitToCanvas(image, 60, 40, 2.0f);
  cv::Mat expected;
  cv::resize(src, expected, cv::Size(60, 40), 0, 0, cv::INTER_LINEAR);
  EXPECT_EQ(cv::norm(image, expected, cv::NORM_INF), 0);
  image = src.clone();
  // Shrinking smooths with a 3 x 3 Gaussian before the resize; enlarging, above, does not. Both
  // canvases equal the scaled size, so no wrapping or cutting hides a difference.
  FitToCanvas(image, 15, 10, 0.5f);
  cv::Mat smooth;
  cv::GaussianBlur(src, smooth, cv::Size(3, 3), 0);
  cv::resize(smooth, expected, cv::Size(15, 10), 0, 0, cv::INTER_LINEAR);
  EXPECT_EQ(cv::norm(image, expected, cv::NORM_INF), 0);
  cv::Mat thin = testimages::Random(1, 40, CV_8UC3);
  FitToCanvas(thin, 20, 3, 0.1f);  // 1 x 0.1 rounds to 0 rows: kept at 1, then wrapped to 3
  EXPECT_EQ(thin.size(), cv::Size(20, 3));
  EXPECT_THROW(FitToCanvas(thin, 0, 3, 1.0f), cv::Exception);
}

TEST(TranslateImage, MovesContentAndUncoversZeros) {
  const cv::Mat src = testimages::Random(10, 12, CV_8UC3);
  cv::Mat image = src.clone();
  TranslateImage(image, 3.0f, -2.0f);
  EXPECT_EQ(cv::norm(image(cv::Rect(3, 0, 9, 8)), src(cv::Rect(0, 2, 9, 8)), cv::NORM_INF), 0);
  // A shift of 3 right and 2 up uncovers the three left columns and the two bottom rows.
  // countNonZero takes one channel only, hence the reshape.
  EXPECT_EQ(cv::countNonZero(image(cv::Rect(0, 0, 3, 10)).reshape(1)), 0);
  EXPECT_EQ(cv::countNonZero(image(cv::Rect(0, 8, 12, 2)).reshape(1)), 0);
  cv::Mat same = src.clone();
  const unsigned char* data = same.data;
  TranslateImage(same, 0.0f, 0.0f);
  // A shift of zero must return without giving the matrix a new buffer.
  EXPECT_EQ(same.data, data);
}

TEST(RotateImageExpand, NothingIsCutOff) {
  const cv::Mat white(50, 100, CV_8UC1, cv::Scalar(255));
  for (const float angle : {0.0f, 30.0f, 90.0f, -45.0f}) {
    cv::Mat dst;
    RotateImageExpand(white, dst, angle);
    // The expected canvas is the bounding rectangle of the 100 x 50 image turned about its centre
    // (50, 25).
    const cv::Rect bounds =
        cv::RotatedRect(cv::Point2f(50, 25), cv::Size2f(100, 50), angle).boundingRect();
    EXPECT_EQ(dst.size(), bounds.size()) << angle;
    // The whole area arrives (within the half-pixel seams of the bilinear edges).
    EXPECT_NEAR(cv::sum(dst)[0] / 255.0, 5000, 5000 * 0.04) << angle;
    EXPECT_EQ(dst.at<unsigned char>(dst.rows / 2, dst.cols / 2), 255);
  }
  // 90 degrees counter-clockwise: the top-right corner goes to the top-left.
  cv::Mat marked(50, 100, CV_8UC1, cv::Scalar(0));
  marked(cv::Rect(90, 0, 10, 10)).setTo(255);
  cv::Mat dst;
  RotateImageExpand(marked, dst, 90.0f);
  EXPECT_EQ(dst.at<unsigned char>(4, 4), 255);
  // A clockwise turn would have brought the mark to this bottom-right corner.
  EXPECT_EQ(dst.at<unsigned char>(dst.rows - 5, dst.cols - 5), 0);
}

TEST(RotateBoxCorners, RotatesAboutTheCentreWithRoundedOffsets) {
  float c[8];
  RotateBoxCorners({0, 0, 10, 20}, c, 0.0f);  // left 0, top 0, bottom 10, right 20
  // The corners are x, y pairs in the order top-left, top-right, bottom-right, bottom-left.
  const float straight[8] = {0, 0, 20, 0, 20, 10, 0, 10};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(c[i], straight[i]) << i;
  RotateBoxCorners({0, 0, 10, 20}, c, static_cast<float>(CV_PI / 2));
  // Centre (10, 5): (0, 0) has offset (-10, -5) and turns to (5, -10).
  const float turned[8] = {15, -5, 15, 15, 5, 15, 5, -5};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(c[i], turned[i]) << i;
  RotateBoxCorners({0, 0, 0, 5}, c, 0.0f);  // offsets -2.5 and 2.5: halves away from zero
  // The centre is 2.5, and the offsets round to -3 and 3, giving -0.5 and 5.5: the box grows from
  // 5 to 6 wide even at angle 0.
  EXPECT_FLOAT_EQ(c[0], -0.5f);
  EXPECT_FLOAT_EQ(c[2], 5.5f);
}

TEST(RotateBoxCorners, WritesNoLogFile) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "quiverly-rotate-cwd";
  std::filesystem::create_directories(folder);
  // The working directory belongs to the whole process, so it is switched to an empty folder only
  // for the call. The folder is inspected before it is removed, and the check comes after the
  // clean-up, so a failure leaves nothing behind.
  std::filesystem::current_path(folder);
  float c[8];
  RotateBoxCorners({1, 2, 3, 4}, c, 0.3f);
  const bool empty = std::filesystem::is_empty(folder);
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(empty);
}

TEST(RotatePoint, TurnsAboutTheCentre) {
  // The offset (1, 0) turns to (0, 1). As y points down in an image, a positive angle looks
  // clockwise here, and it is in radians, whereas RotateImageExpand takes degrees and turns
  // counter-clockwise.
  const cv::Point2f p = RotatePoint({6, 5}, {5, 5}, static_cast<float>(CV_PI / 2));
  EXPECT_NEAR(p.x, 5, 1e-6);
  EXPECT_NEAR(p.y, 6, 1e-6);
  const cv::Point2f q = RotatePoint({3, 1}, {1, 1}, static_cast<float>(CV_PI));
  // A float only approximates pi, so the sine is not exactly 0 and the result needs a tolerance.
  EXPECT_NEAR(q.x, -1, 1e-6);
  EXPECT_NEAR(q.y, 1, 1e-5);
}

TEST(LineAngleFromVertical, TableOfLines) {
  struct Case {
    cv::Point a, b;
    int angle;
  };
  // Falling to the right at 45 degrees gives 135, rising gives 225, whichever way the line is
  // drawn; horizontal, vertical and zero-length lines give 180. A lean of 1 in 1000 is about 0.06
  // degrees and vanishes in the whole-number result. Squaring 100000 gives 10^10, too large for a
  // 32-bit int.
  const Case cases[] = {
      {{0, 0}, {10, 10}, 135},         {{0, 0}, {0, 10}, 180},   {{0, 0}, {10, 0}, 180},
      {{0, 0}, {10, -10}, 225},        {{0, 0}, {-10, 10}, 225}, {{5, 5}, {5 + 1, 5 + 1000}, 180},
      {{0, 0}, {100000, 100000}, 135}, {{3, 3}, {3, 3}, 180},
  };
  for (const Case& c : cases) EXPECT_EQ(LineAngleFromVertical(c.a, c.b), c.angle) << c.a << c.b;
}

}  // namespace
