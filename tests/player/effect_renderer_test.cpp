// The effect renderer against a plain statement of its formulas, on a real photo.
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "effect_oracle.h"
#include "effect_renderer.h"
#include "face_fixture.h"
#include "face_mask.h"
#include "test_paths.h"

namespace {

// OpenCV loads pictures as BGR while these tests work in RGB. An unreadable file gives an empty
// matrix, on which cvtColor throws.
cv::Mat LoadRgb(const std::string& path) {
  cv::Mat bgr = cv::imread(path, cv::IMREAD_COLOR), rgb;
  cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
  return rgb;
}

cv::Mat Render(const cv::Mat& frame, int maxAxis, const cv::Mat& selection,
               const EffectSettings& s) {
  // The output starts in a fixed colour, so a pixel the renderer leaves unwritten shows up in the
  // comparison. No row stride is passed along, so frame must be continuous and not a view into a
  // wider image.
  cv::Mat out(frame.size(), CV_8UC3, cv::Scalar(1, 2, 3));
  RenderFaceEffect(frame.data, out.data, frame.cols, frame.rows, maxAxis, selection, s);
  return out;
}

// Compares a rendered frame with the expected one: identical wherever the mask is 0, within 1
// (the last bit of the blend's mixed single and double precision) elsewhere.
void ExpectMatchesOracle(const cv::Mat& frame, const cv::Mat& rendered, const cv::Mat& expected,
                         const cv::Mat& mask) {
  // inside and changed count pixels, while offByOne counts single channels.
  int offByOne = 0, inside = 0, changed = 0;
  for (int y = 0; y < frame.rows; ++y) {
    for (int x = 0; x < frame.cols; ++x) {
      const cv::Vec3b r = rendered.at<cv::Vec3b>(y, x), e = expected.at<cv::Vec3b>(y, x);
      if (mask.at<unsigned char>(y, x) == 0) {
        ASSERT_EQ(r, frame.at<cv::Vec3b>(y, x)) << "outside the mask at " << x << "," << y;
        continue;
      }
      ++inside;
      changed += r != frame.at<cv::Vec3b>(y, x);
      for (int c = 0; c < 3; ++c) {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // settings.
        ASSERT_LE(std::abs(r[c] - e[c]), 1) << "at " << x << "," << y << " channel " << c;
        offByOne += r[c] != e[c];
      }
    }
  }
  EXPECT_GT(inside, 0);
  // Guards against settings under which the picture stays nearly the same and the comparison would
  // prove little.
  EXPECT_GT(changed, inside / 2) << "the effect hardly changed the faces";
  // With 1000 pixels inside, fewer than 3 + 5 = 8 channels may be off by one. The constant 5
  // leaves room for small masks.
  EXPECT_LT(offByOne, inside * 3 / 1000 + 5);
}

struct Face {
  cv::Point centre;
  cv::Size axes;
};

// A selection like the face region map's: filled ellipses, 255 inside.
cv::Mat Selection(cv::Size size, const std::vector<Face>& faces) {
  // The mask starts at 0, and overlapping ellipses simply stay 255.
  cv::Mat m(size, CV_8UC1, cv::Scalar(0));
  for (const Face& f : faces) cv::ellipse(m, f.centre, f.axes, 0, 0, 360, cv::Scalar(255), -1);
  return m;
}

class EffectRenderer : public testing::Test {
 protected:
  void SetUp() override { frame_ = LoadRgb(testpaths::OpenCvSample("messi5.jpg")); }
  cv::Mat frame_;
};

// messi5.jpg twice side by side with the faces the detector finds in it.
class DetectedFaces : public testing::Test {
 protected:
  // Detection runs once for the whole suite, and its tests share the result. A test that toggles a
  // face must therefore toggle it back.
  static void SetUpTestSuite() {
    frame_ = new cv::Mat(facefixture::TwoFaces());
    // release() passes ownership to the raw pointer, which TearDownTestSuite deletes.
    faces_ = facefixture::NewFaceMask(frame_->size()).release();
    facefixture::Detect(*faces_, *frame_);
  }
  static void TearDownTestSuite() {
    delete faces_;
    delete frame_;
  }
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so the tests can rely on faces 0 and
    // 1 being there.
    ASSERT_EQ(facefixture::FaceCount(*faces_), 2) << "expected both copies of Messi's face";
    ASSERT_GE(facefixture::MaxAxis(*faces_), 10);
  }
  static cv::Mat* frame_;
  static FaceMask* faces_;
};

cv::Mat* DetectedFaces::frame_ = nullptr;
FaceMask* DetectedFaces::faces_ = nullptr;

TEST_F(DetectedFaces, EveryEffectAtLowAndHighSettingsFollowsItsFormula) {
  const cv::Mat& frame = *frame_;
  const cv::Mat& selection = facefixture::SelectionMask(*faces_);
  const int maxAxis = facefixture::MaxAxis(*faces_);
  // The four loops give 3 x 2 x 2 x 2 = 24 combinations, covering both ends of each setting with
  // the mask stages on and off.
  for (int effect = 0; effect < 3; ++effect) {
    for (int strength : {1, 10}) {
      for (int feather : {0, 10}) {
        for (int padding : {0, 10}) {
          const EffectSettings s{effect, strength, feather, padding};
          SCOPED_TRACE(testing::Message()
                       << "effect " << effect << " strength " << strength << " feather " << feather
                       << " padding " << padding << " maxAxis " << maxAxis);
          cv::Mat mask;
          const cv::Mat expected = oracle::Render(frame, maxAxis, selection, s, &mask);
          ExpectMatchesOracle(frame, Render(frame, maxAxis, selection, s), expected, mask);
        }
      }
    }
  }
}

TEST_F(DetectedFaces, ADeselectedFaceIsLeftUntouched) {
  const cv::Mat& frame = *frame_;
  // Both areas are fetched before the toggle, while both faces are still selected.
  const cv::Mat face0 = facefixture::FaceArea(*faces_, 0);
  const cv::Mat face1 = facefixture::FaceArea(*faces_, 1);
  faces_->ToggleFaceAt(facefixture::InsideFace(*faces_, 0));
  const cv::Mat& selection = facefixture::SelectionMask(*faces_);
  // Checks that the toggle really deselected face 0; otherwise the loop below would test the wrong
  // thing.
  ASSERT_EQ(cv::countNonZero(selection & face0), 0);
  for (int effect = 0; effect < 3; ++effect) {
    for (int level : {1, 10}) {
      SCOPED_TRACE(testing::Message() << "effect " << effect << " level " << level);
      const EffectSettings s{effect, level, level, level};
      const cv::Mat out = Render(frame, facefixture::MaxAxis(*faces_), selection, s);
      cv::Mat diff;
      cv::absdiff(out, frame, diff);
      // The difference is brought down to one channel so that it can be combined with the
      // one-channel face areas.
      cv::cvtColor(diff, diff, cv::COLOR_RGB2GRAY);
      // The faces stand 548 pixels apart: no padding or feathering of the selected face reaches
      // the other one.
      EXPECT_EQ(cv::countNonZero(diff & face0), 0);
      // The selected face must change over more than half its area, or a renderer that draws
      // nothing would pass.
      EXPECT_GT(cv::countNonZero(diff & face1), cv::countNonZero(face1) / 2);
    }
  }
  // Selects face 0 again for the other tests of the suite, and checks that its whole area returns.
  faces_->ToggleFaceAt(facefixture::InsideFace(*faces_, 0));
  EXPECT_EQ(cv::countNonZero(facefixture::SelectionMask(*faces_) & face0), cv::countNonZero(face0));
}

TEST_F(EffectRenderer, AnEmptySelectionOrAnUnknownEffectCopiesTheFrameExactly) {
  // Full strength, feather and padding are used, so a mask stage that made something out of an
  // empty selection would show.
  const cv::Mat none(frame_.size(), CV_8UC1, cv::Scalar(0));
  const cv::Mat face = Selection(frame_.size(), {{{209, 85}, {33, 42}}});
  for (int effect = 0; effect < 3; ++effect) {
    const cv::Mat out = Render(frame_, 42, none, {effect, 10, 10, 10});
    EXPECT_EQ(cv::norm(out, frame_, cv::NORM_INF), 0) << effect;
  }
  for (int effect : {-1, 3, 7}) {
    const cv::Mat out = Render(frame_, 42, face, {effect, 10, 10, 10});
    EXPECT_EQ(cv::norm(out, frame_, cv::NORM_INF), 0) << effect;
  }
}

TEST_F(EffectRenderer, HighlightTintsGreenByStrength) {
  const cv::Mat selection = Selection(frame_.size(), {{{209, 85}, {33, 42}}});
  const cv::Point inside(209, 85);
  const cv::Vec3b f = frame_.at<cv::Vec3b>(inside);
  for (int strength : {1, 10}) {
    const cv::Vec3b out = Render(frame_, 42, selection, {0, strength, 0, 0}).at<cv::Vec3b>(inside);
    // With no feather or padding the mask is 255 at the centre, so only the keep share mixes. At
    // strength 10, k is 5 / 255, and a green value of 100 becomes 250 + 1.96, about 252.
    const double k = (255 - 25 * strength) / 255.0;
    EXPECT_NEAR(out[0], f[0] * k, 1.0) << strength;
    EXPECT_NEAR(out[1], 255 * (1 - k) + f[1] * k, 1.0) << strength;
    EXPECT_NEAR(out[2], f[2] * k, 1.0) << strength;
  }
}

TEST_F(EffectRenderer, PaddingAndFeatherScaleWithTheFaceAndStartAtTheirThresholds) {
  const cv::Mat selection = Selection(frame_.size(), {{{209, 85}, {20, 25}}});
  const EffectSettings s{2, 5, 0, 1};
  // padding x maxAxis < 30 grows nothing; 30 grows by one step of the ellipse.
  const cv::Mat same = Render(frame_, 29, selection, s);
  cv::Mat unpadded;
  // Only the mask is wanted from this call and the next; their pictures are dropped.
  oracle::Render(frame_, 29, selection, {2, 5, 0, 0}, &unpadded);
  cv::Mat grown;
  oracle::Render(frame_, 30, selection, s, &grown);
  EXPECT_EQ(cv::countNonZero(unpadded), cv::countNonZero(selection));
  EXPECT_GT(cv::countNonZero(grown), cv::countNonZero(selection));
  cv::Mat mask;
  // The mask is passed by reference, and the oracle fills it while the arguments are evaluated, so
  // the comparison already sees the mask of this render.
  ExpectMatchesOracle(frame_, same, oracle::Render(frame_, 29, selection, s, &mask), mask);
  ExpectMatchesOracle(frame_, Render(frame_, 30, selection, s),
                      oracle::Render(frame_, 30, selection, s, &mask), mask);
  // feather x maxAxis < 50 keeps hard edges; 50 smooths by sigma 1.
  for (int axis : {49, 50}) {
    // Feather 1 gives sigma = axis / 50 in integers: 0 at 49 and 1 at 50.
    const EffectSettings f{1, 3, 1, 0};
    ExpectMatchesOracle(frame_, Render(frame_, axis, selection, f),
                        oracle::Render(frame_, axis, selection, f, &mask), mask);
    // Smoothing spreads the mask outwards: a pixel just outside with one selected neighbour in
    // three gets 255 / 3 = 85, so more pixels are non-zero.
    EXPECT_EQ(cv::countNonZero(mask) > cv::countNonZero(selection), axis == 50);
  }
}

TEST_F(EffectRenderer, ExtremeFaceSizesStillRender) {
  const cv::Mat selection = Selection(frame_.size(), {{{209, 85}, {33, 42}}});
  // A face axis larger than the frame reduces Pixelate to a single block (sizes of 0 become 1).
  cv::Mat mask;
  // For a 548-pixel-wide frame the width is 548 / 100000 x 20 / 11, about 0.01, which rounds to 0
  // and is raised to 1.
  const EffectSettings big{2, 10, 0, 0};
  const cv::Mat out = Render(frame_, 100000, selection, big);
  ExpectMatchesOracle(frame_, out, oracle::Render(frame_, 100000, selection, big, &mask), mask);
  // A face axis of 0 counts as 1 rather than dividing by zero.
  const EffectSettings blur{1, 2, 0, 0};
  // The renderer is given 0 and the oracle 1, so a match shows that the renderer makes the
  // replacement itself.
  ExpectMatchesOracle(frame_, Render(frame_, 0, selection, blur),
                      oracle::Render(frame_, 1, selection, blur, &mask), mask);
}

}  // namespace
