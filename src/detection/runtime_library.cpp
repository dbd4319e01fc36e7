#include "runtime_library.h"

#include <dlfcn.h>
#include <onnxruntime_c_api.h>
#include <unistd.h>

namespace ort {

namespace {

// The runtime's folder, with its trailing "/"; empty when the loader cannot tell.
std::string RuntimeFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&OrtGetApiBase), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  const std::string path = info.dli_fname;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool LibraryBesideRuntime(const std::string& name) {
  const std::string folder = RuntimeFolder();
  return !folder.empty() && access((folder + name).c_str(), R_OK) == 0;
}

}  // namespace ort
