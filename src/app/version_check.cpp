/*
 * Asks a server for its latest version number and leads the user from there to the download page.
 * CheckForNewVersion builds the address, fetches the reply, cuts it to a fixed length, then tests
 * its characters before its structure, and only then compares it with the running version. Each
 * failed step returns its own result before the user is asked anything. The one thing remembered
 * between checks is the caller's lastVersionProposed, and windows are reached only through the
 * VersionCheckUser passed in.
 */
#include "version_check.h"

#include <cerrno>
#include <cwchar>
#include <string>

#ifndef QUIVERLY_UPDATE_SERVER
#define QUIVERLY_UPDATE_SERVER ""
#endif

const char* const kRunningVersion = "2.0.3";

namespace {

const char* const kVersionPath = "/download/veldrino_last_version.txt";
const char* const kDownloadPagePath = "/download.php?software=veldrino&origin=tarnel";
// The reply is one short line; anything past this is not a version.
const size_t kMaxReplyBytes = 255;

struct VersionParts {
  wxString major, minor, patch;
};

// Splits at the first, second and last dots; false without a dot.
bool SplitVersion(const wxString& text, VersionParts& parts) {
  const size_t first = text.find('.');
  if (first == wxString::npos) return false;
  const size_t last = text.rfind('.');
  const size_t second = text.find('.', first + 1);
  parts.major = text.substr(0, first);
  parts.minor = second == wxString::npos ? text.substr(first + 1)
                                         : text.substr(first + 1, second - first - 1);
  parts.patch = text.substr(last + 1);
  return true;
}

// A whole decimal integer as wcstol reads it: something consumed and nothing left over.
bool ParsePart(const wxString& part, long* value) {
  const std::wstring wide = part.ToStdWstring();
  const wchar_t* start = wide.c_str();
  wchar_t* end = nullptr;
  errno = 0;
  *value = std::wcstol(start, &end, 10);
  // An empty part fails the first test, since nothing was consumed; "3x" fails the second, since
  // the x is left over.
  return end != start && *end == L'\0';
}

long PartValue(const wxString& part) {
  long value = 0;
  return ParsePart(part, &value) ? value : 0;
}

// Keeps the host text from reaching into the rest of the address: a slash, question mark, at sign
// or space makes both URL builders return an empty string.
bool IsPlainHost(const std::string& host) {
  if (host.empty()) return false;
  for (char c : host) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' || c == '[' ||
                         c == ']';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace

bool IsValidVersion(const wxString& text) {
  VersionParts parts;
  long value = 0;
  return SplitVersion(text, parts) && ParsePart(parts.major, &value) &&
         ParsePart(parts.minor, &value) && ParsePart(parts.patch, &value);
}

bool IsVersionGreater(const wxString& a, const wxString& b) {
  VersionParts pa, pb;
  // The results can be ignored: without a dot the parts stay empty and count as 0, so "7" compares
  // as 0.0.0.
  SplitVersion(a, pa);
  SplitVersion(b, pb);
  const long a1 = PartValue(pa.major), b1 = PartValue(pb.major);
  if (a1 != b1) return a1 > b1;
  const long a2 = PartValue(pa.minor), b2 = PartValue(pb.minor);
  if (a2 != b2) return a2 > b2;
  return PartValue(pa.patch) > PartValue(pb.patch);
}

bool IsPlainVersionReply(const std::string& reply) {
  if (reply.empty()) return false;
  for (char c : reply) {
    // A single line break at the end is enough to refuse the reply.
    if ((c < '0' || c > '9') && c != '.') return false;
  }
  return true;
}

UpdateServer DefaultUpdateServer() {
  UpdateServer server;
  server.host = QUIVERLY_UPDATE_SERVER;
  return server;
}

std::string VersionUrl(const std::string& host) {
  return IsPlainHost(host) ? "https://" + host + kVersionPath : std::string();
}

std::string DownloadPageUrl(const std::string& host) {
  return IsPlainHost(host) ? "https://" + host + kDownloadPagePath : std::string();
}

int CheckForNewVersion(const UpdateServer& server, wxString& lastVersionProposed,
                       VersionCheckUser& user) {
  const std::string url = VersionUrl(server.host);
  // An empty or refused host ends here, before any network call.
  if (url.empty()) return kVersionNoConnection;
  std::string body;
  if (platform::HttpsGet(url, &body, server.options) != 0) return kVersionNoConnection;
  if (body.size() > kMaxReplyBytes) body.resize(kMaxReplyBytes);

  // Only digits and dots are ever shown or stored: a reply of any other shape is refused whole.
  if (!IsPlainVersionReply(body)) return kVersionInvalid;
  const wxString reply = wxString::FromAscii(body.c_str());
  // Digits and dots alone do not make a version: ".." gets this far, but its parts are empty.
  if (!IsValidVersion(kRunningVersion) || !IsValidVersion(reply)) return kVersionInvalid;
  // The comparison with the last proposal is by text, so "2.1" and "2.1.1" count as different
  // proposals although their numbers are equal.
  if (!IsVersionGreater(reply, kRunningVersion) || reply == lastVersionProposed) {
    return kVersionNothingToPropose;
  }

  // Stored before the question, so that a No, or a page that fails to open, also counts as
  // proposed.
  lastVersionProposed = reply;
  if (!user.AskToDownload(reply)) return kVersionDeclined;
  const std::string page = DownloadPageUrl(server.host);
  if (!user.OpenPage(page)) {
    // Ending the program would leave the user with neither the page nor the program.
    user.TellPageNotOpened(page);
    return kVersionDeclined;
  }
  return kVersionDownloadAccepted;
}
