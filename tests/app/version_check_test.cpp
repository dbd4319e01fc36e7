// The update check: the version texts and their order, then the whole check against an HTTPS
// server on the loopback address with a certificate only the test trusts.
#include "version_check.h"
#include "config_file.h"
#include "frame_ids.h"
#include "local_https_server.h"
#include "test_paths.h"
#include "version_check_user.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// A version here needs at least two parts: "2.1" passes and "2" does not. A fourth part is
// accepted, and a part may begin with a space or a sign. An empty part, or anything but a dot
// after a part's digits, makes the text invalid, so "2.0.3\n" fails.
TEST(IsValidVersion, FollowsTheThreePartRule) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"2.0.3", true},    {"10.0.0", true},    {"2.1", true},    {" 2.0.3", true},
      {"+2.-1.3", true},  {"2.0.3.9", true},   {"2", false},     {"", false},
      {".", false},       {"2.0.", false},     {".0.3", false},  {"2..3", false},
      {"2.0.3\n", false}, {"2.0.3 ", false},   {"2.x.3", false}, {"v2.0.3", false},
      {"2.0.3a", false},  {"2.0.0x10", false}, {"\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidVersion(c.text), c.valid) << '"' << c.text << '"';
}

// The first differing part decides, and it is compared by value: 2.10.0 beats 2.9.9 because 10 >
// 9, where a comparison of characters would put '1' before '9'. A text that ends early is not
// greater than a longer one with the same start (2.1 against 2.1.1), and equal versions are not
// greater either.
TEST(IsVersionGreater, ComparesPartsAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    bool greater;
  };
  const Case cases[] = {
      {"2.0.4", "2.0.3", true},  {"2.0.3", "2.0.3", false}, {"1.9.9", "2.0.3", false},
      {"10.0.0", "2.0.3", true}, {"2.10.0", "2.9.9", true}, {"2.0.10", "2.0.9", true},
      {"2.1", "2.0.3", true},    {"2.1", "2.1.1", false},   {"3.0.0", "2.99.99", true},
      {"2.0.3", "2.0.4", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsVersionGreater(c.a, c.b), c.greater) << c.a << " > " << c.b;
  }
}

// This filter is stricter than IsValidVersion about what surrounds the digits: a leading space or
// a plus sign passes there and is refused here.
TEST(IsPlainVersionReply, OnlyDigitsAndDots) {
  EXPECT_TRUE(IsPlainVersionReply("2.0.4"));
  EXPECT_TRUE(IsPlainVersionReply("10.0.0"));
  for (const char* reply : {"", " 2.0.4", "+2.0.4", "2.0.4\n", "2.0.4\r\n", "<html>", "2,0,4"}) {
    EXPECT_FALSE(IsPlainVersionReply(reply)) << '"' << reply << '"';
  }
  // The explicit length of 7 keeps the zero byte and the x after it in the string. Built from the
  // literal alone, it would stop at the five characters of "2.0.4" and be accepted.
  EXPECT_FALSE(IsPlainVersionReply(std::string("2.0.4\0x", 7)));
}

TEST(UpdateUrls, PlainHostsOnly) {
  EXPECT_EQ(VersionUrl("example.org"), "https://example.org/download/veldrino_last_version.txt");
  EXPECT_EQ(DownloadPageUrl("127.0.0.1:8443"),
            "https://127.0.0.1:8443/download.php?software=veldrino&origin=tarnel");
  for (const char* host : {"", "a/b", "user@evil.org", "a b", "x.org?q", "x.org#f"}) {
    EXPECT_EQ(VersionUrl(host), "") << host;
    EXPECT_EQ(DownloadPageUrl(host), "") << host;
  }
}

// An empty host is what turns the check off: CheckForNewVersion given one ends in
// kVersionNoConnection and asks nothing, as the noHost case below shows.
TEST(DefaultUpdateServer, IsOffUnlessTheBuildNamesOne) {
  EXPECT_EQ(DefaultUpdateServer().host, "");
}

// Records what the check asked of the windows.
class FakeUser : public VersionCheckUser {
 public:
  // The question is recorded before the scripted answer is returned, so a test can count the
  // questions whichever way they are answered.
  bool AskToDownload(const wxString& version) override {
    asked.push_back(version);
    return answerYes;
  }
  bool OpenPage(const std::string& url) override {
    opened.push_back(url);
    return pageOpens;
  }
  void TellPageNotOpened(const std::string& url) override { told.push_back(url); }

  // By default the user says No and a page would open; a test changes only the answer it is about.
  bool answerYes = false;
  bool pageOpens = true;
  std::vector<wxString> asked;
  std::vector<std::string> opened;
  std::vector<std::string> told;
};

// One server is shared by all tests of the suite, which is why the pointer and the two suite
// functions are static. Its reply stays until the next Serve, so a test that depends on a reply
// must set it first.
class VersionCheckTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string folder = testpaths::ScratchDir() + "/www";
    mkdir(folder.c_str(), 0700);
    server_ = new testsupport::LocalHttpsServer(folder);
  }
  static void TearDownTestSuite() { delete server_; }

  // A fatal failure in SetUp keeps the test body from running, so no test goes on to use the port
  // of a server that did not start.
  void SetUp() override { ASSERT_TRUE(server_->Started()); }

  // A new value on each call: a test can spoil one field of its copy without affecting the others.
  static UpdateServer Trusted() {
    UpdateServer server;
    server.host = "127.0.0.1:" + std::to_string(server_->Port());
    server.options.caFile = server_->CaFile();
    return server;
  }
  // The check as one start of the program makes it, with the server replying `reply`.
  static int Check(const std::string& reply, wxString& lastVersionProposed, FakeUser& user) {
    // The path must stay the one VersionUrl builds after the host, or the check would not find
    // this reply.
    server_->Serve("download/veldrino_last_version.txt", reply);
    return CheckForNewVersion(Trusted(), lastVersionProposed, user);
  }

  static testsupport::LocalHttpsServer* server_;
};

testsupport::LocalHttpsServer* VersionCheckTest::server_ = nullptr;

// "lastVersionProposed" as the next start reads it back from the configuration file.
wxString SavedAndReadBack(const wxString& lastVersionProposed) {
  // The value goes through the real writer and reader, so a version the file could not carry would
  // show up as a second question. EXPECT is used because ASSERT cannot be used in a function that
  // returns a value.
  const wxString path = testpaths::ScratchDir() + "/.veldrino.cfg";
  ConfigContents contents;
  contents.lastVersionProposed = lastVersionProposed;
  EXPECT_TRUE(WriteConfigFile(path, contents));
  FrameSettings settings;
  EXPECT_TRUE(ReadFrameSettings(path, settings, kRecentListSize));
  return settings.lastVersionProposed;
}

// The proposed version is stored even though the user answers No. That stored text is what
// silences 2.0.4 at the second start, while 2.0.5 is greater and is asked about again.
TEST_F(VersionCheckTest, ANewVersionIsProposedOnceAndTheNextOneAgain) {
  wxString last;
  FakeUser first;
  EXPECT_EQ(Check("2.0.4", last, first), kVersionDeclined);
  ASSERT_EQ(first.asked.size(), 1u);
  EXPECT_EQ(first.asked[0], "2.0.4");
  EXPECT_TRUE(first.opened.empty()) << "No opens nothing";
  EXPECT_EQ(last, "2.0.4");

  last = SavedAndReadBack(last);
  FakeUser second;
  EXPECT_EQ(Check("2.0.4", last, second), kVersionNothingToPropose);
  EXPECT_TRUE(second.asked.empty()) << "not asked again after No";

  FakeUser third;
  EXPECT_EQ(Check("2.0.5", last, third), kVersionDeclined);
  ASSERT_EQ(third.asked.size(), 1u);
  EXPECT_EQ(third.asked[0], "2.0.5");
  EXPECT_EQ(last, "2.0.5");
}

TEST_F(VersionCheckTest, RepliesThatProposeAndRepliesThatSayNothing) {
  struct Case {
    std::string reply;
    int result;
    bool asks;
  };
  const Case cases[] = {
      {"2.0.3", kVersionNothingToPropose, false},
      {"1.9.9", kVersionNothingToPropose, false},
      {"10.0.0", kVersionDeclined, true},
      {"2.1", kVersionDeclined, true},
      {"2.0.4\n", kVersionInvalid, false},
      {"2.0.4\r\n", kVersionInvalid, false},
      {"", kVersionInvalid, false},
      {" 2.0.4", kVersionInvalid, false},
      {"+3.0.0", kVersionInvalid, false},
      {"<html>2.0.4</html>", kVersionInvalid, false},
      {"2", kVersionInvalid, false},
      {std::string(300, '9'), kVersionInvalid, false},
  };
  for (const Case& c : cases) {
    // 2.0.3 is greater than this stored version, so its refusal can only come from the comparison
    // with the program's own version. Starting from a text that is not empty also reveals a reply
    // that wrongly clears or replaces it.
    wxString last = "1.0.0";
    FakeUser user;
    EXPECT_EQ(Check(c.reply, last, user), c.result) << '"' << c.reply << '"';
    EXPECT_EQ(user.asked.size(), c.asks ? 1u : 0u) << '"' << c.reply << '"';
    if (c.asks) {
      EXPECT_EQ(last, wxString(c.reply)) << "stored";
    } else {
      EXPECT_EQ(last, "1.0.0") << "nothing stored for \"" << c.reply << '"';
    }
  }
}

TEST_F(VersionCheckTest, YesOpensTheDownloadPageAndAPageThatCannotOpenIsReported) {
  wxString last;
  FakeUser accepts;
  accepts.answerYes = true;
  EXPECT_EQ(Check("2.0.4", last, accepts), kVersionDownloadAccepted);
  ASSERT_EQ(accepts.opened.size(), 1u);
  EXPECT_EQ(accepts.opened[0], DownloadPageUrl(Trusted().host));
  EXPECT_TRUE(accepts.told.empty());

  // Without this, 2.0.4 would count as already proposed by the first half and the second user
  // would not be asked.
  last.clear();
  FakeUser noBrowser;
  noBrowser.answerYes = true;
  noBrowser.pageOpens = false;
  // A page that fails to open gives the same result as No, not kVersionDownloadAccepted, and the
  // user is told the very URL that was tried.
  EXPECT_EQ(Check("2.0.4", last, noBrowser), kVersionDeclined) << "the program goes on";
  EXPECT_EQ(noBrowser.told, noBrowser.opened);
  EXPECT_EQ(noBrowser.told.size(), 1u);
}

TEST_F(VersionCheckTest, EveryFailureToGetAnAnswerIsNoConnection) {
  // The server has a good, newer version to offer, so a case that wrongly got through would ask
  // the user and be noticed.
  server_->Serve("download/veldrino_last_version.txt", "2.0.4");
  testsupport::SilentServer silent;
  UpdateServer refused = Trusted();
  refused.host = "127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort());
  UpdateServer untrusted = Trusted();
  untrusted.options.caFile.clear();  // the system's store does not know the test certificate
  // A certificate of another server: valid, but not the one this server shows.
  const std::string otherFolder = testpaths::ScratchDir() + "/other";
  mkdir(otherFolder.c_str(), 0700);
  testsupport::LocalHttpsServer other(otherFolder);
  UpdateServer otherCertificate = Trusted();
  otherCertificate.options.caFile = other.CaFile();
  UpdateServer noHost;
  noHost.host = "";

  // Refused port, unknown issuer, wrong certificate and empty host must all look the same to the
  // caller, and none may touch the stored version.
  for (const UpdateServer& server : {refused, untrusted, otherCertificate, noHost}) {
    wxString last;
    FakeUser user;
    EXPECT_EQ(CheckForNewVersion(server, last, user), kVersionNoConnection) << server.host;
    EXPECT_TRUE(user.asked.empty());
    EXPECT_EQ(last, "");
  }
}

TEST_F(VersionCheckTest, AServerThatNeverAnswersEndsWithinTheBoundedTime) {
  testsupport::SilentServer silent;
  UpdateServer server;
  server.host = "127.0.0.1:" + std::to_string(silent.Port());
  // Short limits of the test's own keep it quick; the program's default limits are checked in the
  // next test.
  server.options.connectTimeoutSeconds = 1;
  server.options.totalTimeoutSeconds = 2;
  wxString last;
  FakeUser user;
  // The steady clock does not jump when the system time is set, so the measured span is real.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CheckForNewVersion(server, last, user), kVersionNoConnection);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  // A hang would never come back; the margin only absorbs a slow machine.
  EXPECT_LT(seconds.count(), 10);
}

TEST_F(VersionCheckTest, TheProgramsOwnBoundIsAFewSeconds) {
  const platform::HttpsGetOptions options = DefaultUpdateServer().options;
  EXPECT_GT(options.connectTimeoutSeconds, 0);
  EXPECT_GT(options.totalTimeoutSeconds, 0);
  EXPECT_LE(options.totalTimeoutSeconds, 10);
}

// The two results with an empty text both come after a question the user has already answered, so
// there is nothing more to say.
TEST(VersionCheckMessage, OnlyTheResultsThatNeedWords) {
  EXPECT_EQ(VersionCheckMessage(kVersionNothingToPropose),
            "You are using the last version of Quiverly");
  EXPECT_EQ(VersionCheckMessage(kVersionNoConnection),
            "Cannot connect to download server. Please check your internet connection");
  EXPECT_EQ(VersionCheckMessage(kVersionInvalid), "Problem with the version number");
  EXPECT_EQ(VersionCheckMessage(kVersionDownloadAccepted), "");
  EXPECT_EQ(VersionCheckMessage(kVersionDeclined), "");
}

}  // namespace
