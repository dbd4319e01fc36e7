/*
 * Checks that halftone screens put dots of the right size and colour where the geometry says. The
 * expected positions come from a brute-force lattice, rounded or truncated, and are compared as
 * sets of (x, y) with the pixels of the dot colour read back from the output. Flat sources make
 * the dot radius known in advance, and those light enough for radius 0 shrink a dot to one pixel,
 * so the two sets can match exactly. Further tests paint single dots directly and cover spacings
 * below one.
 */
#include "halftone_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include <opencv2/imgproc.hpp>

#include "colour_ops.h"
#include "test_images.h"

namespace {

using Points = std::set<std::pair<int, int>>;  // (x, y)

// Every point of the screen of `degrees` and `pitch` inside a cols x rows image, found by brute
// force over a generous range of k and n, rounded as InkHalftone places its dots.
Points ScreenPointsBruteForce(int cols, int rows, int degrees, int pitch, bool round) {
  // Steps of k move by pitch along (sin, -cos) and steps of n along (cos, sin), so the points form
  // a square lattice through (0, 0). At 0 degrees and pitch 15, k = -1 and n = 1 give (15, 15).
  const double t = degrees * CV_PI / 180, s = std::sin(t), c = std::cos(t);
  Points points;
  // Pitch must be positive, as it divides here. An image point lies less than cols + rows from the
  // origin, so the range reaches past the corners: 61 x 43 at pitch 5 gives 23 steps, while the
  // diagonal of about 75 needs 15.
  const int range = (cols + rows) / pitch + 3;
  for (int k = -range; k <= range; ++k) {
    for (int n = -range; n <= range; ++n) {
      const double x = k * pitch * s + n * pitch * c, y = -k * pitch * c + n * pitch * s;
      // The cut uses the exact position, before rounding, so x = 60.7 in 61 columns passes and
      // then rounds to 61, one past the last column. The rounding caller removes such points with
      // Clipped.
      if (x < 0 || y < 0 || x >= cols || y >= rows) continue;
      // Adding 0.5 rounds to nearest because negative positions are gone by now. Points that land
      // on the same pixel merge in the set.
      points.insert(round ? std::make_pair(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5))
                          : std::make_pair(static_cast<int>(x), static_cast<int>(y)));
    }
  }
  return points;
}

Points PixelsOf(const cv::Mat& image, const cv::Vec3b& colour) {
  Points points;
  for (int y = 0; y < image.rows; ++y) {
    for (int x = 0; x < image.cols; ++x) {
      if (image.at<cv::Vec3b>(y, x) == colour) points.insert({x, y});
    }
  }
  return points;
}

Points Clipped(const Points& p, int cols, int rows) {
  Points inside;
  for (const auto& q : p) {
    // Upper limits are enough, since the points handed in have no negative coordinates.
    if (q.first < cols && q.second < rows) inside.insert(q);
  }
  return inside;
}

TEST(InkHalftone, WhiteSourceDotsEveryScreenPointWithRadiusZero) {
  // Radius 0 is a one-pixel dot, so the ink pixels are exactly the screen points.
  const int cols = 61, rows = 43;
  const cv::Mat white(rows, cols, CV_8UC3, cv::Scalar::all(255));
  for (const int angle : {30, 45, 75, 15, 89, 1}) {
    for (const int spacing : {5, 7, 1}) {
      cv::Mat dst;
      InkHalftone(white, dst, angle, spacing, 6, 0x000000, 0xFFFFFF);
      const Points expected =
          Clipped(ScreenPointsBruteForce(cols, rows, angle, spacing, true), cols, rows);
      EXPECT_EQ(PixelsOf(dst, cv::Vec3b(0, 0, 0)), expected) << angle << " " << spacing;
    }
  }
}

TEST(InkHalftone, AnglesAreTakenModulo90) {
  const cv::Mat src = testimages::Random(40, 50, CV_8UC3);
  cv::Mat a, b;
  InkHalftone(src, a, 30, 6, 4, 0x102030, 0xF0E0D0);
  InkHalftone(src, b, -60, 6, 4, 0x102030, 0xF0E0D0);  // the same square screen
  EXPECT_EQ(cv::norm(a, b, cv::NORM_INF), 0);
  InkHalftone(src, a, 0, 6, 4, 0x102030, 0xF0E0D0);
  InkHalftone(src, b, 180, 6, 4, 0x102030, 0xF0E0D0);
  EXPECT_EQ(cv::norm(a, b, cv::NORM_INF), 0);
}

TEST(InkHalftone, BlackSourceOnTheGridGivesFullDotsInPackedColours) {
  const cv::Mat black(40, 40, CV_8UC3, cv::Scalar::all(0));
  cv::Mat dst;
  InkHalftone(black, dst, 90, 20, 4, 0x112233, 0x445566);
  // The high byte of a packed colour is expected in channel 0, with no swap of the outer bytes.
  const cv::Vec3b ink(0x11, 0x22, 0x33), paper(0x44, 0x55, 0x66);
  // At 90 degrees the dots lie at multiples of 20 on both axes. Black gives the full radius of 4,
  // so offset 4 is ink and offset 6 is paper.
  for (const cv::Point c : {cv::Point(0, 0), cv::Point(20, 0), cv::Point(20, 20)}) {
    EXPECT_EQ(dst.at<cv::Vec3b>(c), ink);
    EXPECT_EQ(dst.at<cv::Vec3b>(c.y, c.x + 4), ink);  // radius maxRadius
    EXPECT_EQ(dst.at<cv::Vec3b>(c.y, c.x + 6), paper);
  }
  EXPECT_EQ(dst.at<cv::Vec3b>(10, 10), paper);
}

TEST(Halftones, SpacingBelowOneDrawsNoDots) {
  const cv::Mat src = testimages::Random(30, 30, CV_8UC3);
  for (const int spacing : {0, -4}) {
    cv::Mat dst;
    InkHalftone(src, dst, 45, spacing, 3, 0, 0xFFFFFF);
    // countNonZero takes one channel only, so reshape(1) lays the three channels side by side
    // first.
    EXPECT_EQ(cv::countNonZero(dst.reshape(1) != 255), 0);
    HalftoneImage(src, dst, 30, spacing, 3, 0);
    EXPECT_EQ(cv::countNonZero(dst.reshape(1) != 255), 0);
    CmykHalftone(src, dst, spacing, 3);
    EXPECT_EQ(cv::countNonZero(dst.reshape(1) != 255), 0);
  }
}

TEST(DotPainters, PaintFromTheSamplingImage) {
  cv::Mat grey(10, 10, CV_8UC1, cv::Scalar(90));
  cv::Mat colour(10, 10, CV_8UC3, cv::Scalar(1, 2, 3));
  cv::Mat dst(10, 10, CV_8UC3, cv::Scalar::all(255));
  // The dot painters take the centre as x, y and then the radius, while at() takes row, column:
  // the pixel at (2, 3) is one to the right of the centre.
  DrawGreyDot(grey, dst, 2, 2, 1);
  EXPECT_EQ(dst.at<cv::Vec3b>(2, 3), cv::Vec3b::all(90));
  DrawColourDot(colour, dst, 7, 7, 0);
  EXPECT_EQ(dst.at<cv::Vec3b>(7, 7), cv::Vec3b(1, 2, 3));
  EXPECT_EQ(dst.at<cv::Vec3b>(7, 8), cv::Vec3b::all(255));
  DrawBlackDot(grey, dst, 5, 5, 2);
  EXPECT_EQ(dst.at<cv::Vec3b>(5, 3), cv::Vec3b::all(0));
  const cv::Mat before = dst.clone();
  DrawBlackDot(grey, dst, 10, 3, 2);  // outside the sampling image
  DrawGreyDot(grey, dst, -1, 3, 2);
  DrawColourDot(colour, dst, 3, 3, -1);  // negative radius
  EXPECT_EQ(cv::norm(dst, before, cv::NORM_INF), 0);
}

TEST(HalftoneImage, ModesPickTheDotColour) {
  const cv::Mat flat(30, 30, CV_8UC3, cv::Scalar(40, 100, 160));
  cv::Mat grey;
  cv::cvtColor(flat, grey, cv::COLOR_BGR2GRAY);
  const int g = grey.at<unsigned char>(0, 0);
  // The dot grows with darkness: (40, 100, 160) has grey level 111, so the radius is 144 * 5 / 255
  // = 2 in whole numbers. Column 17 is then still dot and column 18 is paper.
  const int radius = (255 - g) * 5 / 255;
  const cv::Vec3b expected[] = {cv::Vec3b::all(0), cv::Vec3b::all(g), cv::Vec3b(40, 100, 160)};
  for (int mode = 0; mode < 3; ++mode) {
    cv::Mat dst;
    HalftoneImage(flat, dst, 0, 15, 5, mode);
    EXPECT_EQ(dst.at<cv::Vec3b>(15, 15), expected[mode]) << mode;
    EXPECT_EQ(dst.at<cv::Vec3b>(15, 15 + radius), expected[mode]) << mode;
    EXPECT_EQ(dst.at<cv::Vec3b>(15, 15 + radius + 1), cv::Vec3b::all(255)) << mode;
  }
  cv::Mat a, b;
  HalftoneImage(flat, a, 90, 15, 5, 0);
  HalftoneImage(flat, b, 0, 15, 5, 0);
  EXPECT_EQ(cv::norm(a, b, cv::NORM_INF), 0);  // 90 mod 90 = 0: the grid
  // A 45 degree screen has to differ, which shows that the equality above does not come from the
  // angle being ignored.
  HalftoneImage(flat, a, 45, 15, 5, 0);
  EXPECT_GT(cv::norm(a, b, cv::NORM_INF), 0);
}

TEST(HalftoneImage, LatticeDotsSitAtTruncatedScreenPoints) {
  const int cols = 50, rows = 40;
  const cv::Mat white(rows, cols, CV_8UC3, cv::Scalar::all(255));
  cv::Mat dst;
  // A white source gives radius 0: one pixel per screen point, coloured by mode 1 (white), so
  // use a light grey whose radius is still 0 and whose dots differ from the white paper.
  const cv::Mat light(rows, cols, CV_8UC3, cv::Scalar::all(250));
  // The radius is 5 * 10 / 255 = 0 in whole numbers. Truncated points stay inside the image, so no
  // clipping is needed here.
  HalftoneImage(light, dst, 35, 6, 10, 1);
  EXPECT_EQ(PixelsOf(dst, cv::Vec3b::all(250)), ScreenPointsBruteForce(cols, rows, 35, 6, false));
  HalftoneImage(white, dst, 35, 6, 10, 0);
  EXPECT_EQ(PixelsOf(dst, cv::Vec3b::all(0)), ScreenPointsBruteForce(cols, rows, 35, 6, false));
}

TEST(CmykHalftone, PrintsEachInkOnItsScreen) {
  const int spacing = 12, maxRadius = 4;
  // Pure cyan: only the C screen (15 degrees) has full dots.
  const cv::Mat cyan(60, 60, CV_8UC3, cv::Scalar(255, 255, 0));
  cv::Mat dst;
  CmykHalftone(cyan, dst, spacing, maxRadius);
  cv::Mat levels = (dst != 0) & (dst != 255);
  EXPECT_EQ(cv::countNonZero(levels.reshape(1)), 0);
  const Points cPoints = ScreenPointsBruteForce(60, 60, 15, spacing, false);
  for (const auto& p : cPoints) {
    // Points near the border are skipped, which keeps the pixel read two columns to the right well
    // inside the 60 x 60 image.
    if (p.first < 5 || p.second < 5 || p.first > 54 || p.second > 54) continue;
    // Cyan ink takes the red away around every C screen point, whatever else lands there.
    EXPECT_EQ(dst.at<cv::Vec3b>(p.second, p.first + 2)[2], 0) << p.first << "," << p.second;
  }
  cv::Mat red;
  cv::extractChannel(dst, red, 2);
  const double coverage = cv::countNonZero(red == 0) / 3600.0;
  // Dot count times disc area over image area: one dot per 144 pixels gives about 25 dots of about
  // 50 pixels, or roughly 0.35. The wide tolerance leaves room for discs made of whole pixels and
  // dots cut by the border.
  const double expected = cPoints.size() * CV_PI * maxRadius * maxRadius / 3600.0;
  EXPECT_NEAR(coverage, expected, 0.35 * expected);
}

}  // namespace
