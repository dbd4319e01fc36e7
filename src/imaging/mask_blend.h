// Laying an effect image over a frame through a feathered 8-bit mask.
#pragma once

#include <opencv2/core.hpp>

// Blends `src` into `dst` in place through `mask`: per channel
//   out = (src x a + dst x (1 - a)) x (1 - k) + dst x k,  a = mask / 255, k = keep / 255,
// rounded half up and clamped to 0..255. With feather >= 1 the mask is first smoothed by
// FastGaussianBlur with sigma = feather (into a copy; `mask` is not changed); feather <= 0
// blends through the mask as it is. `keep` (0..255) is the share of dst's own value that
// survives everywhere: 255 leaves dst exactly as it was. Any of the three may be a region of
// a larger matrix. Throws the cv::Exception of CV_Assert unless src, mask and dst have one
// size, src and dst one 8-bit type and mask is CV_8UC1.
void BlendWithMask(cv::Mat src, cv::Mat mask, cv::Mat dst, int feather, int keep);
