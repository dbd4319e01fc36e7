// Laying one image over another: mask blends bounded by a box, a blend through a Gaussian-blurred
// mask, logos and sub-images with their own alpha, a tint through a mask image, inpainting, and
// the four-channel matrix that logos come in. Matrices passed by value are headers sharing the
// caller's pixels.
//
// "The blend arithmetic" below is that of BlendWithMask: per channel
//   out = (s x a + d x (1 - a)) x (1 - k) + d x k + 0.5, truncated and clamped to 0..255,
// with a = mask / 255 and k = keep / 255 and the same single and double precision steps.
#pragma once

#include <opencv2/core.hpp>

#include "pixel_box.h"

// Blurs `mask` in place (Gaussian, (2r + 1) x (2r + 1), sigma from the kernel), then blends
// `src` into `dst` through it: d = trunc(s x a + d x (1 - a)), a = mask / 255, with no rounding
// and no keep factor. Note the order source, destination, mask. All three have one size; src
// and dst one 8-bit type, mask CV_8UC1 (else the cv::Exception of CV_Assert).
void BlendWithBlurredMask(cv::Mat src, cv::Mat dst, cv::Mat mask, int r);

// Blends the box-sized `src` into the `box` of `dst` through the box-sized CV_8UC1 `mask` with
// the blend arithmetic and `keep` (0..255). Positions of the box outside dst are skipped. A box
// whose top equals its bottom, or whose left equals its right (or an inverted one), is empty
// and draws nothing. src and mask must have the box's size and src dst's type (else the
// cv::Exception of CV_Assert).
void BlendWithMaskInBox(cv::Mat src, cv::Mat mask, cv::Mat dst, int keep, PixelBox box);

// As BlendWithMaskInBox through `mask` smoothed by FastGaussianBlur with sigma `feather` (0
// keeps it as it is; `mask` itself is not changed). Does nothing unless src and mask have one
// size of more than 19 rows and more than 19 columns.
void BlendWithFeatheredMaskInBox(cv::Mat src, cv::Mat mask, cv::Mat dst, int feather, int keep,
                                 PixelBox box);

// Lays the box-sized four-channel `logo` over the `box` of `image` with the blend arithmetic:
// a = logo alpha / 255 and k = transparency / 255, so the image shows through where the logo is
// transparent and, by `transparency` (0..255), everywhere. A CV_16UC4 logo is first brought to
// 8 bits (on a local copy). Positions outside the image are skipped; a box whose top equals its
// bottom or whose left equals its right draws nothing. Throws the cv::Exception of CV_Assert
// ("mat1.type() == CV_8UC4") for any other logo type, and when the logo does not have the box's
// size or the image is not 8-bit with at most four channels.
void BlendLogoAndImage(cv::Mat logo, cv::Mat image, int transparency, PixelBox box);

// Lays the CV_8UC4 `subImage` with its top-left corner at (x, y) over the CV_8UC3 `image`,
// clipped to the image: each channel becomes sub x D + image x (1 - D), rounded, with
// D = alpha / 255 x (1 - (transparency & 0xFF) / 255). Throws the cv::Exception of CV_Assert
// ("image.type() == CV_8UC3", "subImage.type() == CV_8UC4") for other types.
void BlendImageAndSubImage(cv::Mat& image, const cv::Mat& subImage, int x, int y, int transparency);

// Tints `image` towards `colour` in proportion to the brightness of the three-channel
// `maskImage` (of image's size): where the mask is white the pixel becomes
// 0.4 x image + 0.6 x colour, where it is black it stays.
void TintThroughMask(cv::Mat& image, const cv::Mat& maskImage, cv::Scalar colour);

// Fills the region of `image` given by `mask` by inpainting (Telea, radius 3), blurs the result
// with a (2r + 1) x (2r + 1) Gaussian and stores it in *out. inside: the region is the mask's
// non-zero pixels shrunk by one; otherwise it is the mask's zero pixels grown by one. image and
// mask are not changed. A null `out` does nothing; an empty image gives an empty result.
void InpaintAndBlur(const cv::Mat& image, const cv::Mat& mask, cv::Mat* out, int r, bool inside);

// Fills the CV_8UC4 `mat` from the packed three-byte buffer `rgb` (bytes kept in their order)
// and the packed one-byte buffer `alpha`, both of mat's width and height. Throws the
// cv::Exception of CV_Assert ("mat.type() == CV_8UC4") for any other type, writing nothing.
void BufferToMatRGBA(const unsigned char* rgb, const unsigned char* alpha, cv::Mat mat);
