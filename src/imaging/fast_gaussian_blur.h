// A Gaussian blur approximated by three box blurs of running sums: the cost per pixel does not
// depend on sigma, so face masks can be feathered by their size without slowing a frame down.
// Positions outside a row or a column count as copies of its end pixel.
#pragma once

#include <opencv2/core.hpp>

// Blurs the 8-bit single-channel image `src` into `dst` with the three box sizes of
// ComputeBoxSizes(sigma). `dst` is allocated by the caller with src's size and type, or is
// `src` itself; `src` is never written unless it is `dst`. Throws the cv::Exception of
// CV_Assert when dst's size or type differs from src's.
void FastGaussianBlur(cv::Mat src, cv::Mat dst, int sigma);

// How many pixels away, along a row or a column, FastGaussianBlur(sigma) can carry a value: the
// sum of the three box radii, 3s - 2 for an integer s >= 1; a pixel farther than that from every
// non-zero pixel stays 0. 0 for sigma <= 0, which BlendWithMask does not blur with.
int FastGaussianBlurReach(int sigma);

// The widths of the three box passes that approximate a Gaussian of `sigma` (2s - 1, 2s - 1,
// 2s + 1 for an integer s >= 1; 1, 1, 1 for 0). Returns a new array of three integers that the
// caller releases with std::free (nullptr when memory runs out).
int* ComputeBoxSizes(float sigma);

// One box blur of radius `r` of the w x h bytes in `a`: the result goes to `b`, and `a` is left
// holding the horizontal pass. Both buffers hold w x h bytes, rows without gaps.
void BoxBlur(unsigned char* a, unsigned char* b, int w, int h, int r);

// Every row of the w x h image `in` averaged over 2r + 1 pixels into `out` (distinct buffers).
void BoxBlurHorizontal(const unsigned char* in, unsigned char* out, int w, int h, int r);

// Every column of the w x h image `in` averaged over 2r + 1 pixels into `out` (distinct
// buffers).
void BoxBlurVertical(const unsigned char* in, unsigned char* out, int w, int h, int r);
