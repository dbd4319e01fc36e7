// Where an exported picture comes from in the rendered frame: the frame scaled by the export
// dialog's scale, then, when a crop ratio is chosen, the output-sized rectangle at the chosen
// position. The video and the image exports share these rules.
#pragma once

#include <opencv2/core.hpp>

struct ExportSettings;

// The frame size divided by `scale`, each side rounded to the nearest integer (at least 1);
// with `evenSizes` an odd side is raised by one, as the video encoder needs even sizes.
cv::Size ExportScaledSize(int frameWidth, int frameHeight, float scale, bool evenSizes);

// The output-sized crop inside the scaled frame: half the free space on each axis, and on the
// axis that has free space (the horizontal one first) shifted by `cropPosition` percent of it,
// -100 touching the left or top edge and 100 the right or bottom edge. The rectangle is kept
// inside `scaled` so that every exported picture has the chosen size, when it fits.
cv::Rect ExportCropRect(int frameWidth, int frameHeight, float scale, cv::Size scaled,
                        int outputWidth, int outputHeight, int cropPosition);

// The exported picture of the rendered frame `rgb`: scaled with bicubic interpolation when
// `settings.scale` is not 1 (or, with `evenSizes`, when a side is odd), then cropped when
// `settings.cropEnabled`. The channel order is kept; the result never shares `rgb`'s pixels.
cv::Mat ExportPicture(const cv::Mat& rgb, const ExportSettings& settings, bool evenSizes);

// The matrices a run of exports scales and crops into, kept from one frame to the next so that
// their memory is not mapped afresh for every frame.
struct ExportPictureStorage {
  cv::Mat scaled;
  cv::Mat cropped;
};

// As above, built in `storage`; the result is `rgb` itself when it needs neither scaling nor
// cropping, and otherwise shares the pixels of `storage`.
cv::Mat ExportPicture(const cv::Mat& rgb, const ExportSettings& settings, bool evenSizes,
                      ExportPictureStorage& storage);
