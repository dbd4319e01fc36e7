// The blur and the blend on a 1920 x 1080 frame against OpenCV doing the same work, printed as
// ratios of one run. OpenCV runs on one thread, as ours does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "fast_gaussian_blur.h"
#include "mask_blend.h"

namespace {

// Width comes first in cv::Size: 1920 columns by 1080 rows.
const cv::Size kFrame(1920, 1080);
// A share out of 255: 100 / 255 keeps about 0.39 of the old destination in the blend.
constexpr int kKeep = 100;

// The fixed seed yields the same pixels on each call, so both sides of a pair work on equal input.
// The upper bound 256 is exclusive, which gives bytes 0 to 255.
cv::Mat Random(int type, int seed) {
  cv::RNG rng(seed);
  cv::Mat img(kFrame, type);
  rng.fill(img, cv::RNG::UNIFORM, 0, 256);
  return img;
}

// Both images exist before the loop starts, so the timing holds the blur alone and no allocation
// of them.
void OurBlur(benchmark::State& state, int sigma) {
  const cv::Mat src = Random(CV_8UC1, 1);
  cv::Mat dst(kFrame, CV_8UC1);
  for (auto _ : state) {
    FastGaussianBlur(src, dst, sigma);
    benchmark::DoNotOptimize(dst.data);
  }
}

void OpenCvBlur(benchmark::State& state, int sigma) {
  const cv::Mat src = Random(CV_8UC1, 1);
  cv::Mat dst(kFrame, CV_8UC1);
  for (auto _ : state) {
    // An empty size lets OpenCV derive the kernel from sigma, and the vertical sigma left out
    // takes the horizontal one.
    cv::GaussianBlur(src, dst, cv::Size(), sigma);
    benchmark::DoNotOptimize(dst.data);
  }
}

// Every pixel mixes (worst case), or three face-sized ellipses on an empty frame (the usual
// case: most of the mask is 0).
cv::Mat Mask(bool faces) {
  if (!faces) return Random(CV_8UC1, 3);
  cv::Mat mask(kFrame, CV_8UC1, cv::Scalar::all(0));
  for (const cv::Point centre : {cv::Point(500, 400), cv::Point(1000, 500), cv::Point(1500, 350)}) {
    // Half axes of 90 and 120 make each ellipse about 180 x 240 pixels; the three do not overlap
    // and cover about 5 % of the frame.
    cv::ellipse(mask, centre, cv::Size(90, 120), 0, 0, 360, cv::Scalar::all(255), cv::FILLED);
  }
  return mask;
}

void OurBlend(benchmark::State& state, int feather, bool faces) {
  const cv::Mat src = Random(CV_8UC3, 2);
  const cv::Mat mask = Mask(faces);
  cv::Mat dst = Random(CV_8UC3, 4);
  for (auto _ : state) {
    BlendWithMask(src, mask, dst, feather, kKeep);
    benchmark::DoNotOptimize(dst.data);
  }
}

// (src x a + dst x (1 - a)) x (1 - k) + dst x k in OpenCV's float matrices, allocated once.
void OpenCvBlend(benchmark::State& state, int feather, bool faces) {
  const cv::Mat src = Random(CV_8UC3, 2);
  const cv::Mat mask = Mask(faces);
  cv::Mat dst = Random(CV_8UC3, 4);
  const double k = kKeep / 255.0;
  // m starts as a copy because with feather 0 the blur below is skipped and the plain mask is
  // used.
  cv::Mat m = mask.clone(), a, a3, s, d;
  for (auto _ : state) {
    // OpenCV rejects an empty kernel size together with sigma 0, so feather 0 must not get here.
    if (feather >= 1) cv::GaussianBlur(mask, m, cv::Size(), feather);
    m.convertTo(a, CV_32F, 1.0 / 255);
    // The product with a three-channel image needs three channels of alpha, so the one channel is
    // repeated.
    cv::merge(std::vector<cv::Mat>{a, a, a}, a3);
    src.convertTo(s, CV_32F);
    dst.convertTo(d, CV_32F);
    // This has to come before a3 is overwritten with 1 - a.
    cv::multiply(s, a3, s);                      // src x a
    cv::subtract(cv::Scalar::all(1.0), a3, a3);  // 1 - a
    cv::multiply(d, a3, a3);                     // dst x (1 - a)
    cv::add(s, a3, s);                           // t
    // d still holds the untouched destination, as the product above went into a3. With src 200,
    // dst 100 and a = 0.5, t is 150 and the result 150 x 0.608 + 100 x 0.392, about 130.
    cv::addWeighted(s, 1.0 - k, d, k, 0.0, s);   // t x (1 - k) + dst x k
    // Rounds and clamps to 0..255. The next iteration reads this result as its destination.
    s.convertTo(dst, CV_8U);
    benchmark::DoNotOptimize(dst.data);
  }
}

// Console output plus, at the end, each pair's time ratio (ours / OpenCV's).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
      : pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    // The time is per iteration in the unit set at registration, milliseconds here. When a name is
    // reported again, the later time replaces the earlier.
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nRatios (time of ours / time of OpenCV's, below 1 = ours faster):\n");
    for (const auto& [ours, theirs] : pairs_) {
      // A benchmark filter may have left out either half. Testing with count also keeps operator[]
      // from inserting a time of 0 and dividing by it.
      if (!times_.count(ours) || !times_.count(theirs)) continue;
      std::printf("  %-32s %7.2f ms  vs  %-30s %7.2f ms  ratio %.2f\n", ours.c_str(), times_[ours],
                  theirs.c_str(), times_[theirs], times_[ours] / times_[theirs]);
    }
  }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  cv::setNumThreads(1);
  std::vector<std::pair<std::string, std::string>> pairs;
  // Registers both halves and records their names as a pair; the reporter finds the times by these
  // exact strings.
  const auto add = [&pairs](const std::string& ours, const std::string& theirs, auto oursFn,
                            auto theirsFn) {
    benchmark::RegisterBenchmark(ours.c_str(), oursFn)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(theirs.c_str(), theirsFn)->Unit(benchmark::kMillisecond);
    pairs.emplace_back(ours, theirs);
  };
  for (int sigma : {2, 10, 40}) {
    const std::string tag = "/sigma:" + std::to_string(sigma);
    // sigma is captured by value because the benchmarks run long after this loop has ended.
    const auto ours = [sigma](benchmark::State& s) { OurBlur(s, sigma); };
    const auto theirs = [sigma](benchmark::State& s) { OpenCvBlur(s, sigma); };
    add("FastGaussianBlur" + tag, "cv::GaussianBlur" + tag, ours, theirs);
  }
  for (bool faces : {false, true}) {
    for (int feather : {0, 10}) {
      const std::string tag =
          std::string(faces ? "/faces" : "/random") + "/feather:" + std::to_string(feather);
      const auto ours = [feather, faces](benchmark::State& s) { OurBlend(s, feather, faces); };
      const auto theirs = [feather, faces](benchmark::State& s) { OpenCvBlend(s, feather, faces); };
      add("BlendWithMask" + tag, "OpenCvBlend" + tag, ours, theirs);
    }
  }
  // Takes the library's own flags out of argv, so whatever is left counts as unrecognized.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(pairs);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
