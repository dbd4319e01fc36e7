// The stream reader: output size, file names, frame rate, timestamps, streams it must not
// take for the video, image sequences, and frames that change size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "codec/decode.h"
#include "media.h"
#include "run_program.h"
#include "simple_decoder.h"
#include "test_paths.h"

using namespace codectest;

namespace {

// Opens a stream for the length of a scope. The member initialisers run before the constructor
// body, so sd is null when sdOpen receives it, and a refused open leaves the destructor nothing to
// close. Copying a Reader would copy the bare pointer and close the same state twice, so keep it
// as a plain local. A constructor cannot use ASSERT, which is why callers check result themselves.
struct Reader {
  explicit Reader(const std::string& path) { result = sdOpen(&sd, path.c_str()); }
  ~Reader() {
    if (sd) sdClose(&sd);
  }
  SimpleDecoderState* sd = nullptr;
  int result = 0;
};

// Reads every frame; returns their pkt_dts.
std::vector<int64_t> ReadAll(SimpleDecoderState* sd, int* end = nullptr) {
  std::vector<int64_t> dts;
  AVFrame* frame = av_frame_alloc();
  int result;
  // Any negative result ends the loop, a decoding error as well as the end of the stream. A caller
  // that must tell the two apart passes end and compares it with AVERROR_EOF.
  while ((result = sdReadFrame(sd, SD_READ_VIDEO, frame)) >= 0) {
    dts.push_back(frame->pkt_dts);
    // The one frame is reused for the whole stream, so its buffers are released before the next
    // read.
    av_frame_unref(frame);
  }
  av_frame_free(&frame);
  if (end) *end = result;
  return dts;
}

// The expected sizes fit dropping the fraction and then raising an odd result by one: 1002 * 1920
// / 3000 = 641.28 gives 641, then 642, while 1001 gives 640.64, then 640. Sizes already within
// 1920 are left alone, odd ones too, as 1279x719 and 1x1 show.
TEST(OutputSize, CapsTheLongerSideAt1920WithAnEvenOtherSide) {
  struct Case {
    int width, height, outWidth, outHeight;
  } cases[] = {
      {3840, 2160, 1920, 1080}, {4096, 2160, 1920, 1012}, {3000, 1002, 1920, 642},
      {3000, 1001, 1920, 640},  {1080, 2400, 864, 1920},  {2000, 2000, 1920, 1920},
      {1279, 719, 1279, 719},   {1920, 1920, 1920, 1920}, {1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    int width = 0, height = 0;
    // Both outputs start at 0, a value no case expects, so a call that left one unset would fail.
    sdOutputSize(c.width, c.height, &width, &height);
    EXPECT_EQ(width, c.outWidth) << c.width << "x" << c.height;
    EXPECT_EQ(height, c.outHeight) << c.width << "x" << c.height;
  }
}

// Bytes from 0x80 up become two: 0xe9 splits into 0xc0 | (0xe9 >> 6) = 0xc3 and 0x80 | (0xe9 &
// 0x3f) = 0xa9. When adding names, mind that a \x escape swallows any hex digits after it, so a
// letter from a to f directly behind one needs a split literal.
TEST(FileNames, Latin1BecomesUtf8) {
  struct Case {
    const char* latin1;
    const char* utf8;
  } cases[] = {
      {"plain.mp4", "plain.mp4"},
      {"caf\xe9 \xe9t\xe9.avi", "caf\xc3\xa9 \xc3\xa9t\xc3\xa9.avi"},
      {"\x80\xbf\xc0\xff", "\xc2\x80\xc2\xbf\xc3\x80\xc3\xbf"},
      {"", ""},
  };
  for (const Case& c : cases) {
    char* utf8 = latin1ToUtf8(c.latin1);
    ASSERT_NE(utf8, nullptr);
    EXPECT_STREQ(utf8, c.utf8);
    EXPECT_TRUE(isValidUtf8(utf8));
    // The converted name is a heap string that belongs to the caller, also for empty input.
    free(utf8);
  }
}

TEST(FileNames, TellsValidUtf8FromOtherBytes) {
  // The last entry is U+10FFFF, the highest code point, so it marks the upper limit from the valid
  // side.
  const char* valid[] = {"ascii", "caf\xc3\xa9", "\xe6\x97\xa5\xe6\x9c\xac", "\xf0\x9f\x8e\xac",
                         "\xf4\x8f\xbf\xbf"};
  // In order: a lone Latin-1 byte, overlong forms in two and three bytes, a surrogate, a sequence
  // cut short, the first code point above U+10FFFF, a continuation byte with no lead, and a
  // five-byte form. A check of lead and continuation bits alone would let several of these
  // through.
  const char* invalid[] = {"caf\xe9",  "\xc0\xaf",         "\xe0\x80\xaf", "\xed\xa0\x80",
                           "\xe6\x97", "\xf4\x90\x80\x80", "\xbf leading", "\xf8\x88\x80\x80\x80"};
  for (const char* text : valid) EXPECT_TRUE(isValidUtf8(text)) << text;
  for (const char* text : invalid) EXPECT_FALSE(isValidUtf8(text)) << text;
}

// The three names need different handling. The first matches the disk as given; the second has no
// file under its own bytes and opens only after conversion to UTF-8; the third is not UTF-8 but
// exists byte for byte, so converting it unconditionally would miss the file.
TEST(FileNames, AccentedNamesOpenWhetherGivenAsUtf8OrLatin1) {
  namespace fs = std::filesystem;
  std::string dir = testpaths::ScratchDir();
  fs::copy_file(Mpeg4NoBFrames(), dir + "/caf\xc3\xa9 \xc3\xa9t\xc3\xa9.avi");
  fs::copy_file(Mpeg4NoBFrames(), dir + "/m\xfcll.avi");  // a name on disk that is no UTF-8
  const std::string names[] = {"caf\xc3\xa9 \xc3\xa9t\xc3\xa9.avi", "caf\xe9 \xe9t\xe9.avi",
                               "m\xfcll.avi"};
  for (const std::string& name : names) {
    Reader reader(dir + "/" + name);
    EXPECT_EQ(reader.result, 0) << name;
    // An EXPECT above lets the loop go on to the other names after a refusal, so the null state
    // has to be skipped here.
    if (reader.sd) {
      EXPECT_EQ(reader.sd->props->frameCount, 60);
    }
  }
}

TEST(FileNames, ANameIsAlwaysALocalFile) {
  // Without care, "pipe:0.avi" would read standard input.
  std::string dir = testpaths::ScratchDir();
  std::filesystem::copy_file(Mpeg4NoBFrames(), dir + "/pipe:0.avi");
  // The name must be passed without a directory, because a protocol prefix counts only at the very
  // start. The old directory is restored before the first ASSERT, which could otherwise return and
  // leave later tests running in the scratch directory.
  std::string previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  Reader reader("pipe:0.avi");
  std::filesystem::current_path(previous);
  ASSERT_EQ(reader.result, 0);
  EXPECT_EQ(reader.sd->props->width, 320);
}

TEST(Properties, FrameRateAndDeclaredCount) {
  std::string ntsc =
      Generate("ntsc.mp4", {"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=30000/1001", "-frames:v",
                            "10", "-c:v", "libx264"});
  Reader reader(ntsc);
  ASSERT_EQ(reader.result, 0);
  // 30000/1001 is 29.97003, so the tolerance of 0.001 accepts it but rejects a rate rounded to 30.
  EXPECT_NEAR(reader.sd->props->fps, 29.97, 0.001);
  EXPECT_EQ(reader.sd->props->frameCount, 10);
  EXPECT_EQ(reader.sd->mediaType, MEDIATYPE_VIDEO);
  Reader pal(Mpeg4NoBFrames());
  ASSERT_EQ(pal.result, 0);
  EXPECT_FLOAT_EQ(pal.sd->props->fps, 25);
  // The public rgb pointer is the frame's own buffer, not a copy, so it is valid only as long as
  // that frame is.
  EXPECT_EQ(pal.sd->props->rgb, pal.sd->rgbFrame->data[0]);
}

// NUT and IVF declare no average rate (0/0); NUT may put the audio first, whose rate is 0/0.
TEST(Properties, AStreamWithoutAnAverageRateTakesItsRealRate) {
  const std::vector<std::string> sine = {"-f", "lavfi", "-i", "sine=duration=1"};
  // Bounded inputs: with an endless one beside the audio, ffmpeg 5.1 does not stop.
  const std::vector<std::string> video = {"-f", "lavfi", "-i",
                                          "testsrc2=size=64x48:rate=12:duration=0.84"};
  const std::vector<std::string> mpeg4 = {"-c:v", "mpeg4"};
  // In the third case the maps put the sine input at stream 0 and the picture at stream 1, so a
  // rate taken from the first stream would not give 12.
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {
      {"MPEG-4 in NUT", Generate("rate12.nut", video + mpeg4)},
      {"VP9 in IVF",
       Generate("rate12.ivf", video + std::vector<std::string>{"-c:v", "libvpx-vp9"})},
      {"NUT with the audio first",
       Generate("rate12_audio_first.nut",
                sine + video + mpeg4 + std::vector<std::string>{"-map", "0:a", "-map", "1:v"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reader reader(c.path);
    ASSERT_EQ(reader.result, 0);
    const AVStream* stream = reader.sd->video->stream;
    // Checks the premise: if the file did declare an average rate, the expectation below would
    // pass without the fallback being used.
    ASSERT_EQ(stream->avg_frame_rate.den, 0);
    EXPECT_FLOAT_EQ(reader.sd->props->fps, 12);
  }
}

TEST(Properties, OddWidthRgbRowsArePackedWithoutGaps) {
  Reader reader(Odd());
  ASSERT_EQ(reader.result, 0);
  EXPECT_EQ(reader.sd->props->width, 1279);
  // 1279 pixels of 3 bytes make 3837, with no padding for alignment. The planes also follow one
  // another directly: the second starts 1279 * 719 = 919601 bytes after the first.
  EXPECT_EQ(reader.sd->rgbFrame->linesize[0], 3837);
  EXPECT_EQ(reader.sd->yuvFrame->linesize[0], 1279);
  EXPECT_EQ(reader.sd->props->yuv[1], reader.sd->props->yuv[0] + 1279 * 719);
}

TEST(Reading, EveryFrameComesWithATimestampUpToTheLastHeldByTheDecoder) {
  // The last frames of MPEG-4 with B-frames leave the decoder at the end with no timestamp.
  for (const std::string& path : {Mpeg4Avi(), Megamind(), H264Gop12(), Vp9()}) {
    Reader reader(path);
    ASSERT_EQ(reader.result, 0) << path;
    int end = 0;
    std::vector<int64_t> dts = ReadAll(reader.sd, &end);
    EXPECT_EQ(end, AVERROR_EOF);
    // Only the number of hashes matters here, so the reference is decoded to tiny grey pictures.
    EXPECT_EQ(dts.size(), OracleHashes(path, "gray", 16, 16).size()) << path;
    EXPECT_EQ(std::count(dts.begin(), dts.end(), AV_NOPTS_VALUE), 0) << path;
    AVFrame* frame = av_frame_alloc();
    EXPECT_EQ(sdReadFrame(reader.sd, SD_READ_VIDEO, frame), AVERROR_EOF);  // and stays there
    av_frame_free(&frame);
  }
}

TEST(Reading, NoVideoStreamIsRefused) {
  std::string audio = Generate("tone.wav", {"-f", "lavfi", "-i", "sine=duration=0.5"});
  Reader reader(audio);
  // The state stays null after the refusal, so Reader's destructor does not call sdClose.
  EXPECT_EQ(reader.result, -1);
  EXPECT_EQ(reader.sd, nullptr);
}

TEST(Reading, CoverArtIsNotTakenForTheVideo) {
  Reader reader(CoverArt());
  ASSERT_EQ(reader.result, 0);
  EXPECT_FALSE(reader.sd->video->stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
  EXPECT_EQ(reader.sd->props->width, 320);
  bool coverFound = false;
  for (unsigned i = 0; i < reader.sd->format->nb_streams; i++) {
    if (reader.sd->format->streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC) {
      coverFound = true;
      // The reader's streams array runs parallel to the demuxer's, and a null entry marks a stream
      // it does not decode.
      EXPECT_EQ(reader.sd->streams[i], nullptr);
    }
  }
  // Without this check a medium that lost its cover would pass the loop with nothing tested.
  EXPECT_TRUE(coverFound);
}

// AVI has no key frame at or before a negative timestamp: the backward seek fails, the seek
// without the flag lands on the first key frame.
TEST(Seeking, ASeekRefusedWithTheBackwardFlagIsRetriedWithoutIt) {
  std::string path = Mpeg4NoBFrames();
  auto oracle = OracleHashes(path, "yuv444p", 320, 240);
  Reader reader(path);
  ASSERT_EQ(reader.result, 0);
  SimpleDecoderState* sd = reader.sd;
  // Proves the premise on the reader's own demuxer: the plain backward seek to -1 really fails, so
  // the success of sdSeek below must come from the retry.
  ASSERT_LT(av_seek_frame(sd->format, sd->video->stream->index, -1, AVSEEK_FLAG_BACKWARD), 0);
  AVFrame* frame = av_frame_alloc();
  // Thirty frames move the decoder well past the start; otherwise a seek that did nothing could
  // still be followed by an early frame.
  for (int i = 0; i < 30; i++) ASSERT_GE(sdReadFrame(sd, SD_READ_VIDEO, frame), 0);
  av_frame_unref(frame);
  int64_t seeks = sd->seekCount;
  ASSERT_EQ(sdSeek(sd, -1), 0);
  // The refused attempt and its retry count as one seek.
  EXPECT_EQ(sd->seekCount, seeks + 1);
  ASSERT_GE(sdReadFrame(sd, SD_READ_VIDEO, frame), 0);
  EXPECT_EQ(frame->pkt_dts, 0);
  ASSERT_EQ(sdConvertFrame(sd, frame, 0), 0);
  EXPECT_EQ(YuvMd5(*sd->props), oracle[0]);
  av_frame_free(&frame);
}

// Frames that change size on the way (two streams joined) are scaled to the size at open.
TEST(Reading, AFrameOfAnotherSizeIsScaledToTheOutputSize) {
  // Frames 0 to 11 are 320x240 and 12 to 23 are 160x120. The concat protocol joins the files byte
  // by byte, which MPEG-TS allows.
  std::string big = Generate("part_big.ts", Source("320x240", 12) + X264(6, 1));
  std::string small = Generate("part_small.ts", Source("160x120", 12, "testsrc") + X264(6, 1));
  std::string joined = Generate("joined.ts", {"-i", "concat:" + big + "|" + small, "-c", "copy"});
  auto oracle = OracleHashes(joined, "yuv444p", 320, 240);
  ASSERT_EQ(oracle.size(), 24u);
  DecodeContext* dc = nullptr;
  ASSERT_EQ(decodeOpen(&dc, joined.c_str(), 0, nullptr, 24), 0);
  // The order crosses the size change in both directions, and 11 followed by 12 crosses it between
  // neighbouring frames.
  for (int64_t n : {0, 23, 11, 12, 5, 17}) {
    ASSERT_EQ(decodeFrame(dc, n), n);
    EXPECT_EQ(YuvMd5(*dc->props), oracle[size_t(n)]) << n;
  }
  decodeClose(&dc);
}

// Numbered TGA files: FFmpeg reads each as one picture of duration 1 (PNG and JPEG open
// through their own single-picture demuxers and declare no duration).
class ImageSequence : public testing::Test {
 protected:
  // Runs once for the suite, so the tests share the files and hashes and must not alter them. If
  // ffmpeg fails, oracle stays empty, which the size check in the reading test reports.
  static void SetUpTestSuite() {
    dir = testpaths::ScratchDir() + "/sequence";
    std::filesystem::create_directories(dir);
    auto made = testsupport::RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi",
                                         "-i", "testsrc=size=64x48:rate=25", "-frames:v", "5",
                                         "-start_number", "1", dir + "/img_%03d.tga"});
    ASSERT_EQ(made.exitCode, 0);
    oracle = OracleHashes(dir + "/img_%03d.tga", "yuv444p", 64, 48);
  }
  static std::string dir;
  static std::vector<std::string> oracle;
};
std::string ImageSequence::dir;
std::vector<std::string> ImageSequence::oracle;

TEST_F(ImageSequence, IsFoundFromAnyOfItsFilesAndReadInOrder) {
  ASSERT_EQ(oracle.size(), 5u);
  // Opening by the middle file must still find number 1 as the start. Timestamps count from 0
  // while file names count from 1, so frame 0 is img_001 and frame 4 is img_005.
  Reader reader(dir + "/img_003.tga");
  ASSERT_EQ(reader.result, 0);
  SimpleDecoderState* sd = reader.sd;
  ASSERT_EQ(sd->mediaType, MEDIATYPE_SEQUENCE);
  EXPECT_EQ(sd->format, nullptr);  // each file is opened when it is read
  EXPECT_EQ(sd->sequenceFirst, 1);
  EXPECT_EQ(sd->sequenceLast, 5);
  EXPECT_EQ(sd->props->frameCount, 5);
  AVFrame* frame = av_frame_alloc();
  for (int64_t n = 0; n < 5; n++) {
    ASSERT_GE(sdReadFrame(sd, SD_READ_VIDEO, frame), 0) << n;
    EXPECT_EQ(frame->pkt_dts, n);
    // The hash is taken from props, which shows the new picture only after the conversion.
    ASSERT_EQ(sdConvertFrame(sd, frame, n), 0);
    EXPECT_EQ(YuvMd5(*sd->props), oracle[size_t(n)]) << n;
    av_frame_unref(frame);
  }
  EXPECT_EQ(sdReadFrame(sd, SD_READ_VIDEO, frame), AVERROR_EOF);
  // After a seek to number 2 the next read is that file.
  ASSERT_EQ(sdSeek(sd, 2), 0);
  ASSERT_GE(sdReadFrame(sd, SD_READ_VIDEO, frame), 0);
  EXPECT_EQ(frame->pkt_dts, 2);
  ASSERT_EQ(sdConvertFrame(sd, frame, 2), 0);
  EXPECT_EQ(YuvMd5(*sd->props), oracle[2]);
  // Numbers run from 0 to 4, so 9 must be refused, not clamped to the last file.
  EXPECT_LT(sdSeek(sd, 9), 0);
  av_frame_free(&frame);
}

TEST_F(ImageSequence, IsRefusedByTheDecodeContext) {
  DecodeContext* dc = nullptr;
  EXPECT_EQ(decodeOpen(&dc, (dir + "/img_001.tga").c_str(), 0, nullptr, 5), -1);
  EXPECT_EQ(dc, nullptr);
}

// The container does not decide the type: an MP4 holding a single frame is also classed as a
// sequence, and its one read carries timestamp 0.
TEST(OneFrameVideo, IsASequenceOfItsOneFile) {
  std::string path = Generate("single.mp4", Source("64x48", 1) + X264(12, 0));
  Reader reader(path);
  ASSERT_EQ(reader.result, 0);
  EXPECT_EQ(reader.sd->mediaType, MEDIATYPE_SEQUENCE);
  EXPECT_EQ(reader.sd->props->frameCount, 1);
  EXPECT_EQ(ReadAll(reader.sd), std::vector<int64_t>{0});
}

}  // namespace
