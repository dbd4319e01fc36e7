// A blocking HTTPS GET with bounded time, certificates verified.
#pragma once

#include <string>

namespace platform {

struct HttpsGetOptions {
  long connectTimeoutSeconds = 4;
  long totalTimeoutSeconds = 6;
  size_t maxBytes = 4096;  // a longer reply is a failure
  std::string caFile;      // trusted certificates in place of the system's (tests)
};

// Fetches `url` (https only) into `body`. Returns 0 on a 2xx reply, otherwise a non-zero
// failure (no connection, a bad certificate, a time-out, another status, a reply too long).
int HttpsGet(const std::string& url, std::string* body, const HttpsGetOptions& options = {});

}  // namespace platform
