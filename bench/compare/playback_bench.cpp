// Playback of a 1080p video with a face in the main window, driven as the program plays it:
// the display thread's 100 ms ticks, each step decoding the next frame, detecting its faces and
// painting the rendered frame, while the toolkit's own main loop runs. Reports the frames shown
// per second, the cores the process kept busy meanwhile, the time of one step alone, and the
// process's peak memory. Needs an X display; without one the program runs itself again on an
// Xvfb server of its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app_test_kit.h"
#include "display_thread.h"
#include "export_media.h"
#include "frame_ids.h"
#include "media_probe.h"
#include "my_frame.h"
#include "toolkit_start.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

rusage Usage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage;
}

double CpuSeconds(const rusage& usage) {
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A field of /proc/self/status in megabytes ("VmHWM", "VmRSS").
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024;
  }
  return 0;
}

// What playback showed over a stretch of the toolkit's main loop.
struct Stretch {
  double seconds = 0;
  double cpuSeconds = 0;
  long pageFaults = 0;  // pages the kernel had to map in meanwhile
  int shown = 0;
};

// Runs the toolkit's main loop, as the program does, for about `ms` milliseconds. The end is
// queued from another thread among the ticks, since a timer of the loop gets no turn while
// ticks keep arriving faster than the steps; it is taken within one step.
Stretch RunMainLoop(MyFrame* frame, int ms) {
  wxEventLoop loop;
  Stretch stretch;
  const int first = frame->currentFrame;
  const rusage startUsage = Usage();
  const auto start = std::chrono::steady_clock::now();
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    wxTheApp->CallAfter([&] {
      stretch.seconds = Seconds(std::chrono::steady_clock::now() - start);
      const rusage usage = Usage();
      stretch.cpuSeconds = CpuSeconds(usage) - CpuSeconds(startUsage);
      stretch.pageFaults = usage.ru_minflt - startUsage.ru_minflt;
      stretch.shown = frame->currentFrame - first;
      // The loop ends only once no event is pending: the ticks stop first.
      wxCommandEvent pause(wxEVT_NULL, kCommandPlayPause);
      if (frame->IsPlaying()) frame->DispatchCommand(pause);
      loop.Exit();
    });
  });
  loop.Run();
  stopper.join();
  return stretch;
}

void Playback(benchmark::State& state) {
  // 15 s at 25 frames per second: more frames than 100 ticks can show.
  const std::string video =
      exportmedia::FaceVideo("pace1080p.mp4", "1920x1080", "15", "1096:684", "60", "200");
  if (video.empty()) {
    state.SkipWithError("the test video could not be made");
    return;
  }
  apptest::Responder responder;
  MyFrame* frame = apptest::NewFrame();
  if (!frame->OpenMedia(video, kMediaVideo)) {
    state.SkipWithError("the video did not open");
    return;
  }
  const int ticks = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Twenty playback steps alone, as a tick runs them (the next frame decoded, detected and
    // painted), without the tick's wait.
    const auto stepStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
      wxCommandEvent step(wxEVT_NULL, kCommandPlaybackStep);
      frame->DispatchCommand(step);
    }
    const double stepSeconds = Seconds(std::chrono::steady_clock::now() - stepStart) / 20;

    wxCommandEvent play(wxEVT_NULL, kCommandPlayPause);
    frame->DispatchCommand(play);
    const Stretch stretch = RunMainLoop(frame, ticks * DisplayThread::kTickMilliseconds);
    apptest::Pump(300);

    state.SetIterationTime(stretch.seconds);
    state.counters["frames_per_s"] = stretch.shown / stretch.seconds;
    state.counters["cores_busy"] = stretch.cpuSeconds / stretch.seconds;
    state.counters["faults_per_frame"] = stretch.pageFaults / std::max(1.0, 1.0 * stretch.shown);
    state.counters["step_ms"] = 1000 * stepSeconds;
    state.counters["peak_MB"] = StatusMegabytes("VmHWM");
    if (frame->currentFrame >= frame->frameCount - 1) {
      state.SkipWithError("the video ended before the ticks");
    }
  }
  apptest::CloseFrame(frame);
}

}  // namespace

int main(int argc, char** argv) {
  if (!benchsupport::StartWindowBenchmarks(argc, argv)) return 1;
  benchmark::RegisterBenchmark("Playback/1080p/face/ticks", Playback)
      ->Arg(100)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
  benchsupport::RunWindowBenchmarks();
  return 0;
}
