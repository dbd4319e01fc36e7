// A plain, loop-by-loop statement of how the effect renderer is meant to compute a frame, for
// comparing the fast renderer with. Slow on purpose: no running sums, no shared code with the
// renderer or the image library.
#pragma once

#include <opencv2/core.hpp>

#include "player_host.h"

namespace oracle {

// The selection grown by `padding` x h / 30 steps of the 5 x 5 ellipse (constant border).
cv::Mat PaddedMask(const cv::Mat& selection, int padding, int h);

// The mask after three box passes of widths 2s - 1, 2s - 1, 2s + 1 (each a horizontal then a
// vertical mean with clamped edges, rounded half up); sigma <= 0 returns a copy.
cv::Mat FeatheredMask(const cv::Mat& mask, int sigma);

// The effect image E of the frame (CV_8UC3), and the keep value, for one effect.
cv::Mat EffectImage(const cv::Mat& frame, int h, const EffectSettings& s, int& keep);

// The expected rendered frame: out = (E a + F (1 - a)) (1 - k) + F k with a = mask / 255 and
// k = keep / 255, rounded half up, where the padded, feathered selection is non-zero; F
// elsewhere. Also returns the mask used.
cv::Mat Render(const cv::Mat& frame, int maxAxis, const cv::Mat& selection, const EffectSettings& s,
               cv::Mat* usedMask = nullptr);

}  // namespace oracle
