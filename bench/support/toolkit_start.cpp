/*
 * Brackets a window benchmark program: the first call prepares the display, the flags and
 * wxWidgets without entering an event loop, and the second runs the benchmarks and takes
 * everything down, so it may only follow a successful start.
 */
#include "toolkit_start.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

void EnsureDisplay(int argc, char** argv) {
  if (std::getenv("DISPLAY") != nullptr) return;
  std::vector<char*> args = {const_cast<char*>(QUIVERLY_XVFB_RUNNER), argv[0]};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  // Returns only on failure, so the lines below are the error path.
  execv(QUIVERLY_XVFB_RUNNER, args.data());
  std::perror("cannot start the X server runner");
  std::exit(1);
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

namespace benchsupport {

bool StartWindowBenchmarks(int& argc, char** argv) {
  EnsureDisplay(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "cannot start the toolkit\n");
    return false;
  }
  // SetActiveTarget hands back the previous target, which the caller then owns.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxInitAllImageHandlers();
  wxTheApp->CallOnInit();
  return true;
}

void RunWindowBenchmarks() {
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxTheApp->OnExit();
  wxEntryCleanup();
}

}  // namespace benchsupport
