// Speed of the decoding library as ratios measured in one run on the same files:
// - the key-frame pass of decodeOpen against `ffmpeg -threads 1 -i FILE -f null -`;
// - sequential decodeFrame(n + 1) over the whole file against the same;
// - the median cost of a random decodeFrame on GOP 12 and GOP 250 files, in frame-decode times
//   (the key-frame pass's time per frame: it decodes every frame and converts none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "codec/decode.h"
#include "run_program.h"
#include "test_paths.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

// At the 25 frames per second of the generated clip this is 24 seconds of video. Frame indexes run
// from 0 to 599.
constexpr int kFrames = 600;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// 640x360 H.264 with B-frames and a fixed GOP, made once per run.
std::string Video(int gop) {
  std::string path = testpaths::ScratchDir() + "/bench_gop" + std::to_string(gop) + ".mp4";
  // The list starts empty in every process, so a file left by an earlier run is encoded again (-y
  // overwrites it), while benchmarks sharing a GOP within this run reuse one file.
  static std::vector<std::string> made;
  if (std::find(made.begin(), made.end(), path) != made.end()) return path;
  // scenecut=0 stops x264 from adding key frames at scene changes, so their spacing follows the
  // GOP alone: over 600 frames, GOP 12 gives 50 key frames and GOP 250 gives three, at 0, 250 and
  // 500.
  std::string keys = "keyint=" + std::to_string(gop) + ":min-keyint=" + std::to_string(gop) +
                     ":scenecut=0:bframes=3";
  auto result = testsupport::RunProgram({"ffmpeg",
                                         "-nostdin",
                                         "-v",
                                         "error",
                                         "-y",
                                         "-f",
                                         "lavfi",
                                         "-i",
                                         "testsrc2=size=640x360:rate=25",
                                         "-frames:v",
                                         std::to_string(kFrames),
                                         "-c:v",
                                         "libx264",
                                         "-pix_fmt",
                                         "yuv420p",
                                         "-preset",
                                         "veryfast",
                                         "-x264-params",
                                         keys,
                                         path});
  if (result.exitCode != 0) std::fprintf(stderr, "could not generate %s\n", path.c_str());
  made.push_back(path);
  return path;
}

// The time includes starting the process and reading the file, not just decoding. -threads 1
// stands before -i, so it applies to the decoder.
double FfmpegNullDecode(const std::string& path) {
  auto start = Clock::now();
  testsupport::RunProgram(
      {"ffmpeg", "-nostdin", "-v", "error", "-threads", "1", "-i", path, "-f", "null", "-"});
  return Seconds(start);
}

DecodeContext* Open(const std::string& path, benchmark::State& state) {
  DecodeContext* dc = nullptr;
  if (decodeOpen(&dc, path.c_str(), 0, nullptr, kFrames) != 0) {
    // This marks the benchmark as skipped, which is what lets a caller return from inside its
    // timing loop.
    state.SkipWithError("decodeOpen failed");
    if (dc) decodeClose(&dc);
  }
  return dc;
}

// Seconds per frame of decodeFrame(n + 1) over the whole file.
double SequentialPerFrame(DecodeContext* dc) {
  auto start = Clock::now();
  // Starts at 1 because the caller has already decoded frame 0, which leaves 599 timed calls.
  for (int64_t n = 1; n < kFrames; n++) decodeFrame(dc, n);
  return Seconds(start) / (kFrames - 1);
}

void BM_KeyframePassVsFfmpeg(benchmark::State& state) {
  std::string path = Video(12);
  double pass = 0, ffmpeg = 0;
  for (auto _ : state) {
    // Both sides run in every iteration, so a change in machine load affects the two sums alike.
    // The benchmark's own time column covers both together; the counters carry the result.
    ffmpeg += FfmpegNullDecode(path);
    auto start = Clock::now();
    DecodeContext* dc = Open(path, state);
    pass += Seconds(start);
    if (!dc) return;
    decodeClose(&dc);
  }
  state.counters["pass_over_ffmpeg"] = pass / ffmpeg;
  state.counters["ffmpeg_ms"] = 1000 * ffmpeg / double(state.iterations());
}
BENCHMARK(BM_KeyframePassVsFfmpeg)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SequentialVsFfmpeg(benchmark::State& state) {
  std::string path = Video(12);
  DecodeContext* dc = Open(path, state);
  if (!dc) return;
  double sequential = 0, ffmpeg = 0;
  for (auto _ : state) {
    ffmpeg += FfmpegNullDecode(path);
    // Goes back to the start before the clock is read, since the previous iteration ended on the
    // last frame and that jump is not sequential decoding.
    decodeFrame(dc, 0);
    auto start = Clock::now();
    SequentialPerFrame(dc);
    sequential += Seconds(start);
  }
  decodeClose(&dc);
  state.counters["sequential_over_ffmpeg"] = sequential / ffmpeg;
  state.counters["frames_per_s"] = double(kFrames - 1) * double(state.iterations()) / sequential;
}
BENCHMARK(BM_SequentialVsFfmpeg)->Unit(benchmark::kMillisecond)->Iterations(3);

void RandomMedian(benchmark::State& state, int gop) {
  std::string path = Video(gop);
  auto start = Clock::now();
  DecodeContext* dc = Open(path, state);
  // One frame-decode time: if opening takes 0.6 s, the unit is 1 ms, and a median random access of
  // 6 ms is reported as 6.
  double unit = Seconds(start) / kFrames;
  if (!dc) return;
  // The fixed seed gives both GOP lengths the same sequence of frames, so their medians are
  // comparable.
  std::mt19937 generator(42);
  std::uniform_int_distribution<int64_t> frame(0, kFrames - 1);
  std::vector<double> costs;
  for (auto _ : state) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(decodeFrame(dc, frame(generator)));
    costs.push_back(Seconds(start));
  }
  decodeClose(&dc);
  // Partial ordering is enough to place the median. With 200 costs this picks index 100, the upper
  // of the two middle values; at least one iteration must have run.
  std::nth_element(costs.begin(), costs.begin() + long(costs.size() / 2), costs.end());
  state.counters["median_in_frame_decodes"] = costs[costs.size() / 2] / unit;
}
void BM_RandomFrameGop12(benchmark::State& state) {
  RandomMedian(state, 12);
}
// H.264 decoding has to begin at a key frame, which can lie up to 249 frames back here against 11
// with GOP 12.
void BM_RandomFrameGop250(benchmark::State& state) {
  RandomMedian(state, 250);
}
BENCHMARK(BM_RandomFrameGop12)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_RandomFrameGop250)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  // Set before any file is opened, so that libav warnings do not break up the results table.
  av_log_set_level(AV_LOG_ERROR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
