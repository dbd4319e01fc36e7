// One region of a nearest-neighbour enlargement, computed without the rest of it.
#pragma once

#include <opencv2/core.hpp>

// Writes into `dst` the pixels inside `region` of what cv::resize(src, size, INTER_NEAREST)
// gives, byte for byte: pixel (x, y) of the enlargement is src's pixel (min(floor(x / fx),
// src.cols - 1), min(floor(y / fy), src.rows - 1)) with fx = size.width / src.cols and fy alike,
// in double precision. `dst` is (re)allocated with the region's size and src's type. Throws the
// cv::Exception of CV_Assert when src is empty or `region` does not lie inside `size`.
void ResizeNearestRegion(const cv::Mat& src, cv::Size size, cv::Rect region, cv::Mat& dst);
