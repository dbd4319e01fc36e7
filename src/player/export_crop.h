// The arithmetic of the export dialogs, apart from the windows: the crop-ratio table, the
// output size and field ranges a ratio gives, the size links between width and height, the
// thumbnail and the darkened bands of the preview, and the values OK hands back.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

constexpr int kCropRatioCount = 16;

// Width and height of ratio `index` (0..15); 0 : 0 for index 0, "Original" (no crop).
struct CropRatio {
  int width;
  int height;
};
CropRatio CropRatioAt(int index);
// `index`, or 0 when it lies outside 0..15.
int ValidCropRatioIndex(int index);

// (int)((double)x + 0.5): the rounding of the dialogs, x computed in single precision.
int RoundSingle(float x);

// What a crop ratio makes of the fields: the output size (always the full crop size), the
// ranges of the width and height fields, and whether there is anything to position.
struct CropFields {
  int width = 0, height = 0;
  int widthMin = 0, widthMax = 0;
  int heightMin = 0, heightMax = 0;
  bool cropEnabled = false;
  float cropAspect = 0.0f;  // width / height of the crop; the source's for "Original"
  bool positionEnabled = false;
};
// For a source of `sourceWidth` x `sourceHeight` and ratio `index` (0..15). A minimum that
// would exceed its maximum (a source smaller than 128 pixels) is lowered to the maximum.
CropFields ComputeCropFields(int sourceWidth, int sourceHeight, int index);

// The output size after the width field became `width` (the height follows the ratio and the
// width is recomputed from the rounded height), and the mirror for the height field.
wxSize OutputFromWidth(int width, float cropAspect);
wxSize OutputFromHeight(int height, float cropAspect);

// What OK stores: the output sides raised to even numbers and the scale (source side over
// output side, along the side the crop spans fully).
struct ExportDialogResult {
  int outputWidth;
  int outputHeight;
  float scale;
};
ExportDialogResult FinishOutput(int sourceWidth, int sourceHeight, int outputWidth,
                                int outputHeight, float cropAspect, float sourceAspect);

// The thumbnail of a frame of `frameSize`: 200 pixels on the longer side, the other side
// rounded, raised to even and at least 1.
wxSize ThumbnailSize(wxSize frameSize);

// The parts of a thumbnail of `thumbnail` size to darken for a crop of `crop` (in source
// pixels) at `position` (-100..100) in a source of `source` size: none without a crop or when
// the crop has the source's aspect, else the band before the crop and, unless the crop touches
// the far edge, the band after it.
std::vector<wxRect> PreviewBands(wxSize thumbnail, wxSize source, wxSize crop, int position,
                                 bool cropEnabled, float cropAspect, float sourceAspect);
