#include "mask_ops.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "test_images.h"

namespace {

// One erosion or dilation with the 3 x 3 cross (the 3 x 3 ellipse), written out; the border
// counts as absent, so it never wins the minimum or the maximum.
cv::Mat CrossMorphology(const cv::Mat& m, bool erode, int times) {
  cv::Mat cur = m.clone();
  const int dy[] = {0, -1, 1, 0, 0}, dx[] = {0, 0, 0, -1, 1};
  for (int t = 0; t < times; ++t) {
    cv::Mat next = cur.clone();
    for (int y = 0; y < m.rows; ++y) {
      for (int x = 0; x < m.cols; ++x) {
        int v = erode ? 255 : 0;
        for (int k = 0; k < 5; ++k) {
          const int yy = y + dy[k], xx = x + dx[k];
          if (yy < 0 || xx < 0 || yy >= m.rows || xx >= m.cols) continue;
          const int p = cur.at<unsigned char>(yy, xx);
          v = erode ? std::min(v, p) : std::max(v, p);
        }
        next.at<unsigned char>(y, x) = static_cast<unsigned char>(v);
      }
    }
    cur = next;
  }
  return cur;
}

TEST(ComputeMaskBand, IsErodedXorDilated) {
  cv::Mat square(24, 24, CV_8UC1, cv::Scalar(0));
  square(cv::Rect(6, 6, 10, 10)).setTo(255);
  square.at<unsigned char>(0, 0) = 255;  // touches the border
  const int counts[][2] = {{1, 1}, {2, 2}, {1, 3}, {3, 0}};
  for (const auto& c : counts) {
    cv::Mat band = square.clone();
    if (c[0] == c[1]) {
      ComputeMaskBand(band, c[0]);
    } else {
      ComputeMaskBand(band, c[0], c[1]);
    }
    cv::Mat expected = CrossMorphology(square, true, c[0]) ^ CrossMorphology(square, false, c[1]);
    EXPECT_EQ(cv::norm(band, expected, cv::NORM_INF), 0) << c[0] << " " << c[1];
  }
  cv::Mat band = square.clone();
  ComputeMaskBand(band, 1);
  EXPECT_EQ(band.at<unsigned char>(10, 10), 0);   // deep inside
  EXPECT_EQ(band.at<unsigned char>(10, 6), 255);  // the edge, eroded away
  EXPECT_EQ(band.at<unsigned char>(10, 5), 255);  // just outside, dilated in
  EXPECT_EQ(band.at<unsigned char>(10, 3), 0);    // far outside
}

TEST(ComputeBorderMean, AveragesTheFourSides) {
  EXPECT_EQ(ComputeBorderMean(cv::Mat(2, 2, CV_8UC1, cv::Scalar(255))), 255);
  EXPECT_EQ(ComputeBorderMean(cv::Mat(1, 1, CV_8UC1, cv::Scalar(7))), 7);
  EXPECT_EQ(ComputeBorderMean(cv::Mat()), 0);
  const cv::Mat m = (cv::Mat_<unsigned char>(3, 4) << 10, 20, 30, 40,  //
                     50, 255, 255, 60,                                 //
                     70, 80, 90, 100);
  // rows 100 + 340, columns 130 + 200 = 770 over 2 x (3 + 4) = 14.
  EXPECT_EQ(ComputeBorderMean(m), 770 / 14);
}

TEST(ReplaceValue, ReplacesElementsOfEightBitImagesOnly) {
  cv::Mat image(2, 2, CV_8UC3, cv::Scalar(5, 9, 5));
  EXPECT_TRUE(ReplaceValue(image, 5, 200));
  EXPECT_EQ(image.at<cv::Vec3b>(1, 1), cv::Vec3b(200, 9, 200));
  cv::Mat wide(2, 2, CV_16UC1, cv::Scalar(5));
  EXPECT_FALSE(ReplaceValue(wide, 5, 200));
  EXPECT_EQ(wide.at<unsigned short>(0, 0), 5);
}

// A bright disc on a dark noisy background, and a mask that stops short of the disc's edge.
struct DiscScene {
  cv::Mat image = cv::Mat(120, 120, CV_8UC3);
  cv::Mat mask = cv::Mat(120, 120, CV_8UC1, cv::Scalar(0));
  DiscScene() {
    cv::RNG rng(4);
    rng.fill(image, cv::RNG::UNIFORM, 0, 40);
    cv::circle(image, {60, 60}, 30, cv::Scalar(200, 220, 240), cv::FILLED);
    cv::circle(mask, {60, 60}, 27, cv::Scalar(255), cv::FILLED);
  }
};

TEST(RefineMaskGrabCut, GrowsTheMaskToTheObjectEdge) {
  DiscScene scene;
  const cv::Mat before = scene.mask.clone();
  RefineMaskGrabCut(scene.image, scene.mask);
  EXPECT_EQ(cv::countNonZero((scene.mask != 0) & (scene.mask != 255)), 0);
  EXPECT_EQ(cv::countNonZero(before & ~scene.mask), 0);       // the definite foreground stays
  EXPECT_EQ(scene.mask.at<unsigned char>(60, 60 + 29), 255);  // inside the disc, outside the mask
  EXPECT_EQ(scene.mask.at<unsigned char>(60, 60 + 33), 0);    // background next to the disc
  EXPECT_EQ(scene.mask.at<unsigned char>(5, 5), 0);
}

TEST(RefineMaskGrabCut, LeavesMasksWithNothingToRefine) {
  DiscScene scene;
  for (const int v : {0, 255}) {
    cv::Mat mask(120, 120, CV_8UC1, cv::Scalar(v));
    RefineMaskGrabCut(scene.image, mask);
    EXPECT_EQ(cv::countNonZero(mask != v), 0) << v;
  }
  // A failing segmentation (the graph cut takes colour images only) leaves the mask as it was.
  cv::Mat grey;
  cv::cvtColor(scene.image, grey, cv::COLOR_BGR2GRAY);
  const cv::Mat before = scene.mask.clone();
  EXPECT_THROW(RefineMaskGrabCut(grey, scene.mask), cv::Exception);
  EXPECT_EQ(cv::norm(scene.mask, before, cv::NORM_INF), 0);
}

TEST(MeanAbsDiffSampled, SamplesEvery64thByte) {
  std::vector<unsigned char> a(128, 50), b(128, 50);
  a[0] = 60;   // |10|
  b[64] = 70;  // |20|
  a[1] = 255;  // not sampled
  EXPECT_FLOAT_EQ(MeanAbsDiffSampled(a.data(), b.data(), 16, 8), 30.0f / 2.0f);
  EXPECT_FLOAT_EQ(MeanAbsDiffSampled(a.data(), b.data(), 0, 8), 0.0f);
}

// The gradient sum over the central region as written, columns from max(1, w / 10).
float GradientSumReference(const std::vector<unsigned char>& p, int w, int h) {
  float s = 0;
  for (int y = static_cast<int>(h * 0.1); y < static_cast<int>(h * 0.9); ++y) {
    for (int x = std::max(1, static_cast<int>(w * 0.1)); x < static_cast<int>(w * 0.9); ++x) {
      s += std::abs(p[y * w + x - 1] - p[y * w + x]);
    }
  }
  return s;
}

std::vector<unsigned char> Stripes(int w, int h, int period, int contrast) {
  std::vector<unsigned char> p(static_cast<size_t>(w) * h);
  for (int i = 0; i < w * h; ++i)
    p[i] = static_cast<unsigned char>(((i % w) / period) % 2 * contrast);
  return p;
}

TEST(CompareSharpness, RatioOfGradientSums) {
  const int w = 40, h = 30;
  const std::vector<unsigned char> sharp = Stripes(w, h, 2, 200), soft = Stripes(w, h, 4, 100);
  const float expected = GradientSumReference(sharp, w, h) / GradientSumReference(soft, w, h);
  EXPECT_FLOAT_EQ(CompareSharpness(sharp.data(), soft.data(), w, h), expected);
  EXPECT_FLOAT_EQ(CompareSharpness(soft.data(), sharp.data(), w, h), expected);
  const std::vector<unsigned char> flat(w * h, 90);
  EXPECT_FLOAT_EQ(CompareSharpness(flat.data(), flat.data(), w, h), 1.0f);
  EXPECT_FLOAT_EQ(CompareSharpness(sharp.data(), sharp.data(), w, h), 1.0f);
  EXPECT_EQ(CompareSharpness(sharp.data(), flat.data(), w, h), FLT_MAX);
}

TEST(CompareSharpness, NarrowImagesReadOnlyTheirOwnRows) {
  // Buffers of exactly w x h bytes: a read before the first byte shows under AddressSanitizer,
  // and a left neighbour taken from the previous row would change the sums below.
  for (int w = 1; w <= 10; ++w) {
    const int h = 40;
    const std::vector<unsigned char> a = Stripes(w, h, 1, 250), b = Stripes(w, h, 1, 100);
    const float sa = GradientSumReference(a, w, h), sb = GradientSumReference(b, w, h);
    const float t = w * h * 0.01f;
    const float got = CompareSharpness(a.data(), b.data(), w, h);
    if ((sa < t && sb < t) || sa == sb) {
      EXPECT_FLOAT_EQ(got, 1.0f) << w;
    } else {
      EXPECT_FLOAT_EQ(got, sa / sb) << w;
    }
  }
}

}  // namespace
