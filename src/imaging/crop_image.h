// Rectangular crop of a frame.
#pragma once

#include <opencv2/core.hpp>

// Clamps `r` to `src` and copies that region of `src` into `dst`, which is re-allocated to the
// region's size and src's type when it differs (a destination already of that size and type is
// written in place). A rectangle left of or above the image moves inside keeping its size; one
// running past the right or bottom edge is cut there. Leaves `dst` untouched when `src` is
// empty, when r's width or height is 0 or less (before or after clamping), and when `src` is
// not of 8-bit unsigned depth.
void CropImage(cv::Mat src, cv::OutputArray dst, cv::Rect r);
