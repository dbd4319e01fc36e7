/*
 * Computes the expected picture of each face effect pixel by pixel. Render grows the selection
 * with PaddedMask, softens it with FeatheredMask, takes the effect picture and keep value from
 * EffectImage, and blends the three. Both mask stages and the effect sizes depend on h, the face
 * axis, so the same settings reach further around larger faces.
 */
#include "effect_oracle.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace oracle {

namespace {

// OpenCV's 5 x 5 elliptic structuring element.
const int kEllipse[5][5] = {
    {0, 0, 1, 0, 0}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {0, 0, 1, 0, 0}};

cv::Mat DilateOnce(const cv::Mat& in) {
  cv::Mat out = in.clone();
  for (int y = 0; y < in.rows; ++y) {
    for (int x = 0; x < in.cols; ++x) {
      unsigned char best = 0;
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          const int yy = y + dy, xx = x + dx;
          // Positions outside the image are skipped, so the border never adds to the selection.
          if (!kEllipse[dy + 2][dx + 2] || yy < 0 || xx < 0 || yy >= in.rows || xx >= in.cols)
            continue;
          best = std::max(best, in.at<unsigned char>(yy, xx));
        }
      }
      out.at<unsigned char>(y, x) = best;
    }
  }
  return out;
}

unsigned char Mean(long sum, int count) {
  // The weight and product are single precision and only the rounding is double. A sum of 5 over 3
  // pixels gives 1.67, plus 0.5, cut to 2.
  const float weight = static_cast<float>(1.0 / count);
  return static_cast<unsigned char>(
      static_cast<int>(static_cast<double>(static_cast<float>(sum) * weight) + 0.5));
}

// Mean over 2r + 1 pixels along x (horizontal) or y, a position outside counting as the end
// pixel.
cv::Mat BoxPass(const cv::Mat& in, int r, bool horizontal) {
  cv::Mat out(in.size(), CV_8UC1);
  for (int y = 0; y < in.rows; ++y) {
    for (int x = 0; x < in.cols; ++x) {
      long sum = 0;
      for (int d = -r; d <= r; ++d) {
        const int xx = horizontal ? std::clamp(x + d, 0, in.cols - 1) : x;
        const int yy = horizontal ? y : std::clamp(y + d, 0, in.rows - 1);
        sum += in.at<unsigned char>(yy, xx);
      }
      out.at<unsigned char>(y, x) = Mean(sum, 2 * r + 1);
    }
  }
  return out;
}

// Sizes are taken in single precision, as the renderer is specified to.
cv::Size Reduced(float samplesAcross, int width, int height) {
  // 17.78 samples across a 1920 x 1080 frame give 18 columns and 0.5625 x 18 = 10.1, so 10 rows.
  const int sw = static_cast<int>(samplesAcross + 0.5);
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  const int sh = static_cast<int>(aspect * static_cast<float>(sw) + 0.5);
  return cv::Size(std::max(sw, 1), std::max(sh, 1));
}

}  // namespace

cv::Mat PaddedMask(const cv::Mat& selection, int padding, int h) {
  cv::Mat m = selection.clone();
  // Integer division sets a threshold: padding 1 with h 29 gives no step, with h 30 one.
  const int steps = padding > 0 ? padding * h / 30 : 0;
  for (int i = 0; i < steps; ++i) m = DilateOnce(m);
  return m;
}

cv::Mat FeatheredMask(const cv::Mat& mask, int sigma) {
  cv::Mat m = mask.clone();
  if (sigma <= 0) return m;
  // At sigma 1 the first two passes have radius 0 and change nothing; only the 3-wide pass
  // smooths.
  for (int r : {sigma - 1, sigma - 1, sigma}) m = BoxPass(BoxPass(m, r, true), r, false);
  return m;
}

cv::Mat EffectImage(const cv::Mat& frame, int h, const EffectSettings& s, int& keep) {
  const float facesAcross = static_cast<float>(frame.cols) / static_cast<float>(h);
  keep = 0;
  cv::Mat small, effect;
  switch (s.effect) {
    case 0:
      // Strength 10 keeps 5 of 255 parts of the frame, strength 0 keeps all of it.
      keep = 255 - 25 * s.strength;
      return cv::Mat(frame.size(), CV_8UC3, cv::Scalar(0, 255, 0));
    case 1:
      cv::resize(frame, small, Reduced(facesAcross * 10.0f, frame.cols, frame.rows), 0, 0,
                 cv::INTER_CUBIC);
      cv::GaussianBlur(small, small, cv::Size(0, 0), s.strength, s.strength);
      break;
    case 2:
      cv::resize(
          frame, small,
          Reduced(facesAcross * 20.0f / static_cast<float>(s.strength + 1), frame.cols, frame.rows),
          0, 0, cv::INTER_CUBIC);
      break;
    default:
      // An empty image tells Render that the effect is unknown and the frame stays as it is.
      return cv::Mat();
  }
  cv::resize(small, effect, frame.size(), 0, 0, cv::INTER_NEAREST);
  return effect;
}

cv::Mat Render(const cv::Mat& frame, int maxAxis, const cv::Mat& selection, const EffectSettings& s,
               cv::Mat* usedMask) {
  // EffectImage divides by h, so it must not be 0.
  const int h = std::max(1, maxAxis);
  int keep = 0;
  const cv::Mat effect = EffectImage(frame, h, s, keep);
  const cv::Mat mask = FeatheredMask(PaddedMask(selection, s.padding, h), h * s.feather / 50);
  if (usedMask) *usedMask = mask;
  cv::Mat out = frame.clone();
  if (effect.empty()) return out;
  // For effects 1 and 2 keep is 0, so the mask alone sets the blend.
  const double k = keep / 255.0;
  for (int y = 0; y < frame.rows; ++y) {
    for (int x = 0; x < frame.cols; ++x) {
      const double a = mask.at<unsigned char>(y, x) / 255.0;
      for (int c = 0; c < 3; ++c) {
        const double f = frame.at<cv::Vec3b>(y, x)[c], e = effect.at<cv::Vec3b>(y, x)[c];
        const double v = (e * a + f * (1 - a)) * (1 - k) + f * k;
        out.at<cv::Vec3b>(y, x)[c] = static_cast<unsigned char>(std::clamp(v + 0.5, 0.0, 255.0));
      }
    }
  }
  return out;
}

}  // namespace oracle
