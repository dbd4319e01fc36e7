#include "relief_effects.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "test_images.h"

namespace {

cv::Mat NormalMap(const cv::Mat& src, double amount, bool invertX = false, bool invertY = false) {
  cv::Mat dst(src.size(), CV_8UC3, cv::Scalar::all(1));
  MakeNormalMap(src, dst, amount, invertX, invertY);
  return dst;
}

TEST(MakeNormalMap, FlatImageAndBorder) {
  const cv::Mat dst = NormalMap(cv::Mat(8, 9, CV_8UC3, cv::Scalar::all(90)), 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 9; ++x) {
      const bool border = x == 0 || y == 0 || x == 8 || y == 7;
      EXPECT_EQ(dst.at<cv::Vec3b>(y, x),
                border ? cv::Vec3b(255, 128, 128) : cv::Vec3b(127, 127, 255));
    }
  }
}

TEST(MakeNormalMap, SlopesFollowTheCentralDifferences) {
  cv::Mat ramp(6, 10, CV_8UC3);
  for (int x = 0; x < 10; ++x) ramp.col(x).setTo(cv::Scalar::all(2 * x));
  // fx = (2(x - 1) - 2(x + 1)) / 255 = -4 / 255: byte 0 = trunc(125.5) = 125, z = 254.98.
  EXPECT_EQ(NormalMap(ramp, 0).at<cv::Vec3b>(3, 4), cv::Vec3b(125, 127, 254));
  EXPECT_EQ(NormalMap(ramp, 0, true, false).at<cv::Vec3b>(3, 4), cv::Vec3b(130, 127, 254));
  EXPECT_EQ(NormalMap(ramp.t(), 0, false, true).at<cv::Vec3b>(4, 3), cv::Vec3b(127, 130, 254));
  // A slope too steep for a unit normal: z = 0.
  cv::Mat steep(5, 5, CV_8UC3, cv::Scalar::all(0));
  steep(cv::Rect(0, 0, 2, 5)).setTo(cv::Scalar::all(255));
  steep(cv::Rect(0, 0, 5, 2)).setTo(cv::Scalar::all(255));
  EXPECT_EQ(NormalMap(steep, 0).at<cv::Vec3b>(2, 2), cv::Vec3b(255, 255, 127));
}

TEST(MakeNormalMap, AmountSharpensOrSmoothsTheRelief) {
  const cv::Mat src = testimages::Random(24, 24, CV_8UC3);
  cv::Mat blurred;
  cv::GaussianBlur(src, blurred, cv::Size(5, 5), 0);  // amount -0.1: 2 x trunc(2.0) + 1
  EXPECT_EQ(cv::norm(NormalMap(src, -0.1), NormalMap(blurred, 0), cv::NORM_INF), 0);
  const cv::Mat k = (cv::Mat_<signed char>(3, 3) << -1, -1, -1, -1, 9, -1, -1, -1, -1);
  cv::Mat sharpened;
  cv::filter2D(src, sharpened, -1, k);
  cv::addWeighted(sharpened, 0.4, src, 0.6, 0, sharpened);
  EXPECT_EQ(cv::norm(NormalMap(src, 0.4), NormalMap(sharpened, 0), cv::NORM_INF), 0);
}

TEST(DirectionalEmboss, ImpulseShowsThePositiveHalfOfTheKernel) {
  // filter2D correlates, so the +1 at kernel offset (dy, dx) lights the pixel at -(dy, dx).
  struct Case {
    int direction;
    int dy, dx;
  };
  const Case cases[] = {{0, 1, 1},  {1, 1, 0},  {2, 1, -1}, {3, 0, -1}, {4, -1, -1},
                        {5, -1, 0}, {6, -1, 1}, {7, 0, 1},  {-1, 0, 1}, {9, 1, 0}};
  cv::Mat impulse(9, 9, CV_8UC3, cv::Scalar::all(0));
  impulse.at<cv::Vec3b>(4, 4) = cv::Vec3b::all(255);
  for (const Case& c : cases) {
    cv::Mat dst;
    DirectionalEmboss(impulse, dst, 3, c.direction, false);
    cv::Mat expected(9, 9, CV_8UC3, cv::Scalar::all(0));
    expected.at<cv::Vec3b>(4 + c.dy, 4 + c.dx) = cv::Vec3b::all(255);
    EXPECT_EQ(cv::norm(dst, expected, cv::NORM_INF), 0) << "direction " << c.direction;
  }
  cv::Mat dst;
  DirectionalEmboss(impulse, dst, 5, 1, false);  // two +1 above the kernel centre
  EXPECT_EQ(dst.at<cv::Vec3b>(5, 4), cv::Vec3b::all(255));
  EXPECT_EQ(dst.at<cv::Vec3b>(6, 4), cv::Vec3b::all(255));
  EXPECT_EQ(cv::countNonZero(dst.reshape(1)), 6);
}

TEST(DirectionalEmboss, SizeOneIsBlackAndGreyIsMidGrey) {
  const cv::Mat src = testimages::Random(12, 12, CV_8UC3);
  cv::Mat dst;
  DirectionalEmboss(src, dst, 1, 3, false);
  EXPECT_EQ(cv::countNonZero(dst.reshape(1)), 0);
  DirectionalEmboss(cv::Mat(6, 6, CV_8UC3, cv::Scalar(10, 90, 200)), dst, 3, 2, true);
  EXPECT_EQ(cv::countNonZero(dst.reshape(1) != 127), 0);  // a flat image has no relief
  DirectionalEmboss(src, dst, 0, 3, false);               // no kernel: a copy
  EXPECT_EQ(cv::norm(dst, src, cv::NORM_INF), 0);
}

TEST(ComputeEdgeImage, HalvesThePositiveSobelResponse) {
  // A rising step 0 -> 40 at column 5: the 3 x 3 blur makes 0, 10, 30, 40 from column 3, the
  // Sobel x response is 4 x (10, 30, 30, 10) at columns 3 to 6, halved; the falling step back
  // to 0 after column 8 gives nothing.
  cv::Mat src(8, 12, CV_8UC3, cv::Scalar::all(0));
  src(cv::Rect(5, 0, 4, 8)).setTo(cv::Scalar::all(40));
  cv::Mat dst;
  ComputeEdgeImage(src, dst);
  ASSERT_EQ(dst.type(), CV_8UC1);
  ASSERT_EQ(dst.size(), src.size());
  for (int x = 0; x < 12; ++x) {
    const int expected = (x == 4 || x == 5) ? 60 : (x == 3 || x == 6) ? 20 : 0;
    EXPECT_EQ(dst.at<unsigned char>(3, x), expected) << x;
  }
}

// Left half blue, right half red: a strong rising edge in grey (29 to 76) between them. The
// last row and column (60, 78) lie on the border points of spacing 6, so the triangulation
// reaches every corner.
cv::Mat TwoColours() {
  cv::Mat m(61, 79, CV_8UC3, cv::Scalar(255, 0, 0));
  m(cv::Rect(40, 0, 39, 61)).setTo(cv::Scalar(0, 0, 255));
  return m;
}
constexpr int kTwoColourArea = 61 * 79;

int CountColour(const cv::Mat& m, const cv::Vec3b& c) {
  int n = 0;
  for (auto it = m.begin<cv::Vec3b>(); it != m.end<cv::Vec3b>(); ++it) n += *it == c;
  return n;
}

TEST(LowPolyImage, FlatImageTriangulatesTheBorderOnly) {
  // 41 x 33: the border points every 8 pixels reach all four corners.
  const cv::Mat flat(33, 41, CV_8UC3, cv::Scalar(20, 120, 220));
  cv::Mat dst(33, 41, CV_8UC3, cv::Scalar(255, 0, 255));
  LowPolyImage(flat, dst, 8, 0);
  EXPECT_EQ(CountColour(dst, {20, 120, 220}), 33 * 41);
  LowPolyImage(flat, dst, 8, 1);
  EXPECT_GT(CountColour(dst, {16, 16, 16}), 0);
  EXPECT_EQ(CountColour(dst, {16, 16, 16}) + CountColour(dst, {20, 120, 220}), 33 * 41);
  // 40 x 30: the corner (39, 29) is no border point, so the hull leaves a sliver there.
  const cv::Mat other(30, 40, CV_8UC3, cv::Scalar(20, 120, 220));
  cv::Mat partial(30, 40, CV_8UC3, cv::Scalar(255, 0, 255));
  LowPolyImage(other, partial, 8, 0);
  EXPECT_EQ(partial.at<cv::Vec3b>(29, 39), cv::Vec3b(255, 0, 255));
  EXPECT_EQ(partial.at<cv::Vec3b>(0, 0), cv::Vec3b(20, 120, 220));
}

TEST(LowPolyImage, TrianglesTakeSourceColours) {
  const cv::Mat src = TwoColours();
  cv::Mat dst(src.size(), src.type(), cv::Scalar(255, 0, 255));
  LowPolyImage(src, dst, 6, 0);
  const int red = CountColour(dst, {0, 0, 255}), blue = CountColour(dst, {255, 0, 0});
  EXPECT_EQ(red + blue, kTwoColourArea);
  EXPECT_EQ(dst.at<cv::Vec3b>(30, 10), cv::Vec3b(255, 0, 0));
  EXPECT_EQ(dst.at<cv::Vec3b>(30, 70), cv::Vec3b(0, 0, 255));
}

TEST(CrystallizeImage, CellsCoverTheImageInSourceColours) {
  const cv::Mat src = TwoColours();
  cv::Mat dst(src.size(), src.type(), cv::Scalar(255, 0, 255));
  CrystallizeImage(src, dst, 6, 1);
  EXPECT_EQ(CountColour(dst, {255, 0, 255}), 0);
  EXPECT_EQ(CountColour(dst, {0, 0, 255}) + CountColour(dst, {255, 0, 0}) +
                CountColour(dst, {16, 16, 16}),
            kTwoColourArea);
  EXPECT_GT(CountColour(dst, {16, 16, 16}), 0);
  // No edge point at all: nothing to crystallise, the destination stays.
  const cv::Mat flat(30, 30, CV_8UC3, cv::Scalar::all(50));
  cv::Mat untouched(30, 30, CV_8UC3, cv::Scalar(255, 0, 255));
  CrystallizeImage(flat, untouched, 6, 1);
  EXPECT_EQ(CountColour(untouched, {255, 0, 255}), 900);
}

TEST(Mosaics, SpacingBelowOneDrawsNothing) {
  const cv::Mat src = TwoColours();
  for (const int spacing : {0, -2}) {
    cv::Mat dst(src.size(), src.type(), cv::Scalar(255, 0, 255));
    LowPolyImage(src, dst, spacing, 1);
    CrystallizeImage(src, dst, spacing, 1);
    EXPECT_EQ(CountColour(dst, {255, 0, 255}), kTwoColourArea);
  }
}

}  // namespace
