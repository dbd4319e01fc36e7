/*
 * Checks a Gaussian blur approximated by three box blurs, from the bottom up: the window sizes for
 * a sigma, the single row and column passes, one BoxBlur, and then FastGaussianBlur as a whole.
 * Random images are compared with plain implementations in reference, while hand-computed rows,
 * constant images and a single dot pin the results to numbers that need no second implementation.
 * The comparisons are exact, so even a change in rounding fails.
 */
#include "fast_gaussian_blur.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "reference_ops.h"

namespace {

using imagingtest::RandomImage;
using imagingtest::Same;

// ComputeBoxSizes hands over an array that the caller must free, so the three values are copied
// out first.
std::array<int, 3> Sizes(float sigma) {
  int* sizes = ComputeBoxSizes(sigma);
  std::array<int, 3> copy{sizes[0], sizes[1], sizes[2]};
  std::free(sizes);
  return copy;
}

TEST(BoxSizes, FollowTheThreeBoxConstruction) {
  EXPECT_EQ(Sizes(0), (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(Sizes(1), (std::array<int, 3>{1, 1, 3}));
  // A box of width w has variance (w x w - 1) / 12, and the three should add up to about sigma
  // squared: (80 + 80 + 120) / 12 = 23.3 for a target of 25. Odd widths keep each window centred
  // on its pixel.
  EXPECT_EQ(Sizes(5), (std::array<int, 3>{9, 9, 11}));
  for (int s = 1; s <= 500; ++s) {
    ASSERT_EQ(Sizes(s), (std::array<int, 3>{2 * s - 1, 2 * s - 1, 2 * s + 1})) << s;
  }
  for (float s : {0.3f, 0.5f, 1.7f, 2.5f, 3.3f, 7.77f, 12.9f, 41.2f, -3.0f}) {
    EXPECT_EQ(Sizes(s), reference::BoxSizes(s)) << s;
  }
}

// The passes take bare pointers with a width and a height but no stride, so both images must be
// continuous; a region of a larger matrix would be read with the wrong row length.
cv::Mat Pass(const cv::Mat& in, int r, bool horizontal) {
  cv::Mat out(in.size(), CV_8UC1, cv::Scalar::all(0));
  (horizontal ? BoxBlurHorizontal : BoxBlurVertical)(in.data, out.data, in.cols, in.rows, r);
  return out;
}

// Random sizes and radii: windows that fit, that fill the line exactly and that are wider than
// it, across the unrolled loops' remainders, the chunks of row sums and the column blocks.
TEST(BoxBlurPasses, MatchThePlainWindowMeans) {
  cv::RNG rng(31);
  std::vector<cv::Size> sizes = {{1, 1},    {1, 9},  {9, 1},   {2, 2},  {5, 3},
                                 {1100, 3}, {3, 70}, {300, 2}, {2, 300}};
  for (int i = 0; i < 40; ++i) sizes.emplace_back(rng.uniform(1, 41), rng.uniform(1, 41));
  for (cv::Size size : sizes) {
    const cv::Mat in = RandomImage(rng, size.height, size.width, CV_8UC1);
    // A window covers 2r + 1 pixels. Radius 20 gives 41, one more than the largest random side,
    // and 160 gives 321, wider than even the 300-pixel line.
    for (int r : {0, 1, 2, 3, 4, 5, 7, 12, 19, 20, 25, 64, 160}) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                   " r=" + std::to_string(r));
      ASSERT_TRUE(Same(Pass(in, r, true), reference::BoxPass(in, r, true)));
      ASSERT_TRUE(Same(Pass(in, r, false), reference::BoxPass(in, r, false)));
    }
  }
}

// One line of pixels, a radius and the expected means, used both as a row and as a column.
struct RowCase {
  std::vector<unsigned char> in;
  int r;
  std::vector<unsigned char> out;
};

TEST(BoxBlurPasses, HandComputedRows) {
  // Outside the line the border pixel is repeated, and the mean is rounded to nearest. For {10,
  // 20} with radius 3 the first window holds four 10s and three 20s, 100 / 7 = 14.3, so 14; the
  // second holds three and four, 110 / 7 = 15.7, so 16.
  const RowCase cases[] = {
      {{255, 0, 0, 0, 0}, 1, {170, 85, 0, 0, 0}},  // left border pixel counts twice
      {{0, 0, 0, 0, 255}, 1, {0, 0, 0, 85, 170}},
      {{0, 0, 0, 255, 0, 0, 0}, 1, {0, 0, 85, 85, 85, 0, 0}},
      {{3, 1, 4, 1, 5}, 0, {3, 1, 4, 1, 5}},
      {{10, 20}, 3, {14, 16}},  // 100 / 7 and 110 / 7: window wider than the row
      {{77}, 5, {77}},
      {{0, 255, 0}, 1, {85, 85, 85}},  // window exactly the row
  };
  for (const RowCase& c : cases) {
    std::vector<unsigned char> out(c.in.size(), 1);
    const int n = static_cast<int>(c.in.size());
    BoxBlurHorizontal(c.in.data(), out.data(), n, 1, c.r);
    EXPECT_EQ(out, c.out) << "horizontal r=" << c.r;
    // The same bytes with width 1 and height n form a column, and must give the same means as the
    // row did.
    BoxBlurVertical(c.in.data(), out.data(), 1, n, c.r);
    EXPECT_EQ(out, c.out) << "vertical r=" << c.r;
  }
}

TEST(BoxBlurPasses, BoxBlurLeavesTheRowPassInAAndTheResultInB) {
  cv::RNG rng(32);
  const cv::Mat in = RandomImage(rng, 23, 31, CV_8UC1);
  cv::Mat a = in.clone();
  cv::Mat b(in.size(), CV_8UC1, cv::Scalar::all(0));
  // Both buffers are written: a enters as the source and leaves holding the row means. A caller
  // who still needs the source has to pass a copy.
  BoxBlur(a.data, b.data, a.cols, a.rows, 3);
  const cv::Mat rows = reference::BoxPass(in, 3, true);
  EXPECT_TRUE(Same(a, rows));
  // The expected column pass starts from the row means already rounded to bytes, not from the
  // original pixels; keeping fractions between the passes would give other results.
  EXPECT_TRUE(Same(b, reference::BoxPass(rows, 3, false)));
}

// weight x (2r + 1) x v must round back to v for every value and radius.
TEST(BoxBlurPasses, ConstantLinesStayConstant) {
  for (int r = 0; r <= 300; ++r) {
    for (int v = 0; v < 256; ++v) {
      // The line is as long as the window, up to 601 pixels for radius 300. A weight slightly too
      // small would turn 255 into 254, and flat areas would darken with each further pass.
      const std::vector<unsigned char> in(2 * r + 1, static_cast<unsigned char>(v));
      std::vector<unsigned char> out(in.size(), 0);
      BoxBlurHorizontal(in.data(), out.data(), static_cast<int>(in.size()), 1, r);
      ASSERT_EQ(out, in) << "r=" << r << " v=" << v;
    }
  }
}

TEST(FastGaussianBlur, MatchesThreePlainBoxBlurs) {
  cv::RNG rng(33);
  for (int i = 0; i < 24; ++i) {
    const int rows = rng.uniform(1, 60);
    const int cols = rng.uniform(1, 80);
    // The first twelve images take sigma 0 to 11 in turn; the rest draw from 12 to 44, as the
    // upper limit of uniform is excluded.
    const int sigma = i < 12 ? i : rng.uniform(12, 45);
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows) + " sigma " +
                 std::to_string(sigma));
    const cv::Mat src = RandomImage(rng, rows, cols, CV_8UC1);
    const cv::Mat before = src.clone();
    cv::Mat dst(src.size(), CV_8UC1, cv::Scalar::all(0));
    FastGaussianBlur(src, dst, sigma);
    const cv::Mat expected = reference::ThreeBoxBlur(src, sigma);
    ASSERT_TRUE(Same(dst, expected));
    ASSERT_TRUE(Same(src, before)) << "a distinct source is unchanged";

    cv::Mat shared = src.clone();
    // Source and destination are the same matrix here, so the blur must not read pixels it has
    // already replaced by results.
    FastGaussianBlur(shared, shared, sigma);
    ASSERT_TRUE(Same(shared, expected)) << "the result replaces a shared source";
  }
}

TEST(FastGaussianBlur, SigmaZeroCopiesAndSigmaOneIsOneThreeByThreeBox) {
  cv::RNG rng(34);
  const cv::Mat src = RandomImage(rng, 17, 19, CV_8UC1);
  cv::Mat dst(src.size(), CV_8UC1);
  // Sigma 0 gives the sizes 1, 1, 1, windows of one pixel that return their input.
  FastGaussianBlur(src, dst, 0);
  EXPECT_TRUE(Same(dst, src));

  cv::Mat dot(15, 15, CV_8UC1, cv::Scalar::all(0));
  dot.at<unsigned char>(7, 7) = 255;
  // The earlier dst has 17 rows and 19 columns, and FastGaussianBlur throws on a destination of
  // another size, so it is made anew.
  dst.create(15, 15, CV_8UC1);
  // Sigma 1 gives the sizes 1, 1, 3, so only the last of the three blurs changes anything.
  FastGaussianBlur(dot, dst, 1);
  cv::Mat expected(15, 15, CV_8UC1, cv::Scalar::all(0));
  expected(cv::Rect(6, 6, 3, 3)).setTo(28);  // 255 / 3 = 85 across, 85 / 3 = 28 down
  EXPECT_TRUE(Same(dst, expected)) << dst;
}

TEST(FastGaussianBlur, ConstantImagesStayConstant) {
  for (int v : {0, 1, 2, 127, 128, 254, 255}) {
    for (int sigma : {1, 2, 3, 10, 40}) {
      const cv::Mat src(37, 23, CV_8UC1, cv::Scalar::all(v));
      cv::Mat dst(src.size(), CV_8UC1);
      FastGaussianBlur(src, dst, sigma);
      ASSERT_TRUE(Same(dst, src)) << "v=" << v << " sigma=" << sigma;
    }
  }
}

// A large feather on a small image: windows many times wider and taller than the image.
TEST(FastGaussianBlur, SmallImagesWithLargeSigma) {
  cv::RNG rng(35);
  for (cv::Size size : {cv::Size(1, 1), cv::Size(1, 7), cv::Size(7, 1), cv::Size(2, 3),
                        cv::Size(5, 3), cv::Size(16, 9), cv::Size(40, 4)}) {
    // Sigma 300 means windows of 599, 599 and 601 pixels, so nearly all of each window lies in the
    // repeated border.
    for (int sigma : {6, 10, 40, 300}) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " sigma " +
                   std::to_string(sigma));
      const cv::Mat src = RandomImage(rng, size.height, size.width, CV_8UC1);
      cv::Mat dst(src.size(), CV_8UC1);
      FastGaussianBlur(src, dst, sigma);
      ASSERT_TRUE(Same(dst, reference::ThreeBoxBlur(src, sigma)));
      double srcMin, srcMax, dstMin, dstMax;
      cv::minMaxLoc(src, &srcMin, &srcMax);
      cv::minMaxLoc(dst, &dstMin, &dstMax);
      // A mean cannot leave the range of the values it averages. This check holds without the
      // reference, and would catch a sum that overflowed or lost border pixels.
      EXPECT_GE(dstMin, srcMin);
      EXPECT_LE(dstMax, srcMax);
    }
  }
}

// Regions of larger matrices: the source region is blurred as an image of its own, and nothing
// outside the destination region changes.
TEST(FastGaussianBlur, RegionsOfLargerMatrices) {
  cv::RNG rng(36);
  const cv::Mat parentSrc = RandomImage(rng, 50, 60, CV_8UC1);
  const cv::Mat srcBefore = parentSrc.clone();
  const cv::Mat parentDst = RandomImage(rng, 40, 70, CV_8UC1);
  const cv::Mat dstBefore = parentDst.clone();
  const cv::Rect srcRoi(7, 9, 31, 22);
  const cv::Rect dstRoi(30, 11, 31, 22);
  // Both arguments are temporary headers that share pixels with their parents, so the result
  // appears in parentDst.
  FastGaussianBlur(parentSrc(srcRoi), parentDst(dstRoi), 4);
  EXPECT_TRUE(Same(parentSrc, srcBefore));
  // The clone cuts the region off from its parent, so the expected border repeats the region's own
  // edge pixels and not the neighbours around it.
  EXPECT_TRUE(Same(parentDst(dstRoi), reference::ThreeBoxBlur(parentSrc(srcRoi).clone(), 4)));
  cv::Mat outside = parentDst.clone();
  // Putting the old pixels back into the destination region leaves only changes made outside it,
  // and there must be none.
  dstBefore(dstRoi).copyTo(outside(dstRoi));
  EXPECT_TRUE(Same(outside, dstBefore));
}

// A bright square never spreads farther than the reach; for small sigmas it spreads exactly
// that far (for larger ones the farthest shares round to 0).
TEST(FastGaussianBlur, ReachBoundsHowFarAValueSpreads) {
  EXPECT_EQ(FastGaussianBlurReach(0), 0);
  EXPECT_EQ(FastGaussianBlurReach(-4), 0);
  for (int sigma : {1, 2, 3, 7, 20}) {
    SCOPED_TRACE(sigma);
    const int reach = FastGaussianBlurReach(sigma);
    // The radii add up: the sizes 2s - 1, 2s - 1 and 2s + 1 have radii s - 1, s - 1 and s. For
    // sigma 3 that is 2 + 2 + 3 = 7.
    EXPECT_EQ(reach, 3 * sigma - 2);
    // Leaves ten pixels between the bound and each image edge, so a spread beyond the reach is
    // visible and not cut off. With reach 7 the side is 55, the square starts at 17 and the bound
    // runs from 10 to 44.
    const int side = 2 * reach + 41;
    const cv::Rect square(side / 2 - 10, side / 2 - 10, 21, 21);
    cv::Mat in(side, side, CV_8UC1, cv::Scalar(0));
    in(square).setTo(255);
    cv::Mat out(in.size(), CV_8UC1);
    FastGaussianBlur(in, out, sigma);
    const cv::Rect bound(square.x - reach, square.y - reach, square.width + 2 * reach,
                         square.height + 2 * reach);
    const cv::Rect spread = cv::boundingRect(out);
    // The intersection equals spread only if spread lies wholly within bound.
    EXPECT_EQ(spread & bound, spread);
    if (sigma <= 3) {
      EXPECT_EQ(spread, bound);
    }
  }
}

TEST(FastGaussianBlur, RejectsADestinationOfAnotherSizeOrType) {
  const cv::Mat src(10, 10, CV_8UC1, cv::Scalar::all(3));
  cv::Mat smaller(9, 10, CV_8UC1);
  cv::Mat wider(10, 10, CV_8UC3);
  // The destination is never reallocated to fit: one row too few is refused, and so are three
  // channels for a one-channel source.
  EXPECT_THROW(FastGaussianBlur(src, smaller, 2), cv::Exception);
  EXPECT_THROW(FastGaussianBlur(src, wider, 2), cv::Exception);
}

}  // namespace
