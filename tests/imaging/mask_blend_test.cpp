/*
 * Checks an in-place masked blend against a slow reference that computes one byte at a time.
 * Random images and regions of larger matrices cover sizes, channel counts, feathering and row
 * gaps, and a sweep over byte values pins down the rounding. Small fixed cases then show the
 * extremes of keep and mask, the effect of the feather and the rejected shapes. The blend
 * overwrites its destination, so the tests compute expectations or take copies before the call.
 */
#include "mask_blend.h"

#include <gtest/gtest.h>

#include <string>

#include "reference_ops.h"

namespace {

using imagingtest::RandomImage;
using imagingtest::RandomMask;
using imagingtest::Same;

// A region of a random larger matrix at a random offset, so that rows have gaps.
cv::Mat RandomRegion(cv::RNG& rng, cv::Size size, int type, cv::Mat* parent) {
  // The parent gets at least one column to the right of the region, so its rows are longer than
  // the region's even when left is 0.
  const int left = rng.uniform(0, 6);
  const int top = rng.uniform(0, 6);
  *parent = RandomImage(rng, size.height + top + rng.uniform(0, 6),
                        size.width + left + rng.uniform(1, 6), type);
  // The region shares the parent's pixels. A write that strays outside it therefore shows up in
  // the parent, which the caller keeps for that comparison.
  return (*parent)(cv::Rect(left, top, size.width, size.height));
}

TEST(BlendWithMask, MatchesThePlainFormulaOverRandomImagesAndRegions) {
  cv::RNG rng(41);
  for (int i = 0; i < 60; ++i) {
    const cv::Size size(rng.uniform(1, 48), rng.uniform(1, 40));
    // Channels repeat every 4 rounds, feather every 5 and the choice of regions every 3. These
    // periods share no factor, so 60 rounds meet each combination of the three once.
    const int channels = (i % 4 == 3) ? 5 : (i % 4 == 2 ? 4 : (i % 2 ? 3 : 1));
    const int type = CV_8UC(channels);
    const int feather = (i % 5) - 1;  // -1 .. 3
    const int keep = i < 10 ? 0 : rng.uniform(0, 256);
    const bool regions = i % 3 != 0;
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " channels " +
                 std::to_string(channels) + " feather " + std::to_string(feather) + " keep " +
                 std::to_string(keep) + (regions ? " regions" : ""));

    cv::Mat srcParent, maskParent, dstParent;
    const cv::Mat src = regions ? RandomRegion(rng, size, type, &srcParent)
                                : RandomImage(rng, size.height, size.width, type);
    cv::Mat mask = regions ? RandomRegion(rng, size, CV_8UC1, &maskParent)
                           : RandomMask(rng, size.height, size.width);
    // The region was filled with plain random bytes, so mask-like values replace them. Size and
    // type match, so copyTo writes into the parent's memory and the row gaps remain.
    if (regions) RandomMask(rng, size.height, size.width).copyTo(mask);
    cv::Mat dst = regions ? RandomRegion(rng, size, type, &dstParent)
                          : RandomImage(rng, size.height, size.width, type);
    const cv::Mat srcBefore = src.clone();
    const cv::Mat maskBefore = mask.clone();
    const cv::Mat dstParentBefore = dstParent.clone();
    // This has to come before the call below, because dst is both an input and the output.
    const cv::Mat expected = reference::Blend(src, mask, dst, feather, keep);

    BlendWithMask(src, mask, dst, feather, keep);
    ASSERT_TRUE(Same(dst, expected));
    ASSERT_TRUE(Same(src, srcBefore));
    ASSERT_TRUE(Same(mask, maskBefore)) << "the mask is smoothed into a copy";
    if (regions) {
      cv::Mat outside = dstParent.clone();
      cv::Size wholeSize;
      cv::Point offset;
      dst.locateROI(wholeSize, offset);
      // Putting the old pixels back into the region of the copy leaves only changes outside it to
      // be found. The offset from locateROI is the region's place in the parent.
      dstParentBefore(cv::Rect(offset, size)).copyTo(outside(cv::Rect(offset, size)));
      ASSERT_TRUE(Same(outside, dstParentBefore)) << "nothing outside the region changes";
    }
  }
}

// Every source, destination and mask byte against the plain formula, for keep values at which
// a product taken in the other precision changes some bytes (1, 52, 128).
TEST(BlendWithMask, EveryByteCombination) {
  // Source bytes run along x and destination bytes along y, so one 256 x 256 image holds each pair
  // once and a call per mask value completes the triples.
  cv::Mat src(256, 256, CV_8UC1), dst(256, 256, CV_8UC1);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      src.at<unsigned char>(y, x) = static_cast<unsigned char>(x);
      dst.at<unsigned char>(y, x) = static_cast<unsigned char>(y);
    }
  }
  for (int keep : {0, 1, 52, 128, 254}) {
    for (int m = 0; m < 256; ++m) {
      const cv::Mat mask(256, 256, CV_8UC1, cv::Scalar::all(m));
      cv::Mat out = dst.clone();
      BlendWithMask(src, mask, out, 0, keep);
      for (int y = 0; y < 256; ++y) {
        const unsigned char* row = out.ptr(y);
        for (int x = 0; x < 256; ++x) {
          ASSERT_EQ(row[x], reference::BlendByte(x, y, m, keep))
              << "s=" << x << " d=" << y << " m=" << m << " keep=" << keep;
        }
      }
    }
  }
}

TEST(BlendWithMask, KeepAndMaskExtremes) {
  cv::RNG rng(42);
  const cv::Mat src = RandomImage(rng, 31, 29, CV_8UC3);
  const cv::Mat dst = RandomImage(rng, 31, 29, CV_8UC3);
  const cv::Mat mask = RandomMask(rng, 31, 29);
  for (int feather : {0, 4}) {
    cv::Mat out = dst.clone();
    // At keep 255 the blended value is weighted by 1 - 255 / 255 = 0, so neither the mask nor its
    // smoothing can matter.
    BlendWithMask(src, mask, out, feather, 255);
    EXPECT_TRUE(Same(out, dst)) << "keep 255 leaves dst as it was, feather " << feather;
  }
  cv::Mat out = dst.clone();
  BlendWithMask(src, cv::Mat(31, 29, CV_8UC1, cv::Scalar::all(255)), out, 0, 0);
  EXPECT_TRUE(Same(out, src)) << "keep 0 through mask 255 writes src";
  // With mask 0 the result is d * (1 - k) + d * k, which must round back to d for each keep value.
  for (int keep = 0; keep < 256; ++keep) {
    out = dst.clone();
    BlendWithMask(src, cv::Mat(31, 29, CV_8UC1, cv::Scalar::all(0)), out, 0, keep);
    ASSERT_TRUE(Same(out, dst)) << "mask 0 leaves dst as it was, keep " << keep;
  }
}

TEST(BlendWithMask, HalfMaskExample) {
  cv::Mat dst(1, 1, CV_8UC3, cv::Scalar::all(100));
  // The mask weight is 128 / 255 = 0.50196, so the sum is 200 * 0.50196 + 100 * 0.49804 = 150.196.
  BlendWithMask(cv::Mat(1, 1, CV_8UC3, cv::Scalar::all(200)),
                cv::Mat(1, 1, CV_8UC1, cv::Scalar::all(128)), dst, 0, 0);
  EXPECT_EQ(dst.at<cv::Vec3b>(0, 0), cv::Vec3b(150, 150, 150));  // 150.196 + 0.5 truncated
}

// Feather 1 already smooths (one 3 x 3 box); zero and negative feathers do not.
TEST(BlendWithMask, FeatherSmoothsFromOne) {
  // With source 255, destination 0 and keep 0, the output is the mask itself, so the smoothed mask
  // can be read straight from it.
  const cv::Mat src(20, 20, CV_8UC1, cv::Scalar::all(255));
  const cv::Mat dst(20, 20, CV_8UC1, cv::Scalar::all(0));
  cv::Mat mask(20, 20, CV_8UC1, cv::Scalar::all(0));
  mask(cv::Rect(0, 0, 10, 20)).setTo(255);
  for (int feather : {-7, 0}) {
    cv::Mat out = dst.clone();
    BlendWithMask(src, mask, out, feather, 0);
    EXPECT_TRUE(Same(out, mask)) << feather;
  }
  cv::Mat out = dst.clone();
  BlendWithMask(src, mask, out, 1, 0);
  EXPECT_EQ(out.at<unsigned char>(5, 8), 255);
  // The mask is 255 up to column 9. A window of three around column 9 gives (255 + 255 + 0) / 3 =
  // 170 and around column 10 gives 85, while columns 8 and 11 see equal values.
  EXPECT_EQ(out.at<unsigned char>(5, 9), 170);
  EXPECT_EQ(out.at<unsigned char>(5, 10), 85);
  EXPECT_EQ(out.at<unsigned char>(5, 11), 0);
}

TEST(BlendWithMask, RejectsMatricesThatDoNotAgree) {
  const cv::Mat img(10, 10, CV_8UC3, cv::Scalar::all(1));
  const cv::Mat mask(10, 10, CV_8UC1, cv::Scalar::all(1));
  // In turn: a mask one row short, a destination one column too wide, a destination with too few
  // channels, and a mask with three channels.
  EXPECT_THROW(BlendWithMask(img, cv::Mat(9, 10, CV_8UC1), img.clone(), 0, 0), cv::Exception);
  EXPECT_THROW(BlendWithMask(img, mask, cv::Mat(10, 11, CV_8UC3), 0, 0), cv::Exception);
  EXPECT_THROW(BlendWithMask(img, mask, cv::Mat(10, 10, CV_8UC1), 0, 0), cv::Exception);
  EXPECT_THROW(BlendWithMask(img, cv::Mat(10, 10, CV_8UC3), img.clone(), 0, 0), cv::Exception);
}

}  // namespace
