// Loading the face model: success, the console lines, refused files and models.
#include "test_models.h"
#include "test_paths.h"
#include "yolov8_face.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using detectiontest::MakeModel;
using testing::HasSubstr;

namespace {

const std::string kCpuLines =
    "Your ORT build without GPU. Change to CPU.\n"
    "************* Infer model on CPU! *************\n";
const std::string kGpuLine = "************* Infer model on GPU! *************\n";
const std::string kWarmUp = "Start warming up\nWarm up done !\n";

// Whether the runtime lists the CUDA provider (it does, without shipping its library).
bool CudaListed() {
  char** providers = nullptr;
  int count = 0;
  ort::Check(ort::Api().GetAvailableProviders(&providers, &count));
  bool listed = false;
  for (int i = 0; i < count; ++i)
    listed = listed || std::string(providers[i]) == "CUDAExecutionProvider";
  ort::Check(ort::Api().ReleaseAvailableProviders(providers, count));
  return listed;
}

// The CUDA provider is tried only when its libraries lie beside the runtime's; this build
// ships the runtime alone.
bool CudaShipped() {
  for (const char* name :
       {"libonnxruntime_providers_shared.so", "libonnxruntime_providers_cuda.so"})
    if (access((std::string(RUNTIME_FOLDER) + "/" + name).c_str(), F_OK) != 0) return false;
  return true;
}

// The console lines of the provider choice on this machine.
std::string ProviderLines() {
  return CudaListed() && CudaShipped() ? kGpuLine : kCpuLines;
}

struct LoadResult {
  bool loaded;
  std::string console;
  std::string errors;  // what the runtime wrote to standard error
};

LoadResult Load(Yolov8Face& detector, const std::string& path) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const bool loaded = detector.LoadModel(path);
  std::string console = testing::internal::GetCapturedStdout();
  return {loaded, console, testing::internal::GetCapturedStderr()};
}

std::string WriteFile(const std::string& name, const std::string& content) {
  const std::string path = testpaths::ScratchDir() + "/" + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(DetectorSession, LoadsTheModelOnTheCpuWithItsConsoleLines) {
  Yolov8Face detector;
  const LoadResult result = Load(detector, testpaths::Model());
  ASSERT_TRUE(result.loaded);
  EXPECT_TRUE(detector.IsLoaded());
  EXPECT_EQ(result.console, ProviderLines() + kWarmUp);
  // No provider whose library is missing was tried: the runtime had nothing to complain about.
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(detector.GetInputShape(), (std::vector<int64_t>{1, 3, 640, 640}));
  EXPECT_FALSE(detector.IsDynamicShape());
  EXPECT_EQ(detector.GetInputElementType(), ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT);
  EXPECT_EQ(detector.GetOutputElementType(), ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT);
  // Every run asks for output 1, output 2, output 0: strides 16, 32, 8 for this model.
  EXPECT_EQ(detector.GetOutputNames(), (std::vector<std::string>{"1076", "1084", "output0"}));
  ASSERT_EQ(detector.GetOutputShapes().size(), 3u);
  EXPECT_EQ(detector.GetOutputShapes()[0], (std::vector<int64_t>{1, 80, 40, 40}));
}

TEST(DetectorSession, DetectionUsesTheOutputsInRunOrder) {
  Yolov8Face detector;
  ASSERT_TRUE(Load(detector, testpaths::SmallModel()).loaded);
  std::vector<FaceDetection> faces;
  ASSERT_TRUE(detector.Detect(cv::Mat(480, 640, CV_8UC3, cv::Scalar(90, 120, 150)), faces));
  const std::vector<std::vector<int64_t>> expected = {
      {1, 80, 40, 40}, {1, 80, 20, 20}, {1, 80, 80, 80}};
  EXPECT_EQ(detector.GetOutputShapes(), expected);
}

TEST(DetectorSession, RefusedFilesGiveFalseAfterTheProviderLines) {
  const std::string model = ReadFile(testpaths::Model());
  ASSERT_GT(model.size(), 1000u);
  struct Case {
    const char* what;
    std::string path;
  } cases[] = {
      {"missing", testpaths::ScratchDir() + "/no-such-model.dat"},
      {"empty", WriteFile("empty.dat", "")},
      {"garbage", WriteFile("garbage.dat", std::string(4096, '\x5a') + "not a model")},
      {"truncated", WriteFile("truncated.dat", model.substr(0, model.size() / 2))},
      {"folder", testpaths::ScratchDir()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Yolov8Face detector;
    const LoadResult result = Load(detector, c.path);
    EXPECT_FALSE(result.loaded);
    EXPECT_FALSE(detector.IsLoaded());
    EXPECT_EQ(result.console, ProviderLines());
  }
}

TEST(DetectorSession, AModelWithOneOutputIsNotAFaceModel) {
  const std::string path = MakeModel("one-output");
  ASSERT_FALSE(path.empty()) << "could not make the test model";
  Yolov8Face detector;
  const LoadResult result = Load(detector, path);
  EXPECT_FALSE(result.loaded);
  EXPECT_EQ(result.console,
            ProviderLines() +
                "This model has 1output(s), which is not a face detection model. Please check "
                "your model name or path!\n");
  std::vector<FaceDetection> faces(1);
  EXPECT_FALSE(detector.Detect(cv::Mat(64, 64, CV_8UC3, cv::Scalar::all(0)), faces));
}

TEST(DetectorSession, FreeInputDimensionsTakeTheNetworkSize) {
  const std::string path = MakeModel("dynamic");
  ASSERT_FALSE(path.empty()) << "could not make the test model";
  Yolov8Face detector;
  const LoadResult result = Load(detector, path);
  EXPECT_TRUE(result.loaded);
  EXPECT_THAT(result.console, HasSubstr(kWarmUp));
  EXPECT_TRUE(detector.IsDynamicShape());
  EXPECT_EQ(detector.GetInputShape(), (std::vector<int64_t>{1, 3, 640, 640}));
  // Its outputs are no face maps: detection refuses them instead of reading past them.
  std::vector<FaceDetection> faces;
  EXPECT_THROW(detector.Detect(cv::Mat(64, 64, CV_8UC3, cv::Scalar::all(0)), faces),
               std::invalid_argument);
}

TEST(DetectorSession, DetectBeforeALoadLeavesTheListAlone) {
  Yolov8Face detector;
  FaceDetection kept;
  kept.confidence = 0.5f;
  kept.box = cv::Rect(1, 2, 3, 4);
  std::vector<FaceDetection> faces = {kept};
  EXPECT_FALSE(detector.Detect(cv::Mat(480, 640, CV_8UC3, cv::Scalar::all(0)), faces));
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].box, kept.box);

  // A failed load keeps it unloaded.
  Load(detector, testpaths::ScratchDir() + "/missing.dat");
  EXPECT_FALSE(detector.Detect(cv::Mat(480, 640, CV_8UC3, cv::Scalar::all(0)), faces));
  EXPECT_EQ(faces.size(), 1u);
}

// Half the cores, rounded up, and never more than eight: the workers spin, so one per core
// would take the cores that the decoder, the renderer and other programs need.
TEST(DetectorSession, IntraOpThreadsFollowTheCoreCount) {
  const std::pair<unsigned, int> cases[] = {{0, 1}, {1, 1}, {2, 1},  {3, 2},  {4, 2},
                                            {8, 4}, {9, 5}, {15, 8}, {16, 8}, {64, 8}};
  for (const auto& [cores, threads] : cases) {
    EXPECT_EQ(Yolov8Face::DefaultIntraOpThreads(cores), threads) << cores;
  }
}

std::vector<std::string> FilesUnder(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    files.push_back(entry.path().string());
  return files;
}

// The runtime's telemetry is off before anything else: loading the model with a fresh home
// folder writes nothing there (no device identifier or event store in its cache folder) and
// no log file of the process in /tmp.
TEST(DetectorSession, TheRuntimeWritesNothingAboutTheUser) {
  const std::string home = testpaths::ScratchDir() + "/empty home";
  const std::string errors = testpaths::ScratchDir() + "/probe errors.txt";
  std::filesystem::create_directories(home);
  const std::string homeVariable = "HOME=" + home;
  const std::string model = testpaths::Model();
  char* const argv[] = {const_cast<char*>(LOAD_MODEL_PROBE), const_cast<char*>(model.c_str()),
                        nullptr};
  char* const environment[] = {const_cast<char*>(homeVariable.c_str()),
                               const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Older runs of other programs may have left a log under the number this process gets.
  const auto started = std::filesystem::file_time_type::clock::now();
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, LOAD_MODEL_PROBE, &actions, nullptr, argv, environment), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "status " << status << ": " << ReadFile(errors);
  EXPECT_EQ(FilesUnder(home), std::vector<std::string>());
  const std::filesystem::path log = "/tmp/mat-debug-" + std::to_string(pid) + ".log";
  std::error_code error;
  const auto written = std::filesystem::last_write_time(log, error);
  EXPECT_TRUE(error || written < started) << log << " was written by the probe";
  EXPECT_EQ(ReadFile(errors), "");
}

TEST(DetectorSession, CheckStrideNeedsMultiplesOfTheLastStride) {
  EXPECT_TRUE(Yolov8Face::CheckStride(640, 640, {8, 16, 32}, 3));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(Yolov8Face::CheckStride(640, 650, {8, 16, 32}, 3));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Error:_netHeight and _netWidth must be multiple of max stride 32!\n");
  EXPECT_TRUE(Yolov8Face::CheckStride(640, 656, {8, 16, 32}, 2));
}
