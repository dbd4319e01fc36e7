/*
 * Makes the test videos by running the ffmpeg program, and reduces frames to MD5 strings so that a
 * test can compare its own decoding with ffmpeg's. Each recipe joins argument lists with operator+
 * and hands them to Generate, which remembers the result per file name for the life of the
 * process. OracleHashes has ffmpeg decode and scale the same file, and its entry n is compared
 * with the hash of the planes served for frame n. A recipe that fails yields an empty path, so
 * callers see the failure when they open it.
 */
#include "media.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <utility>

extern "C" {
#include <libavutil/log.h>
#include <libavutil/md5.h>
#include <libavutil/mem.h>
}

#include "run_program.h"
#include "test_paths.h"

namespace codectest {

// The awkward media make FFmpeg's decoders warn a lot; the tests judge the frames instead.
const bool kQuietFfmpeg = (av_log_set_level(AV_LOG_FATAL), true);

// The file name alone is the key: a second call with the same name returns the first file even if
// args differ, so any parameter that changes the content must be part of the name. CoverArt and
// CoverFirst both ask for cover.png with equal arguments and share one run.
std::string Generate(const std::string& fileName, const std::vector<std::string>& args) {
  static std::map<std::string, std::string> made;
  auto found = made.find(fileName);
  if (found != made.end()) return found->second;
  std::string path = testpaths::ScratchDir() + "/" + fileName;
  std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-v", "error", "-y"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(path);
  struct stat info;
  bool ok = testsupport::RunProgram(argv, false).exitCode == 0 && stat(path.c_str(), &info) == 0;
  if (!ok) std::fprintf(stderr, "could not generate %s\n", fileName.c_str());
  // A failure is remembered too, as "", so a broken recipe is run and reported once rather than in
  // every test that uses it.
  return made[fileName] = ok ? path : "";
}

std::vector<std::string> OracleHashes(const std::string& path, const std::string& pixFmt, int width,
                                      int height) {
  std::string scale = "scale=" + std::to_string(width) + ":" + std::to_string(height) +
                      ":flags=bicubic,format=" + pixFmt;
  // The capital V in 0:V:0 passes over attached pictures, and passthrough keeps ffmpeg from
  // dropping or repeating frames to even out the rate. Without it, entry n would no longer be the
  // n-th decoded frame.
  auto result = testsupport::RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-threads", "1", "-i",
                                         path, "-map", "0:V:0", "-fps_mode", "passthrough", "-vf",
                                         scale, "-f", "framemd5", "-"});
  std::vector<std::string> hashes;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    // The hash is the last field of a framemd5 line, after a comma and one space, hence + 2.
    hashes.push_back(line.substr(line.rfind(',') + 2));
  }
  return hashes;
}

namespace {
std::string Hex(const uint8_t digest[16]) {
  char text[33];
  // Each call writes two digits and a terminator that the next call overwrites; the last
  // terminator lands in text[32].
  for (int i = 0; i < 16; i++) std::snprintf(text + 2 * i, 3, "%02x", digest[i]);
  return text;
}
}  // namespace

// The three planes go into one digest in order, as ffmpeg hashes a raw yuv444p frame. Chroma has
// full size and rows have no padding: at 320x240 that is 3 * 76800 = 230400 bytes.
std::string YuvMd5(const VideoProps& props) {
  AVMD5* md5 = av_md5_alloc();
  av_md5_init(md5);
  size_t plane = size_t(props.width) * size_t(props.height);
  for (int i = 0; i < 3; i++) av_md5_update(md5, props.yuv[i], plane);
  uint8_t digest[16];
  av_md5_final(md5, digest);
  av_free(md5);
  return Hex(digest);
}

std::string RgbMd5(const VideoProps& props) {
  uint8_t digest[16];
  av_md5_sum(digest, props.rgb, size_t(props.width) * size_t(props.height) * 3);
  return Hex(digest);
}

// Counts directory entries, so ".", ".." and the descriptor opendir itself holds are included.
// Compare two results rather than reading one as an exact number. Without /proc the result is 0.
int OpenFileDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) count++;
    closedir(dir);
  }
  return count;
}

std::string WriteFile(const std::string& fileName, const std::string& content) {
  std::string path = testpaths::ScratchDir() + "/" + fileName;
  // The temporary stream is destroyed at the end of this statement, so the content is flushed and
  // closed before the path is returned.
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// The frame count is an output option, so it must follow the last input: H264Gop12 puts its audio
// input in front of this list for that reason.
std::vector<std::string> Source(const std::string& size, int frames, const char* pattern) {
  return {"-f",        "lavfi",
          "-i",        std::string(pattern) + "=size=" + size + ":rate=25",
          "-frames:v", std::to_string(frames)};
}

// Both operands are standard types, so argument-dependent lookup does not find this operator: code
// outside the namespace needs a using directive. A braced list cannot be an operand, which is why
// recipes spell out the vector type.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Equal keyint and min-keyint with scene-cut detection off put key frames at exact multiples of
// gop: 0, 12, 24 and so on for 12. Tests rely on those positions.
std::vector<std::string> X264(int gop, int bframes) {
  return {"-c:v",
          "libx264",
          "-pix_fmt",
          "yuv420p",
          "-preset",
          "veryfast",
          "-x264-params",
          "keyint=" + std::to_string(gop) + ":min-keyint=" + std::to_string(gop) +
              ":scenecut=0:bframes=" + std::to_string(bframes)};
}

// The sound is input 0 and the picture input 1; the explicit maps put the video first in the
// output.
std::string H264Gop12() {
  std::vector<std::string> audio = {"-f", "lavfi", "-i", "sine=frequency=440:duration=3"};
  return Generate("h264_gop12.mp4",
                  audio + Source("320x240", 72) + X264(12, 3) +
                      std::vector<std::string>{"-map", "1:v", "-map", "0:a", "-c:a", "aac"});
}
std::string H264Gop250() {
  return Generate("h264_gop250.mp4", Source("160x120", 300) + X264(250, 2));
}
std::string H264Ts() {
  return Generate("h264.ts", Source("320x240", 60) + X264(12, 2));
}
std::string Mpeg4Avi() {
  return Generate("mpeg4.avi",
                  Source("320x240", 60) + std::vector<std::string>{"-c:v", "mpeg4", "-g", "12",
                                                                   "-bf", "2", "-q:v", "4"});
}
std::string Mjpeg() {
  return Generate("mjpeg.avi",
                  Source("320x240", 30) + std::vector<std::string>{"-c:v", "mjpeg", "-q:v", "5"});
}
std::string Vp9() {
  return Generate("vp9.webm",
                  Source("320x240", 48) +
                      std::vector<std::string>{"-c:v", "libvpx-vp9", "-g", "12", "-deadline",
                                               "good", "-cpu-used", "8", "-auto-alt-ref", "1",
                                               "-lag-in-frames", "16", "-b:v", "300k"});
}
std::string Odd() {
  // 4:2:0 with odd sides: the chroma planes round up.
  return Generate("odd_1279x719.avi",
                  Source("1279x719", 8, "testsrc") +
                      std::vector<std::string>{"-c:v", "mpeg4", "-g", "4", "-bf", "1"});
}
// The 33-bit clock at 90 kHz wraps after 2^33 / 90000 = 95443.72 s. For 1 second before the wrap
// the offset is 95441.32, the first frame falls near 95442.72, and at 25 fps the wrap comes about
// 25 frames in.
std::string LateTs(double secondsBeforeWrap, int frames, int rate) {
  // The muxer starts the clock 1.4 s after the offset.
  double offset = double(int64_t(1) << 33) / 90000 - 1.4 - secondsBeforeWrap;
  char name[64];
  std::snprintf(name, sizeof name, "late_%g_%d_%d.ts", secondsBeforeWrap, frames, rate);
  std::vector<std::string> source = {
      "-f",        "lavfi",
      "-i",        "testsrc2=size=320x240:rate=" + std::to_string(rate),
      "-frames:v", std::to_string(frames)};
  return Generate(name, source + X264(12, 2) +
                            std::vector<std::string>{"-output_ts_offset", std::to_string(offset)});
}
std::string RightEdge(const std::string& size, const std::string& pixFmt) {
  int width = 0, height = 0;
  std::sscanf(size.c_str(), "%dx%d", &width, &height);
  bool odd = width % 2 != 0 || height % 2 != 0;
  // testsrc2 rounds odd sizes down to even ones; testsrc keeps them.
  std::vector<std::string> codec = {"-c:v", odd ? "mpeg4" : "libx264", "-pix_fmt", pixFmt};
  return Generate("edge_" + size + "_" + pixFmt + (odd ? ".avi" : ".mp4"),
                  Source(size, 8, odd ? "testsrc" : "testsrc2") + codec);
}
std::string Uhd() {
  return Generate("uhd_3840x2160.mp4", Source("3840x2160", 4) + X264(2, 1));
}
std::string Tall() {
  return Generate("tall_1080x2400.mp4", Source("1080x2400", 4) + X264(2, 1));
}
// With no B-frames the stored order is the display order, which lets tests equate packet
// timestamps with frame numbers.
std::string Mpeg4NoBFrames() {
  return Generate(
      "gop12_nob.avi",
      Source("320x240", 60) + std::vector<std::string>{"-c:v", "mpeg4", "-g", "12", "-bf", "0"});
}
// At 25 fps, 0.2 s is frame 5, so 55 of 60 frames remain and the old key frame 12 becomes frame 7.
// Stream copy would drop the leading non-key frames without -copyinkf.
std::string FirstNotKey() {
  // Cut a GOP-12 stream in the middle of a GOP, keeping the frames before the next key frame.
  return Generate("first_not_key.avi",
                  {"-i", Mpeg4NoBFrames(), "-ss", "0.2", "-c", "copy", "-copyinkf"});
}
std::string OneFrameMkv() {
  return Generate("one_frame.mkv", Source("320x240", 1) + X264(12, 0));
}
std::string CoverArt() {
  std::string cover =
      Generate("cover.png", {"-f", "lavfi", "-i", "color=red:size=64x64", "-frames:v", "1"});
  return Generate("cover_art.mkv", Source("320x240", 24) + X264(12, 2) +
                                       std::vector<std::string>{"-attach", cover, "-metadata:s:t",
                                                                "mimetype=image/png"});
}
// Each input is limited by its own duration, 0.96 s for 24 frames and 1.92 s for 48, because a
// plain -frames:v would apply to both output videos.
std::string TwoVideos() {
  return Generate(
      "two_videos.mkv",
      std::vector<std::string>{"-f", "lavfi", "-t", "0.96", "-i", "testsrc2=size=320x240:rate=25",
                               "-f", "lavfi", "-t", "1.92", "-i", "testsrc=size=160x120:rate=25",
                               "-map", "0:v", "-map", "1:v"} +
          X264(12, 2));
}
// The later -c:v:1 overrides the -c:v from X264 for the second stream only, so it has to come
// after it.
std::string ThumbnailTrack() {
  std::string thumbnail =
      Generate("thumbnail.png", {"-f", "lavfi", "-i", "color=red:size=64x64", "-frames:v", "1"});
  return Generate(
      "thumbnail_track.mp4",
      std::vector<std::string>{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-i",
                               thumbnail, "-map", "0:v", "-map", "1:v", "-frames:v:0", "24"} +
          X264(12, 2) + std::vector<std::string>{"-c:v:1", "mjpeg"});
}
namespace {
// The boxes of an MP4 between begin and end: (offset, size) of each.
std::vector<std::pair<size_t, size_t>> Mp4Boxes(const std::string& data, size_t begin, size_t end) {
  std::vector<std::pair<size_t, size_t>> boxes;
  for (size_t at = begin; at + 8 <= end;) {
    // The size is big-endian and counts its own 8-byte header. The casts matter where char is
    // signed: a byte of 0x80 or more would otherwise extend its sign over the higher bits.
    size_t size = size_t(uint8_t(data[at])) << 24 | size_t(uint8_t(data[at + 1])) << 16 |
                  size_t(uint8_t(data[at + 2])) << 8 | size_t(uint8_t(data[at + 3]));
    // Ends the walk at a size that cannot hold the header or runs past the end, so the loop always
    // advances and every returned box lies within the range.
    if (size < 8 || at + size > end) break;
    boxes.emplace_back(at, size);
    at += size;
  }
  return boxes;
}
}  // namespace

std::string CoverFirst() {
  std::string cover =
      Generate("cover.png", {"-f", "lavfi", "-i", "color=red:size=64x64", "-frames:v", "1"});
  std::string source =
      Generate("cover_after.mp4",
               std::vector<std::string>{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-i",
                                        cover, "-map", "0:v", "-map", "1:v", "-frames:v:0", "24"} +
                   X264(12, 2) +
                   std::vector<std::string>{"-c:v:1", "png", "-disposition:v:1", "attached_pic"});
  std::ifstream in(source, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), {});
  // The demuxer makes the cover a stream when it reads the metadata box (udta): moved in front
  // of the track, it makes the cover stream 0. The offsets into the media data stay the same.
  for (auto [at, size] : Mp4Boxes(data, 0, data.size())) {
    if (data.compare(at + 4, 4, "moov") != 0) continue;
    // The first child goes to header whatever its type, udta goes to metadata, and the rest keep
    // their order in tracks.
    std::string header, metadata, tracks;
    for (auto [child, length] : Mp4Boxes(data, at + 8, at + size)) {
      std::string box = data.substr(child, length);
      (header.empty() ? header : box.compare(4, 4, "udta") == 0 ? metadata : tracks) += box;
    }
    // The same children are written back in another order, so the length of data is unchanged and
    // the box offsets computed before the loop stay valid.
    data.replace(at + 8, size - 8, header + metadata + tracks);
  }
  return WriteFile("cover_first.mp4", data);
}
std::string Megamind() {
  return testpaths::OpenCvSample("Megamind.avi");
}
std::string Vtest() {
  return testpaths::OpenCvSample("vtest.avi");
}

}  // namespace codectest
