/*
 * Checks the blending, tinting, inpainting and buffer-packing functions on small synthetic images.
 * Box and mask blends are compared with the plain mask blend run on the same rectangle, or with
 * arithmetic written out in the test; other cases use flat colours whose result can be worked out
 * by hand. Many functions write into the image they are given, so a test clones its frame first
 * and compares the clone with the untouched original. Boxes that leave the image go through a
 * fenced image, whose surrounding frame is checked after the call. Refused input must raise an
 * OpenCV exception.
 */
#include "blend_ops.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include "mask_blend.h"
#include "test_images.h"

namespace {

// Both edges of a box belong to it, hence the + 1: {5, 3, 20, 30} becomes a rectangle at (5, 3)
// that is 26 wide and 18 high. The third member is the bottom and the fourth the right edge, an
// order that is easy to swap when writing a literal.
cv::Rect RectOf(const PixelBox& b) {
  return cv::Rect(b.left, b.top, b.right - b.left + 1, b.bottom - b.top + 1);
}

// The frame blend itself is the reference for the box blends: the same arithmetic over the box.
TEST(BlendWithMaskInBox, EqualsTheFrameBlendOverTheBox) {
  const cv::Mat frame = testimages::Random(30, 40, CV_8UC3, 1);
  // Rows 3..20 and columns 5..30 give 18 x 26, the size of the source and the mask below; the
  // three must be changed together.
  const PixelBox box{5, 3, 20, 30};  // left, top, bottom, right
  const cv::Mat src = testimages::Random(18, 26, CV_8UC3, 2);
  const cv::Mat mask = testimages::Random(18, 26, CV_8UC1, 3);
  for (const int keep : {0, 100, 255}) {
    cv::Mat dst = frame.clone(), expected = frame.clone();
    BlendWithMaskInBox(src, mask, dst, keep, box);
    // The rectangle view shares its pixels with expected, so blending into it changes the full
    // frame. The comparison then also shows any pixel changed outside the box.
    BlendWithMask(src, mask, expected(RectOf(box)), 0, keep);
    EXPECT_EQ(cv::norm(dst, expected, cv::NORM_INF), 0) << keep;
  }
  cv::Mat dst = frame.clone();
  // With a mask of 255 and a keep value of 0 nothing of the frame may remain, so the box must
  // equal the source exactly, without a rounding difference.
  BlendWithMaskInBox(src, cv::Mat(18, 26, CV_8UC1, cv::Scalar(255)), dst, 0, box);
  EXPECT_EQ(cv::norm(dst(RectOf(box)), src, cv::NORM_INF), 0);
}

TEST(BlendWithMaskInBox, SkipsPositionsOutsideAndEmptyBoxes) {
  const cv::Mat frame = testimages::Random(20, 20, CV_8UC3, 1);
  const cv::Mat src = testimages::Random(10, 10, CV_8UC3, 2);
  const cv::Mat mask = testimages::Random(10, 10, CV_8UC1, 3);
  // The fenced image is needed because a write past the left or bottom edge could land in memory
  // that a comparison of the image alone does not look at.
  testimages::Fenced dst(frame);
  const PixelBox box{-4, 15, 24, 5};  // rows 15..24 and columns -4..5: a corner is inside
  BlendWithMaskInBox(src, mask, dst.inner, 50, box);
  EXPECT_TRUE(dst.FrameIntact());
  cv::Mat expected = frame.clone();
  // Image column 0 takes source column 0 - (-4) = 4, which leaves columns 4..9. Of the ten source
  // rows, the first five fall on image rows 15..19. The same part of source and mask is therefore
  // blended at (0, 15), 6 wide and 5 high.
  BlendWithMask(src(cv::Rect(4, 0, 6, 5)), mask(cv::Rect(4, 0, 6, 5)),
                expected(cv::Rect(0, 15, 6, 5)), 0, 50);
  EXPECT_EQ(cv::norm(dst.inner, expected, cv::NORM_INF), 0);
  // top == bottom: nothing, although the box covers one row.
  cv::Mat untouched = frame.clone();
  // Source and mask are one row of ten columns and so match the box. The call must do nothing
  // because top equals bottom, not because the sizes disagree.
  BlendWithMaskInBox(src.rowRange(0, 1), mask.rowRange(0, 1), untouched, 0, {0, 4, 4, 9});
  EXPECT_EQ(cv::norm(untouched, frame, cv::NORM_INF), 0);
  // The box is 6 x 6 but the source is 10 x 10. A size mismatch must throw instead of being
  // cropped or scaled.
  EXPECT_THROW(BlendWithMaskInBox(src, mask, untouched, 0, {0, 0, 5, 5}), cv::Exception);
}

// A feather of 0 covers the unsmoothed path and 3 the smoothed one. In both cases the box blend
// must equal the frame blend given the same feather and keep values.
TEST(BlendWithFeatheredMaskInBox, SmoothsTheMaskLikeTheFrameBlend) {
  const cv::Mat frame = testimages::Random(40, 40, CV_8UC3, 1);
  const cv::Mat src = testimages::Random(20, 24, CV_8UC3, 2);
  cv::Mat mask(20, 24, CV_8UC1, cv::Scalar(0));
  mask(cv::Rect(6, 5, 10, 10)).setTo(255);
  const PixelBox box{8, 10, 29, 31};
  for (const int feather : {0, 3}) {
    cv::Mat dst = frame.clone(), expected = frame.clone();
    // The mask is used again in the next round, so smoothing has to happen on a copy. If the
    // caller's mask were changed, the second round would start from different data.
    const cv::Mat maskBefore = mask.clone();
    BlendWithFeatheredMaskInBox(src, mask, dst, feather, 30, box);
    BlendWithMask(src, mask, expected(RectOf(box)), feather, 30);
    EXPECT_EQ(cv::norm(dst, expected, cv::NORM_INF), 0) << feather;
    EXPECT_EQ(cv::norm(mask, maskBefore, cv::NORM_INF), 0);
  }
  // 19 rows: too small to feather, nothing happens.
  cv::Mat dst = frame.clone();
  // The white square covers mask rows 5..14 and so lies within the 19 rows passed. A blend that
  // did run would visibly change the frame, which makes the unchanged result meaningful.
  BlendWithFeatheredMaskInBox(src.rowRange(0, 19), mask.rowRange(0, 19), dst, 2, 0,
                              {8, 10, 28, 31});
  EXPECT_EQ(cv::norm(dst, frame, cv::NORM_INF), 0);
}

TEST(BlendWithBlurredMask, BlursTheMaskAndBlendsWithoutRounding) {
  const cv::Mat src = testimages::Random(16, 16, CV_8UC3, 1);
  const cv::Mat frame = testimages::Random(16, 16, CV_8UC3, 2);
  cv::Mat mask(16, 16, CV_8UC1, cv::Scalar(0));
  // A blur that reaches two pixels leaves 255 in rows and columns 6..9 and 0 outside 2..13. Both
  // exact cases at the end of the loop are therefore reached, with partial weights in between.
  mask(cv::Rect(4, 4, 8, 8)).setTo(255);
  cv::Mat blurred;
  // The last argument 2 of the tested call is a radius, matching a kernel of 2 x 2 + 1 = 5. This
  // copy has to be made before the call, which overwrites the mask.
  cv::GaussianBlur(mask, blurred, cv::Size(5, 5), 0);
  cv::Mat dst = frame.clone();
  BlendWithBlurredMask(src, dst, mask, 2);
  EXPECT_EQ(cv::norm(mask, blurred, cv::NORM_INF), 0);  // blurred in place
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const double a = blurred.at<unsigned char>(y, x) / 255.0;
      for (int c = 0; c < 3; ++c) {
        const double v = src.at<cv::Vec3b>(y, x)[c] * a + frame.at<cv::Vec3b>(y, x)[c] * (1 - a);
        const int got = dst.at<cv::Vec3b>(y, x)[c];
        // Single-precision shares may land just below a whole number that the exact value
        // reaches; everywhere else the truncation must match.
        const double frac = v - std::floor(v);
        // If the exact value is 150, a float result of 149.99999 truncates to 149, which is one
        // off but acceptable. At 150.4 both calculations must give 150.
        if (frac > 1e-4 && frac < 1 - 1e-4) {
          EXPECT_EQ(got, static_cast<int>(v)) << x << "," << y;
        } else {
          EXPECT_NEAR(got, v, 1.0) << x << "," << y;
        }
        // The whole-number tolerance above would let a fully covered pixel be one too low. Weights
        // of exactly 1 and 0 must return the source or frame byte unchanged.
        if (a == 1.0) {
          EXPECT_EQ(got, src.at<cv::Vec3b>(y, x)[c]);
        }
        if (a == 0.0) {
          EXPECT_EQ(got, frame.at<cv::Vec3b>(y, x)[c]);
        }
      }
    }
  }
}

// Makes a logo of one colour; the fourth component of p is its alpha.
cv::Mat Logo(int rows, int cols, const cv::Vec4b& p) {
  return cv::Mat(rows, cols, CV_8UC4, p);
}

TEST(BlendLogoAndImage, AlphaAndTransparencyDecideTheMix) {
  const cv::Mat image = testimages::Random(12, 12, CV_8UC3);
  const PixelBox box{2, 3, 6, 8};
  const cv::Rect r = RectOf(box);
  cv::Mat dst = image.clone();
  BlendLogoAndImage(Logo(4, 7, {10, 20, 30, 255}), dst, 0, box);
  EXPECT_EQ(cv::norm(dst(r), cv::Mat(4, 7, CV_8UC3, cv::Scalar(10, 20, 30)), cv::NORM_INF), 0);
  EXPECT_EQ(cv::norm(dst(cv::Rect(0, 0, 12, 3)), image(cv::Rect(0, 0, 12, 3)), cv::NORM_INF), 0);
  // Each pair turns the logo off by a different route: full transparency despite an opaque logo,
  // then zero alpha despite no transparency. Either one alone must leave the image as it was.
  for (const auto& [alpha, transparency] : {std::pair{255, 255}, std::pair{0, 0}}) {
    cv::Mat same = image.clone();
    BlendLogoAndImage(Logo(4, 7, {10, 20, 30, static_cast<unsigned char>(alpha)}), same,
                      transparency, box);
    EXPECT_EQ(cv::norm(same, image, cv::NORM_INF), 0) << alpha << " " << transparency;
  }
  // Half alpha, no transparency: the blend arithmetic with a = 128 / 255 and k = 0.
  cv::Mat flat(12, 12, CV_8UC3, cv::Scalar::all(100));
  // 200 x 128 / 255 + 100 x 127 / 255 = 100.39 + 49.80 = 150.196, stored as 150. Row 4, column 4
  // lies inside the box, which covers rows 3..6 and columns 2..8.
  BlendLogoAndImage(Logo(4, 7, {200, 200, 200, 128}), flat, 0, box);
  EXPECT_EQ(flat.at<cv::Vec3b>(4, 4), cv::Vec3b::all(150));
}

TEST(BlendLogoAndImage, SixteenBitLogosAndClipping) {
  const cv::Mat image = testimages::Random(10, 10, CV_8UC3);
  const cv::Mat logo8 = testimages::Random(6, 6, CV_8UC4, 4);
  cv::Mat logo16;
  // The factor 256 puts each byte into the high half of a 16-bit value: 200 becomes 51200, and the
  // largest, 255, becomes 65280 and still fits. Both logos must then blend to identical pixels.
  logo8.convertTo(logo16, CV_16U, 256);
  const PixelBox box{-2, 6, 11, 3};  // rows 6..11 and columns -2..3 leave the image
  testimages::Fenced a(image);
  cv::Mat b = image.clone();
  BlendLogoAndImage(logo16, a.inner, 40, box);
  BlendLogoAndImage(logo8, b, 40, box);
  EXPECT_TRUE(a.FrameIntact());
  EXPECT_EQ(cv::norm(a.inner, b, cv::NORM_INF), 0);
  EXPECT_EQ(logo16.type(), CV_16UC4);  // the caller's logo is not converted
  // The logo's row-major order: image (0, 6) takes logo (2, 0).
  cv::Mat opaque = logo8.clone();
  // Alpha is set to 255 in every pixel so that, with transparency 0, the pixel read below is the
  // plain logo colour and shows which logo position was used.
  cv::Mat alpha(6, 6, CV_8UC1, cv::Scalar(255));
  cv::insertChannel(alpha, opaque, 3);
  cv::Mat c = image.clone();
  BlendLogoAndImage(opaque, c, 0, box);
  // The at() call takes the row first. Image column 0 lies two columns to the right of the box's
  // left edge at -2, hence logo column 2; image row 6 is the box's top, hence logo row 0.
  const cv::Vec4b p = opaque.at<cv::Vec4b>(0, 2);
  EXPECT_EQ(c.at<cv::Vec3b>(6, 0), cv::Vec3b(p[0], p[1], p[2]));
}

TEST(BlendLogoAndImage, RefusesOtherLogoTypes) {
  cv::Mat image(10, 10, CV_8UC3, cv::Scalar::all(9));
  try {
    // The logo has three channels and no alpha. FAIL leaves the test if the call returns normally,
    // so the checks in the handler cannot be skipped unnoticed.
    BlendLogoAndImage(cv::Mat(4, 4, CV_8UC3), image, 0, {0, 0, 3, 3});
    FAIL() << "no exception";
  } catch (const cv::Exception& e) {
    EXPECT_EQ(e.code, cv::Error::StsAssert);
    // The message holds the text of the asserted condition, so renaming mat1 inside the function
    // changes what callers see and fails here.
    EXPECT_NE(e.err.find("mat1.type() == CV_8UC4"), std::string::npos);
    EXPECT_EQ(e.func, "BlendLogoAndImage");
  }
  // countNonZero takes single-channel data only, so reshape(1) lays the three channels side by
  // side. The refusal must come before any pixel is written.
  EXPECT_EQ(cv::countNonZero(image.reshape(1) != 9), 0);
}

TEST(BlendImageAndSubImage, ClipsAndMixesByAlpha) {
  cv::Mat image(8, 8, CV_8UC3, cv::Scalar::all(100));
  cv::Mat sub(4, 10, CV_8UC4);
  // Blue encodes the column number as 20 x, so a result pixel tells which column of the sub-image
  // it came from.
  for (int x = 0; x < 10; ++x) sub.col(x).setTo(cv::Scalar(20 * x, 200, 200, 255));
  // At x = -5 the image columns 0..4 take sub columns 5..9, so column 4 shows blue 9 x 20 = 180
  // and column 5 keeps the background. At y = 2 the first changed row is row 2, so row 1 stays as
  // it was.
  BlendImageAndSubImage(image, sub, -5, 2, 0);
  EXPECT_EQ(image.at<cv::Vec3b>(3, 0), cv::Vec3b(100, 200, 200));  // column 0 takes sub column 5
  EXPECT_EQ(image.at<cv::Vec3b>(3, 4), cv::Vec3b(180, 200, 200));
  EXPECT_EQ(image.at<cv::Vec3b>(3, 5), cv::Vec3b::all(100));
  EXPECT_EQ(image.at<cv::Vec3b>(1, 0), cv::Vec3b::all(100));
  cv::Mat half(8, 8, CV_8UC3, cv::Scalar::all(100));
  BlendImageAndSubImage(half, cv::Mat(2, 2, CV_8UC4, cv::Scalar(200, 200, 200, 128)), 3, 3, 0);
  EXPECT_EQ(half.at<cv::Vec3b>(3, 3), cv::Vec3b::all(150));  // 150.196 + 0.5 truncated
  for (const int transparency : {255, 511}) {                // & 0xFF: fully transparent
    cv::Mat same(8, 8, CV_8UC3, cv::Scalar::all(100));
    BlendImageAndSubImage(same, sub, 0, 0, transparency);
    EXPECT_EQ(cv::countNonZero(same.reshape(1) != 100), 0);
  }
  cv::Mat far(8, 8, CV_8UC3, cv::Scalar::all(100));
  BlendImageAndSubImage(far, sub, 100, -100, 0);
  // Adding the four rows of the sub-image to y = 2147483647 exceeds the int range. The clipping
  // has to cope with such positions and find no overlap.
  BlendImageAndSubImage(far, sub, -2147483647, 2147483647, 0);
  EXPECT_EQ(cv::countNonZero(far.reshape(1) != 100), 0);
  EXPECT_THROW(BlendImageAndSubImage(far, cv::Mat(2, 2, CV_8UC3), 0, 0, 0), cv::Exception);
  // The image must have three channels: a four-channel destination is refused even though the
  // sub-image itself is valid.
  cv::Mat four(2, 2, CV_8UC4);
  EXPECT_THROW(BlendImageAndSubImage(four, sub, 0, 0, 0), cv::Exception);
}

TEST(TintThroughMask, TintsByMaskBrightness) {
  cv::Mat image(1, 3, CV_8UC3, cv::Scalar(100, 50, 200));
  cv::Mat mask(1, 3, CV_8UC3);
  mask.at<cv::Vec3b>(0, 0) = cv::Vec3b::all(255);
  mask.at<cv::Vec3b>(0, 1) = cv::Vec3b::all(0);
  mask.at<cv::Vec3b>(0, 2) = cv::Vec3b::all(128);
  // The tint share grows with the mask up to 0.6. At 128 it is 0.6 x 128 / 255 = 0.301, giving
  // 69.9, 110.2 and 139.8, so 70, 110 and 140 are expected.
  TintThroughMask(image, mask, cv::Scalar(0, 250, 0));
  EXPECT_EQ(image.at<cv::Vec3b>(0, 0), cv::Vec3b(40, 170, 80));  // 0.4 x image + 0.6 x colour
  EXPECT_EQ(image.at<cv::Vec3b>(0, 1), cv::Vec3b(100, 50, 200));
  EXPECT_EQ(image.at<cv::Vec3b>(0, 2), cv::Vec3b(70, 110, 140));
}

TEST(InpaintAndBlur, FillsTheRegionAndKeepsTheInputs) {
  cv::Mat image(40, 40, CV_8UC3, cv::Scalar(60, 120, 180));
  cv::Mat mask(40, 40, CV_8UC1, cv::Scalar(0));
  mask(cv::Rect(15, 15, 10, 10)).setTo(255);
  image(cv::Rect(17, 17, 6, 6)).setTo(cv::Scalar::all(0));  // a hole inside the shrunk region
  const cv::Mat imageBefore = image.clone(), maskBefore = mask.clone();
  cv::Mat out;
  InpaintAndBlur(image, mask, &out, 1, true);
  EXPECT_EQ(cv::norm(image, imageBefore, cv::NORM_INF), 0);
  EXPECT_EQ(cv::norm(mask, maskBefore, cv::NORM_INF), 0);
  // This has to stop the test on failure, because cv::norm throws when the two sizes differ.
  ASSERT_EQ(out.size(), image.size());
  EXPECT_LE(cv::norm(out, cv::Mat(40, 40, CV_8UC3, cv::Scalar(60, 120, 180)), cv::NORM_INF), 2)
      << "inside";
  // Outside mode: the zero pixels, grown by one, are inpainted from the region.
  cv::Mat inverse(40, 40, CV_8UC1, cv::Scalar(255));
  inverse(cv::Rect(0, 0, 8, 40)).setTo(0);
  cv::Mat framed = cv::Mat(40, 40, CV_8UC3, cv::Scalar(60, 120, 180));
  // The black strip covers columns 0..8 but the zero part of the mask only 0..7. Column 8 is
  // repaired only if the zero area really grows by one; otherwise black would remain there.
  framed(cv::Rect(0, 0, 9, 40)).setTo(cv::Scalar::all(0));
  InpaintAndBlur(framed, inverse, &out, 0, false);
  const cv::Scalar filled = cv::mean(out(cv::Rect(0, 0, 9, 40)));
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(filled[c], (cv::Scalar(60, 120, 180))[c], 3) << c;
  // The mean over the strip could hide a few bad pixels, so the largest single deviation is
  // bounded as well, with a wider tolerance.
  EXPECT_LE(cv::norm(out, cv::Mat(40, 40, CV_8UC3, cv::Scalar(60, 120, 180)), cv::NORM_INF), 10);
  // A null output pointer is accepted; the check is that the call returns.
  InpaintAndBlur(framed, inverse, nullptr, 0, false);
}

TEST(BufferToMatRGBA, InterleavesColourAndAlpha) {
  const unsigned char rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const unsigned char alpha[] = {100, 101, 102, 103};
  testimages::Fenced target(cv::Mat(2, 2, CV_8UC4, cv::Scalar::all(0)));
  // The target supplies the dimensions, since the call passes no width or height. Pixel (1, 1) is
  // the fourth, so it takes colour bytes 9..11 and alpha byte 3, with the colour order unchanged.
  BufferToMatRGBA(rgb, alpha, target.inner);
  EXPECT_TRUE(target.FrameIntact());
  EXPECT_EQ(target.inner.at<cv::Vec4b>(0, 0), cv::Vec4b(1, 2, 3, 100));
  EXPECT_EQ(target.inner.at<cv::Vec4b>(1, 1), cv::Vec4b(10, 11, 12, 103));
  cv::Mat three(2, 2, CV_8UC3, cv::Scalar::all(0));
  try {
    BufferToMatRGBA(rgb, alpha, three);
    FAIL() << "no exception";
  } catch (const cv::Exception& e) {
    EXPECT_NE(e.err.find("mat.type() == CV_8UC4"), std::string::npos);
    EXPECT_EQ(e.func, "BufferToMatRGBA");
  }
  EXPECT_EQ(cv::countNonZero(three.reshape(1)), 0);
}

// Nothing is written into the working folder (no "mat1.png" for inspection).
TEST(BlendLogoAndImage, WritesNoSideFile) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "quiverly-blend-cwd";
  std::filesystem::create_directories(folder);
  // The working folder belongs to the whole process, so it must be set back before other tests run
  // and before the temporary folder is removed.
  std::filesystem::current_path(folder);
  cv::Mat image(10, 10, CV_8UC3, cv::Scalar::all(9));
  BlendLogoAndImage(Logo(3, 3, {1, 2, 3, 255}), image, 0, {0, 0, 2, 2});
  // The answer is stored now and checked after the clean-up, since the folder is gone by then.
  const bool empty = std::filesystem::is_empty(folder);
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(empty);
}

}  // namespace
