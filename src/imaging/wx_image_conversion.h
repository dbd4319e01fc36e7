// The one image operation that hands a matrix to the GUI toolkit; it lives in its own small
// library so that the image library itself stays free of toolkit code.
#pragma once

#include <opencv2/core.hpp>

class wxImage;

// A new heap wxImage (the caller deletes it) of mat's width and height holding a packed copy of
// the CV_8UC3 `mat`, whose bytes are taken as R, G, B as they stand. An empty matrix gives an
// invalid (empty) image. Throws the cv::Exception of CV_Assert for another type and
// std::bad_alloc when memory runs out.
wxImage* MatToWxImage(const cv::Mat& mat);
