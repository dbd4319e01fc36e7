// The effect renderer on a 1920 x 1080 frame with a detected face, for each effect, against one
// cv::GaussianBlur of the whole frame with sigma 10, printed as ratios of one run. OpenCV runs
// on one thread, as the renderer does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "effect_renderer.h"
#include "face_fixture.h"
#include "face_mask.h"

namespace {

const cv::Size kFrame(1920, 1080);

// messi5.jpg enlarged to the frame's height and padded to its width: one face about 300
// pixels tall.
cv::Mat Frame() {
  const cv::Mat both = facefixture::TwoFaces();
  // The left half of the picture, as a view on the same pixels without a copy.
  const cv::Mat one = both(cv::Rect(0, 0, both.cols / 2, both.rows));
  cv::Mat tall, frame;
  // Multiplying before dividing keeps the integer width accurate: a half of 500 x 400 becomes 500
  // * 1080 / 400 = 1350 wide, and the border below adds the other 570 columns.
  cv::resize(one, tall, cv::Size(one.cols * kFrame.height / one.rows, kFrame.height), 0, 0,
             cv::INTER_CUBIC);
  // The scaled picture must not be wider than the frame, since OpenCV refuses a negative border.
  cv::copyMakeBorder(tall, frame, 0, 0, 0, kFrame.width - tall.cols, cv::BORDER_REPLICATE);
  return frame;
}

struct Scene {
  cv::Mat frame;
  std::unique_ptr<FaceMask> faces;
};

// The static is built on the first call only, so the image work and the detection happen once and
// every benchmark shares the result. Callers fetch it before their timing loop to keep that cost
// out of the measurement.
const Scene& TheScene() {
  static Scene scene = [] {
    Scene s{Frame(), nullptr};
    s.faces = facefixture::NewFaceMask(kFrame);
    facefixture::Detect(*s.faces, s.frame);
    return s;
  }();
  return scene;
}

void Render(benchmark::State& state, EffectSettings settings) {
  const Scene& scene = TheScene();
  // Returning before the loop leaves an error in the report instead of a time that says nothing
  // about a face.
  if (facefixture::FaceCount(*scene.faces) == 0) {
    state.SkipWithError("no face detected");
    return;
  }
  cv::Mat display(kFrame, CV_8UC3);
  for (auto _ : state) {
    // The call gets bare pointers with a width and a height but no row step, so the rows must lie
    // without gaps, as they do in these freshly allocated images.
    RenderFaceEffect(scene.frame.data, display.data, kFrame.width, kFrame.height,
                     facefixture::MaxAxis(*scene.faces), facefixture::SelectionMask(*scene.faces),
                     settings);
    benchmark::DoNotOptimize(display.data);
  }
  state.counters["maxAxis"] = facefixture::MaxAxis(*scene.faces);
}

void WholeFrameBlur(benchmark::State& state) {
  const cv::Mat& frame = TheScene().frame;
  cv::Mat out(kFrame, CV_8UC3);
  for (auto _ : state) {
    cv::GaussianBlur(frame, out, cv::Size(0, 0), 10, 10);
    benchmark::DoNotOptimize(out.data);
  }
}

// Serves both as the registered name and as the key Finalize looks up, so the two cannot drift
// apart.
const char kReference[] = "cv::GaussianBlur/whole frame/sigma:10";

// Console output plus, at the end, each render's time as a ratio to the whole-frame blur.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      // The map sorts by text, which would put level 10 before level 5; this list keeps the order
      // of the runs.
      order_.push_back(run.benchmark_name());
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    // With the reference filtered out there is nothing to divide by, so no ratios are printed.
    if (!times_.count(kReference)) return;
    const double reference = times_[kReference];
    std::printf("\nRatios to one %s (%.2f ms):\n", kReference, reference);
    for (const std::string& name : order_) {
      if (name == kReference) continue;
      std::printf("  %-48s %7.2f ms  ratio %.2f\n", name.c_str(), times_[name],
                  times_[name] / reference);
    }
  }

 private:
  std::map<std::string, double> times_;
  std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
  cv::setNumThreads(1);
  benchmark::RegisterBenchmark(kReference, WholeFrameBlur)->Unit(benchmark::kMillisecond);
  const char* names[3] = {"Highlight", "Blur", "Pixelate"};
  for (int effect = 0; effect < 3; ++effect) {
    for (int level : {1, 5, 10}) {
      // The effect number is also the index into names, so the order of that array has to follow
      // the numbering in EffectSettings.
      const EffectSettings s{effect, level, level, level};
      const std::string name = std::string("RenderEffect/") + names[effect] +
                               "/strength,feather,padding:" + std::to_string(level);
      // Captures the settings by value, as the loop variables are gone when the benchmark runs.
      benchmark::RegisterBenchmark(name.c_str(), [s](benchmark::State& st) {
        Render(st, s);
      })->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
