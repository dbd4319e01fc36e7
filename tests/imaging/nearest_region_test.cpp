/*
 * Checks that resizing just one region gives the same pixels as resizing the whole image with
 * OpenCV and cutting that region out. Fixed size pairs are combined with random sources and
 * regions, and invalid input has to throw.
 */
#include "nearest_region.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "reference_ops.h"

namespace {

using imagingtest::RandomImage;
using imagingtest::Same;

// Every region of an enlargement, a reduction or a same-size copy is the library's own
// nearest-neighbour resize cut to that region, for one and three channels.
TEST(ResizeNearestRegion, IsTheRegionOfTheLibrarysResize) {
  cv::RNG rng(5);
  // The pairs mix whole ratios such as 64 to 1920 (30 times) with uneven ones such as 392 to 1920,
  // where the choice of source pixel depends on rounding.
  struct Case {
    cv::Size small, size;
  } cases[] = {{{64, 36}, {1920, 1080}},  {{392, 221}, {1920, 1080}}, {{1, 1}, {17, 9}},
               {{7, 3}, {7, 3}},          {{13, 11}, {5, 4}},         {{3, 200}, {333, 217}},
               {{640, 360}, {1920, 1080}}};
  for (const Case& c : cases) {
    for (int type : {CV_8UC1, CV_8UC3}) {
      const cv::Mat small = RandomImage(rng, c.small.height, c.small.width, type);
      cv::Mat whole;
      cv::resize(small, whole, c.size, 0, 0, cv::INTER_NEAREST);
      std::vector<cv::Rect> regions = {cv::Rect(cv::Point(), c.size), cv::Rect(0, 0, 1, 1),
                                       cv::Rect(c.size.width - 1, c.size.height - 1, 1, 1)};
      for (int i = 0; i < 20; ++i) {
        const int x = rng.uniform(0, c.size.width), y = rng.uniform(0, c.size.height);
        // The upper bound is exclusive, so the + 1 lets a region reach the far edge but not pass
        // it: x = 16 in width 17 leaves only width 1.
        regions.emplace_back(x, y, rng.uniform(1, c.size.width - x + 1),
                             rng.uniform(1, c.size.height - y + 1));
      }
      for (const cv::Rect& region : regions) {
        SCOPED_TRACE(testing::Message()
                     << c.small << " to " << c.size << ", type " << type << ", region " << region);
        cv::Mat part;
        ResizeNearestRegion(small, c.size, region, part);
        ASSERT_TRUE(Same(part, whole(region)));
      }
    }
  }
}

TEST(ResizeNearestRegion, RejectsARegionOutsideTheSize) {
  const cv::Mat small(4, 4, CV_8UC3, cv::Scalar::all(1));
  cv::Mat part;
  // Here 5 + 6 = 11 passes the width of 10. The next call starts at -1, and the last has a valid
  // region but an empty source.
  EXPECT_THROW(ResizeNearestRegion(small, {10, 10}, cv::Rect(5, 5, 6, 2), part), cv::Exception);
  EXPECT_THROW(ResizeNearestRegion(small, {10, 10}, cv::Rect(-1, 0, 2, 2), part), cv::Exception);
  EXPECT_THROW(ResizeNearestRegion(cv::Mat(), {10, 10}, cv::Rect(0, 0, 2, 2), part), cv::Exception);
}

}  // namespace
