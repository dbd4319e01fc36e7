/*
 * Performs one GET with a fresh curl handle per call, while the library's global set-up is shared
 * and done once. Collect appends the reply to the caller's string piece by piece, and each failure
 * after the transfer starts empties that string again, so no partial body is left.
 */
#include "https_get.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform {

namespace {

struct Sink {
  std::string* body;
  size_t maxBytes;
  bool tooLong = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  Sink* sink = static_cast<Sink*>(user);
  size_t n = size * count;
  // The limit covers the whole reply: with 4096 allowed and 4000 held, 96 more bytes fit and 97 do
  // not.
  if (sink->body->size() + n > sink->maxBytes) {
    sink->tooLong = true;
    return 0;  // aborts the transfer
  }
  sink->body->append(data, n);
  return n;
}

void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

int HttpsGet(const std::string& url, std::string* body, const HttpsGetOptions& options) {
  if (!body || url.compare(0, 8, "https://") != 0) return -1;
  body->clear();
  GlobalInitOnce();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return -1;
  Sink sink{body, options.maxBytes};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  // Redirects are followed, so they need the same restriction, or one could lead to plain http.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, options.totalTimeoutSeconds);
  // Keeps curl from using signals for its time-outs, which would disturb other threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  CURLcode result = curl_easy_perform(c);
  if (result != CURLE_OK) {
    body->clear();
    return int(result);
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status >= 300) {
    body->clear();
    return int(status);
  }
  return 0;
}

}  // namespace platform
