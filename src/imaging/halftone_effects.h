// Halftones: ink dots on a rotated screen, three dot styles, and a four-screen CMYK print.
// Sources are 8-bit BGR; `src` is only read and `dst` is (re)allocated to src's size and type
// (it may be `src` itself). A screen angle is taken modulo 90 (a negative one as the equal angle
// in 0..89, since a square screen turned by 90 degrees is the same screen); 0 means the
// axis-aligned grid x = 0, p, 2p, ... and y = 0, p, 2p, ... A spacing below 1 has no screen and
// draws no dots.
#pragma once

#include <opencv2/core.hpp>

// Ink dots on paper: dst is filled with `paper`, then at every screen point (pitch `spacing`,
// angle `angle`) a filled circle in `ink` grows with the darkness of src there, up to
// `maxRadius`. Colours pack byte 0 in bits 16-23, byte 1 in bits 8-15 and byte 2 in bits 0-7.
void InkHalftone(const cv::Mat& src, cv::Mat& dst, int angle, int spacing, int maxRadius, int ink,
                 int paper);

// Dot painters: one filled, 8-connected circle of `radius` at (x, y) in `dst`, coloured from the
// sampling image at (x, y) where the style needs it. A point outside the sampling image, or a
// negative radius, draws nothing.
using DotPainter = void (*)(const cv::Mat& sampling, cv::Mat& dst, int x, int y, int radius);

// A black dot.
void DrawBlackDot(const cv::Mat& sampling, cv::Mat& dst, int x, int y, int radius);
// A dot in (v, v, v), v the grey sampling image (CV_8UC1) at (x, y).
void DrawGreyDot(const cv::Mat& grey, cv::Mat& dst, int x, int y, int radius);
// A dot in the colour of the CV_8UC3 sampling image at (x, y).
void DrawColourDot(const cv::Mat& colour, cv::Mat& dst, int x, int y, int radius);

// Dots on white, of radius (255 - grey) x maxRadius / 255: black for mode 0, in the grey level
// for mode 1, in the source colour for any other mode.
void HalftoneImage(const cv::Mat& src, cv::Mat& dst, int angle, int spacing, int maxRadius,
                   int mode);

// A CMYK print: K at 45 degrees, C at 15, M at 75 and Y on the axis-aligned grid, each dot of
// radius maxRadius x component / 255, the four screens multiplied on white.
void CmykHalftone(const cv::Mat& src, cv::Mat& dst, int spacing, int maxRadius);
