// Whole-image effects: warps through a coordinate map, and tone effects. Images are 8-bit
// three-channel, bytes 0, 1, 2 taken as blue, green, red. `src` is only read; the result goes to
// `dst`, which is (re)allocated as needed and may be `src` itself. An empty source gives an
// empty result.
#pragma once

#include <opencv2/core.hpp>

// Shifts each column vertically along a sine of the column index: `frequency` half waves across
// the image height's worth of columns, `amplitude` pixels scaled by sin(0.31415927).
void WaveWarp(const cv::Mat& src, cv::Mat& dst, float amplitude, float frequency);

// A lens centred `offsetX`, `offsetY` pixels from the image centre: mode 0 bends by atan(r) / r,
// mode 1 by 5 r^2, with r the distance from the centre over (diagonal / strength). Any other mode
// leaves the image undistorted.
void LensWarp(const cv::Mat& src, cv::Mat& dst, float strength, float offsetX, float offsetY,
              int mode);

// Twists the inscribed ellipse about the centre, most at the centre, by strength / 10 radians.
void SwirlWarp(const cv::Mat& src, cv::Mat& dst, float strength);

// Adds normally distributed noise (mean 5, standard deviation 5) to every element, saturated.
void AddNoise(const cv::Mat& src, cv::Mat& dst);

// Sharpens: 1.5 src - 0.5 x (9 x 9 Gaussian blur of src, sigma 5), saturated.
void UnsharpMask(const cv::Mat& src, cv::Mat& dst);

// Brightens every element by 10 %, saturated.
void BrightenImage(const cv::Mat& src, cv::Mat& dst);

// A copy of src with black bands on the left and right, each (columns / 2) x fraction wide;
// at fraction 1 they meet in the middle. A band width of 0 or less draws no band.
void AddSideBars(const cv::Mat& src, cv::Mat& dst, float fraction);

// Blurs channels 0 and 2 with a 51 x 51 Gaussian and keeps channel 1.
void BlurOuterChannels(const cv::Mat& src, cv::Mat& dst);

// Side bars (0.15), noise, outer-channel blur, unsharp mask and brightening, in this order.
void ApplyVintageLook(const cv::Mat& src, cv::Mat& dst);
