/*
 * Checks the image effects against results computed independently in the tests. The warps are run
 * on ramps whose pixel values encode their own position, so an output pixel tells which source
 * position was sampled, and that position is compared with the formula. The other effects are
 * compared with OpenCV calls, hand-worked values or, for the random noise, with statistics. The
 * combined look is compared with its single steps, run from the same random state.
 */
#include "artistic_effects.h"

#include <gtest/gtest.h>

#include <cmath>

#include <opencv2/imgproc.hpp>

#include "test_images.h"

namespace {

// Value 2 x row (or 2 x column) in all three channels: a sampled position reads back as a value.
cv::Mat Ramp(int rows, int cols, bool alongRows) {
  // Two grey levels per pixel make a tolerance of 1.0 equal to half a pixel. Coordinates must stay
  // below 128 to fit 8 bits; the widest ramp here, 120 columns, ends at 238.
  cv::Mat m(rows, cols, CV_8UC3);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) m.at<cv::Vec3b>(y, x) = cv::Vec3b::all(2 * (alongRows ? y : x));
  }
  return m;
}

TEST(Warps, NeutralSettingsReproduceTheSource) {
  const cv::Mat src = testimages::Random(31, 47, CV_8UC3);
  cv::Mat dst;
  WaveWarp(src, dst, 0.0f, 3.0f);
  EXPECT_EQ(cv::norm(dst, src, cv::NORM_INF), 0);
  SwirlWarp(src, dst, 0.0f);
  EXPECT_LE(cv::norm(dst, src, cv::NORM_INF), 1);
  LensWarp(src, dst, 0.0f, 0.0f, 0.0f, 0);  // strength 0 taken as 0.00001
  EXPECT_LE(cv::norm(dst, src, cv::NORM_INF), 1);
  LensWarp(src, dst, 2.0f, 0.0f, 0.0f, 9);  // an unknown mode leaves the image undistorted
  EXPECT_EQ(cv::norm(dst, src, cv::NORM_INF), 0);
  cv::Mat same = src.clone();
  // Source and destination are the same Mat, so a warp that overwrote pixels it still had to read
  // could spoil its own input.
  WaveWarp(same, same, 0.0f, 1.0f);  // in place
  EXPECT_EQ(cv::norm(same, src, cv::NORM_INF), 0);
}

TEST(WaveWarp, ShiftsEachColumnAlongTheSine) {
  const int rows = 100, cols = 60;
  const cv::Mat src = Ramp(rows, cols, true);
  cv::Mat dst;
  const float amplitude = 8.0f, frequency = 2.0f;
  WaveWarp(src, dst, amplitude, frequency);
  for (int j = 0; j < cols; j += 7) {
    // The phase divides the column by the number of rows, not columns. At j = 21 the shift is 8 x
    // 0.309 x sin(0.42 pi), about 2.39 rows, so the expected value is about 104.8.
    const double shift =
        amplitude * std::sin(0.31415927) * std::sin(j * (frequency / rows) * CV_PI);
    // A middle row keeps the sampled positions, at most 2.5 rows away, clear of the top and bottom
    // borders.
    const int i = 50;
    EXPECT_NEAR(dst.at<cv::Vec3b>(i, j)[0], 2 * (i + shift), 1.0) << j;
  }
}

TEST(LensWarp, BendsTowardsTheCentreByTheModeFactor) {
  const int rows = 80, cols = 120;
  const cv::Mat src = Ramp(rows, cols, false);
  const float strength = 3.0f, offsetX = 4.0f;
  const double cx = cols * 0.5 + offsetX, cy = rows * 0.5;
  // The diagonal is about 144.2, so the scale is about 48.1. Column 90 has dx = 26 and r about
  // 0.54: mode 0 samples near column 87.8 and mode 1 near 102.0.
  const double scale = std::sqrt(cols * cols + rows * rows) / strength;
  for (const int mode : {0, 1}) {
    cv::Mat dst;
    LensWarp(src, dst, strength, offsetX, 0.0f, mode);
    for (const int j : {20, 50, 64, 90}) {
      const int i = 40;
      const double dx = j - cx, dy = i - cy;
      const double r = std::hypot(dx, dy) / scale;
      // Column 64 is the shifted centre, where atan(r) / r would be 0 / 0.
      const double factor = r == 0 ? 1 : (mode == 0 ? std::atan(r) / r : 5 * r * r);
      const double x = factor * dx + cx;
      // A position outside the ramp has no value to predict. This skips column 20 in mode 1, whose
      // factor of about 4.19 leads far left of the image.
      if (x < 0 || x > cols - 1) continue;
      EXPECT_NEAR(dst.at<cv::Vec3b>(i, j)[0], 2 * x, 1.0) << "mode " << mode << " column " << j;
    }
  }
}

TEST(SwirlWarp, TurnsTheInsideAndKeepsTheCorners) {
  const cv::Mat src = testimages::Random(64, 64, CV_8UC3);
  cv::Mat dst;
  SwirlWarp(src, dst, 20.0f);
  for (const cv::Point p : {cv::Point(0, 0), cv::Point(63, 0), cv::Point(0, 63), cv::Point(63, 63)})
    EXPECT_EQ(dst.at<cv::Vec3b>(p), src.at<cv::Vec3b>(p));
  // At (j, i) = (48, 32): x = 0.5, y = 0, e = 0.5, a = 0.125 x 2 radians.
  const double a = 0.125 * 2.0;
  // Gives about (47.5, 36.0). The row ramp shows the turn most clearly: it reads about 72 where an
  // unturned image would read 64, while the column ramp only moves from 96 to 95.
  const double mx = (std::cos(a) * 0.5 + 1) * 32, my = (std::sin(a) * 0.5 + 1) * 32;
  const cv::Mat ramp = Ramp(64, 64, false);
  SwirlWarp(ramp, dst, 20.0f);
  EXPECT_NEAR(dst.at<cv::Vec3b>(32, 48)[0], 2 * mx, 1.0);
  const cv::Mat rampY = Ramp(64, 64, true);
  SwirlWarp(rampY, dst, 20.0f);
  EXPECT_NEAR(dst.at<cv::Vec3b>(32, 48)[0], 2 * my, 1.0);
}

TEST(AddNoise, AddsNonNegativeNoiseOfMeanAboutFive) {
  const cv::Mat src(200, 200, CV_8UC3, cv::Scalar::all(100));
  cv::Mat dst;
  AddNoise(src, dst);
  cv::Mat diff;
  // A signed 32-bit difference keeps negative values visible; in 8 bits they would saturate to 0
  // and the check on the minimum could not fail.
  cv::subtract(dst, src, diff, cv::noArray(), CV_32S);
  double lo, hi;
  cv::minMaxLoc(diff.reshape(1), &lo, &hi);
  EXPECT_GE(lo, 0);  // negative draws saturate to 0 in the 8-bit noise
  cv::Scalar mean, dev;
  cv::meanStdDev(diff.reshape(1), mean, dev);
  // The mean of max(0, N(5, 5)) rounded is about 5.42; its deviation about 4.34.
  EXPECT_NEAR(mean[0], 5.4, 0.3);
  // With 200 x 200 x 3 = 120000 samples the random error of both figures is far below the
  // tolerance of 0.3.
  EXPECT_NEAR(dev[0], 4.34, 0.3);
}

TEST(UnsharpMask, MatchesBlurReference) {
  const cv::Mat src = testimages::Random(30, 30, CV_8UC3);
  cv::Mat dst, blurred;
  UnsharpMask(src, dst);
  cv::GaussianBlur(src, blurred, cv::Size(9, 9), 5);
  for (int y = 0; y < 30; y += 3) {
    for (int x = 0; x < 30; x += 3) {
      for (int c = 0; c < 3; ++c) {
        // The reference blur is already rounded to 8 bits before weighting, while the weighted sum
        // stays in double. The tolerance of 0.5 therefore covers just the final rounding of the
        // effect.
        const double v = 1.5 * src.at<cv::Vec3b>(y, x)[c] - 0.5 * blurred.at<cv::Vec3b>(y, x)[c];
        EXPECT_NEAR(dst.at<cv::Vec3b>(y, x)[c], std::clamp(v, 0.0, 255.0), 0.5 + 1e-9);
      }
    }
  }
}

TEST(BrightenImage, ScalesByOnePointOne) {
  const cv::Mat src = (cv::Mat_<cv::Vec3b>(1, 3) << cv::Vec3b(0, 10, 100), cv::Vec3b(200, 231, 240),
                       cv::Vec3b(1, 2, 3));
  cv::Mat dst;
  BrightenImage(src, dst);
  EXPECT_EQ(dst.at<cv::Vec3b>(0, 0), cv::Vec3b(0, 11, 110));
  // 231 x 1.1 = 254.1 is the last step below the limit; 240 x 1.1 = 264 saturates to 255.
  EXPECT_EQ(dst.at<cv::Vec3b>(0, 1), cv::Vec3b(220, 254, 255));
  EXPECT_EQ(dst.at<cv::Vec3b>(0, 2), cv::Vec3b(1, 2, 3));
}

TEST(AddSideBars, BlackensBandsOfTheFraction) {
  const cv::Mat src(10, 40, CV_8UC3, cv::Scalar::all(200));
  cv::Mat dst;
  // A zero fraction must leave even column 0 alone, although the band rule below, x <= c, would
  // include it for c = 0.
  AddSideBars(src, dst, 0.0f);
  EXPECT_EQ(cv::norm(dst, src, cv::NORM_INF), 0);
  AddSideBars(src, dst, 0.25f);  // c = 20 x 0.25 = 5
  for (int x = 0; x < 40; ++x) {
    // The bands differ by one column: 0 to 5 on the left are six, 35 to 39 on the right are five.
    const bool black = x <= 5 || x >= 35;
    EXPECT_EQ(dst.at<cv::Vec3b>(4, x), cv::Vec3b::all(black ? 0 : 200)) << x;
  }
  AddSideBars(src, dst, 1.0f);  // the bands meet in the middle
  EXPECT_EQ(cv::countNonZero(dst.reshape(1)), 0);
}

TEST(BlurOuterChannels, BlursChannelsZeroAndTwoOnly) {
  const cv::Mat src = testimages::Random(70, 60, CV_8UC3);
  cv::Mat dst;
  BlurOuterChannels(src, dst);
  std::vector<cv::Mat> in, out;
  cv::split(src, in);
  cv::split(dst, out);
  EXPECT_EQ(cv::norm(out[1], in[1], cv::NORM_INF), 0);
  for (const int c : {0, 2}) {
    cv::Mat expected;
    // A sigma of 0 lets OpenCV derive it from the kernel size: 0.3 x (25 - 1) + 0.8 = 8.
    cv::GaussianBlur(in[c], expected, cv::Size(51, 51), 0);
    EXPECT_EQ(cv::norm(out[c], expected, cv::NORM_INF), 0) << c;
  }
}

TEST(ApplyVintageLook, ChainsTheEffectsInOrder) {
  const cv::Mat src = testimages::Random(50, 80, CV_8UC3);
  cv::theRNG().state = 99;
  cv::Mat dst;
  ApplyVintageLook(src, dst);
  // Rewinding the generator makes the AddNoise call below draw the same noise as the one inside
  // ApplyVintageLook. An extra draw before either of them would break the exact comparison.
  cv::theRNG().state = 99;
  cv::Mat a, b, c, d, expected;
  // The bars come before the noise, so noise falls on the black bands too; swapping the two steps
  // would leave them plain black at this stage.
  AddSideBars(src, a, 0.15f);
  AddNoise(a, b);
  BlurOuterChannels(b, c);
  UnsharpMask(c, d);
  BrightenImage(d, expected);
  EXPECT_EQ(cv::norm(dst, expected, cv::NORM_INF), 0);
  EXPECT_EQ(dst.size(), src.size());
  EXPECT_EQ(dst.type(), src.type());
}

}  // namespace
