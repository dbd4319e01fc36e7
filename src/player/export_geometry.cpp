/*
 * Turns the export settings into pixels: the scaled size comes first, then the crop rectangle,
 * which is placed from the unrounded quotient and afterwards clamped to the rounded size. The
 * ExportPicture overload with storage does the work, and its result is valid only until that
 * storage is used again. The overload without storage runs it on a temporary one and returns an
 * independent picture.
 */
#include "export_geometry.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

#include "crop_image.h"
#include "export_settings.h"

namespace {

// (int)((double)((float)side / scale) + 0.5): the quotient in single precision, rounded.
int ScaledSide(int side, float scale) {
  return std::max(1, static_cast<int>(static_cast<double>(static_cast<float>(side) / scale) + 0.5));
}

// Half the free space along one axis, rounded.
int HalfFreeSpace(int side, float scale, int output) {
  const float free = (static_cast<float>(side) / scale - static_cast<float>(output)) * 0.5f;
  return static_cast<int>(static_cast<double>(free) + 0.5);
}

// At position 0 the start is half the free space, at -100 it is 0 and at 100 twice the half. With
// half 656 and position 50 this gives 328 + 656 = 984.
int Positioned(int half, int cropPosition) {
  return static_cast<int>(static_cast<double>(half) * cropPosition / 100.0 + half + 0.5);
}

// Moves `start` back so that [start, start + length) ends inside [0, limit) when it fits.
int KeptInside(int start, int length, int limit) {
  return std::max(0, std::min(start, limit - length));
}

}  // namespace

cv::Size ExportScaledSize(int frameWidth, int frameHeight, float scale, bool evenSizes) {
  int w = ScaledSide(frameWidth, scale);
  int h = ScaledSide(frameHeight, scale);
  if (evenSizes) {
    w += w % 2;
    h += h % 2;
  }
  return cv::Size(w, h);
}

cv::Rect ExportCropRect(int frameWidth, int frameHeight, float scale, cv::Size scaled,
                        int outputWidth, int outputHeight, int cropPosition) {
  const int fx = HalfFreeSpace(frameWidth, scale, outputWidth);
  const int fy = HalfFreeSpace(frameHeight, scale, outputHeight);
  int x = 0;
  int y = 0;
  if (fx != 0) {
    x = Positioned(fx, cropPosition);
    y = fy;
  } else if (fy != 0) {
    y = Positioned(fy, cropPosition);
  }
  // Rounding the half up can overshoot by a pixel: width 1920 with output 607 leaves 1313 free,
  // half becomes 657, and position 100 gives 1314, pulled back to 1313 here.
  x = KeptInside(x, outputWidth, scaled.width);
  y = KeptInside(y, outputHeight, scaled.height);
  return cv::Rect(x, y, outputWidth, outputHeight);
}

cv::Mat ExportPicture(const cv::Mat& rgb, const ExportSettings& settings, bool evenSizes,
                      ExportPictureStorage& storage) {
  const cv::Size size = ExportScaledSize(rgb.cols, rgb.rows, settings.scale, evenSizes);
  cv::Mat scaled = rgb;
  // The size test catches scale 1 with an odd side: a width of 853 becomes 854 and still needs
  // resizing.
  if (settings.scale != 1.0f || size != rgb.size()) {
    cv::resize(rgb, storage.scaled, size, 0, 0, cv::INTER_CUBIC);
    scaled = storage.scaled;
  }
  if (!settings.cropEnabled) return scaled;
  storage.cropped.create(settings.outputHeight, settings.outputWidth, rgb.type());
  CropImage(scaled, storage.cropped,
            ExportCropRect(rgb.cols, rgb.rows, settings.scale, size, settings.outputWidth,
                           settings.outputHeight, settings.cropPosition));
  return storage.cropped;
}

cv::Mat ExportPicture(const cv::Mat& rgb, const ExportSettings& settings, bool evenSizes) {
  ExportPictureStorage storage;
  const cv::Mat picture = ExportPicture(rgb, settings, evenSizes, storage);
  // Equal data pointers mean nothing was scaled or cropped, so the pixels are copied. Otherwise
  // the returned matrix's reference count keeps them alive after the local storage goes.
  return picture.data == rgb.data ? rgb.clone() : picture;
}
