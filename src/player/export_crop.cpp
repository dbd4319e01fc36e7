/*
 * Turns a source size and a crop ratio into the numbers an export needs, keeping no state beyond a
 * constant table. ComputeCropFields picks the largest crop of the ratio and yields the cropAspect
 * that the later calls take as input. From there a changed side is re-linked to the other,
 * FinishOutput settles the final size and scale, and PreviewBands repeats the geometry at
 * thumbnail scale. Source sides must be above zero because the aspects divide by them.
 */
#include "export_crop.h"

#include <algorithm>
#include <cmath>

namespace {

// ComputeCropFields takes a zero width to mean no crop, so entry 0 must stay the sole one with it.
constexpr CropRatio kRatios[kCropRatioCount] = {{0, 0}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {16, 9},
                                                {3, 2}, {4, 3}, {1, 1}, {3, 4}, {2, 3}, {9, 16},
                                                {1, 2}, {1, 3}, {1, 4}, {1, 5}};

constexpr int kMinimumSide = 128;
constexpr int kThumbnailSide = 200;
// Aspects closer than this leave no room worth positioning the crop in.
constexpr float kSameAspect = 0.005f;

int RaisedToEven(int value) {
  return value + value % 2;
}

float Aspect(int width, int height) {
  return static_cast<float>(width) / static_cast<float>(height);
}

// The shorter side gets the 128 minimum and the longer follows, cut rather than rounded: 1920 x
// 1080 gives 227 x 128.
void FullSourceFields(int sourceWidth, int sourceHeight, CropFields& f) {
  const float sourceAspect = Aspect(sourceWidth, sourceHeight);
  f.width = f.widthMax = sourceWidth;
  f.height = f.heightMax = sourceHeight;
  if (sourceAspect >= 1.0f) {
    f.heightMin = kMinimumSide;
    f.widthMin = static_cast<int>(sourceAspect * kMinimumSide);
  } else {
    f.widthMin = kMinimumSide;
    f.heightMin = static_cast<int>(kMinimumSide / sourceAspect);
  }
  f.cropAspect = sourceAspect;
}

// The crop spans one source side fully, and the side that is cut gets the 128 minimum. For 1920 x
// 1080, 5:1 gives 1920 x 384 with minimum 640 x 128, and 9:16 gives 608 x 1080 with minimum 128 x
// 228.
void RatioFields(int sourceWidth, int sourceHeight, float cropAspect, CropFields& f) {
  if (cropAspect > Aspect(sourceWidth, sourceHeight)) {
    f.width = f.widthMax = sourceWidth;
    f.height = f.heightMax = RoundSingle(static_cast<float>(sourceWidth) / cropAspect);
    f.heightMin = kMinimumSide;
    f.widthMin = RoundSingle(cropAspect * kMinimumSide);
  } else {
    f.height = f.heightMax = sourceHeight;
    f.width = f.widthMax = RoundSingle(static_cast<float>(sourceHeight) * cropAspect);
    f.widthMin = kMinimumSide;
    f.heightMin = RoundSingle(kMinimumSide / cropAspect);
  }
  f.cropEnabled = true;
  f.cropAspect = cropAspect;
}

// The nearest integer in single precision, halves away from zero.
float Nearest(float x) {
  return std::round(x);
}

int EvenScaled(int side, float k) {
  return RaisedToEven(RoundSingle(static_cast<float>(side) / k));
}

}  // namespace

CropRatio CropRatioAt(int index) {
  return kRatios[ValidCropRatioIndex(index)];
}

int ValidCropRatioIndex(int index) {
  return index >= 0 && index < kCropRatioCount ? index : 0;
}

int RoundSingle(float x) {
  return static_cast<int>(static_cast<double>(x) + 0.5);
}

CropFields ComputeCropFields(int sourceWidth, int sourceHeight, int index) {
  CropFields f;
  const CropRatio ratio = CropRatioAt(index);
  if (ratio.width == 0) {
    FullSourceFields(sourceWidth, sourceHeight, f);
  } else {
    RatioFields(sourceWidth, sourceHeight, Aspect(ratio.width, ratio.height), f);
  }
  // Larger sources can need this too: 400 x 300 at 5:1 is 80 high, so the minimum 640 x 128 drops
  // to 400 x 80.
  f.widthMin = std::min(f.widthMin, f.widthMax);
  f.heightMin = std::min(f.heightMin, f.heightMax);
  f.positionEnabled = std::fabs(Aspect(sourceWidth, sourceHeight) - f.cropAspect) >= kSameAspect;
  return f;
}

// The width returned may differ from the one given: 1000 at 16:9 gives height 563, then width
// 1001.
wxSize OutputFromWidth(int width, float cropAspect) {
  const int height = RoundSingle(static_cast<float>(width) / cropAspect);
  return wxSize(RoundSingle(static_cast<float>(height) * cropAspect), height);
}

wxSize OutputFromHeight(int height, float cropAspect) {
  const int width = RoundSingle(static_cast<float>(height) * cropAspect);
  return wxSize(width, RoundSingle(static_cast<float>(width) / cropAspect));
}

ExportDialogResult FinishOutput(int sourceWidth, int sourceHeight, int outputWidth,
                                int outputHeight, float cropAspect, float sourceAspect) {
  ExportDialogResult r{RaisedToEven(outputWidth), RaisedToEven(outputHeight), 1.0f};
  // Computed after the raising, so the scale fits the returned size.
  r.scale = cropAspect > sourceAspect ? Aspect(sourceWidth, r.outputWidth)
                                      : Aspect(sourceHeight, r.outputHeight);
  return r;
}

wxSize ThumbnailSize(wxSize frameSize) {
  const int w = std::max(1, frameSize.x);
  const int h = std::max(1, frameSize.y);
  if (w > h) {
    // For 1920 x 1080 this is 112.5, rounded to 113 and raised to 114 below.
    const int side = static_cast<int>(static_cast<float>(h * kThumbnailSide) / w + 0.5);
    return wxSize(kThumbnailSide, std::max(1, RaisedToEven(side)));
  }
  const int side = static_cast<int>(static_cast<float>(w * kThumbnailSide) / h + 0.5);
  return wxSize(std::max(1, RaisedToEven(side)), kThumbnailSide);
}

std::vector<wxRect> PreviewBands(wxSize thumbnail, wxSize source, wxSize crop, int position,
                                 bool cropEnabled, float cropAspect, float sourceAspect) {
  std::vector<wxRect> bands;
  if (!cropEnabled || cropAspect == sourceAspect) return bands;
  const int longer = Aspect(source.x, source.y) > 1.0f ? source.x : source.y;
  const float k = static_cast<float>(longer) / kThumbnailSide;
  const int cw = EvenScaled(crop.x, k);
  const int ch = EvenScaled(crop.y, k);
  const int e = thumbnail.x;
  const int f = thumbnail.y;
  const float mx = (e - cw) * 0.5f;
  const float my = (f - ch) * 0.5f;
  // The larger margin decides the axis the crop moves along; equal margins give no bands.
  if (my > mx) {
    const float t = static_cast<float>(position * my / 100) + my;
    bands.emplace_back(0, 0, e, static_cast<int>(Nearest(t)));
    if (position != 100) {
      const float y0 = Nearest(ch + t - 1);
      bands.emplace_back(0, static_cast<int>(y0), e, static_cast<int>(f - y0));
    }
  } else if (mx > my) {
    // t runs from 0 at position -100 to twice the margin at 100. A 1000 x 1000 crop of 2000 x 1000
    // has a margin of 50, so position 0 darkens columns 0 to 49 and 149 to 199.
    const float t = static_cast<float>(position * mx / 100) + mx;
    bands.emplace_back(0, 0, static_cast<int>(Nearest(t)), f);
    if (position != 100) {
      const float x0 = Nearest(cw + t - 1);
      bands.emplace_back(static_cast<int>(x0), 0, static_cast<int>(e - x0), f);
    }
  }
  return bands;
}
