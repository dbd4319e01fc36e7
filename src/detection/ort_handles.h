// A thin RAII layer over ONNX Runtime's C interface: the API table, error statuses turned into
// exceptions, and owning pointers for the runtime's handles.
#pragma once

#include <onnxruntime_c_api.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace ort {

// The API version the program is written against; newer libraries still serve it.
constexpr uint32_t kApiVersion = 15;

// A runtime failure, carrying the runtime's own message.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The runtime's API table of version kApiVersion, fetched once. Before the first fetch it
// switches the runtime's telemetry off for the whole process, since the runtime's environment
// would otherwise write a device identifier and an event store under the user's cache folder
// and a log file in /tmp. Throws Error when the loaded library cannot serve that version.
const OrtApi& Api();

// Releases the status and throws Error with its message when the status reports a failure;
// a null status (success) does nothing.
void Check(OrtStatus* status);

// Releases a status whose outcome does not matter to the caller.
void Ignore(OrtStatus* status);

namespace detail {
template <typename T, void (*OrtApi::*Release)(T*)>
struct Deleter {
  void operator()(T* handle) const {
    if (handle) (Api().*Release)(handle);
  }
};
}  // namespace detail

using EnvPtr = std::unique_ptr<OrtEnv, detail::Deleter<OrtEnv, &OrtApi::ReleaseEnv>>;
using SessionOptionsPtr =
    std::unique_ptr<OrtSessionOptions,
                    detail::Deleter<OrtSessionOptions, &OrtApi::ReleaseSessionOptions>>;
using SessionPtr =
    std::unique_ptr<OrtSession, detail::Deleter<OrtSession, &OrtApi::ReleaseSession>>;
using MemoryInfoPtr =
    std::unique_ptr<OrtMemoryInfo, detail::Deleter<OrtMemoryInfo, &OrtApi::ReleaseMemoryInfo>>;
using ValuePtr = std::unique_ptr<OrtValue, detail::Deleter<OrtValue, &OrtApi::ReleaseValue>>;
using TypeInfoPtr =
    std::unique_ptr<OrtTypeInfo, detail::Deleter<OrtTypeInfo, &OrtApi::ReleaseTypeInfo>>;
using TensorInfoPtr = std::unique_ptr<
    OrtTensorTypeAndShapeInfo,
    detail::Deleter<OrtTensorTypeAndShapeInfo, &OrtApi::ReleaseTensorTypeAndShapeInfo>>;

// A string the runtime allocated through an allocator, freed through the same allocator.
class AllocatedString {
 public:
  AllocatedString() = default;
  AllocatedString(OrtAllocator* allocator, char* text) : allocator_(allocator), text_(text) {}
  AllocatedString(AllocatedString&& other) noexcept { *this = std::move(other); }
  AllocatedString& operator=(AllocatedString&& other) noexcept;
  AllocatedString(const AllocatedString&) = delete;
  AllocatedString& operator=(const AllocatedString&) = delete;
  ~AllocatedString() { Reset(); }

  const char* get() const { return text_; }
  void Reset();

 private:
  OrtAllocator* allocator_ = nullptr;
  char* text_ = nullptr;
};

}  // namespace ort
