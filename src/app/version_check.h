// The update check: asks the maker's web server for the number of the latest version and
// proposes each newer version once. The window side (the question, the browser, the messages)
// comes in through VersionCheckUser, so the check runs without windows in tests.
#pragma once

#include "https_get.h"

#include <wx/string.h>

#include <string>

// The version of this program, "2.0.3".
extern const char* const kRunningVersion;

// Whether `text` is a version text: the part before its first dot, the part between its first
// and second dots (everything after the first dot when there is only one) and the part after
// its last dot are each a whole decimal integer (leading blanks and a sign allowed, nothing
// after the digits). "2.1" is valid (read as 2.1.1); "2" and "2.0.3\n" are not.
bool IsValidVersion(const wxString& text);

// Whether version `a` is greater than version `b`, comparing the three parts as numbers (so
// 10.0.0 > 2.0.3). Both should be valid; an invalid part reads as 0.
bool IsVersionGreater(const wxString& a, const wxString& b);

// Whether `reply` is made of digits and dots only, the one shape of server reply that is ever
// shown or stored.
bool IsPlainVersionReply(const std::string& reply);

// Where the check asks. An empty host turns the check off: it then reports no connection at
// once, without touching the network.
struct UpdateServer {
  std::string host;  // a host name, optionally with ":port"
  platform::HttpsGetOptions options;
};

// The server this build was configured with (empty unless the build names one).
UpdateServer DefaultUpdateServer();

// "https://<host>/download/veldrino_last_version.txt" and the download page on the same server;
// both empty when the host is empty or not a plain host name (with an optional port).
std::string VersionUrl(const std::string& host);
std::string DownloadPageUrl(const std::string& host);

// What the check needs from the windows.
class VersionCheckUser {
 public:
  virtual ~VersionCheckUser() = default;
  // Asks whether to download `version`; true for Yes.
  virtual bool AskToDownload(const wxString& version) = 0;
  // Opens `url` in the default browser; false when that is not possible.
  virtual bool OpenPage(const std::string& url) = 0;
  // Tells the user that `url` could not be opened.
  virtual void TellPageNotOpened(const std::string& url) = 0;
};

// Results of CheckForNewVersion.
enum VersionCheckResult {
  kVersionDownloadAccepted = 0,  // the download page is open in the browser
  kVersionNothingToPropose = 1,  // up to date, or this version was proposed before
  kVersionNoConnection = 2,      // no host, no connection, a bad certificate, a time-out...
  kVersionInvalid = 3,           // the reply is not a version text
  kVersionDeclined = 4,          // the user said No, or the page could not be opened
};

// Fetches the latest version number from `server` (blocking, within the bounded time of its
// options) and compares it with the running version. A newer version that differs from
// `lastVersionProposed` becomes the new `lastVersionProposed` and is proposed to `user`; when
// the user accepts, the download page is opened. Returns a VersionCheckResult.
int CheckForNewVersion(const UpdateServer& server, wxString& lastVersionProposed,
                       VersionCheckUser& user);
