// Reading the configuration file at start-up as its recent lists grow: both readers of the
// file over 10 entries (a real file) and over a hundred thousand, which must cost about the
// reading of the bytes and no more than ten entries' worth of list work.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "config_file.h"
#include "frame_ids.h"
#include "test_paths.h"

namespace {

std::string ConfigWithRecentVideos(int entries) {
  const std::string path = testpaths::ScratchDir() + "/recent " + std::to_string(entries) + ".cfg";
  std::ofstream file(path);
  file << "mainFrameX=100\nmainFrameY=50\nmainFrameWidth=900\nmainFrameHeight=500\n";
  for (int i = 0; i < entries; ++i) {
    file << "recentVideo=/home/user/Videos/holiday clip " << i << ".mp4\n";
  }
  return path;
}

void ReadAtStart(benchmark::State& state) {
  const std::string path = ConfigWithRecentVideos(int(state.range(0)));
  for (auto _ : state) {
    WindowPlacement placement;
    FrameSettings settings;
    benchmark::DoNotOptimize(ReadWindowPlacement(path, placement));
    benchmark::DoNotOptimize(ReadFrameSettings(path, settings, kRecentListSize));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(ReadAtStart)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
