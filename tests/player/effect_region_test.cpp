// The renderer works only where the padding and the feather can reach from the selected faces;
// its frames must be byte for byte those of the same render over the whole frame, wherever the
// faces lie and however far the settings make the effect reach.
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "effect_renderer.h"
#include "test_paths.h"

namespace {

cv::Mat Photo(cv::Size size) {
  cv::Mat bgr = cv::imread(testpaths::OpenCvSample("messi5.jpg"), cv::IMREAD_COLOR), rgb, frame;
  cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
  cv::resize(rgb, frame, size, 0, 0, cv::INTER_AREA);
  return frame;
}

struct Face {
  cv::Point centre;
  int a;  // semi-axes a and 1.3 a, turned by 20 degrees
};

cv::Mat Selection(cv::Size size, const std::vector<Face>& faces) {
  cv::Mat m(size, CV_8UC1, cv::Scalar(0));
  for (const Face& f : faces) {
    cv::ellipse(m, f.centre, cv::Size(f.a, f.a * 13 / 10), 20, 0, 360, cv::Scalar(255), cv::FILLED);
  }
  return m;
}

// Faces against each border and corner, partly outside the frame, in the middle, two far apart
// (the region spans the frame) and none.
std::vector<std::pair<std::string, std::vector<Face>>> Placements(cv::Size s, int a) {
  const int w = s.width, h = s.height;
  return {
      {"left border", {{{a / 2, h / 2}, a}}},
      {"right border", {{{w - 1 - a / 2, h / 2}, a}}},
      {"top border", {{{w / 2, 0}, a}}},
      {"bottom border", {{{w / 2, h - 1}, a}}},
      {"top left corner", {{{0, 0}, a}}},
      {"top right corner", {{{w - 1, 0}, a}}},
      {"bottom left corner", {{{0, h - 1}, a}}},
      {"bottom right corner", {{{w - 1 + a / 2, h - 1 + a / 2}, a}}},
      {"middle", {{{w / 2, h / 2}, a}}},
      {"opposite corners", {{{a, a}, a}, {{w - a, h - a}, a}}},
      {"none", {}},
  };
}

struct Case {
  const char* what;
  cv::Size frame;
  int faceAxis;
  int maxAxis;
};

TEST(EffectRegion, EveryPlacementAndSettingMatchesTheWholeFrameRender) {
  const Case cases[] = {
      {"small faces", {320, 180}, 6, 8},
      {"faces larger than their reference", {320, 180}, 30, 20},
      {"reach past the whole frame", {320, 180}, 20, 90},
      {"odd frame size", {333, 217}, 15, 40},
      {"1080p", {1920, 1080}, 60, 70},
  };
  const EffectSettings settings[] = {
      {0, 1, 0, 0},    {0, 10, 10, 10}, {0, 20, 10, 10}, {0, 0, 5, 5}, {1, 1, 0, 0},
      {1, 10, 10, 10}, {1, 5, 3, 7},    {1, 10, 10, 0},  {2, 1, 0, 0}, {2, 10, 10, 10},
      {2, 4, 0, 10},   {2, 10, 7, 1},   {5, 10, 10, 10},
  };
  for (const Case& c : cases) {
    const cv::Mat frame = Photo(c.frame);
    for (const auto& [place, faces] : Placements(c.frame, c.faceAxis)) {
      const cv::Mat selection = Selection(c.frame, faces);
      for (const EffectSettings& s : settings) {
        SCOPED_TRACE(testing::Message()
                     << c.what << ", " << place << ", effect " << s.effect << " strength "
                     << s.strength << " feather " << s.feather << " padding " << s.padding);
        cv::Mat region(c.frame, CV_8UC3, cv::Scalar(7, 7, 7));
        cv::Mat whole(c.frame, CV_8UC3, cv::Scalar(9, 9, 9));
        RenderFaceEffect(frame.data, region.data, frame.cols, frame.rows, c.maxAxis, selection, s);
        RenderFaceEffectFullFrame(frame.data, whole.data, frame.cols, frame.rows, c.maxAxis,
                                  selection, s);
        ASSERT_EQ(cv::norm(region, whole, cv::NORM_INF), 0);
        if (!faces.empty() && s.effect <= 2 && s.strength > 0) {
          EXPECT_GT(cv::norm(region, frame, cv::NORM_INF), 0) << "the effect drew nothing";
        }
      }
    }
  }
}

}  // namespace
