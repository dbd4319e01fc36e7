// Probing a video with the real ffprobe and ffmpeg: what is extracted and re-muxed, the frame
// count, the error code of each failing step, and file names that a shell would have mangled.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "media.h"
#include "media_probe.h"
#include "run_program.h"
#include "test_paths.h"

using codectest::Generate;
using codectest::operator+;

namespace {

// Input options only, with no output options, so a case can append further inputs and then its
// codecs; ffmpeg wants every input before the output options. It stands alone as the arguments of
// an audio-only file.
const std::vector<std::string> kSine = {"-f", "lavfi", "-i", "sine=frequency=440:duration=2"};

// The lambda runs on the first call only, so the folder is made once and every later call returns
// the same path. The result of mkdir is ignored, which lets a folder that already exists pass. All
// tests share it, so files left by one are seen by the next.
std::string Settings() {
  static const std::string dir = [] {
    std::string d = testpaths::ScratchDir() + "/settings";
    mkdir(d.c_str(), 0700);
    return d;
  }();
  return dir;
}

// The program folder given does not exist, so the tools cannot come from it and must be found
// elsewhere on the machine.
MediaTools RealTools() {
  return MediaTools::Find("/nonexistent/");
}

// "codec_name,codec_type;" of every stream.
std::string Streams(const std::string& path) {
  // With p=0 the section name is left out and each stream gives one line. ffprobe prints the codec
  // name before the type, whatever order the entries are asked in.
  auto run = testsupport::RunProgram({"ffprobe", "-v", "error", "-show_entries",
                                      "stream=codec_type,codec_name", "-of", "csv=p=0", path});
  std::string text = run.output;
  // Two lines "h264,video" and "aac,audio" become "h264,video;aac,audio;", so one string
  // comparison checks the number, order and codecs of the streams.
  for (char& c : text) {
    if (c == '\n') c = ';';
  }
  return text;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// A name that is not there is no error. Called before a preparation, it makes sure that the files
// examined afterwards were written by that run and not by an earlier case.
void RemoveTemporaries() {
  for (const char* name : {"_tarnel_video_1.mp4", "_tarnel_video_1.avi", "_tarnel_video_1.mkv",
                           "_tarnel_video_2.mka", "_tarnel_video_4.mp4"}) {
    unlink((Settings() + "/" + name).c_str());
  }
}

TEST(MediaKindTest, ByExtensionInAnyCase) {
  const struct {
    const char* path;
    int kind;
  } cases[] = {
      {"/a/photo.JPG", kMediaImage},
      {"x.jpeg", kMediaImage},
      {"x.TiFf", kMediaImage},
      {"x.pgm", kMediaImage},
      {"/a/clip.MKV", kMediaVideo},
      {"x.divx", kMediaVideo},
      {"x.webm", kMediaVideo},
      {"x.mts", kMediaVideo},
      {"data.xyz", kMediaUndecided},
      {"noextension", kMediaUndecided},
      {"/dir.mp4/file", kMediaUndecided},
      {"archive.png.gz", kMediaUndecided},
      {"trailing.", kMediaUndecided},
  };
  // Only what follows the last dot of the file name counts: "archive.png.gz" is judged by "gz",
  // the dot in "/dir.mp4/file" belongs to a folder, and "trailing." has an empty extension. These
  // stay undecided.
  for (const auto& c : cases) EXPECT_EQ(MediaKindFromExtension(c.path), c.kind) << c.path;
}

TEST(MediaProbeTest, TemporaryNamesAreWritableAndNeverTheInput) {
  const struct {
    const char* source;
    const char* remuxed;
  } cases[] = {
      {"/v/a.MP4", "/s/_tarnel_video_1.mp4"},   {"/v/a.avi", "/s/_tarnel_video_1.avi"},
      {"/v/a.divx", "/s/_tarnel_video_1.avi"},  {"/v/a.m4v", "/s/_tarnel_video_1.mp4"},
      {"/v/a.xyz", "/s/_tarnel_video_1.mkv"},   {"/v/noext", "/s/_tarnel_video_1.mkv"},
      {"/v/a.webm", "/s/_tarnel_video_1.webm"}, {"/v/a.mts", "/s/_tarnel_video_1.mts"},
  };
  // A known container keeps its extension in lower case, divx and m4v map to avi and mp4, and an
  // unknown or absent extension falls back to mkv.
  for (const auto& c : cases) EXPECT_EQ(RemuxedVideoFile("/s", c.source), c.remuxed) << c.source;
  EXPECT_EQ(AudioTrackFile("/s"), "/s/_tarnel_video_2.mka");
  // Both files go into the same folder, so equal names would let one overwrite the other.
  EXPECT_NE(ConvertedVideoFile("/s"), RemuxedVideoFile("/s", "/v/a.mp4"));
}

// The two stream strings have the form that Streams returns. They are compared only when audio is
// true.
struct GoodCase {
  const char* name;  // file name; shells and option parsers would trip over most of them
  std::vector<std::string> args;
  int frames;
  bool audio;
  const char* preparedStreams;  // "" for the source itself
  const char* audioStreams;
};

// Other tests pick cases by position: index 0 for its AAC audio, index 3 because its MJPEG video
// has to be converted. Add new cases at the end.
std::vector<GoodCase> GoodCases() {
  using codectest::Source;
  using codectest::X264;
  return {
      {"-h264 with \"quotes\" 'and' spaces.mp4",
       kSine + Source("160x120", 40) + X264(12, 2) + std::vector<std::string>{"-c:a", "aac"}, 40,
       true, "h264,video;", "aac,audio;"},
      {"no audio $(touch x).mp4", Source("160x120", 30) + X264(10, 0), 30, false, "", ""},
      {"pcm audio ünïcødé.avi",
       kSine + Source("160x120", 25) +
           std::vector<std::string>{"-c:v", "mpeg4", "-c:a", "pcm_s16le"},
       25, true, "mpeg4,video;", "pcm_s16le,audio;"},
      {"mjpeg with audio.mp4",
       kSine + Source("160x120", 20) + std::vector<std::string>{"-c:v", "mjpeg", "-c:a", "aac"}, 20,
       true, "h264,video;", "aac,audio;"},
      {"avi named.divx",
       kSine + Source("160x120", 20) + std::vector<std::string>{"-f", "avi", "-c:v", "mpeg4"},
       21,  // as the AVI header declares it; the decoder finds 20
       true, "mpeg4,video;", "mp3,audio;"},
      {"no declared count.mkv", Source("160x120", 33) + X264(8, 1), 33, false, "", ""},
  };
}

TEST(MediaProbeTest, PreparesVideosForTheDecoder) {
  const MediaTools tools = RealTools();
  ASSERT_TRUE(tools.Complete());
  for (const GoodCase& c : GoodCases()) {
    SCOPED_TRACE(c.name);
    const std::string source = Generate(c.name, c.args);
    ASSERT_FALSE(source.empty());
    RemoveTemporaries();
    std::vector<int> progress;
    PreparedVideo prepared =
        PrepareVideo(tools, source, Settings(), [&](int p) { progress.push_back(p); });
    // Success is -1, not 0, since the failure codes are small non-negative numbers.
    EXPECT_EQ(prepared.errorCode, -1);
    EXPECT_EQ(prepared.frameCount, c.frames);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    // Equal neighbours pass, so progress may repeat a value but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    if (!c.audio) {
      // Without audio nothing is extracted or re-muxed: the source itself is the prepared video,
      // and there are no new files for the stream checks below.
      EXPECT_EQ(prepared.preparedVideoPath, source);
      EXPECT_EQ(prepared.audioTrackPath, "");
      continue;
    }
    EXPECT_NE(prepared.preparedVideoPath, source);
    EXPECT_EQ(Streams(prepared.preparedVideoPath), c.preparedStreams);
    EXPECT_EQ(Streams(prepared.audioTrackPath), c.audioStreams);
  }
}

TEST(MediaProbeTest, RelativeNameWithALeadingDashIsNotAnOption) {
  const std::string source =
      Generate("-i.mp4", codectest::Source("160x120", 12) + codectest::X264(6, 0));
  ASSERT_FALSE(source.empty());
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // The bare name resolves only from inside the scratch folder. The working directory belongs to
  // the whole process, so it is put back before the results are checked.
  ASSERT_EQ(chdir(testpaths::ScratchDir().c_str()), 0);
  PreparedVideo prepared = PrepareVideo(RealTools(), "-i.mp4", Settings(), nullptr);
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_EQ(prepared.errorCode, -1);
  EXPECT_EQ(prepared.frameCount, 12);
  // The expected path is the one Generate returned, not the bare name passed in.
  EXPECT_EQ(prepared.preparedVideoPath, source);
}

TEST(MediaProbeTest, FilesThatAreNoVideoFailWithTheirCode) {
  const std::string garbage = codectest::WriteFile("garbage.mp4", std::string(5000, '\x17'));
  const std::string audioOnly = Generate("audio only.mp4", kSine);
  const std::string noFrames =
      Generate("no frames.mkv", codectest::Source("160x120", 0) + codectest::X264(6, 0));
  const MediaTools tools = RealTools();
  EXPECT_EQ(PrepareVideo(tools, garbage, Settings(), nullptr).errorCode, 2);
  EXPECT_EQ(
      PrepareVideo(tools, testpaths::ScratchDir() + "/missing.mp4", Settings(), nullptr).errorCode,
      2);
  // Audio alone is a readable file, so probing gets past code 2 and fails later, for want of video
  // frames.
  EXPECT_EQ(PrepareVideo(tools, audioOnly, Settings(), nullptr).errorCode, 8);
  // ffmpeg may refuse to write a file without frames; the check is then skipped.
  if (!noFrames.empty()) {
    PreparedVideo prepared = PrepareVideo(tools, noFrames, Settings(), nullptr);
    EXPECT_EQ(prepared.frameCount, 0);  // the decoder refuses it: code 8
  }
  // CountFrames has no error code of its own; an unreadable file counts as 0.
  EXPECT_EQ(CountFrames(tools, garbage), 0);
}

// The frame count is that of the stream the decoding library reads: the first video stream
// that is no cover picture.
TEST(MediaProbeTest, CountsTheFirstVideoStreamThatIsNoCover) {
  const MediaTools tools = RealTools();
  for (const std::string& path :
       {codectest::CoverFirst(), codectest::TwoVideos(), codectest::ThumbnailTrack()}) {
    SCOPED_TRACE(path);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(CountFrames(tools, path), 24);
    EXPECT_EQ(PrepareVideo(tools, path, Settings(), nullptr).frameCount, 24);
  }
}

// A stand-in for one of the programs that runs the real one, except that it exits 1 when its
// arguments contain `failWhen`.
std::string FakeProgram(const std::string& real, const std::string& failWhen, int n) {
  // The number keeps the scripts apart, so each fake needs its own.
  std::string path = testpaths::ScratchDir() + "/fake" + std::to_string(n);
  // "$*" joins the arguments with spaces, so `failWhen` may span several, as "-vcodec copy" does.
  // The stream is a temporary that closes at the end of the statement, before the script can be
  // run.
  std::ofstream(path) << "#!/bin/sh\ncase \"$*\" in *'" << failWhen << "'*) exit 1;; esac\nexec "
                      << real << " \"$@\"\n";
  chmod(path.c_str(), 0755);
  return path;
}

TEST(MediaProbeTest, EachFailingStepGivesItsCode) {
  // This source has audio and a video codec that needs converting, so its preparation reaches
  // every step in the table.
  const std::string withAudio = Generate("mjpeg with audio.mp4", GoodCases()[3].args);
  ASSERT_FALSE(withAudio.empty());
  const MediaTools real = RealTools();
  const struct {
    bool probe;  // the fake stands in for ffprobe, else for ffmpeg
    const char* failWhen;
    int code;
  } cases[] = {
      {true, "nb_streams", 2},    {true, "a:0", 3},
      {false, "-acodec", 4},      {true, "V:0 -show_entries stream=codec_name", 5},
      {false, "-vcodec copy", 6}, {false, "_tarnel_video_4.mp4", 7},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failWhen);
    MediaTools tools = real;
    // A reference into this case's own copy of the tools: assigning to it swaps one program and
    // leaves `real` unchanged for the next case.
    std::string& replaced = c.probe ? tools.ffprobe : tools.ffmpeg;
    replaced = FakeProgram(replaced, c.failWhen, n++);
    EXPECT_EQ(PrepareVideo(tools, withAudio, Settings(), nullptr).errorCode, c.code);
  }
}

TEST(MediaProbeTest, CopyRefusedAudioIsEncodedNotDropped) {
  const std::string source = Generate("copy refused.mp4", GoodCases()[0].args);
  MediaTools tools = RealTools();
  // Only the copying attempt fails here, so encoding can still succeed. In the table above, plain
  // "-acodec" matches both attempts and gives code 4.
  tools.ffmpeg = FakeProgram(tools.ffmpeg, "-acodec copy", 99);
  // Without this, an audio file from an earlier test could satisfy the Exists check.
  RemoveTemporaries();
  PreparedVideo prepared = PrepareVideo(tools, source, Settings(), nullptr);
  EXPECT_EQ(prepared.errorCode, -1);
  EXPECT_TRUE(Exists(prepared.audioTrackPath));
  EXPECT_EQ(Streams(prepared.audioTrackPath), "aac,audio;");
}

}  // namespace
