// The detector's session: construction, model loading, checks and warm-up.
#include "yolov8_face.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <thread>

#include <onnxruntime_session_options_config_keys.h>

#include "runtime_library.h"

namespace {

const char* const kCudaProvider = "CUDAExecutionProvider";
// The runtime lists CUDA in every build; it works only with these beside the runtime.
const char* const kCudaLibraries[] = {"libonnxruntime_providers_shared.so",
                                      "libonnxruntime_providers_cuda.so"};

bool CudaLibrariesPresent() {
  return std::all_of(std::begin(kCudaLibraries), std::end(kCudaLibraries),
                     [](const char* name) { return ort::LibraryBesideRuntime(name); });
}

void WriteCpuLines() {
  std::cout << "Your ORT build without GPU. Change to CPU.\n"
            << "************* Infer model on CPU! *************" << std::endl;
}

std::vector<int64_t> TensorShape(const OrtTensorTypeAndShapeInfo* info) {
  const OrtApi& api = ort::Api();
  size_t count = 0;
  ort::Check(api.GetDimensionsCount(info, &count));
  std::vector<int64_t> shape(count);
  ort::Check(api.GetDimensions(info, shape.data(), count));
  return shape;
}

const OrtTensorTypeAndShapeInfo* TensorInfo(const ort::TypeInfoPtr& typeInfo) {
  const OrtTensorTypeAndShapeInfo* info = nullptr;
  ort::Check(ort::Api().CastTypeInfoToTensorInfo(typeInfo.get(), &info));
  if (!info) throw ort::Error("the model's input or output is not a tensor");
  return info;
}

}  // namespace

Yolov8Face::Yolov8Face() {
  const OrtApi& api = ort::Api();
  OrtEnv* rawEnv = nullptr;
  ort::Check(api.CreateEnv(ORT_LOGGING_LEVEL_ERROR, "Yolov8-Face", &rawEnv));
  env.reset(rawEnv);
  ort::Check(api.DisableTelemetryEvents(env.get()));
  ort::Check(api.SetLanguageProjection(env.get(), ORT_PROJECTION_CPLUSPLUS));
  OrtSessionOptions* rawOptions = nullptr;
  ort::Check(api.CreateSessionOptions(&rawOptions));
  sessionOptions.reset(rawOptions);
  OrtMemoryInfo* rawInfo = nullptr;
  ort::Check(api.CreateCpuMemoryInfo(OrtDeviceAllocator, OrtMemTypeCPUOutput, &rawInfo));
  memoryInfo.reset(rawInfo);
}

Yolov8Face::~Yolov8Face() = default;

bool Yolov8Face::LoadModel(const std::string& modelPath) {
  if (batchSize < 1) batchSize = 1;
  loaded = false;
  session.reset();
  try {
    const OrtApi& api = ort::Api();
    ChooseProvider();
    ort::Check(api.SetSessionGraphOptimizationLevel(sessionOptions.get(), ORT_ENABLE_EXTENDED));
    const int threads = intraOpThreads > 0
                            ? intraOpThreads
                            : DefaultIntraOpThreads(std::thread::hardware_concurrency());
    ort::Check(api.SetIntraOpNumThreads(sessionOptions.get(), threads));
    // The workers keep spinning between the network's layers, where it pays; once a run has
    // returned, the next one is a whole frame away and their spinning would only take cores.
    ort::Check(api.AddSessionConfigEntry(sessionOptions.get(),
                                         kOrtSessionOptionsConfigForceSpinningStop, "1"));
    // Without the memory pattern a pass places its tensors one by one in memory that the
    // runtime reuses, instead of in one block that holds all of them at once: two passes at
    // once then keep about 20 MB less, for a few percent of a pass.
    ort::Check(api.DisableMemPattern(sessionOptions.get()));
    // On Linux the runtime's path characters are bytes: the 8-bit path is used as it is.
    OrtSession* rawSession = nullptr;
    ort::Check(api.CreateSession(env.get(), modelPath.c_str(), sessionOptions.get(), &rawSession));
    session.reset(rawSession);
    OrtAllocator* allocator = nullptr;
    ort::Check(api.GetAllocatorWithDefaultOptions(&allocator));
    ReadInput(allocator);
    if (!ReadOutputs(allocator)) return false;
    WarmUp();
    loaded = true;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void Yolov8Face::ChooseProvider() {
  const OrtApi& api = ort::Api();
  char** providers = nullptr;
  int providerCount = 0;
  ort::Check(api.GetAvailableProviders(&providers, &providerCount));
  bool cudaListed = false;
  for (int i = 0; i < providerCount; ++i) {
    if (std::strcmp(providers[i], kCudaProvider) == 0) cudaListed = true;
  }
  ort::Check(api.ReleaseAvailableProviders(providers, providerCount));
  // Requesting a provider whose library is missing makes the runtime print an error of its own.
  if (!cudaListed || !CudaLibrariesPresent()) {
    WriteCpuLines();
    return;
  }
  std::cout << "************* Infer model on GPU! *************" << std::endl;
  OrtStatus* status = OrtSessionOptionsAppendExecutionProvider_CUDA(sessionOptions.get(), 0);
  if (status) {
    // The provider can still fail (no device, no driver); the session then runs on the CPU,
    // and the console says so rather than claiming the GPU.
    ort::Ignore(status);
    WriteCpuLines();
  }
}

void Yolov8Face::ReadInput(OrtAllocator* allocator) {
  const OrtApi& api = ort::Api();
  ort::Check(api.SessionGetInputCount(session.get(), &inputCount));
  char* name = nullptr;
  ort::Check(api.SessionGetInputName(session.get(), 0, allocator, &name));
  inputName = ort::AllocatedString(allocator, name);
  inputNames = {inputName.get()};
  OrtTypeInfo* rawType = nullptr;
  ort::Check(api.SessionGetInputTypeInfo(session.get(), 0, &rawType));
  ort::TypeInfoPtr typeInfo(rawType);
  const OrtTensorTypeAndShapeInfo* info = TensorInfo(typeInfo);
  ONNXTensorElementDataType type = ONNX_TENSOR_ELEMENT_DATA_TYPE_UNDEFINED;
  ort::Check(api.GetTensorElementType(info, &type));
  inputElementType = type;
  inputShape = TensorShape(info);
  if (inputShape.size() != 4) throw ort::Error("the model's input is not an image batch");
  if (inputShape[0] == -1) {
    dynamicShape = true;
    inputShape[0] = batchSize;
  }
  if (inputShape[2] == -1 || inputShape[3] == -1) {
    dynamicShape = true;
    inputShape[2] = netHeight;
    inputShape[3] = netWidth;
  }
  ShapeProduct(inputShape);  // throws for a shape with other free or absurd dimensions
}

bool Yolov8Face::ReadOutputs(OrtAllocator* allocator) {
  const OrtApi& api = ort::Api();
  ort::Check(api.SessionGetOutputCount(session.get(), &outputCount));
  if (outputCount != 3) {
    std::cout << "This model has " << outputCount
              << "output(s), which is not a face detection model. Please check your model "
                 "name or path!"
              << std::endl;
    return false;
  }
  ort::AllocatedString* names[3] = {&outputName0, &outputName1, &outputName2};
  for (size_t i = 0; i < 3; ++i) {
    char* name = nullptr;
    ort::Check(api.SessionGetOutputName(session.get(), i, allocator, &name));
    *names[i] = ort::AllocatedString(allocator, name);
  }
  outputShapes.assign(3, {});
  for (size_t index : {1, 2, 0}) {
    OrtTypeInfo* rawType = nullptr;
    ort::Check(api.SessionGetOutputTypeInfo(session.get(), index, &rawType));
    ort::TypeInfoPtr typeInfo(rawType);
    const OrtTensorTypeAndShapeInfo* info = TensorInfo(typeInfo);
    if (index != 1) continue;
    ONNXTensorElementDataType type = ONNX_TENSOR_ELEMENT_DATA_TYPE_UNDEFINED;
    ort::Check(api.GetTensorElementType(info, &type));
    outputElementType = type;
    outputShapes[0] = TensorShape(info);
  }
  outputNames = {outputName1.get(), outputName2.get(), outputName0.get()};
  return true;
}

void Yolov8Face::WarmUp() {
  std::cout << "Start warming up" << std::endl;
  std::vector<float> input(ShapeProduct(inputShape));
  for (int i = 0; i < 3; ++i) RunSession(input.data(), input.size());
  std::cout << "Warm up done !" << std::endl;
}

std::vector<ort::ValuePtr> Yolov8Face::RunSession(float* input, size_t available) {
  const OrtApi& api = ort::Api();
  const size_t count = ShapeProduct(inputShape);
  if (count > available) throw ort::Error("the model's input is larger than the network image");
  OrtValue* rawTensor = nullptr;
  ort::Check(api.CreateTensorWithDataAsOrtValue(memoryInfo.get(), input, count * sizeof(float),
                                                inputShape.data(), inputShape.size(),
                                                ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, &rawTensor));
  ort::ValuePtr tensor(rawTensor);
  const OrtValue* inputs[1] = {tensor.get()};
  OrtValue* outputs[3] = {nullptr, nullptr, nullptr};
  ++networkRuns;
  OrtStatus* status = api.Run(session.get(), nullptr, inputNames.data(), inputs, 1,
                              outputNames.data(), outputNames.size(), outputs);
  std::vector<ort::ValuePtr> results;
  for (OrtValue* output : outputs) results.emplace_back(output);
  ort::Check(status);
  return results;
}

int Yolov8Face::DefaultIntraOpThreads(unsigned cores) {
  return std::clamp(static_cast<int>((cores + 1) / 2), 1, kMaxIntraOpThreads);
}

std::vector<std::string> Yolov8Face::GetOutputNames() const {
  return std::vector<std::string>(outputNames.begin(), outputNames.end());
}
