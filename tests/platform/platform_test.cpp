// The platform layer: programs run from an argument vector, program lookup, folders, HTTPS.
#include "external_program.h"
#include "https_get.h"
#include "local_https_server.h"
#include "program_folder.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

TEST(RunProgram, EveryArgumentArrivesAsItIs) {
  const std::vector<std::string> awkward = {"two words", "\"quoted\"",      "-leading-dash", "it's",
                                            "$HOME",     "Überstunden äöü", "a;b|c&d",       ""};
  // printf repeats its format for each further argument, so an argument gives one output line and
  // the empty one at the end gives an empty line. A shell in between would have expanded $HOME and
  // split at the semicolon.
  std::vector<std::string> argv = {"printf", "%s\\n"};
  argv.insert(argv.end(), awkward.begin(), awkward.end());
  platform::ProgramRun run = platform::RunProgram(argv);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, awkward);
}

TEST(RunProgram, ExitCodesAndFailuresToStart) {
  EXPECT_EQ(platform::RunProgram({"false"}).exitCode, 1);
  EXPECT_EQ(platform::RunProgram({"sh", "-c", "exit 7"}).exitCode, 7);
  // Nothing was started, so the result is -1; a shell would have reported 127 here.
  EXPECT_EQ(platform::RunProgram({"no-such-program-quiverly"}).exitCode, -1);
  EXPECT_EQ(platform::RunProgram({}).exitCode, -1);
  // $$ is the shell's own process id: it dies by the signal and has no exit code to return.
  EXPECT_EQ(platform::RunProgram({"sh", "-c", "kill -9 $$"}).exitCode, -1);
}

TEST(RunProgram, OutputWithoutFinalLineEndAndWaitingHook) {
  int calls = 0;
  // The pause keeps the program running without output, so the hook has to be called while
  // RunProgram waits. The line end of a is CR LF and c has none, yet both arrive as bare text.
  platform::ProgramRun run = platform::RunProgram(
      {"sh", "-c", "printf 'a\\r\\nb\\n'; sleep 0.3; printf c"}, [&calls] { ++calls; });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_GE(calls, 2);
}

TEST(RunProgram, ErrorOutputIsCollectedApartAndOnlyItsEndKept) {
  platform::ProgramRun run = platform::RunProgram(
      {"sh", "-c",
       "echo out; echo first >&2; i=0; while [ $i -lt 200 ]; do echo line $i >&2; "
       "i=$((i+1)); done; echo out2; printf 'last without end' >&2"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, (std::vector<std::string>{"out", "out2"}));
  ASSERT_EQ(run.errors.size(), platform::kMaxErrorLines);
  EXPECT_EQ(run.errors.back(), "last without end");
  EXPECT_EQ(run.errors.front(), "line 137");
  // Much output on both pipes at once neither blocks the program nor grows without bound.
  run = platform::RunProgram({"sh", "-c",
                              "head -c 3000000 /dev/zero | tr '\\0' x >&2 & "
                              "head -c 3000000 /dev/zero | tr '\\0' y; wait"});
  // Reading one pipe to its end before the other would hang here: the error writer fills its pipe
  // and stops, and the shell waits for it with the output pipe still open.
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.output.size(), 1u);
  EXPECT_EQ(run.output[0].size(), 3000000u);
  ASSERT_FALSE(run.errors.empty());
  // The error text is a single run of 3000000 bytes without a line end, so a limit on the number
  // of lines alone would not bound it.
  for (const std::string& line : run.errors) EXPECT_LE(line.size(), platform::kMaxErrorLineBytes);
}

TEST(FindExternalProgram, ProgramFolderFirstThenPath) {
  std::string folder = testpaths::ScratchDir() + "/programs";
  mkdir(folder.c_str(), 0700);
  std::string own = folder + "/sh";
  // The temporary stream closes at the end of the statement, so the file is complete before chmod
  // makes it executable.
  std::ofstream(own) << "#!/bin/sh\n";
  chmod(own.c_str(), 0755);
  EXPECT_EQ(platform::FindExternalProgram("sh", folder), own);
  EXPECT_EQ(platform::FindExternalProgram("sh", folder + "/"), own);

  // This file never gets the execute bit, so the search has to pass over it and go on to PATH.
  std::string notExecutable = folder + "/ls";
  std::ofstream(notExecutable) << "not a program\n";
  std::string fromPath = platform::FindExternalProgram("ls", folder);
  EXPECT_NE(fromPath, notExecutable);
  EXPECT_EQ(access(fromPath.c_str(), X_OK), 0);

  EXPECT_EQ(platform::FindExternalProgram("no-such-program-quiverly", folder), "");
  EXPECT_EQ(platform::FindExternalProgram("", folder), "");
}

TEST(ProgramFolder, IsTheFolderOfThisExecutable) {
  std::string folder = platform::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(platform::ExecutablePath().substr(0, folder.size()), folder);
  EXPECT_EQ(access((platform::ExecutablePath()).c_str(), X_OK), 0);
}

TEST(UserConfigFolder, XdgWhenAbsoluteElseHome) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // A copy, because setenv may invalidate the memory that getenv points to.
  std::string keep = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", "/tmp/xdg-conf", 1);
  EXPECT_EQ(platform::UserConfigFolder(), "/tmp/xdg-conf");
  setenv("XDG_CONFIG_HOME", "relative/conf", 1);
  EXPECT_EQ(platform::UserConfigFolder(), std::string(std::getenv("HOME")) + "/.config");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(platform::UserConfigFolder(), std::string(std::getenv("HOME")) + "/.config");
  // If the variable was not set before, the unsetenv above has already restored that state.
  if (saved) setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
}

class HttpsGetTest : public testing::Test {
 protected:
  // One server serves the whole suite. Its start is not checked here, so the tests assert
  // Started() first.
  static void SetUpTestSuite() {
    std::string folder = testpaths::ScratchDir() + "/www";
    mkdir(folder.c_str(), 0700);
    server_ = new testsupport::LocalHttpsServer(folder);
  }
  static void TearDownTestSuite() { delete server_; }
  static std::string Url(const std::string& path) {
    return "https://127.0.0.1:" + std::to_string(server_->Port()) + path;
  }
  static testsupport::LocalHttpsServer* server_;
};

testsupport::LocalHttpsServer* HttpsGetTest::server_ = nullptr;

TEST_F(HttpsGetTest, FetchesFromATrustedServer) {
  ASSERT_TRUE(server_->Started());
  server_->Serve("download/reply.txt", "2.0.4");
  platform::HttpsGetOptions options;
  options.caFile = server_->CaFile();
  std::string body;
  EXPECT_EQ(platform::HttpsGet(Url("/download/reply.txt"), &body, options), 0);
  EXPECT_EQ(body, "2.0.4");
}

TEST_F(HttpsGetTest, FailuresAreNonZeroWithAnEmptyBody) {
  ASSERT_TRUE(server_->Started());
  server_->Serve("big.txt", std::string(10000, 'x'));
  platform::HttpsGetOptions trusted;
  trusted.caFile = server_->CaFile();
  // Short limits keep the wait for the silent server to about two seconds.
  platform::HttpsGetOptions quick = trusted;
  quick.connectTimeoutSeconds = 1;
  quick.totalTimeoutSeconds = 2;
  testsupport::SilentServer silent;
  // Starts non-empty to show that a failed call clears it.
  std::string body = "left over";
  // The system's store does not know the test certificate.
  EXPECT_NE(platform::HttpsGet(Url("/download/reply.txt"), &body), 0);
  EXPECT_EQ(body, "");
  // The certificate is accepted here, so it is the 10000-byte reply itself that is refused, with
  // no partial text left in body.
  EXPECT_NE(platform::HttpsGet(Url("/big.txt"), &body, trusted), 0);
  EXPECT_EQ(body, "");
  std::string refused = "https://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort());
  EXPECT_NE(platform::HttpsGet(refused + "/x", &body, trusted), 0);
  std::string never = "https://127.0.0.1:" + std::to_string(silent.Port());
  EXPECT_NE(platform::HttpsGet(never + "/x", &body, quick), 0);
  EXPECT_NE(platform::HttpsGet("http://127.0.0.1/x", &body, trusted), 0);
  EXPECT_NE(platform::HttpsGet(Url("/download/reply.txt"), nullptr, trusted), 0);
}

}  // namespace
