/*
 * Sorts media files by extension and gets a video ready for decoding by running ffprobe and ffmpeg
 * as child processes. PrepareVideo drives the sequence: it counts the streams, extracts audio if
 * there is some, checks for a video stream, writes a copy of the video without sound, and counts
 * frames. The first step that fails ends the run with its own error code. A non-empty
 * audioTrackPath is what decides later on whether a copy of the video is made.
 */
#include "media_probe.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "external_program.h"

namespace {

using Args = std::vector<std::string>;

// Entries must be lower case and without a dot, as LowerExtension delivers them.
const char* const kImageExtensions[] = {"bmp", "gif", "jpg", "jpeg", "png", "tif", "tiff", "pgm"};
const char* const kVideoExtensions[] = {"avi", "divx", "flv", "m4v", "mkv", "mov", "mp4",
                                        "mpg", "mpeg", "mts", "ogg", "ogv", "vob", "webm"};

std::string LowerExtension(const std::string& path) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: "/a.b/clip" has no extension, while
  // "/a.b/Clip.MP4" gives "mp4".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

template <size_t N>
bool IsOneOf(const std::string& extension, const char* const (&list)[N]) {
  return std::find(std::begin(list), std::end(list), extension) != std::end(list);
}

Args Probe(const MediaTools& tools, Args options) {
  Args argv = {tools.ffprobe, "-hide_banner", "-loglevel", "quiet"};
  argv.insert(argv.end(), options.begin(), options.end());
  return argv;
}

Args Convert(const MediaTools& tools, Args options) {
  Args argv = {tools.ffmpeg, "-hide_banner", "-loglevel", "quiet"};
  argv.insert(argv.end(), options.begin(), options.end());
  return argv;
}

bool IsDecimalNumber(const std::string& text) {
  // At most nine digits pass, so 999999999 is the largest value and std::stoi in ProbedNumber
  // cannot overflow. The empty test is needed because all_of is true for an empty text.
  return !text.empty() && text.size() < 10 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The probe's number when it ran well and printed one as its first line, else -1.
int ProbedNumber(const platform::ProgramRun& run) {
  if (run.exitCode != 0 || run.output.empty() || !IsDecimalNumber(run.output[0])) return -1;
  return std::stoi(run.output[0]);
}

std::string FirstLine(const platform::ProgramRun& run) {
  return run.output.empty() ? std::string() : run.output[0];
}

bool Succeeds(const Args& argv) {
  return platform::RunProgram(argv).exitCode == 0;
}

// Copies the first audio stream as it is; when its container refuses that, encodes it, so that
// the audio is never lost without the opening failing.
bool ExtractAudio(const MediaTools& tools, const std::string& source, const std::string& audio) {
  if (Succeeds(Convert(tools, {"-y", "-i", source, "-vn", "-acodec", "copy", audio}))) return true;
  // -y lets this second try overwrite whatever the first left under the same name.
  return Succeeds(Convert(tools, {"-y", "-i", source, "-vn", "-acodec", "aac", audio}));
}

// What was made so far, with the error code of the step that failed.
PreparedVideo Failure(int code, PreparedVideo madeSoFar) {
  madeSoFar.errorCode = code;
  return madeSoFar;
}

std::string Absolute(const std::string& path) {
  // An absolute path starts with a slash, so a file named like "-y.avi" is not taken for an
  // option. If the conversion fails, the path is used as given.
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

}  // namespace

int MediaKindFromExtension(const wxString& path) {
  const std::string extension = LowerExtension(path.utf8_string());
  if (IsOneOf(extension, kImageExtensions)) return kMediaImage;
  if (IsOneOf(extension, kVideoExtensions)) return kMediaVideo;
  return kMediaUndecided;
}

MediaTools MediaTools::Find(const std::string& programFolder) {
  return {platform::FindExternalProgram("ffmpeg", programFolder),
          platform::FindExternalProgram("ffprobe", programFolder)};
}

std::string AudioTrackFile(const std::string& settingsDir) {
  // Matroska audio holds every codec ffmpeg can copy, raw PCM included.
  return settingsDir + "/_tarnel_video_2.mka";
}

std::string RemuxedVideoFile(const std::string& settingsDir, const std::string& source) {
  static const char* const kWritable[] = {"avi",  "flv", "mkv", "mov", "mp4", "mpg",
                                          "mpeg", "mts", "ogg", "ogv", "vob", "webm"};
  std::string extension = LowerExtension(source);
  // The two aliases are mapped before the check, as they are not in kWritable and would end as
  // mkv: "a.divx" gives "_tarnel_video_1.avi", "a.wmv" gives "_tarnel_video_1.mkv".
  if (extension == "divx") extension = "avi";
  if (extension == "m4v") extension = "mp4";
  if (!IsOneOf(extension, kWritable)) extension = "mkv";
  return settingsDir + "/_tarnel_video_1." + extension;
}

std::string ConvertedVideoFile(const std::string& settingsDir) {
  return settingsDir + "/_tarnel_video_4.mp4";
}

// "V:0" is the video as the decoding library takes it: the first video stream that is no
// attached picture (cover art).
int CountFrames(const MediaTools& tools, const std::string& video) {
  // Reading the container's count is quick. A container without one yields "N/A", which
  // ProbedNumber turns into -1, and the slow count by decoding follows.
  platform::ProgramRun declared = platform::RunProgram(
      Probe(tools, {"-v", "error", "-select_streams", "V:0", "-show_entries", "stream=nb_frames",
                    "-of", "default=nokey=1:noprint_wrappers=1", video}));
  int count = ProbedNumber(declared);
  if (count >= 0 && FirstLine(declared) != "N/A") return count;
  platform::ProgramRun counted = platform::RunProgram(
      Probe(tools, {"-v", "error", "-count_frames", "-select_streams", "V:0", "-show_entries",
                    "stream=nb_read_frames", "-of", "default=nokey=1:noprint_wrappers=1", video}));
  return std::max(ProbedNumber(counted), 0);
}

PreparedVideo PrepareVideo(const MediaTools& tools, const std::string& sourcePath,
                           const std::string& settingsDir,
                           const std::function<void(int)>& progress) {
  auto report = [&](int percent) {
    if (progress) progress(percent);
  };
  const std::string source = Absolute(sourcePath);
  PreparedVideo result;
  // Asks for the total number of streams, printed as a bare number. A single stream is treated as
  // a video without sound; with "2", the next probe looks for audio.
  platform::ProgramRun streams = platform::RunProgram(
      Probe(tools, {source, "-show_entries", "format=nb_streams", "-select_streams", "a", "-v", "0",
                    "-of", "compact=p=0:nk=1"}));
  if (streams.exitCode != 0) return Failure(2, result);
  int base = 15;
  // A probe that printed nothing is taken for a file without audio.
  if (!streams.output.empty() && streams.output[0] != "1") {
    platform::ProgramRun audio = platform::RunProgram(
        Probe(tools, {"-v", "error", "-select_streams", "a:0", "-show_entries", "stream=codec_name",
                      "-of", "default=noprint_wrappers=1:nokey=1", source}));
    if (audio.exitCode != 0) return Failure(3, result);
    report(15);
    if (!FirstLine(audio).empty()) {
      result.audioTrackPath = AudioTrackFile(settingsDir);
      if (!ExtractAudio(tools, source, result.audioTrackPath)) return Failure(4, result);
    }
    // Gives the audio stage its share of the scale: a full run reports 15, 30, 30, 45, 60, 90, 100
    // with it and 15, 15, 30, 45, 90, 100 without.
    base = 30;
  }
  report(base);
  platform::ProgramRun video = platform::RunProgram(
      Probe(tools, {"-v", "error", "-select_streams", "V:0", "-show_entries", "stream=codec_name",
                    "-of", "default=noprint_wrappers=1:nokey=1", source}));
  if (video.exitCode != 0) return Failure(5, result);
  report(base);
  result.videoCodec = FirstLine(video);
  // The probe can succeed and print nothing, for instance for an audio file with cover art, as V
  // leaves out attached pictures.
  if (result.videoCodec.empty()) return Failure(8, result);
  result.preparedVideoPath = source;
  if (!result.audioTrackPath.empty()) {
    // Set before ffmpeg runs, so after error 6 it may name an incomplete or absent file; errorCode
    // has to be checked first.
    result.preparedVideoPath = RemuxedVideoFile(settingsDir, source);
    if (!Succeeds(Convert(tools, {"-y", "-i", source, "-map", "0:V:0", "-vcodec", "copy", "-an",
                                  result.preparedVideoPath}))) {
      return Failure(6, result);
    }
    if (result.videoCodec == "mjpeg") {
      const std::string converted = ConvertedVideoFile(settingsDir);
      // Made from the copy without sound, and under another name because ffmpeg cannot write to
      // the file it is reading.
      if (!Succeeds(Convert(tools, {"-y", "-i", result.preparedVideoPath, converted}))) {
        return Failure(7, result);
      }
      result.preparedVideoPath = converted;
    }
  }
  report(base + 15);
  report(base + 30);
  // Counted on the prepared file rather than the source, since a conversion may change the number
  // of frames.
  result.frameCount = CountFrames(tools, result.preparedVideoPath);
  report(90);
  report(100);
  return result;
}
