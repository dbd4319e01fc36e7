// Every operation on empty, one-pixel and very thin images: no exception, no crash, and no
// write outside its images (each image is a region of a larger matrix with a guarded frame;
// running these under AddressSanitizer also catches reads outside the buffers).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "artistic_effects.h"
#include "blend_ops.h"
#include "colour_ops.h"
#include "geometry_ops.h"
#include "halftone_effects.h"
#include "mask_ops.h"
#include "relief_effects.h"
#include "test_images.h"

namespace {

using testimages::Fenced;

// cv::Size holds width first, so {9, 1} is a single row and {1, 9} a single column. The long thin
// shapes have one side of 60 while the other is too short for most neighbourhoods.
const cv::Size kShapes[] = {{0, 0}, {1, 1}, {9, 1}, {1, 9}, {2, 2}, {3, 3}, {60, 2}, {2, 60}};

// One table entry: the name identifies a failure in the trace, and run performs the call together
// with its own checks on one test image.
struct Op {
  const char* name;
  std::function<void(const cv::Mat& colour)> run;
};

// An operation writing into the caller's pixels, checked to stay inside them.
// The colour test image as one or four channels.
cv::Mat AsType(const cv::Mat& colour, int type) {
  if (type == CV_8UC3) return colour;
  // The matrix gets its type before the conversion, so an empty image still reaches the operation
  // with the channel count it expects. cvtColor throws on an empty source and is therefore
  // skipped.
  cv::Mat m(colour.size(), type, cv::Scalar::all(0));
  if (!colour.empty()) {
    cv::cvtColor(colour, m, type == CV_8UC1 ? cv::COLOR_BGR2GRAY : cv::COLOR_BGR2BGRA);
  }
  return m;
}

// Wraps a function that changes its image. Both f and type are captured by value because the
// returned Op is run after this call has ended.
template <typename F>
Op InPlace(const char* name, F f, int type = CV_8UC3) {
  return {name, [f, type](const cv::Mat& colour) {
            Fenced image(AsType(colour, type));
            // The operations take cv::Mat by value, which copies the header but shares the pixels,
            // so their writes land in the guarded region. The frame has to be checked after this
            // call.
            f(image.inner);
            EXPECT_TRUE(image.FrameIntact());
          }};
}

// An operation with a result of the source's size, given a guarded destination of that size.
template <typename F>
Op SameSize(const char* name, F f, int dstType = CV_8UC3) {
  // Wraps a function that reads one image and fills another. Its destination already has the right
  // size and type, and f receives it by reference, so the size check afterwards notices an
  // operation that replaced it by one of another size.
  return {name, [f, dstType](const cv::Mat& src) {
            Fenced dst(cv::Mat(src.size(), dstType, cv::Scalar::all(0)));
            f(src, dst.inner);
            EXPECT_TRUE(dst.FrameIntact());
            EXPECT_EQ(dst.inner.size(), src.size());
          }};
}

// The corners are inclusive, rows before columns: a 9 x 1 image gives {0, 0, 0, 8}. For 0 x 0 the
// last row and column become -1, before the first, so the operations that take a box also meet an
// inverted one.
PixelBox WholeBox(const cv::Mat& m) {
  return {0, 0, m.rows - 1, m.cols - 1};
}

// Builds the table of calls with fixed arguments. A new operation goes through InPlace if it
// changes its image, through SameSize if it fills a result of the source's size, and is written
// out as a plain Op if it needs other sizes or checks.
std::vector<Op> Operations() {
  return {
      InPlace("AdjustHsv", [](cv::Mat m) { AdjustHsv(m, 30, 20, -10); }),
      InPlace("AddToChannels", [](cv::Mat m) { AddToChannels(m, 1, 2, 3); }),
      InPlace("AdjustContrast", [](cv::Mat m) { AdjustContrast(m, 128); }),
      InPlace("ApplySepia", [](cv::Mat m) { ApplySepia(m); }),
      InPlace("SetLastTwoChannels", [](cv::Mat m) { SetLastTwoChannels(m, 1, 2); }),
      InPlace("DitherImage", [](cv::Mat m) { DitherImage(m); }),
      InPlace("DrawRandomCircles", [](cv::Mat m) { DrawRandomCircles(m, 0xFF00, 4, 5, 5, 5, 1); }),
      InPlace("DrawNumber", [](cv::Mat m) { DrawNumber(m, 12345); }),
      InPlace(
          "ComputeMaskBand", [](cv::Mat m) { ComputeMaskBand(m, 2); }, CV_8UC1),
      InPlace("ReplaceValue", [](cv::Mat m) { ReplaceValue(m, 0, 1); }),
      InPlace(
          "ComputeBorderMean", [](cv::Mat m) { ComputeBorderMean(m); }, CV_8UC1),
      InPlace("BlendWithBlurredMask",
              [](cv::Mat m) {
                // The mask has a guarded frame of its own, so a write past the mask is noticed as
                // well as one past the image.
                Fenced mask(cv::Mat(m.size(), CV_8UC1, cv::Scalar(128)));
                // The clone keeps the source apart from the pixels being written; passing the
                // image itself twice would mix finished results into the input.
                BlendWithBlurredMask(m.clone(), m, mask.inner, 3);
                EXPECT_TRUE(mask.FrameIntact());
              }),
      InPlace("BlendWithMaskInBox",
              [](cv::Mat m) {
                BlendWithMaskInBox(m.clone(), cv::Mat(m.size(), CV_8UC1, cv::Scalar(99)), m, 10,
                                   WholeBox(m));
              }),
      InPlace("BlendWithFeatheredMaskInBox",
              [](cv::Mat m) {
                BlendWithFeatheredMaskInBox(m.clone(), cv::Mat(m.size(), CV_8UC1, cv::Scalar(9)), m,
                                            4, 0, WholeBox(m));
              }),
      InPlace("BlendLogoAndImage",
              [](cv::Mat m) {
                BlendLogoAndImage(cv::Mat(m.size(), CV_8UC4, cv::Scalar::all(200)), m, 3,
                                  WholeBox(m));
              }),
      InPlace("BlendImageAndSubImage",
              [](cv::Mat m) {
                // The 5 x 5 sub-image is larger than the 3 x 3 shape in both directions, so it
                // must be clipped to the target to leave the frame intact.
                BlendImageAndSubImage(m, cv::Mat(5, 5, CV_8UC4, cv::Scalar::all(200)), -2, -1, 0);
              }),
      InPlace("TintThroughMask",
              [](cv::Mat m) {
                TintThroughMask(m, m.clone(), {1, 2, 3});
              }),
      InPlace("TranslateImage", [](cv::Mat m) { TranslateImage(m, 1.5f, -3.0f); }),
      InPlace(
          "BufferToMatRGBA",
          [](cv::Mat m) {
            // Three colour bytes and one alpha byte per pixel, with nothing to spare. For 0 x 0
            // both vectors are empty and data() may be null.
            std::vector<unsigned char> rgb(m.total() * 3, 7), alpha(m.total(), 8);
            BufferToMatRGBA(rgb.data(), alpha.data(), m);
          },
          CV_8UC4),
      SameSize("MakeNormalMap",
               [](const cv::Mat& s, cv::Mat& d) { MakeNormalMap(s, d, -0.3, true, false); }),
      SameSize("MakeNormalMapSharp",
               [](const cv::Mat& s, cv::Mat& d) { MakeNormalMap(s, d, 0.7, false, true); }),
      SameSize("LowPolyImage", [](const cv::Mat& s, cv::Mat& d) { LowPolyImage(s, d, 1, 2); }),
      SameSize("CrystallizeImage",
               [](const cv::Mat& s, cv::Mat& d) { CrystallizeImage(s, d, 1, 1); }),
      SameSize("WaveWarp", [](const cv::Mat& s, cv::Mat& d) { WaveWarp(s, d, 5, 2); }),
      SameSize("LensWarp0", [](const cv::Mat& s, cv::Mat& d) { LensWarp(s, d, 2, 1, 1, 0); }),
      SameSize("LensWarp1", [](const cv::Mat& s, cv::Mat& d) { LensWarp(s, d, 2, 1, 1, 1); }),
      SameSize("SwirlWarp", [](const cv::Mat& s, cv::Mat& d) { SwirlWarp(s, d, 30); }),
      SameSize("AddNoise", [](const cv::Mat& s, cv::Mat& d) { AddNoise(s, d); }),
      SameSize("UnsharpMask", [](const cv::Mat& s, cv::Mat& d) { UnsharpMask(s, d); }),
      SameSize("BrightenImage", [](const cv::Mat& s, cv::Mat& d) { BrightenImage(s, d); }),
      SameSize("AddSideBars", [](const cv::Mat& s, cv::Mat& d) { AddSideBars(s, d, 1.0f); }),
      SameSize("BlurOuterChannels", [](const cv::Mat& s, cv::Mat& d) { BlurOuterChannels(s, d); }),
      SameSize("ApplyVintageLook", [](const cv::Mat& s, cv::Mat& d) { ApplyVintageLook(s, d); }),
      SameSize("InkHalftone",
               [](const cv::Mat& s, cv::Mat& d) { InkHalftone(s, d, 30, 1, 3, 0, 0xFFFFFF); }),
      SameSize("InkHalftoneGrid",
               [](const cv::Mat& s, cv::Mat& d) { InkHalftone(s, d, 0, 2, 3, 0, 0xFFFFFF); }),
      SameSize("HalftoneImage",
               [](const cv::Mat& s, cv::Mat& d) { HalftoneImage(s, d, 45, 1, 2, 2); }),
      SameSize("CmykHalftone", [](const cv::Mat& s, cv::Mat& d) { CmykHalftone(s, d, 1, 2); }),
      SameSize("DirectionalEmboss",
               [](const cv::Mat& s, cv::Mat& d) { DirectionalEmboss(s, d, 7, 5, true); }),
      SameSize(
          "ComputeEdgeImage", [](const cv::Mat& s, cv::Mat& d) { ComputeEdgeImage(s, d); },
          CV_8UC1),
      SameSize("InpaintAndBlur",
               [](const cv::Mat& s, cv::Mat& d) {
                 cv::Mat mask(s.size(), CV_8UC1, cv::Scalar(0));
                 // A single marked pixel gives the operation something to fill. An empty mask has
                 // no element (0, 0) to set.
                 if (!mask.empty()) mask.at<unsigned char>(0, 0) = 255;
                 InpaintAndBlur(s, mask, &d, 2, false);
               }),
      {"PadImage",
       [](const cv::Mat& s) {
         // The margins 1, 2, 3, 1 stand for top, bottom, left and right: 1 + 2 makes three more
         // rows and 3 + 1 four more columns. An empty source therefore still has a 3 x 4
         // destination.
         Fenced dst(cv::Mat(s.rows + 3, s.cols + 4, s.type(), cv::Scalar::all(5)));
         PadImage(s, dst.inner, 1, 2, 3, 1);
         EXPECT_TRUE(dst.FrameIntact());
       }},
      {"FitToCanvas",
       [](const cv::Mat& s) {
         // Covers no scaling, shrinking and enlarging. At 0.3 a side of one pixel would round to
         // 0, which the operation has to prevent.
         for (const float scale : {1.0f, 0.3f, 2.5f}) {
           cv::Mat image = s.clone();
           FitToCanvas(image, 5, 7, scale);
           // An empty image only has to pass without an exception; its size afterwards is left
           // open.
           if (!s.empty()) {
             EXPECT_EQ(image.size(), cv::Size(5, 7));
           }
         }
       }},
      {"RotateImageExpand",
       [](const cv::Mat& s) {
         cv::Mat d;
         RotateImageExpand(s, d, 33.0f);
         EXPECT_EQ(d.empty(), s.empty());
       }},
      {"CropImageInPlace",
       [](const cv::Mat& s) {
         cv::Mat image = s.clone();
         // The corner (1, 1) lies outside a 1 x 1 image, so there is nothing to crop, while on 60
         // x 2 a strip of five columns and one row is left.
         cv::Rect r(1, 1, 5, 5);
         CropImageInPlace(image, r);
       }},
      {"CropToSquare",
       [](const cv::Mat& s) {
         cv::Mat d;
         EXPECT_EQ(CropToSquare(s, d), !s.empty());
       }},
      {"RefineMaskGrabCut",
       [](const cv::Mat& s) {
         cv::Mat mask(s.size(), CV_8UC1, cv::Scalar(0));
         // The mask needs both zero and non-zero pixels. One pixel cannot provide both, so the 1 x
         // 1 mask stays 0, and the empty one has no element to set.
         if (mask.total() > 1) mask.at<unsigned char>(0, 0) = 255;
         const cv::Mat before = mask.clone();
         // The only operation here that may throw. Catching cv::Exception inside keeps it from the
         // EXPECT_NO_THROW around the call, on condition that the mask is unchanged; other
         // exception types still fail the test.
         try {
           RefineMaskGrabCut(s, mask);
         } catch (const cv::Exception&) {
           EXPECT_EQ(cv::norm(mask, before, cv::NORM_INF), 0);  // too small to model
         }
       }},
      {"Buffers",
       [](const cv::Mat& s) {
         // Heap buffers of exactly w x h bytes, so that AddressSanitizer sees any overrun.
         const int w = s.cols, h = s.rows;
         // The cast comes before the multiplication, so the product is formed in size_t and not in
         // int.
         std::vector<unsigned char> a(static_cast<size_t>(w) * h, 3), b(a.size(), 9);
         std::vector<unsigned char> rgb(a.size() * 3, 100);
         MeanAbsDiffSampled(a.data(), b.data(), w, h);
         CompareSharpness(a.data(), b.data(), w, h);
         // The returned buffer belongs to the caller and is released with std::free, which also
         // accepts null.
         std::free(RgbBufferToGray(rgb.data(), w, h));
       }},
  };
}

std::string ShapeName(const cv::Size& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

TEST(DegenerateImages, NoOperationFailsOrWritesOutside) {
  for (const cv::Size& shape : kShapes) {
    // Rows come first here, so the height is passed before the width, the reverse of cv::Size.
    const cv::Mat colour = testimages::Random(shape.height, shape.width, CV_8UC3, 9);
    for (const Op& op : Operations()) {
      SCOPED_TRACE(std::string(op.name) + " on " + ShapeName(shape));
      // A thrown exception is recorded and the loops go on, so one run reports each failing pair
      // of operation and shape.
      EXPECT_NO_THROW(op.run(colour));
    }
  }
}

}  // namespace
