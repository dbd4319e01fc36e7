#include "effect_renderer.h"

#include <algorithm>
#include <cstdint>
#include <opencv2/imgproc.hpp>

#include "fast_gaussian_blur.h"
#include "frame_buffers.h"
#include "mask_blend.h"
#include "nearest_region.h"

namespace {

enum Effect { kHighlight = 0, kBlur = 1, kPixelate = 2 };

// What one render derives from the settings and the largest face.
struct RenderPlan {
  int featherRadius = 0;   // sigma of the mask's smoothing
  int padSteps = 0;        // steps of the 5 x 5 ellipse that grow the mask
  int keep = 0;            // share (of 255) of the frame's own value kept everywhere
  cv::Size reduced;        // size of the small image (Blur, Pixelate)
  int blurSigma = 0;       // Gaussian blur of the small image (Blur)
  bool hasEffect = false;  // an effect outside 0..2 draws nothing
};

// The reduced size for `samplesAcross` samples per width of the largest face, with the height
// following the frame's aspect ratio; a side that rounds to 0 is 1.
cv::Size ReducedSize(float samplesAcross, int width, int height) {
  const int sw = static_cast<int>(static_cast<double>(samplesAcross) + 0.5);
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  const int sh = static_cast<int>(static_cast<double>(aspect * static_cast<float>(sw)) + 0.5);
  return cv::Size(std::max(sw, 1), std::max(sh, 1));
}

RenderPlan Plan(int width, int height, int maxAxis, const EffectSettings& settings) {
  RenderPlan p;
  const int h = std::max(1, maxAxis);
  const float r = static_cast<float>(width) / static_cast<float>(h);
  p.featherRadius = (h * settings.feather) / 50;
  // The padding is proportional to the face size, not to the frame.
  p.padSteps = settings.padding > 0 ? (settings.padding * h) / 30 : 0;
  const int s = settings.strength;
  p.hasEffect = true;
  switch (settings.effect) {
    case kHighlight:
      p.keep = 255 - 25 * s;
      break;
    case kBlur:
      p.reduced = ReducedSize(r * 10.0f, width, height);
      p.blurSigma = s;
      break;
    case kPixelate:
      p.reduced = ReducedSize(r * 20.0f / static_cast<float>(s + 1), width, height);
      break;
    default:
      p.hasEffect = false;
  }
  return p;
}

void PadMask(cv::Mat& mask, int steps) {
  if (steps <= 0) return;
  const cv::Mat ellipse = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(5, 5));
  cv::dilate(mask, mask, ellipse, cv::Point(-1, -1), steps, cv::BORDER_CONSTANT,
             cv::morphologyDefaultBorderValue());
}

// The frame reduced with bicubic sampling, blurred there when asked: the filter runs on the
// small image only.
cv::Mat SmallImage(const cv::Mat& frame, const RenderPlan& p) {
  cv::Mat small;
  cv::resize(frame, small, p.reduced, 0, 0, cv::INTER_CUBIC);
  if (p.blurSigma > 0) cv::GaussianBlur(small, small, cv::Size(0, 0), p.blurSigma, p.blurSigma);
  return small;
}

// The effect image over `region` of the frame: green, or the small image enlarged back with
// nearest-neighbour sampling.
cv::Mat EffectImage(const cv::Mat& frame, const RenderPlan& p, int effect, cv::Rect region) {
  if (effect == kHighlight) return cv::Mat(region.size(), CV_8UC3, cv::Scalar(0, 255, 0));
  cv::Mat enlarged;
  ResizeNearestRegion(SmallImage(frame, p), frame.size(), region, enlarged);
  return enlarged;
}

// The part of the frame the effect can change: the selected pixels' bounding box grown by the
// padding (2 pixels per step of the ellipse) and by the feather's reach, cut to the frame.
// Outside it the padded and feathered mask is 0, and the blend gives every byte back as it was.
cv::Rect ReachedRegion(const cv::Mat& selection, const RenderPlan& p) {
  const cv::Rect frame(0, 0, selection.cols, selection.rows);
  // A keep outside 0..255 rounds the untouched bytes too: the whole frame is computed then.
  if (p.keep < 0 || p.keep > 255) return frame;
  const cv::Rect faces = cv::boundingRect(selection);
  if (faces.empty()) return cv::Rect();
  const int64_t margin =
      2 * static_cast<int64_t>(p.padSteps) + FastGaussianBlurReach(p.featherRadius);
  const int x0 = static_cast<int>(std::max<int64_t>(0, faces.x - margin));
  const int y0 = static_cast<int>(std::max<int64_t>(0, faces.y - margin));
  const int x1 = static_cast<int>(std::min<int64_t>(frame.width, faces.br().x + margin));
  const int y1 = static_cast<int>(std::min<int64_t>(frame.height, faces.br().y + margin));
  return cv::Rect(cv::Point(x0, y0), cv::Point(x1, y1));
}

}  // namespace

void RenderFaceEffect(const unsigned char* working, unsigned char* display, int width, int height,
                      int maxAxis, const cv::Mat& selection, const EffectSettings& settings) {
  CV_Assert(selection.type() == CV_8UC1 && selection.cols == width && selection.rows == height);
  const cv::Mat frame(height, width, CV_8UC3, const_cast<unsigned char*>(working));
  cv::Mat out(height, width, CV_8UC3, display);
  frame.copyTo(out);
  const RenderPlan p = Plan(width, height, maxAxis, settings);
  if (!p.hasEffect) return;
  const cv::Rect region = ReachedRegion(selection, p);
  if (region.empty()) return;
  cv::Mat mask = selection(region).clone();
  PadMask(mask, p.padSteps);
  BlendWithMask(EffectImage(frame, p, settings.effect, region), mask, out(region), p.featherRadius,
                p.keep);
}

void RenderFaceEffectFullFrame(const unsigned char* working, unsigned char* display, int width,
                               int height, int maxAxis, const cv::Mat& selection,
                               const EffectSettings& settings) {
  CV_Assert(selection.type() == CV_8UC1 && selection.cols == width && selection.rows == height);
  cv::Mat frame(height, width, CV_8UC3);
  BufferToMat(working, frame);
  const RenderPlan p = Plan(width, height, maxAxis, settings);
  cv::Mat mask = selection.clone();
  PadMask(mask, p.padSteps);
  if (p.hasEffect) {
    cv::Mat effect;
    if (settings.effect == kHighlight) {
      effect = cv::Mat(frame.size(), CV_8UC3, cv::Scalar(0, 255, 0));
    } else {
      cv::resize(SmallImage(frame, p), effect, frame.size(), 0, 0, cv::INTER_NEAREST);
    }
    BlendWithMask(effect, mask, frame, p.featherRadius, p.keep);
  }
  MatToBuffer(frame, display);
}
