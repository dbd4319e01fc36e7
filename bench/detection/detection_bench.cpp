// Face detection on a 1920 x 1080 frame: the whole pass against the bare network run on the
// same tensor (pre- and post-processing overhead, also timed alone), against OpenCV's DNN module
// running the same model with the same decoding, and the face region map on top of the pass.
#include "face_mask.h"
#include "run_program.h"
#include "test_paths.h"
#include "yolov8_face.h"

#include <opencv2/dnn.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>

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

Yolov8Face& Detector() {
  static Yolov8Face detector;
  static const bool loaded = [] {
    // The load's console lines would break up the table.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    const bool ok = detector.LoadModel(testpaths::Model());
    std::fflush(stdout);
    if (saved >= 0) dup2(saved, STDOUT_FILENO);
    if (null >= 0) close(null);
    if (saved >= 0) close(saved);
    return ok;
  }();
  if (!loaded) std::cerr << "the model did not load\n";
  return detector;
}

// The letterboxed frame as the network's input blob.
cv::Mat Blob() {
  cv::Mat boxed;
  cv::Vec4d geometry;
  Yolov8Face::LetterboxImage(Frame(), boxed, geometry, {640, 640}, {114, 114, 114});
  return cv::dnn::blobFromImage(boxed, 1.0 / 255.0, {640, 640}, cv::Scalar(), false, false, CV_32F);
}

void BM_Detect(benchmark::State& state) {
  Yolov8Face& detector = Detector();
  std::vector<FaceDetection> faces;
  for (auto _ : state) {
    detector.Detect(Frame(), faces);
    benchmark::DoNotOptimize(faces.data());
  }
  state.counters["faces"] = static_cast<double>(faces.size());
}

// The session alone, built like the detector's, on the same input tensor.
void BM_SessionRun(benchmark::State& state) {
  const OrtApi& api = ort::Api();
  OrtEnv* rawEnv = nullptr;
  ort::Check(api.CreateEnv(ORT_LOGGING_LEVEL_ERROR, "bench", &rawEnv));
  ort::EnvPtr env(rawEnv);
  OrtSessionOptions* rawOptions = nullptr;
  ort::Check(api.CreateSessionOptions(&rawOptions));
  ort::SessionOptionsPtr options(rawOptions);
  ort::Check(api.SetSessionGraphOptimizationLevel(options.get(), ORT_ENABLE_EXTENDED));
  OrtSession* rawSession = nullptr;
  ort::Check(api.CreateSession(env.get(), testpaths::Model().c_str(), options.get(), &rawSession));
  ort::SessionPtr session(rawSession);
  OrtMemoryInfo* rawInfo = nullptr;
  ort::Check(api.CreateCpuMemoryInfo(OrtDeviceAllocator, OrtMemTypeCPUOutput, &rawInfo));
  ort::MemoryInfoPtr info(rawInfo);

  cv::Mat blob = Blob();
  const int64_t shape[4] = {1, 3, 640, 640};
  OrtValue* rawTensor = nullptr;
  ort::Check(api.CreateTensorWithDataAsOrtValue(info.get(), blob.ptr<float>(),
                                                blob.total() * sizeof(float), shape, 4,
                                                ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, &rawTensor));
  ort::ValuePtr tensor(rawTensor);
  const char* inputs[1] = {"images"};
  const char* outputs[3] = {"1076", "1084", "output0"};
  const OrtValue* inputValues[1] = {tensor.get()};
  for (int warm = 0; warm < 3; ++warm) {
    OrtValue* results[3] = {};
    ort::Check(api.Run(session.get(), nullptr, inputs, inputValues, 1, outputs, 3, results));
    for (OrtValue* r : results) api.ReleaseValue(r);
  }
  for (auto _ : state) {
    OrtValue* results[3] = {};
    ort::Check(api.Run(session.get(), nullptr, inputs, inputValues, 1, outputs, 3, results));
    for (OrtValue* r : results) api.ReleaseValue(r);
  }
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

// What Detect adds around the network run: letterbox, blob, decoding of the three maps (taken
// once from the network) and suppression.
void BM_PreAndPostProcessing(benchmark::State& state) {
  cv::dnn::Net net = cv::dnn::readNetFromONNX(testpaths::Model());
  net.setInput(Blob());
  std::vector<cv::Mat> maps;
  net.forward(maps, std::vector<std::string>{"1076", "1084", "output0"});
  const Yolov8Face& detector = Detector();
  const cv::Mat& frame = Frame();
  std::vector<int> kept;
  for (auto _ : state) {
    cv::Mat boxed;
    cv::Vec4d geometry;
    Yolov8Face::LetterboxImage(frame, boxed, geometry, {640, 640}, {114, 114, 114});
    cv::Mat blob =
        cv::dnn::blobFromImage(boxed, 1.0 / 255.0, {640, 640}, cv::Scalar(), false, false, CV_32F);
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

BENCHMARK(BM_Detect)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SessionRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenCvDnn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreAndPostProcessing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FaceMaskDetectFaces)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints the usual table, then the ratios of the median times measured in this run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Iteration) times[name].push_back(run.GetAdjustedRealTime());
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratio("Detect / bare session Run", "BM_Detect", "BM_SessionRun");
    Ratio("pre- and post-processing / Run", "BM_PreAndPostProcessing", "BM_SessionRun");
    Ratio("Detect / OpenCV DNN pass", "BM_Detect", "BM_OpenCvDnn");
    Ratio("FaceMask::DetectFaces / Detect", "BM_FaceMaskDetectFaces", "BM_Detect");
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
      std::printf("%-32s %.2f\n", what, numerator / denominator);
    }
  }
  std::map<std::string, std::vector<double>> times;
  std::map<std::string, double> medians;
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
