// The effect drawn over the selected faces of a frame: Highlight (a translucent green tint),
// Blur and Pixelate, all scaled to the size of the largest face and softened at the edges.
#pragma once

#include <opencv2/core.hpp>

#include "player_host.h"

// Renders the packed RGB24 frame `working` (width x height x 3 bytes) into `display` (the same
// size; may not overlap `working`), with the effect drawn where `selection` (CV_8UC1, width x
// height, 255 on selected faces) is set. `maxAxis` is the largest face axis in frame pixels (a
// value below 1 counts as 1). Pixels the padded and feathered mask does not reach are copied
// unchanged; an effect outside 0..2 copies the whole frame. The work is done only where the
// padding and the feather can reach from the selected pixels; the result is byte for byte
// that of RenderFaceEffectFullFrame. Throws cv::Exception when `selection` is not a CV_8UC1
// matrix of the frame size.
void RenderFaceEffect(const unsigned char* working, unsigned char* display, int width, int height,
                      int maxAxis, const cv::Mat& selection, const EffectSettings& settings);

// The same render computed over the whole frame: padding, feathering, the enlarged effect image
// and the blend at every pixel. Several times slower; kept as the plain statement that the
// renderer above is checked against.
void RenderFaceEffectFullFrame(const unsigned char* working, unsigned char* display, int width,
                               int height, int maxAxis, const cv::Mat& selection,
                               const EffectSettings& settings);
