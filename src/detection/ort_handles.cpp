#include "ort_handles.h"

#include <cstdlib>

namespace ort {

namespace {

// The runtime reads this variable when an environment is created; its telemetry API only
// acts after that, too late for the files.
const OrtApi* FetchWithoutTelemetry() {
  setenv("ORT_DISABLE_TELEMETRY", "1", 1);
  return OrtGetApiBase()->GetApi(kApiVersion);
}

}  // namespace

const OrtApi& Api() {
  static const OrtApi* api = FetchWithoutTelemetry();
  if (!api) {
    throw Error("ONNX Runtime " + std::string(OrtGetApiBase()->GetVersionString()) +
                " does not offer API version " + std::to_string(kApiVersion));
  }
  return *api;
}

void Check(OrtStatus* status) {
  if (!status) return;
  std::string message = Api().GetErrorMessage(status);
  Api().ReleaseStatus(status);
  throw Error(message);
}

void Ignore(OrtStatus* status) {
  if (status) Api().ReleaseStatus(status);
}

AllocatedString& AllocatedString::operator=(AllocatedString&& other) noexcept {
  if (this != &other) {
    Reset();
    allocator_ = other.allocator_;
    text_ = other.text_;
    other.allocator_ = nullptr;
    other.text_ = nullptr;
  }
  return *this;
}

void AllocatedString::Reset() {
  if (text_ && allocator_) Ignore(Api().AllocatorFree(allocator_, text_));
  text_ = nullptr;
  allocator_ = nullptr;
}

}  // namespace ort
