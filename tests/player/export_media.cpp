/*
 * Produces the videos for the export tests with ffmpeg and measures finished files with ffprobe
 * and ffmpeg. The video builders only put arguments together; Make() runs them and remembers the
 * result by name, so later tests in the same process reuse the file. For checking, Probe() gathers
 * the properties one ffprobe run at a time, and DecodeFrames() returns chosen frames as RGB
 * pixels.
 */
#include "export_media.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "run_program.h"
#include "test_paths.h"

namespace exportmedia {

namespace {

// The output options leave bare values, one on each line, and only the first is returned. A stream
// that does not exist gives an empty string.
std::string ProbeField(const std::string& path, const std::string& stream,
                       const std::string& entries, bool count = false) {
  std::vector<std::string> argv = {"ffprobe", "-v", "error"};
  if (count) argv.push_back("-count_frames");
  if (!stream.empty()) argv.insert(argv.end(), {"-select_streams", stream});
  argv.insert(argv.end(), {"-show_entries", entries, "-of", "default=nw=1:nk=1", path});
  std::string out = testsupport::RunProgram(argv).output;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out.substr(0, out.find('\n'));
}

// Decodes the first audio stream to mono 16-bit samples and measures their amount: 480000 bytes /
// 2 / 48000 is 5 seconds. This is the sound really present, not the length the container states.
double AudioSeconds(const std::string& path) {
  const auto r = testsupport::RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-i", path, "-map",
                                          "0:a:0", "-ac", "1", "-ar", "48000", "-f", "s16le", "-"});
  return r.exitCode == 0 ? r.output.size() / 2.0 / 48000.0 : 0.0;
}

}  // namespace

// The name alone is the key. A second call with the same name and other arguments gets the first
// file, so different videos need different names.
std::string Make(const std::string& name, const std::vector<std::string>& args) {
  static std::map<std::string, std::string> made;
  auto found = made.find(name);
  if (found != made.end()) return found->second;
  const std::string path = testpaths::ScratchDir() + "/" + name;
  std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-v", "error", "-y"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(path);
  const bool ok = testsupport::RunProgram(argv, false).exitCode == 0;
  // A failure is remembered too, as an empty path, and is not tried again.
  return made[name] = ok ? path : "";
}

// clang-format off
std::string FaceVideo(const std::string& name, const std::string& size, const std::string& seconds,
                      const std::string& face, const std::string& speed, const std::string& top) {
  // The still picture is looped without end and slides right at `speed` pixels per second, so
  // shortest=1 is needed to stop with the test pattern. -g 25 puts key frames at most one second
  // apart.
  return Make(name, {
      "-f", "lavfi", "-i", "testsrc2=s=" + size + ":r=25:d=" + seconds,
      "-loop", "1", "-framerate", "25", "-i", testpaths::OpenCvSample("messi5.jpg"),
      "-f", "lavfi", "-i", "sine=frequency=440:duration=" + seconds + ":sample_rate=48000",
      "-filter_complex",
      "[1:v]scale=" + face + ",setsar=1[m];"
      "[0:v][m]overlay=x='t*" + speed + "':y=" + top + ":shortest=1,format=yuv420p[v]",
      "-map", "[v]", "-map", "2:a",
      "-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-g", "25",
      "-c:a", "aac", "-b:a", "128k", "-t", seconds});
}
// clang-format on

std::string FaceVideo1080p() {
  // After 5 seconds the picture has moved 800 pixels and its right edge is at 1896, with its
  // bottom at 884, so it stays inside the frame for all 125 frames.
  return FaceVideo("face1080p.mp4", "1920x1080", "5", "1096:684", "160", "200");
}

std::string PatternVideo(const std::string& name, int frames, bool audio) {
  // At 25 frames per second, 50 frames become "2.000000" seconds.
  const std::string seconds = std::to_string(frames / 25.0);
  std::vector<std::string> args = {"-f", "lavfi", "-i", "testsrc2=s=480x270:r=25:d=" + seconds};
  if (audio) {
    args.insert(args.end(),
                {"-f", "lavfi", "-i", "sine=frequency=300:sample_rate=48000:duration=" + seconds,
                 "-map", "0:v", "-map", "1:a", "-c:a", "aac"});
  }
  args.insert(args.end(), {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-crf", "10"});
  return Make(name, args);
}
// clang-format on

VideoInfo Probe(const std::string& path) {
  VideoInfo info;
  // Counted by decoding, so it is the number of frames that can really be read. The rate below
  // stays a fraction in text, such as "25/1".
  info.frames = std::atoi(ProbeField(path, "v:0", "stream=nb_read_frames", true).c_str());
  info.rate = ProbeField(path, "v:0", "stream=r_frame_rate");
  info.width = std::atoi(ProbeField(path, "v:0", "stream=width").c_str());
  info.height = std::atoi(ProbeField(path, "v:0", "stream=height").c_str());
  info.videoCodec = ProbeField(path, "v:0", "stream=codec_name");
  info.audioCodec = ProbeField(path, "a:0", "stream=codec_name");
  if (!info.audioCodec.empty()) info.audioSeconds = AudioSeconds(path);
  info.formatName = ProbeField(path, "", "format=format_name");
  return info;
}

// The frames come in the order of the video, not of `indices`, and an index given twice yields one
// frame. `size` must be the video's real size, since nothing is scaled.
std::vector<cv::Mat> DecodeFrames(const std::string& path, const std::vector<int>& indices,
                                  cv::Size size) {
  std::string select;
  for (int i : indices)
    select += (select.empty() ? "" : "+") + ("eq(n\\," + std::to_string(i) + ")");
  const auto r =
      testsupport::RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-i", path, "-map", "0:v:0",
                               "-vf", "select='" + select + "'", "-fps_mode", "passthrough", "-f",
                               "rawvideo", "-pix_fmt", "rgb24", "-"});
  std::vector<cv::Mat> frames;
  const size_t bytes = size_t(size.area()) * 3;
  // Each frame takes width * height * 3 bytes, 388800 for 480x270. An incomplete frame at the end
  // is dropped.
  for (size_t at = 0; at + bytes <= r.output.size(); at += bytes) {
    // A new Mat for each frame, because copies of a Mat share their pixels and one reused buffer
    // would make all entries equal.
    cv::Mat frame(size, CV_8UC3);
    std::memcpy(frame.data, r.output.data() + at, bytes);
    frames.push_back(frame);
  }
  return frames;
}

}  // namespace exportmedia
