/*
 * Checks the colour functions against independent calculations: OpenCV's own conversions, formulas
 * written out plainly in the test, and values worked out by hand. Many of the functions change the
 * image in place, so the source is cloned before the call and the expected result is built from
 * the untouched copy. Circle drawing takes its positions from the C library's rand(), so a test
 * that compares two drawings must seed before each call. Extreme arguments such as INT_MAX, a zero
 * spacing or an empty buffer check that the arithmetic neither overflows nor divides by zero.
 */
#include "colour_ops.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "test_images.h"

namespace {

// Red, green, blue, saturation and value run from 0 to 1; hue is in degrees.
struct HsvCase {
  float r, g, b;
  float h, s, v;
};

TEST(HsvConversion, FollowsTheHexconeFormulas) {
  // For {1, 0, 0.5} red is largest and the spread is 1, so the hue is 60 x (0 - 0.5) / 1 = -30,
  // which wraps to 330. For {0.5, 0.25, 0} it is 60 x 0.25 / 0.5 = 30, with the value equal to the
  // maximum, 0.5.
  const HsvCase cases[] = {
      {1, 0, 0, 0, 1, 1},
      {0, 1, 0, 120, 1, 1},
      {0, 0, 1, 240, 1, 1},
      {1, 1, 0, 60, 1, 1},
      {1, 0, 0.5f, 330, 1, 1},
      {0.5f, 0.25f, 0, 30, 1, 0.5f},
      {0.5f, 0.5f, 0.5f, 0, 0, 0.5f},  // grey: hue 0
      {0, 0, 0, 0, 0, 0},              // black: saturation 0, not 0 / 0
  };
  for (const HsvCase& c : cases) {
    float h, s, v;
    RgbFloatToHsv(c.r, c.g, c.b, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-4) << c.r << " " << c.g << " " << c.b;
    EXPECT_NEAR(s, c.s, 1e-6);
    EXPECT_NEAR(v, c.v, 1e-6);
    float r, g, b;
    // The outputs come first here but last in RgbFloatToHsv. The inputs are the table's values,
    // not the ones just computed, so an error in one direction cannot cancel an error in the
    // other.
    HsvToRgbFloat(r, g, b, c.h, c.s, c.v);
    EXPECT_NEAR(r, c.r, 1e-6);
    EXPECT_NEAR(g, c.g, 1e-6);
    EXPECT_NEAR(b, c.b, 1e-6);
  }
}

TEST(HsvConversion, RoundTripsAndTakesHuesModulo360) {
  // The fixed seed gives the same 2000 colours on every run, so a failure can be repeated.
  cv::RNG rng(7);
  for (int i = 0; i < 2000; ++i) {
    const float r = rng.uniform(0.f, 1.f), g = rng.uniform(0.f, 1.f), b = rng.uniform(0.f, 1.f);
    float h, s, v, r2, g2, b2;
    RgbFloatToHsv(r, g, b, h, s, v);
    ASSERT_GE(h, 0.0f);
    // The upper limit is strict: a hue just below red must come out as a value under 360 or as 0,
    // not as 360 itself.
    ASSERT_LT(h, 360.0f);
    HsvToRgbFloat(r2, g2, b2, h, s, v);
    ASSERT_NEAR(r2, r, 1e-5);
    ASSERT_NEAR(g2, g, 1e-5);
    ASSERT_NEAR(b2, b, 1e-5);
  }
  float r0, g0, b0, r1, g1, b1;
  for (const float h : {0.0f, 30.0f, 200.0f}) {
    HsvToRgbFloat(r0, g0, b0, h, 0.8f, 0.6f);
    // The shifts cover negative hues and more than one full turn: 200 becomes 560, -160 and 920,
    // all of which must give the colour of 200.
    for (const float shifted : {h + 360.0f, h - 360.0f, h + 720.0f}) {
      HsvToRgbFloat(r1, g1, b1, shifted, 0.8f, 0.6f);
      EXPECT_NEAR(r1, r0, 1e-4);
      EXPECT_NEAR(g1, g0, 1e-4);
      EXPECT_NEAR(b1, b0, 1e-4);
    }
  }
}

TEST(AdjustHsv, NoChangeKeepsEveryByte) {
  cv::Mat image = testimages::Random(17, 23, CV_8UC3);
  const cv::Mat before = image.clone();
  // Each byte goes in and must come out the same, so the conversion to HSV and back may not lose
  // even one level when all three shifts are zero.
  AdjustHsv(image, 0, 0, 0);
  EXPECT_EQ(cv::norm(image, before, cv::NORM_INF), 0);
}

// OpenCV's own float HSV conversion (hue in degrees) as the independent reference.
TEST(AdjustHsv, MatchesOpenCvHsvReference) {
  const cv::Mat src = testimages::Random(20, 20, CV_8UC3, 3);
  // Each row holds a hue shift in degrees, then saturation and value shifts in percent. The last
  // row drives saturation to its upper limit.
  const int shifts[][3] = {{40, 0, 0}, {-100, 20, -10}, {350, -30, 25}, {0, 100, 0}};
  for (const auto& d : shifts) {
    cv::Mat image = src.clone();
    AdjustHsv(image, d[0], d[1], d[2]);
    cv::Mat f, hsv;
    // OpenCV's float conversion expects channels from 0 to 1, and then returns the hue in degrees
    // and the other two components from 0 to 1.
    src.convertTo(f, CV_32F, 1.0 / 255);
    cv::cvtColor(f, hsv, cv::COLOR_BGR2HSV);
    for (auto it = hsv.begin<cv::Vec3f>(); it != hsv.end<cv::Vec3f>(); ++it) {
      // One correction is enough, because the hue is at most 360 and the shifts stay within 360:
      // 300 + 350 = 650 becomes 290, and 50 - 100 = -50 becomes 310.
      float h = (*it)[0] + d[0];
      if (h < 0) h += 360;
      if (h > 360) h -= 360;
      (*it)[0] = h;
      (*it)[1] = std::clamp((*it)[1] + d[1] / 100.0f, 0.0f, 1.0f);
      (*it)[2] = std::clamp((*it)[2] + d[2] / 100.0f, 0.0f, 1.0f);
    }
    cv::Mat back, expected;
    cv::cvtColor(hsv, back, cv::COLOR_HSV2BGR);
    back.convertTo(expected, CV_8U, 255);
    // One level of difference is allowed, because two separate float calculations can fall on
    // different sides of a rounding step.
    EXPECT_LE(cv::norm(image, expected, cv::NORM_INF), 1) << d[0] << " " << d[1] << " " << d[2];
  }
}

TEST(AdjustHsv, GreyPixelsStayGrey) {
  cv::Mat image(1, 3, CV_8UC3);
  image.at<cv::Vec3b>(0, 0) = {100, 100, 100};
  image.at<cv::Vec3b>(0, 1) = {0, 0, 0};
  image.at<cv::Vec3b>(0, 2) = {255, 255, 255};
  // A grey pixel has no hue, so raising its saturation by 80 percent would give it an arbitrary
  // colour. Only the value shift may act: -20 percent is -51 levels, so 100 becomes 49, 255
  // becomes 204, and 0 stays at the lower limit.
  AdjustHsv(image, 90, 80, -20);
  EXPECT_EQ(image.at<cv::Vec3b>(0, 0), cv::Vec3b(49, 49, 49));  // value 0.392 - 0.2
  EXPECT_EQ(image.at<cv::Vec3b>(0, 1), cv::Vec3b(0, 0, 0));
  EXPECT_EQ(image.at<cv::Vec3b>(0, 2), cv::Vec3b(204, 204, 204));
}

TEST(AddToChannels, ClampsEachChannel) {
  const cv::Mat src = testimages::Random(9, 11, CV_8UC3);
  cv::Mat image = src.clone();
  // Adding INT_MAX to a non-zero byte does not fit in an int, so the function must limit the sum
  // without overflowing. The expected image uses 255 instead, which already saturates any byte.
  AddToChannels(image, 60, -70, INT_MAX);
  cv::Mat expected;
  cv::add(src, cv::Scalar(60, -70, 255), expected);
  EXPECT_EQ(cv::norm(image, expected, cv::NORM_INF), 0);
}

// The written formula in double precision over every byte value.
unsigned char ContrastReference(int v, double x) {
  // Both branches keep 128 fixed. A positive x steepens the curve: at x = 64, 64 maps to 0 and 192
  // to 128 x 128 / 64 = 256. A negative x flattens it, until at -128 every value becomes 128. The
  // first branch divides by zero at x = 128, so that case has its own test.
  const double out = x >= 0 ? (v - x) * 128 / (128 - x) : v * (x + 128) / 128 - x;
  // Limiting comes before the cast, because converting an out-of-range double to a byte is
  // undefined. Adding 0.5 before truncating rounds to the nearest level.
  return static_cast<unsigned char>(std::clamp(std::trunc(out + 0.5), 0.0, 255.0));
}

TEST(AdjustContrast, FollowsFormulaForEveryByte) {
  cv::Mat ramp(1, 256, CV_8UC1);
  for (int v = 0; v < 256; ++v) ramp.at<unsigned char>(0, v) = static_cast<unsigned char>(v);
  for (const float x : {0.0f, 64.0f, 30.0f, -64.0f, -128.0f, 100.0f}) {
    cv::Mat image = ramp.clone();
    AdjustContrast(image, x);
    for (int v = 0; v < 256; ++v) {
      ASSERT_EQ(image.at<unsigned char>(0, v), ContrastReference(v, x)) << "x " << x << " v " << v;
    }
  }
  cv::Mat image = ramp.clone();
  AdjustContrast(image, 64);
  EXPECT_EQ(image.at<unsigned char>(0, 64), 0);
  EXPECT_EQ(image.at<unsigned char>(0, 192), 255);
  EXPECT_EQ(image.at<unsigned char>(0, 128), 128);
}

TEST(AdjustContrast, At128IsAThresholdWithoutDivisionByZero) {
  cv::Mat image(1, 5, CV_8UC3);
  const unsigned char values[] = {0, 127, 128, 129, 255};
  for (int i = 0; i < 5; ++i) image.at<cv::Vec3b>(0, i) = cv::Vec3b::all(values[i]);
  // At v = 128 the formula would be 0 / 0, and at every other value a division by zero. The
  // required limit is a hard step: below 128 gives 0, above gives 255, and 128 itself is kept.
  AdjustContrast(image, 128.0f);
  const unsigned char expected[] = {0, 0, 128, 255, 255};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(image.at<cv::Vec3b>(0, i), cv::Vec3b::all(expected[i]));
}

TEST(ApplySepia, TonesTheGreyLevel) {
  cv::Mat white(1, 1, CV_8UC3, cv::Scalar::all(255));
  ApplySepia(white);
  // The channels are 1, 0.9 and 0.7 times the grey level, truncated: 229.5 becomes 229 and 178.5
  // becomes 178.
  EXPECT_EQ(white.at<cv::Vec3b>(0, 0), cv::Vec3b(255, 229, 178));
  const cv::Mat src = testimages::Random(8, 8, CV_8UC3);
  cv::Mat image = src.clone();
  ApplySepia(image);
  cv::Mat grey;
  // The grey level gives channel 0 the weight of red. Using the BGR conversion here would swap the
  // weights of the first and last channels and fail on coloured pixels.
  cv::cvtColor(src, grey, cv::COLOR_RGB2GRAY);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int g = grey.at<unsigned char>(y, x);
      EXPECT_EQ(image.at<cv::Vec3b>(y, x),
                cv::Vec3b(g, static_cast<int>(g * 0.9), static_cast<int>(g * 0.7)));
    }
  }
}

TEST(SetLastTwoChannels, TakesTheLowBytes) {
  cv::Mat image = testimages::Random(3, 4, CV_8UC3);
  const cv::Mat before = image.clone();
  // Values outside a byte are cut down to their low eight bits, not limited: 0x1234 gives 0x34,
  // and -1 gives 0xFF. Limiting would give 255 and 0.
  SetLastTwoChannels(image, 0x1234, -1);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const cv::Vec3b p = image.at<cv::Vec3b>(y, x);
      EXPECT_EQ(p[0], before.at<cv::Vec3b>(y, x)[0]);
      EXPECT_EQ(p[1], 0x34);
      EXPECT_EQ(p[2], 255);
    }
  }
}

// Floyd-Steinberg over each channel with the written truncations, written out plainly.
cv::Mat DitherReference(cv::Mat img) {
  // Passing a cv::Mat by value copies only its header, so this function dithers the caller's
  // pixels. Callers hand in a clone.
  const int w = img.cols, h = img.rows;
  // Each share is added, limited and truncated to a byte at once, so fractions are lost at every
  // step instead of being summed. With an error of 100, a right neighbour of 100 becomes 143.75
  // and is stored as 143. Keeping floats until the end would give another image.
  const auto spread = [&](int y, int x, int c, float e, double wgt) {
    unsigned char& p = img.at<cv::Vec3b>(y, x)[c];
    p = static_cast<unsigned char>(std::clamp(std::trunc(p + e * wgt), 0.0, 255.0));
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) {
        unsigned char& p = img.at<cv::Vec3b>(y, x)[c];
        const int now = p < 128 ? 0 : 255;
        // The error must be taken before the pixel is overwritten with its final level on the next
        // line.
        const float e = static_cast<float>(p - now);
        p = static_cast<unsigned char>(now);
        // The shares 7, 5, 3 and 1 sixteenths go to pixels not yet visited. A share that would
        // leave the image is dropped, not passed to another neighbour.
        if (x + 1 < w) spread(y, x + 1, c, e, 7.0 / 16);
        if (y + 1 < h) {
          spread(y + 1, x, c, e, 5.0 / 16);
          if (x + 1 < w) spread(y + 1, x + 1, c, e, 3.0 / 16);
          if (x > 0) spread(y + 1, x - 1, c, e, 1.0 / 16);
        }
      }
    }
  }
  return img;
}

TEST(DitherImage, MatchesErrorDiffusionReference) {
  const cv::Mat src = testimages::Random(13, 17, CV_8UC3, 5);
  cv::Mat image = src.clone();
  DitherImage(image);
  EXPECT_EQ(cv::norm(image, DitherReference(src.clone()), cv::NORM_INF), 0);
  // Keeps a mark for every channel value that is neither 0 nor 255; the output must contain none.
  cv::Mat levels = (image != 0) & (image != 255);
  EXPECT_EQ(cv::countNonZero(levels.reshape(1)), 0);
}

TEST(DitherImage, KeepsFlatExtremesAndMeanLevel) {
  for (const int v : {0, 255}) {
    cv::Mat image(6, 6, CV_8UC3, cv::Scalar::all(v));
    DitherImage(image);
    EXPECT_EQ(cv::countNonZero(image.reshape(1) != v), 0);
  }
  // A single pixel has no neighbours, so this checks the threshold, where 128 counts as white, and
  // that no share is written outside the image.
  cv::Mat one(1, 1, CV_8UC3, cv::Scalar::all(128));
  DitherImage(one);
  EXPECT_EQ(one.at<cv::Vec3b>(0, 0), cv::Vec3b::all(255));
  cv::Mat grey(64, 64, CV_8UC3, cv::Scalar::all(100));
  DitherImage(grey);
  // Diffusion keeps the average level, so about 100 / 255 = 39 percent of the pixels turn white.
  // The tolerance covers truncation and the shares dropped at the borders.
  EXPECT_NEAR(cv::mean(grey)[0], 100, 4);
}

TEST(DrawRandomCircles, DrawsReproduciblyInsideTheMargin) {
  cv::Mat a(120, 160, CV_8UC3, cv::Scalar::all(0));
  cv::Mat b = a.clone();
  std::srand(42);
  DrawRandomCircles(a, 0x0000FF, 6, 0, 0, 0, 20);  // red in bits 0-7
  // The first drawing has used up part of the random sequence, so it is restarted; otherwise the
  // second image would get other circles.
  std::srand(42);
  DrawRandomCircles(b, 0x0000FF, 6, 0, 0, 0, 20);
  EXPECT_EQ(cv::norm(a, b, cv::NORM_INF), 0);
  EXPECT_GT(cv::countNonZero(a.reshape(1)), 0);
  // Solid red (BGR 0, 0, 255) at full coverage; no other hue.
  std::vector<cv::Mat> planes;
  cv::split(a, planes);
  EXPECT_EQ(cv::countNonZero(planes[0]) + cv::countNonZero(planes[1]), 0);
  EXPECT_GT(cv::countNonZero(planes[2] == 255), 0);
  // Circle centres lie at least the margin (10) in from the top and left; radius at most 6.
  EXPECT_EQ(cv::countNonZero(planes[2](cv::Rect(0, 0, 160, 3))), 0);
  EXPECT_EQ(cv::countNonZero(planes[2](cv::Rect(0, 0, 3, 120))), 0);
}

TEST(DrawRandomCircles, GreyIgnoresHueAndSaturationJitter) {
  cv::Mat image(100, 100, CV_8UC3, cv::Scalar::all(0));
  std::srand(3);
  DrawRandomCircles(image, 0x808080, 8, 50, 40, 30, 10);
  std::vector<cv::Mat> planes;
  cv::split(image, planes);
  // Equal planes mean that every pixel is grey. A hue or saturation change applied to the grey
  // base colour would make the planes differ.
  EXPECT_EQ(cv::countNonZero(planes[0] != planes[1]) + cv::countNonZero(planes[1] != planes[2]), 0);
  // Only the value jitter can lift a circle above the base level of 128.
  double hi;
  cv::minMaxLoc(planes[0], nullptr, &hi);
  EXPECT_GT(hi, 140);
}

TEST(DrawRandomCircles, DegenerateParametersDrawBoundedAndSafely) {
  // Nothing may be drawn even though the radius and the spacing are valid; the image is simply too
  // small for the margin.
  cv::Mat small(20, 20, CV_8UC3, cv::Scalar::all(0));  // no grid point inside the margin
  DrawRandomCircles(small, 0xFFFFFF, 5, 0, 0, 0, 3);
  EXPECT_EQ(cv::countNonZero(small.reshape(1)), 0);
  cv::Mat image(60, 60, CV_8UC3, cv::Scalar::all(0));
  DrawRandomCircles(image, 0xFFFFFF, 5, 0, 0, 0, 0);  // no spacing: nothing, no endless loop
  EXPECT_EQ(cv::countNonZero(image.reshape(1)), 0);
  DrawRandomCircles(image, 0xFFFFFF, 0, 0, 0, 0, 7);  // radius 1 instead of rand() % 0
  EXPECT_GT(cv::countNonZero(image.reshape(1)), 0);
}

TEST(DrawNumber, WritesGreenTextAtTheCentre) {
  cv::Mat image(60, 80, CV_8UC3, cv::Scalar::all(0));
  DrawNumber(image, 42);
  cv::Mat expected(60, 80, CV_8UC3, cv::Scalar::all(0));
  // The text origin is the lower left corner of the digits, so the number starts at the centre and
  // extends up and to the right. The two checks below rely on this: pixels set in the upper right
  // part, none left of column 39.
  cv::putText(expected, "42", cv::Point(40, 30), cv::FONT_HERSHEY_DUPLEX, 1.0,
              cv::Scalar(0, 255, 0), 2, cv::LINE_8);
  EXPECT_EQ(cv::norm(image, expected, cv::NORM_INF), 0);
  EXPECT_GT(cv::countNonZero(image(cv::Rect(40, 0, 40, 31)).reshape(1)), 0);
  EXPECT_EQ(cv::countNonZero(image(cv::Rect(0, 0, 39, 60)).reshape(1)), 0);
}

TEST(BgrToKcmy, SeparatesInks) {
  struct Case {
    cv::Vec3b bgr;
    int kcmy[4];
  };
  // The results are ordered black, cyan, magenta, yellow. Pure black is special because the
  // formula at the end of this test would divide by 1 - k = 0; the table fixes its result at 254
  // for black and 255 for the other inks.
  const Case cases[] = {
      {{0, 0, 0}, {254, 255, 255, 255}}, {{255, 255, 255}, {0, 0, 0, 0}},
      {{0, 0, 255}, {0, 0, 255, 255}},  // red: magenta and yellow
      {{255, 255, 0}, {0, 255, 0, 0}},  // cyan
      {{0, 255, 255}, {0, 0, 0, 255}},  // yellow
  };
  for (const Case& c : cases) {
    int out[4];
    BgrToKcmy(&c.bgr[0], out);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], c.kcmy[i]) << c.bgr << " component " << i;
  }
  int out[4];
  const unsigned char grey[3] = {128, 128, 128};
  BgrToKcmy(grey, out);  // black ink only
  EXPECT_NEAR(out[0], 127, 1);
  EXPECT_EQ(out[1] + out[2] + out[3], 0);
  const unsigned char px[3] = {100, 150, 200};  // B, G, R
  BgrToKcmy(px, out);
  const double c = 1 - 200 / 255.0, m = 1 - 150 / 255.0, y = 1 - 100 / 255.0;
  // Black takes the part common to all three inks: c, m and y are 55, 105 and 155 parts of 255, so
  // k is 55. The rest is scaled by 1 - k = 200 / 255, which gives cyan 0, magenta 50 / 200 or
  // about 64, and yellow 100 / 200 or about 127.
  const double k = std::min({c, m, y});
  EXPECT_NEAR(out[0], k * 255, 1);
  EXPECT_NEAR(out[1], (c - k) / (1 - k) * 255, 1);
  EXPECT_NEAR(out[2], (m - k) / (1 - k) * 255, 1);
  EXPECT_NEAR(out[3], (y - k) / (1 - k) * 255, 1);
}

TEST(RgbBufferToGray, TruncatesTheMean) {
  const unsigned char rgb[] = {1, 2, 4, 255, 255, 254, 0, 0, 2};
  // The sums 7, 764 and 2 divided by three are truncated to 2, 254 and 0. The sum 764 needs more
  // than a byte. The caller owns the returned buffer and releases it with free().
  unsigned char* grey = RgbBufferToGray(rgb, 3, 1);
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey[0], 2);
  EXPECT_EQ(grey[1], 254);
  EXPECT_EQ(grey[2], 0);
  std::free(grey);
  // Zero pixels still give a non-null pointer, which the caller must release as well.
  unsigned char* empty = RgbBufferToGray(rgb, 0, 5);
  EXPECT_NE(empty, nullptr);
  std::free(empty);
}

TEST(RandomInt, StaysWithinItsBounds) {
  std::srand(11);
  // The list includes a single value, bounds in reverse order, and the full int range, whose width
  // does not fit in an int.
  const int ranges[][2] = {{5, 5}, {0, 10}, {-5, -1}, {-3, 3}, {10, 0}, {INT_MIN, INT_MAX}};
  for (const auto& r : ranges) {
    const int lo = std::min(r[0], r[1]), hi = std::max(r[0], r[1]);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 20000; ++i) {
      const int v = RandomInt(r[0], r[1]);
      ASSERT_GE(v, lo) << r[0] << ".." << r[1];
      ASSERT_LE(v, hi) << r[0] << ".." << r[1];
      sawLo = sawLo || v == lo;
      sawHi = sawHi || v == hi;
    }
    // The subtraction is done in long long because INT_MAX - INT_MIN overflows an int. With at
    // most 11 possible values, 20000 draws practically must hit both ends, so a range that misses
    // one of its bounds is caught here.
    if (hi - static_cast<long long>(lo) <= 10) {
      EXPECT_TRUE(sawLo && sawHi) << r[0] << ".." << r[1];
    }
  }
}

}  // namespace
