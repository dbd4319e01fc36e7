#include "effect_renderer.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

#include "frame_buffers.h"
#include "mask_blend.h"

namespace {

enum Effect { kHighlight = 0, kBlur = 1, kPixelate = 2 };

// Grows the face mask by (padding x h) / 30 steps of a 5 x 5 ellipse, so the padding is
// proportional to the face size, not to the frame.
void PadMask(cv::Mat& mask, int padding, int h) {
  if (padding <= 0) return;
  const int iterations = (padding * h) / 30;
  if (iterations <= 0) return;
  const cv::Mat ellipse = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(5, 5));
  cv::dilate(mask, mask, ellipse, cv::Point(-1, -1), iterations, cv::BORDER_CONSTANT,
             cv::morphologyDefaultBorderValue());
}

// The reduced size for `samplesAcross` samples per width of the largest face, with the height
// following the frame's aspect ratio; a side that rounds to 0 is 1.
cv::Size ReducedSize(float samplesAcross, int width, int height) {
  const int sw = static_cast<int>(static_cast<double>(samplesAcross) + 0.5);
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  const int sh = static_cast<int>(static_cast<double>(aspect * static_cast<float>(sw)) + 0.5);
  return cv::Size(std::max(sw, 1), std::max(sh, 1));
}

// The frame reduced with bicubic sampling and enlarged back with nearest-neighbour, optionally
// blurred in between: the filter runs on the small image only.
cv::Mat ReducedCopy(const cv::Mat& frame, cv::Size reduced, int blurSigma) {
  cv::Mat small;
  cv::resize(frame, small, reduced, 0, 0, cv::INTER_CUBIC);
  if (blurSigma > 0) cv::GaussianBlur(small, small, cv::Size(0, 0), blurSigma, blurSigma);
  cv::Mat enlarged;
  cv::resize(small, enlarged, frame.size(), 0, 0, cv::INTER_NEAREST);
  return enlarged;
}

}  // namespace

void RenderFaceEffect(const unsigned char* working, unsigned char* display, int width, int height,
                      int maxAxis, const cv::Mat& selection, const EffectSettings& settings) {
  CV_Assert(selection.type() == CV_8UC1 && selection.cols == width && selection.rows == height);
  cv::Mat frame(height, width, CV_8UC3);
  BufferToMat(working, frame);
  const int h = std::max(1, maxAxis);
  const float r = static_cast<float>(width) / static_cast<float>(h);
  const int featherRadius = (h * settings.feather) / 50;
  cv::Mat mask = selection.clone();
  PadMask(mask, settings.padding, h);

  const int s = settings.strength;
  cv::Mat effect;
  int keep = 0;
  switch (settings.effect) {
    case kHighlight:
      effect = cv::Mat(frame.size(), CV_8UC3, cv::Scalar(0, 255, 0));
      keep = 255 - 25 * s;
      break;
    case kBlur:
      effect = ReducedCopy(frame, ReducedSize(r * 10.0f, width, height), s);
      break;
    case kPixelate:
      effect =
          ReducedCopy(frame, ReducedSize(r * 20.0f / static_cast<float>(s + 1), width, height), 0);
      break;
    default:
      break;
  }
  if (!effect.empty()) BlendWithMask(effect, mask, frame, featherRadius, keep);
  MatToBuffer(frame, display);
}
