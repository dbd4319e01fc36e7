// Face detection on a 1920 x 1080 frame: the whole pass against the bare network run on the
// same tensor (pre- and post-processing overhead, also timed alone), against OpenCV's DNN module
// running the same model with the same decoding, and the face region map on top of the pass.
// The pass and the bare run take the session's intra-op thread count as their argument (0 is
// the detector's own choice for this machine).
#include "face_mask.h"
#include "run_program.h"
#include "test_paths.h"
#include "yolov8_face.h"

#include <onnxruntime_session_options_config_keys.h>

#include <opencv2/dnn.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>

namespace {

// A frame of Megamind.avi with two faces, scaled to 1920 x 1080, as R, G, B.
const cv::Mat& Frame() {
  static const cv::Mat frame = [] {
    const std::string path = testpaths::ScratchDir() + "/frame.png";
    testsupport::RunProgram({"ffmpeg", "-v", "error", "-y", "-i",
                             testpaths::OpenCvSample("Megamind.avi"), "-vf",
                             "select=eq(n\\,40),scale=1920:1080", "-frames:v", "1", path});
    cv::Mat bgr = cv::imread(path), rgb;
    if (bgr.empty()) return cv::Mat(1080, 1920, CV_8UC3, cv::Scalar::all(100));
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    return rgb;
  }();
  return frame;
}

// The model loads with its console lines sent away: they would break up the table.
bool LoadQuietly(Yolov8Face& detector) {
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, STDOUT_FILENO);
  const bool ok = detector.LoadModel(testpaths::Model());
  std::fflush(stdout);
  if (saved >= 0) dup2(saved, STDOUT_FILENO);
  if (null >= 0) close(null);
  if (saved >= 0) close(saved);
  if (!ok) std::cerr << "the model did not load\n";
  return ok;
}

// One detector per intra-op thread count, loaded when first asked for.
Yolov8Face& Detector(int threads = 0) {
  static std::map<int, std::unique_ptr<Yolov8Face>> detectors;
  std::unique_ptr<Yolov8Face>& detector = detectors[threads];
  if (!detector) {
    detector = std::make_unique<Yolov8Face>();
    detector->intraOpThreads = threads;
    LoadQuietly(*detector);
  }
  return *detector;
}

int Threads(int argument) {
  return argument > 0 ? argument
                      : Yolov8Face::DefaultIntraOpThreads(std::thread::hardware_concurrency());
}

// The letterboxed frame as the network's input blob.
cv::Mat Blob() {
  cv::Mat boxed;
  cv::Vec4d geometry;
  Yolov8Face::LetterboxImage(Frame(), boxed, geometry, {640, 640}, {114, 114, 114});
  return cv::dnn::blobFromImage(boxed, 1.0 / 255.0, {640, 640}, cv::Scalar(), false, false, CV_32F);
}

void BM_Detect(benchmark::State& state) {
  Yolov8Face& detector = Detector(static_cast<int>(state.range(0)));
  std::vector<FaceDetection> faces;
  for (auto _ : state) {
    detector.Detect(Frame(), faces);
    benchmark::DoNotOptimize(faces.data());
  }
  state.counters["faces"] = static_cast<double>(faces.size());
  state.counters["threads"] = Threads(static_cast<int>(state.range(0)));
}

// A session built like the detector's (its thread count, spinning only within a run, no memory
// pattern), with its own environment, run on the letterboxed frame's blob as it stands.
class BareSession {
 public:
  explicit BareSession(int threads) : blob_(Blob()) {
    const OrtApi& api = ort::Api();
    OrtEnv* rawEnv = nullptr;
    ort::Check(api.CreateEnv(ORT_LOGGING_LEVEL_ERROR, "bench", &rawEnv));
    env_.reset(rawEnv);
    OrtSessionOptions* rawOptions = nullptr;
    ort::Check(api.CreateSessionOptions(&rawOptions));
    options_.reset(rawOptions);
    ort::Check(api.SetSessionGraphOptimizationLevel(options_.get(), ORT_ENABLE_EXTENDED));
    ort::Check(api.SetIntraOpNumThreads(options_.get(), threads));
    ort::Check(
        api.AddSessionConfigEntry(options_.get(), kOrtSessionOptionsConfigForceSpinningStop, "1"));
    ort::Check(api.DisableMemPattern(options_.get()));
    OrtSession* rawSession = nullptr;
    ort::Check(
        api.CreateSession(env_.get(), testpaths::Model().c_str(), options_.get(), &rawSession));
    session_.reset(rawSession);
    OrtMemoryInfo* rawInfo = nullptr;
    ort::Check(api.CreateCpuMemoryInfo(OrtDeviceAllocator, OrtMemTypeCPUOutput, &rawInfo));
    info_.reset(rawInfo);
    const int64_t shape[4] = {1, 3, 640, 640};
    OrtValue* rawTensor = nullptr;
    ort::Check(api.CreateTensorWithDataAsOrtValue(info_.get(), blob_.ptr<float>(),
                                                  blob_.total() * sizeof(float), shape, 4,
                                                  ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, &rawTensor));
    tensor_.reset(rawTensor);
    for (int warm = 0; warm < 3; ++warm) Run();
  }

  void Run() {
    const OrtApi& api = ort::Api();
    const char* inputs[1] = {"images"};
    const char* outputs[3] = {"1076", "1084", "output0"};
    const OrtValue* inputValues[1] = {tensor_.get()};
    OrtValue* results[3] = {};
    ort::Check(api.Run(session_.get(), nullptr, inputs, inputValues, 1, outputs, 3, results));
    for (OrtValue* r : results) api.ReleaseValue(r);
  }

 private:
  cv::Mat blob_;
  ort::EnvPtr env_;
  ort::SessionOptionsPtr options_;
  ort::SessionPtr session_;
  ort::MemoryInfoPtr info_;
  ort::ValuePtr tensor_;
};

// One bare session per intra-op thread count, made when first asked for.
BareSession& Bare(int threads) {
  static std::map<int, std::unique_ptr<BareSession>> sessions;
  std::unique_ptr<BareSession>& session = sessions[threads];
  if (!session) session = std::make_unique<BareSession>(threads);
  return *session;
}

// The session alone, built like the detector's, on the same input tensor.
void BM_SessionRun(benchmark::State& state) {
  const int threads = Threads(static_cast<int>(state.range(0)));
  BareSession& session = Bare(threads);
  for (auto _ : state) session.Run();
  state.counters["threads"] = threads;
}

// Detect and the bare run in turn, each timed alone, so that both meet the same load however
// it changes; a short pause before each lets the other session's workers stop spinning.
void BM_DetectAgainstRun(benchmark::State& state) {
  const int threads = Threads(static_cast<int>(state.range(0)));
  Yolov8Face& detector = Detector(static_cast<int>(state.range(0)));
  BareSession& session = Bare(threads);
  std::vector<FaceDetection> faces;
  using Clock = std::chrono::steady_clock;
  Clock::duration detect{}, run{};
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const Clock::time_point t0 = Clock::now();
    detector.Detect(Frame(), faces);
    const Clock::time_point t1 = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const Clock::time_point t2 = Clock::now();
    session.Run();
    const Clock::time_point t3 = Clock::now();
    detect += t1 - t0;
    run += t3 - t2;
    state.SetIterationTime(std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count());
  }
  state.counters["detect_over_run"] =
      std::chrono::duration<double>(detect).count() / std::chrono::duration<double>(run).count();
  state.counters["threads"] = threads;
}

// OpenCV's DNN module in place of the runtime, with the same letterbox and decoding.
void BM_OpenCvDnn(benchmark::State& state) {
  cv::dnn::Net net = cv::dnn::readNetFromONNX(testpaths::Model());
  const Yolov8Face& detector = Detector();
  const cv::Mat& frame = Frame();
  const std::vector<std::string> names = {"1076", "1084", "output0"};
  std::vector<int> kept;
  // The first forward allocates the network's layers: keep it out of the timing.
  net.setInput(Blob());
  std::vector<cv::Mat> warmUp;
  net.forward(warmUp, names);
  for (auto _ : state) {
    cv::Mat boxed;
    cv::Vec4d geometry;
    Yolov8Face::LetterboxImage(frame, boxed, geometry, {640, 640}, {114, 114, 114});
    net.setInput(
        cv::dnn::blobFromImage(boxed, 1.0 / 255.0, {640, 640}, cv::Scalar(), false, false, CV_32F));
    std::vector<cv::Mat> maps;
    net.forward(maps, names);
    std::vector<cv::Rect> boxes;
    std::vector<float> scores;
    std::vector<std::vector<cv::Point>> landmarks;
    for (const cv::Mat& map : maps) {
      detector.DecodeProposals(map, boxes, scores, landmarks, frame.rows, frame.cols, 3.0f, 3.0f,
                               140, 0);
    }
    cv::dnn::NMSBoxes(boxes, scores, 0.25f, 0.7f, kept);
    benchmark::DoNotOptimize(kept.data());
  }
  state.counters["faces"] = static_cast<double>(kept.size());
}

// What Detect adds around the network run: letterbox and blob (into kept storage, as Detect
// does), decoding of the three maps (taken once from the network) and suppression.
void BM_PreAndPostProcessing(benchmark::State& state) {
  cv::dnn::Net net = cv::dnn::readNetFromONNX(testpaths::Model());
  net.setInput(Blob());
  std::vector<cv::Mat> maps;
  net.forward(maps, std::vector<std::string>{"1076", "1084", "output0"});
  const Yolov8Face& detector = Detector();
  const cv::Mat& frame = Frame();
  std::vector<int> kept;
  std::vector<cv::Mat> boxed = {cv::Mat(640, 640, CV_8UC3)};
  cv::Mat blob;
  for (auto _ : state) {
    Yolov8Face::LetterboxInto(frame, boxed[0], {114, 114, 114});
    Yolov8Face::ImagesToBlob(boxed, blob);
    benchmark::DoNotOptimize(blob.data);
    std::vector<cv::Rect> boxes;
    std::vector<float> scores;
    std::vector<std::vector<cv::Point>> landmarks;
    for (const cv::Mat& map : maps) {
      detector.DecodeProposals(map, boxes, scores, landmarks, frame.rows, frame.cols, 3.0f, 3.0f,
                               140, 0);
    }
    cv::dnn::NMSBoxes(boxes, scores, 0.25f, 0.7f, kept);
    benchmark::DoNotOptimize(kept.data());
  }
}

void BM_FaceMaskDetectFaces(benchmark::State& state) {
  FaceMask mask(1920, 1080, &Detector());
  for (auto _ : state) mask.DetectFaces(Frame());
  state.counters["faces"] = mask.GetFaceCount();
}

// The thread counts the detector's choice was made from: 1, 4, 8 and every core.
std::vector<int> CandidateThreads() {
  std::vector<int> counts = {1, 4, 8};
  const int all = static_cast<int>(std::thread::hardware_concurrency());
  if (all != 1 && all != 4 && all != 8) counts.push_back(all);
  return counts;
}

// 0 is the detector's own choice.
void ThreadCounts(benchmark::internal::Benchmark* b) {
  b->ArgName("threads")->Arg(0);
  for (int threads : CandidateThreads()) b->Arg(threads);
}

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Every candidate thread count in turn within each iteration, in a shuffled order, so that all
// of them meet the same load however it changes: the median time of a run for each, and the
// process's CPU time per run with the workers' spinning after it, measured until the end of a
// 50 ms pause (about what a playback step does besides the run) in which they wind down.
void BM_ThreadSweep(benchmark::State& state) {
  const std::vector<int> counts = CandidateThreads();
  std::map<int, std::vector<double>> times;
  std::map<int, double> cpu;
  for (int threads : counts) Bare(threads);
  using Clock = std::chrono::steady_clock;
  std::mt19937 random(7);
  std::vector<int> order = counts;
  for (auto _ : state) {
    std::shuffle(order.begin(), order.end(), random);
    for (int threads : order) {
      const double cpuStart = ProcessCpuSeconds();
      const Clock::time_point start = Clock::now();
      Bare(threads).Run();
      times[threads].push_back(
          std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      cpu[threads] += ProcessCpuSeconds() - cpuStart;
    }
  }
  for (int threads : counts) {
    std::vector<double>& t = times[threads];
    std::sort(t.begin(), t.end());
    const std::string name = "t" + std::to_string(threads);
    state.counters[name + "_ms"] = t[t.size() / 2];
    state.counters[name + "_p90_ms"] = t[t.size() * 9 / 10];
    state.counters[name + "_cpu_ms"] = 1000 * cpu[threads] / t.size();
  }
}

BENCHMARK(BM_Detect)->Apply(ThreadCounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SessionRun)->Apply(ThreadCounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DetectAgainstRun)
    ->ArgName("threads")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(10);
BENCHMARK(BM_ThreadSweep)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(20);
BENCHMARK(BM_OpenCvDnn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreAndPostProcessing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FaceMaskDetectFaces)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints the usual table, then the ratios of the median times measured in this run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& args = run.run_name.args;
      const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
      if (run.run_type == Run::RT_Iteration) times[name].push_back(run.GetAdjustedRealTime());
      const auto alternating = run.counters.find("detect_over_run");
      if (run.run_type == Run::RT_Iteration && alternating != run.counters.end()) {
        alternatingRatios.push_back(alternating->second);
      }
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const std::string& threads : ThreadArgs()) {
      Ratio(("Detect / bare session Run, " + threads).c_str(), "BM_Detect/" + threads,
            "BM_SessionRun/" + threads);
    }
    for (const std::string& threads : ThreadArgs()) {
      Ratio(("bare session Run, " + threads + " / threads:0").c_str(), "BM_SessionRun/" + threads,
            "BM_SessionRun/threads:0");
    }
    if (!alternatingRatios.empty()) {
      std::sort(alternatingRatios.begin(), alternatingRatios.end());
      std::printf("%-44s %.2f\n", "Detect / bare session Run, in turn, threads:0",
                  alternatingRatios[alternatingRatios.size() / 2]);
    }
    Ratio("pre- and post-processing / Run", "BM_PreAndPostProcessing", "BM_SessionRun/threads:0");
    Ratio("Detect / OpenCV DNN pass", "BM_Detect/threads:0", "BM_OpenCvDnn");
    Ratio("FaceMask::DetectFaces / Detect", "BM_FaceMaskDetectFaces", "BM_Detect/threads:0");
  }

 private:
  double Median(const std::string& name) {
    if (medians.count(name)) return medians[name];
    std::vector<double>& values = times[name];
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }
  void Ratio(const char* what, const std::string& a, const std::string& b) {
    const double numerator = Median(a), denominator = Median(b);
    if (numerator > 0 && denominator > 0) {
      std::printf("%-44s %.2f\n", what, numerator / denominator);
    }
  }
  // The thread arguments that were run, as "threads:N".
  std::vector<std::string> ThreadArgs() const {
    std::set<std::string> args;
    const std::string prefix = "BM_SessionRun/";
    const auto add = [&](const std::string& name) {
      if (name.rfind(prefix, 0) == 0) args.insert(name.substr(prefix.size()));
    };
    for (const auto& entry : times) add(entry.first);
    for (const auto& entry : medians) add(entry.first);
    return std::vector<std::string>(args.begin(), args.end());
  }
  std::map<std::string, std::vector<double>> times;
  std::map<std::string, double> medians;
  std::vector<double> alternatingRatios;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Frame();  // decoded and loaded before any timing
  Detector();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
