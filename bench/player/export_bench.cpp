// The whole video export of a 5 s 1080p video with a moving face (125 frames), as frames per
// second of the run and as the run's time per frame over the face detection's time per frame
// measured in the same run: how much the rendering, the JPEG frame files, the encode and the
// mux add to the detection that every exported frame needs. Needs an X display; without one
// the program runs itself again on an Xvfb server of its own.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/stopwatch.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_theme.h"
#include "export_doubles.h"
#include "export_media.h"
#include "export_prompts.h"
#include "player.h"
#include "test_paths.h"
#include "toolkit_start.h"

namespace {

void ExportRun(benchmark::State& state, const char* format) {
  const std::string source = exportmedia::FaceVideo1080p();
  if (source.empty()) {
    state.SkipWithError("the test video could not be made");
    return;
  }
  TheExportPrompts().showMessage = [&state](const wxString& text) {
    state.SkipWithError(text.utf8_str().data());
  };
  SelectTheme("Dark");
  for (auto _ : state) {
    state.PauseTiming();
    ExportTestHost host(std::string("bench_") + format);
    PlayerWindow window(&host, wxSize(960, 600));
    window.container->settings = EffectSettings{1, 5, 2, 2};  // Blur, the everyday choice
    host.OpenVideo(*window.player, source);
    Player& player = *window.player;
    player.exportSettings.formatName = format;
    player.exportSettings.quality = 7;
    const std::string out = testpaths::ScratchDir() + "/bench_out." + format;
    host.exportDetectSeconds = 0;
    host.exportDetections = 0;
    state.ResumeTiming();
    wxStopWatch watch;
    const int result = player.RunVideoExport(out);
    const double seconds = watch.TimeInMicro().ToDouble() / 1e6;
    state.PauseTiming();
    if (result != 0) state.SkipWithError("the export failed");
    const int frames = player.frameCount;
    // The last detection is the return to the frame shown before the export.
    const double detectPerFrame = host.exportDetectSeconds / std::max(1, host.exportDetections);
    state.counters["frames_per_s"] = frames / seconds;
    state.counters["detect_ms_per_frame"] = 1000 * detectPerFrame;
    state.counters["run_ms_per_frame"] = 1000 * seconds / frames;
    state.counters["run_over_detect"] = seconds / frames / detectPerFrame;
    host.Close(player);
    std::filesystem::remove(out);
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!benchsupport::StartWindowBenchmarks(argc, argv)) return 1;
  for (const char* format : {"MP4", "AVI"}) {
    benchmark::RegisterBenchmark((std::string("VideoExport/1080p/125frames/") + format).c_str(),
                                 [format](benchmark::State& s) { ExportRun(s, format); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
  }
  benchsupport::RunWindowBenchmarks();
  return 0;
}
