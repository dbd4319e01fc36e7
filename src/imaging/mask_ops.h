// Mask utilities and image comparisons.
#pragma once

#include <opencv2/core.hpp>

// Turns the 8-bit one-channel `mask` (the caller's pixels) into the band around its edges: the
// mask eroded n times XOR the mask dilated n times, with a 3 x 3 elliptical element.
void ComputeMaskBand(cv::Mat mask, int n);

// The same band with separate counts for the erosion and the dilation.
void ComputeMaskBand(cv::Mat mask, int erodeCount, int dilateCount);

// The integer part of the mean of the border pixels of the CV_8UC1 `mask` (first and last row,
// first and last column, the corners counted twice). 0 for an empty mask.
int ComputeBorderMean(const cv::Mat& mask);

// Replaces every element equal to `from` by `to` in the 8-bit image (channels taken as separate
// elements). Returns false, and changes nothing, when the image is not 8-bit unsigned.
bool ReplaceValue(cv::Mat& image, unsigned char from, unsigned char to);

// Refines the 0/255 `mask` of the BGR `image` by graph-cut segmentation: the mask's pixels stay
// foreground, a 9-pixel band along its outline is left to the segmentation, the rest stays
// background. The mask ends as 0 and 255 only. A mask without foreground or without
// background has nothing to refine and is left as it is. When the segmentation itself fails
// (for example on an image too small to model) its cv::Exception propagates and the mask is
// left as it was.
void RefineMaskGrabCut(const cv::Mat& image, cv::Mat& mask);

// The sum of |a[i] - b[i]| over every 64th byte of the two w x h buffers, divided by w x h / 64.
// 0 for an empty buffer.
float MeanAbsDiffSampled(const unsigned char* a, const unsigned char* b, int w, int h);

// By how much one of the two w x h grey buffers is sharper than the other (the ratio of their
// horizontal gradient sums over the central 80 % of the image; never which one): 1.0 when both
// are flat or equally sharp, the largest finite float when one has no gradient at all.
float CompareSharpness(const unsigned char* a, const unsigned char* b, int w, int h);
