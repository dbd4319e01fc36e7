// Crops, margins, fitting to a canvas, translation and rotation of images, and small point and
// box operations.
#pragma once

#include <opencv2/core.hpp>

#include "pixel_box.h"

// Replaces `image` by a deep copy of its region `r`, clamped to the image: a negative x or y
// becomes 0 (the size kept), the width and height are cut at the right and bottom edges, and
// the clamped region is written back into `r`. A region that leaves nothing of the image (an
// empty image, a width or height of 0 or less, a start at or past the right or bottom edge)
// changes neither the image nor `r`.
void CropImageInPlace(cv::Mat& image, cv::Rect& r);

// Copies the centred square of `src` (the side its smaller dimension) into `dst`. Returns false,
// copying nothing, when `src` is empty or not 8-bit unsigned.
bool CropToSquare(const cv::Mat& src, cv::Mat& dst);

// Writes `src` into `dst` with black margins of the given sizes. `dst` is allocated by the
// caller with (top + rows + bottom) x (left + cols + right) pixels of src's type; other sizes or
// types, or a negative margin, throw the cv::Exception of CV_Assert and write nothing.
void PadImage(cv::Mat src, cv::Mat dst, int top, int bottom, int left, int right);

// Scales `image` by `scale` (smoothing first when shrinking; no side below 1 pixel), then fits it
// to width x height: a narrower or lower image is padded on both sides with copies of itself
// (wrap-around), a wider or taller one keeps its centred part (a view, no copy). An empty image
// stays empty. Throws the cv::Exception of CV_Assert for a width or height below 1.
void FitToCanvas(cv::Mat& image, int width, int height, float scale);

// Moves the content of `image` by (dx, dy) pixels in place (bilinear, zeros uncovered).
void TranslateImage(cv::Mat& image, float dx, float dy);

// Rotates `src` by `angle` degrees (counter-clockwise) about its centre into `dst`, sized to the
// bounding rectangle of the rotated image so that nothing is cut off; corners are black.
void RotateImageExpand(const cv::Mat& src, cv::Mat& dst, float angle);

// The four corners of `box` (left-top, right-top, right-bottom, left-bottom) rotated by `angle`
// radians about the box centre, offsets rounded to whole pixels (halves away from zero), stored
// as x0, y0, x1, y1, x2, y2, x3, y3 in `corners`.
void RotateBoxCorners(const PixelBox& box, float corners[8], float angle);

// `p` rotated by `angle` radians about `c`.
cv::Point2f RotatePoint(cv::Point2f p, cv::Point2f c, float angle);

// The angle in degrees of the line from a to b, 180 for a vertical or horizontal line, between
// 90 and 270.
int LineAngleFromVertical(cv::Point a, cv::Point b);
