// The parts of the exports that need no window: the ffmpeg arguments and file names, the
// quality tables, the crop and scale geometry, the dialogs' arithmetic, the output-file checks
// and the way ffmpeg is started.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <sstream>
#include <string>

#include "export_crop.h"
#include "export_file_io.h"
#include "export_geometry.h"
#include "export_settings.h"
#include "frame_file_writer.h"
#include "run_external.h"
#include "test_paths.h"
#include "video_export_commands.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that files can be compared byte for byte. A file that cannot be opened reads
// as an empty string, so a comparison means something only once the writes are known to have
// succeeded.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An existing folder is accepted and keeps what it holds; nothing is deleted here.
fs::path Scratch(const std::string& name) {
  const fs::path dir = fs::path(testpaths::ScratchDir()) / name;
  fs::create_directories(dir);
  return dir;
}

TEST(ExportQuality, TablesRunFromTheSmallestFileToTheBestPicture) {
  // For both of ffmpeg's scales a smaller number means a better picture and a larger file, so the
  // tables fall as the quality rises.
  const int crf[] = {55, 50, 45, 40, 35, 30, 25, 20, 15, 10};
  const int qscale[] = {31, 28, 25, 22, 19, 16, 13, 10, 5, 1};
  for (int q = 1; q <= 10; ++q) {
    EXPECT_EQ(CrfForQuality(q), crf[q - 1]) << q;
    EXPECT_EQ(QscaleForQuality(q), qscale[q - 1]) << q;
  }
  // Outside the dialog's range the nearest end holds instead of reading past the table.
  EXPECT_EQ(CrfForQuality(0), 55);
  EXPECT_EQ(QscaleForQuality(11), 1);
}

TEST(ExportArguments, NumbersAreSingleAndPrintedWithSixDecimals) {
  // 29.97 has no exact single-precision value; the nearest one prints as 29.969999. 25 is exact.
  EXPECT_EQ(FrameRateArguments(29.97f), (ArgumentList{"-framerate", "29.969999"}));
  EXPECT_EQ(FrameRateArguments(25.0f), (ArgumentList{"-framerate", "25.000000"}));
  EXPECT_EQ(CommandNumber(0.5), "0.500000");
}

TEST(ExportArguments, OutputExtensionComesFromTheFileNameOnly) {
  struct Case {
    const char* path;
    const char* format;
    const char* extension;
    bool own;
  } cases[] = {
      {"/videos/clip.Mov", "MP4", "mov", true}, {"/videos/clip.AVI", "MP4", "avi", true},
      {"/my.videos/clip", "MKV", "mkv", false},  // a dot in a folder is no extension
      {"/videos/clip", "MP4", "mp4", false},    {"/videos/clip.tar.mkv", "AVI", "mkv", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutputExtension(c.path, c.format), c.extension) << c.path;
    EXPECT_EQ(HasOwnExtension(c.path), c.own) << c.path;
  }
  // ffmpeg's name for the mkv container differs from the extension, so the extension cannot be
  // passed on as it is.
  EXPECT_EQ(MuxerForExtension("mkv"), "matroska");
  EXPECT_EQ(MuxerForExtension("mp4"), "mp4");
}

TEST(ExportArguments, FileNamesOfOneExport) {
  const VideoExportFiles f =
      MakeVideoExportFiles("/cfg/quiverly", "/cfg/quiverly/_tarnel_video_2.mka", "mov");
  // Numbers are padded to six digits to match the %06d in framePattern, by which ffmpeg finds the
  // files.
  EXPECT_EQ(f.FrameFile(1), "/cfg/quiverly/_tarnel_image_000001.jpg");
  EXPECT_EQ(f.FrameFile(123456), "/cfg/quiverly/_tarnel_image_123456.jpg");
  EXPECT_EQ(f.framePattern, "/cfg/quiverly/_tarnel_image_%06d.jpg");
  EXPECT_EQ(f.encodedVideo, "/cfg/quiverly/_tarnel_video_3.mov");
  // The cut audio takes the source audio's name with a b before the extension, so the cut does not
  // overwrite its own input.
  EXPECT_EQ(f.cutAudio, "/cfg/quiverly/_tarnel_video_2b.mka");
  // Without source audio there is nothing to cut, and the empty name says so.
  EXPECT_TRUE(MakeVideoExportFiles("/cfg", "", "mp4").cutAudio.empty());
}

TEST(ExportArguments, EncodeTakesTheQscaleForAviAndTheCrfOtherwise) {
  // Quality 7 is the seventh table entry: qscale 13 here, and CRF 25 for the mov below.
  EXPECT_EQ(EncodeArguments(25.0f, "/s/_tarnel_image_%06d.jpg", 7, "avi", "/s/v3.avi"),
            (ArgumentList{"-framerate", "25.000000", "-f", "image2", "-i",
                          "/s/_tarnel_image_%06d.jpg", "-qscale", "13", "-an", "-y", "/s/v3.avi"}));
  // The yuv420p format halves the colour planes in both directions, which is why video sizes are
  // made even elsewhere in the export.
  EXPECT_EQ(EncodeArguments(29.97f, "/s/p%06d.jpg", 7, "mov", "/s/v3.mov"),
            (ArgumentList{"-framerate", "29.969999", "-f", "image2", "-i", "/s/p%06d.jpg", "-crf",
                          "25", "-vf", "format=yuv420p", "-y", "/s/v3.mov"}));
}

TEST(ExportArguments, MuxCopiesEncodesOrLeavesOutTheAudio) {
  // The last argument names the container. When it is empty no -f is passed, and ffmpeg goes by
  // the extension of the output.
  EXPECT_EQ(MuxArguments("/s/v.mp4", "/s/a.mka", MuxAudio::kCopy, "/o/out.mp4", ""),
            (ArgumentList{"-i", "/s/v.mp4", "-i", "/s/a.mka", "-c:v", "copy", "-c:a", "copy", "-y",
                          "/o/out.mp4"}));
  EXPECT_EQ(MuxArguments("/s/v.mp4", "/s/a.mka", MuxAudio::kAac, "/o/out.mp4", ""),
            (ArgumentList{"-i", "/s/v.mp4", "-i", "/s/a.mka", "-c:v", "copy", "-c:a", "aac", "-y",
                          "/o/out.mp4"}));
  // This output has no extension to go by, so the container is named with -f. Without audio the
  // second input is left out too.
  EXPECT_EQ(MuxArguments("/s/v.mkv", "/s/a.mka", MuxAudio::kNone, "/o/out", "matroska"),
            (ArgumentList{"-i", "/s/v.mkv", "-c:v", "copy", "-f", "matroska", "-y", "/o/out"}));
}

TEST(ExportArguments, AudioCutSpansTheRangeInSeconds) {
  // Frames count from 1, so a frame starts at (number - 1) / fps: 25 / 25 = 1 second for frame 26
  // and 74 / 25 = 2.96 for frame 75.
  EXPECT_EQ(AudioCutArguments("/s/a.mka", "/s/ab.mka", 26, 75, 25.0f),
            (ArgumentList{"-i", "/s/a.mka", "-ss", "1.000000", "-to", "2.960000", "-acodec", "copy",
                          "-y", "/s/ab.mka"}));
}

TEST(ExportGeometry, VideoSizesAreMadeEvenImageSizesAreNot) {
  // An odd side goes up by one, 1279 to 1280, and an even one stays as it is.
  EXPECT_EQ(ExportScaledSize(1279, 719, 1.0f, true), cv::Size(1280, 720));
  EXPECT_EQ(ExportScaledSize(1279, 719, 1.0f, false), cv::Size(1279, 719));
  EXPECT_EQ(ExportScaledSize(1920, 1080, 2.0f, false), cv::Size(960, 540));
  EXPECT_EQ(ExportScaledSize(1001, 11, 2.0f, false), cv::Size(501, 6));  // 500.5, 5.5 round up
  EXPECT_EQ(ExportScaledSize(3, 1, 8.0f, false), cv::Size(1, 1));        // never 0
}

// A 1920 x 1080 frame cropped to 1:1, at full size and with the output typed down to 1001
// (stored as 1002, scale 1080 / 1002), and a tall frame cropped to 16:9.
TEST(ExportGeometry, CropLandsAtTheEdgesAndInTheMiddle) {
  struct Case {
    int frameW, frameH, outW, outH;
    float scale;
    bool even;
    int position;
    cv::Rect expected;
  } cases[] = {
      {1920, 1080, 1080, 1080, 1.0f, true, -100, {0, 0, 1080, 1080}},
      {1920, 1080, 1080, 1080, 1.0f, true, 0, {420, 0, 1080, 1080}},
      {1920, 1080, 1080, 1080, 1.0f, true, 100, {840, 0, 1080, 1080}},
      {1920, 1080, 1002, 1002, 1080.0f / 1002.0f, true, -100, {0, 0, 1002, 1002}},
      {1920, 1080, 1002, 1002, 1080.0f / 1002.0f, true, 0, {390, 0, 1002, 1002}},
      {1920, 1080, 1002, 1002, 1080.0f / 1002.0f, true, 100, {780, 0, 1002, 1002}},
      // The image is 1781 wide (not made even): the right edge keeps the crop inside.
      {1920, 1080, 1002, 1002, 1080.0f / 1002.0f, false, 100, {779, 0, 1002, 1002}},
      {1080, 1920, 1080, 608, 1.0f, true, -100, {0, 0, 1080, 608}},
      {1080, 1920, 1080, 608, 1.0f, true, 0, {0, 656, 1080, 608}},
      {1080, 1920, 1080, 608, 1.0f, true, 100, {0, 1312, 1080, 608}},
  };
  for (const Case& c : cases) {
    // The position shares out the spare pixels: -100 puts the crop at the start, 0 in the middle,
    // 100 at the end. For the 1002 crop, 1920 / (1080 / 1002) is 1781.3, so 1781, made even 1782.
    // That leaves 780 spare columns, 390 in the middle. Without the even step only 779 are spare.
    const cv::Size scaled = ExportScaledSize(c.frameW, c.frameH, c.scale, c.even);
    EXPECT_EQ(ExportCropRect(c.frameW, c.frameH, c.scale, scaled, c.outW, c.outH, c.position),
              c.expected)
        << c.frameW << "x" << c.frameH << " -> " << c.outW << "x" << c.outH << " at " << c.position;
  }
}

// The picture itself: a frame whose columns carry their own index, so that the column at the
// crop's left edge tells where the crop lies.
TEST(ExportGeometry, PictureIsTheScaledFrameCutAtTheCrop) {
  cv::Mat frame(1080, 1920, CV_8UC3);
  // 1920 columns do not fit into one byte, so the index is split over two channels: column 840 is
  // stored as 72 and 3, as 72 + 3 x 256 = 840.
  for (int x = 0; x < frame.cols; ++x) frame.col(x).setTo(cv::Scalar(x % 256, x / 256, 7));
  ExportSettings s;
  s.cropEnabled = true;
  s.outputWidth = s.outputHeight = 1080;
  for (int position : {-100, 0, 100}) {
    s.cropPosition = position;
    const cv::Mat picture = ExportPicture(frame, s, true);
    ASSERT_EQ(picture.size(), cv::Size(1080, 1080));
    // Half of the 1920 - 1080 = 840 spare columns is 420, so the three positions give 0, 420 and
    // 840.
    const int left = (position + 100) * 420 / 100;
    const cv::Vec3b first = picture.at<cv::Vec3b>(500, 0);
    EXPECT_EQ(first[0] + 256 * first[1], left) << position;
  }
  s.cropEnabled = false;
  s.scale = 2.0f;
  EXPECT_EQ(ExportPicture(frame, s, false).size(), cv::Size(960, 540));
  s.scale = 1.0f;
  const cv::Mat same = ExportPicture(frame, s, false);
  EXPECT_EQ(cv::norm(same, frame, cv::NORM_INF), 0);
  // Even when nothing is scaled or cropped the result has its own pixels, so later changes to the
  // frame do not reach it.
  EXPECT_NE(same.data, frame.data);
}

TEST(ExportDialogArithmetic, RatiosGiveTheFullCropSizeAndTheFieldRanges) {
  // Ratio 0 keeps the source's own shape, so there is nothing to crop or to move.
  const CropFields original = ComputeCropFields(1920, 1080, 0);
  EXPECT_EQ(original.width, 1920);
  EXPECT_EQ(original.height, 1080);
  EXPECT_EQ(original.widthMin, 227);  // 128 x 1.777... truncated
  EXPECT_EQ(original.widthMax, 1920);
  EXPECT_EQ(original.heightMin, 128);
  EXPECT_EQ(original.heightMax, 1080);
  EXPECT_FALSE(original.cropEnabled);
  EXPECT_FALSE(original.positionEnabled);

  // The square is limited by the source height, 1080, which leaves spare width for the position to
  // use.
  const CropFields square = ComputeCropFields(1920, 1080, 8);
  EXPECT_EQ(square.width, 1080);
  EXPECT_EQ(square.height, 1080);
  EXPECT_EQ(square.widthMax, 1080);
  EXPECT_EQ(square.widthMin, 128);
  EXPECT_TRUE(square.cropEnabled);
  EXPECT_TRUE(square.positionEnabled);
  EXPECT_FLOAT_EQ(square.cropAspect, 1.0f);

  const CropFields wide = ComputeCropFields(1920, 1080, 5);  // 16:9 on 16:9
  EXPECT_TRUE(wide.cropEnabled);
  // A crop of the source's own shape fills the frame, so cropping is on but there is no room to
  // move it.
  EXPECT_FALSE(wide.positionEnabled);
  EXPECT_EQ(wide.width, 1920);
  EXPECT_EQ(wide.height, 1080);

  const CropFields banner = ComputeCropFields(1920, 1080, 1);  // 5:1 takes the full width
  EXPECT_EQ(banner.width, 1920);
  // 1920 / 5 = 384 rows. The smallest height of 128 makes the smallest width 128 x 5 = 640.
  EXPECT_EQ(banner.height, 384);
  EXPECT_EQ(banner.heightMax, 384);
  EXPECT_EQ(banner.widthMin, 640);

  const CropFields tiny = ComputeCropFields(100, 80, 0);  // smaller than the usual minimum
  // The source height of 80 is below the usual minimum of 128, yet the field ranges must not turn
  // upside down.
  EXPECT_LE(tiny.widthMin, tiny.widthMax);
  EXPECT_LE(tiny.heightMin, tiny.heightMax);

  // An index outside the table falls back to 0, the uncropped original.
  EXPECT_EQ(ValidCropRatioIndex(16), 0);
  EXPECT_EQ(ValidCropRatioIndex(-1), 0);
  EXPECT_EQ(CropRatioAt(11).width, 9);
  EXPECT_EQ(CropRatioAt(11).height, 16);
}

TEST(ExportDialogArithmetic, FieldsFollowTheRatioAndOkMakesThemEven) {
  EXPECT_EQ(OutputFromWidth(1001, 1.0f), wxSize(1001, 1001));
  EXPECT_EQ(OutputFromHeight(720, 16.0f / 9.0f), wxSize(1280, 720));
  // The width is recomputed from the rounded height and may differ from the typed one.
  EXPECT_EQ(OutputFromWidth(1000, 16.0f / 9.0f), wxSize(1001, 563));

  const ExportDialogResult square = FinishOutput(1920, 1080, 1001, 1001, 1.0f, 1920.0f / 1080);
  EXPECT_EQ(square.outputWidth, 1002);
  EXPECT_EQ(square.outputHeight, 1002);
  // The crop is narrower than the source, so the scale is taken along the height, using the size
  // after it was made even.
  EXPECT_FLOAT_EQ(square.scale, 1080.0f / 1002.0f);
  const ExportDialogResult odd = FinishOutput(1279, 719, 1279, 719, 1279.0f / 719, 1279.0f / 719);
  EXPECT_EQ(odd.outputWidth, 1280);
  EXPECT_EQ(odd.outputHeight, 720);
  // A crop wider than the source spans its full width: the scale is taken along it.
  const ExportDialogResult banner = FinishOutput(1920, 1080, 960, 192, 5.0f, 1920.0f / 1080);
  // 1920 / 960 = 2. Along the height it would be 1080 / 192 = 5.625, far too small a picture for
  // the crop.
  EXPECT_FLOAT_EQ(banner.scale, 2.0f);
}

TEST(ExportDialogArithmetic, ThumbnailHasTwoHundredPixelsOnTheLongerSide) {
  // The shorter side is 114 and not the proportional 112.5; the preview test below builds on this
  // size.
  EXPECT_EQ(ThumbnailSize(wxSize(1920, 1080)), wxSize(200, 114));
  EXPECT_EQ(ThumbnailSize(wxSize(1080, 1920)), wxSize(114, 200));
  EXPECT_EQ(ThumbnailSize(wxSize(640, 640)), wxSize(200, 200));
  // 10 x 200 / 5000 is only 0.4, but a side never drops to 0, since an image needs at least one
  // row.
  EXPECT_EQ(ThumbnailSize(wxSize(5000, 10)), wxSize(200, 1));
}

TEST(ExportDialogArithmetic, PreviewDarkensWhatTheCropLeavesOut) {
  const wxSize thumb(200, 114);
  const wxSize source(1920, 1080);
  const wxSize square(1080, 1080);
  const float sourceAspect = 1920.0f / 1080.0f;
  using Bands = std::vector<wxRect>;
  // The crop is 112 pixels wide in the thumbnail: 1080 / 9.6 falls just below 112.5 in single
  // precision.
  EXPECT_EQ(PreviewBands(thumb, source, square, -100, true, 1.0f, sourceAspect),
            (Bands{wxRect(0, 0, 0, 114), wxRect(111, 0, 89, 114)}));
  // The 200 - 112 = 88 spare columns are split into 44 on the left and the rest on the right. The
  // right band starts 111 columns after the left one ends, at 44 + 111 = 155, and runs to 200.
  EXPECT_EQ(PreviewBands(thumb, source, square, 0, true, 1.0f, sourceAspect),
            (Bands{wxRect(0, 0, 44, 114), wxRect(155, 0, 45, 114)}));
  // With all 88 spare columns on the left the right band is left out, while at -100 the left band
  // stays in the list with width 0.
  EXPECT_EQ(PreviewBands(thumb, source, square, 100, true, 1.0f, sourceAspect),
            (Bands{wxRect(0, 0, 88, 114)}));
  EXPECT_TRUE(PreviewBands(thumb, source, source, 0, false, sourceAspect, sourceAspect).empty());
  // A 5:1 crop: bands above and below.
  const Bands banner = PreviewBands(thumb, source, wxSize(1920, 384), 0, true, 5.0f, sourceAspect);
  ASSERT_EQ(banner.size(), 2u);
  // The crop is 200 / 5 = 40 rows high, which leaves (114 - 40) / 2 = 37 rows above it.
  EXPECT_EQ(banner[0], wxRect(0, 0, 200, 37));
}

// 1900 x 1000 is wider than tall although 1900 / 1000 is 1 in integer division: the preview
// must measure it by its width, or the crop would cover the whole thumbnail.
TEST(ExportDialogArithmetic, PreviewComparesAspectsInFloatingPoint) {
  const wxSize thumb = ThumbnailSize(wxSize(1900, 1000));
  ASSERT_EQ(thumb, wxSize(200, 106));
  const std::vector<wxRect> bands =
      PreviewBands(thumb, wxSize(1900, 1000), wxSize(1000, 1000), 0, true, 1.0f, 1.9f);
  ASSERT_EQ(bands.size(), 2u);
  // The gap between the bands is 152 - 47 = 105 columns, which is the 1000-pixel crop at 9.5
  // source pixels to one.
  EXPECT_EQ(bands[0], wxRect(0, 0, 47, 106));
  EXPECT_EQ(bands[1], wxRect(152, 0, 48, 106));
}

TEST(ExportFiles, OutputIsCreatedOrOpenedWithoutTruncating) {
  const fs::path dir = Scratch("output_checks");
  const fs::path existing = dir / "existing.mp4";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // check below.
  std::ofstream(existing) << "keep me";
  // Starts as true so that the test sees the function set it to false for an existing file.
  bool created = true;
  EXPECT_TRUE(PrepareOutputFile(existing.string(), created));
  EXPECT_FALSE(created);
  EXPECT_EQ(Slurp(existing), "keep me");

  // created can come back true only while no fresh.mp4 is in the folder, and Scratch does not
  // remove an older one.
  const fs::path fresh = dir / "fresh.mp4";
  EXPECT_TRUE(PrepareOutputFile(fresh.string(), created));
  EXPECT_TRUE(created);
  EXPECT_TRUE(fs::exists(fresh));

  // A missing folder is not created on the way, and a folder itself is no valid output file.
  EXPECT_FALSE(PrepareOutputFile((dir / "no such folder" / "x.mp4").string(), created));
  EXPECT_FALSE(PrepareOutputFile(dir.string(), created));
}

TEST(ExportFiles, SameFileIsRecognisedThroughLinks) {
  const fs::path dir = Scratch("same_file");
  const fs::path source = dir / "source.mp4";
  std::ofstream(source) << "video";
  fs::create_symlink(source, dir / "link.mp4");
  // The same content under another name: files are matched by identity, not by their bytes.
  std::ofstream(dir / "other.mp4") << "video";
  EXPECT_TRUE(IsSameFile((dir / "link.mp4").string(), source.string()));
  EXPECT_TRUE(IsSameFile((dir / "." / "source.mp4").string(), source.string()));
  EXPECT_FALSE(IsSameFile((dir / "other.mp4").string(), source.string()));
  // A missing file or an empty path counts as different and raises no error.
  EXPECT_FALSE(IsSameFile((dir / "missing.mp4").string(), source.string()));
  EXPECT_FALSE(IsSameFile("", source.string()));
}

TEST(ExportFiles, WriteToAFullDiskFailsAndLeavesTheDeviceAlone) {
  const std::vector<unsigned char> bytes(100000, 42);
  // On Linux each write to /dev/full fails with "no space left on device". The failed write must
  // leave the device node in place.
  EXPECT_FALSE(WriteFileBytes("/dev/full", bytes));
  EXPECT_TRUE(fs::exists("/dev/full"));
  const fs::path dir = Scratch("writes");
  EXPECT_TRUE(WriteFileBytes((dir / "ok.bin").string(), bytes));
  EXPECT_EQ(fs::file_size(dir / "ok.bin"), bytes.size());
  EXPECT_TRUE(
      WriteJpegFile((dir / "f.jpg").string(), cv::Mat(16, 16, CV_8UC3, cv::Scalar(1, 2, 3)), 95));
  RemoveFileIfPresent((dir / "f.jpg").string());
  EXPECT_FALSE(fs::exists(dir / "f.jpg"));
}

// The writer's thread gives every frame file the bytes that writing it in turn gives, while the
// next frame is being filled, for scaled, odd-sized and cropped pictures.
TEST(FrameFiles, TheWriterGivesTheBytesOfTheFilesWrittenInTurn) {
  struct Case {
    float scale;
    bool crop;
    int position;
    int width, height;
  };
  const Case cases[] = {{1.0f, false, 0, 320, 180}, {2.0f, false, 0, 320, 180},
                        {1.0f, false, 0, 321, 181}, {1.5f, true, -100, 320, 180},
                        {1.0f, true, 0, 320, 180},  {1.0f, true, 100, 320, 180}};
  const fs::path dir = Scratch("frame_writer");
  for (const Case& c : cases) {
    ExportSettings s;
    s.scale = c.scale;
    s.cropEnabled = c.crop;
    s.cropPosition = c.position;
    s.outputWidth = s.outputHeight = 100;
    FrameFileWriter writer(s, 95);
    // A fixed seed makes the frames repeatable, and noise makes a mixed-up or half-filled frame
    // show in the bytes.
    cv::RNG random(c.width + c.position);
    std::vector<cv::Mat> frames;
    for (int n = 0; n < 5; ++n) {
      cv::Mat& frame = writer.NextFrame(c.width, c.height);
      random.fill(frame, cv::RNG::UNIFORM, 0, 256);
      // The buffer belongs to the writer, so the pixels are copied before Write hands them over.
      frames.push_back(frame.clone());
      ASSERT_TRUE(writer.Write((dir / ("w" + std::to_string(n) + ".jpg")).string()));
    }
    // Write may return before its file is complete, so the files are read only after Finish.
    ASSERT_TRUE(writer.Finish());
    for (int n = 0; n < 5; ++n) {
      cv::Mat bgr;
      // The expected file takes the one-by-one path: scale and crop with even sizes, so 321 x 181
      // becomes 322 x 182, then convert to the BGR order that OpenCV encodes from.
      cv::cvtColor(ExportPicture(frames[n], s, true), bgr, cv::COLOR_RGB2BGR);
      const fs::path expected = dir / ("e" + std::to_string(n) + ".jpg");
      ASSERT_TRUE(WriteJpegFile(expected.string(), bgr, 95));
      EXPECT_EQ(Slurp(dir / ("w" + std::to_string(n) + ".jpg")), Slurp(expected))
          << "scale " << c.scale << ", crop " << c.crop << " at " << c.position << ", " << c.width
          << " x " << c.height << ", frame " << n;
    }
  }
}

// A frame that cannot be written stops the frames after it, and the end says so too.
TEST(FrameFiles, AFailedWriteRefusesTheNextFrameAndTheEnd) {
  const fs::path dir = Scratch("frame_writer_full");
  FrameFileWriter writer(ExportSettings{}, 95);
  writer.NextFrame(64, 48).setTo(cv::Scalar(10, 20, 30));
  // Write returns true here because the failure is not known yet; the next Write reports it.
  ASSERT_TRUE(writer.Write("/dev/full"));
  writer.NextFrame(64, 48).setTo(cv::Scalar(10, 20, 30));
  EXPECT_FALSE(writer.Write((dir / "after.jpg").string()));
  // The refused frame must not leave a file behind, which would put a gap in the numbered series.
  EXPECT_FALSE(fs::exists(dir / "after.jpg"));
  EXPECT_FALSE(writer.Finish());

  FrameFileWriter last(ExportSettings{}, 95);
  last.NextFrame(64, 48).setTo(cv::Scalar(1, 2, 3));
  // The last frame has no later Write to report its failure, so only the result of Finish can
  // tell.
  ASSERT_TRUE(last.Write((dir / "missing folder" / "last.jpg").string()));
  EXPECT_FALSE(last.Finish());
}

// A stand-in ffmpeg in the program folder that records its arguments one per line.
TEST(RunExternalTest, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
  const fs::path folder = Scratch("program_folder");
  const fs::path record = folder / "args.txt";
  {
    // The inner block closes the script before it is run; Linux refuses to execute a file that is
    // still open for writing.
    std::ofstream script(folder / "ffmpeg");
    // The quoted "$@" passes each argument on whole, so the record shows exactly what arrived. The
    // exit code 3 lets the test see that it is handed through.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string()
           << "'\nexit 3\n";
  }
  // A newly written file is not executable until it is given that right.
  fs::permissions(folder / "ffmpeg", fs::perms::owner_all);
  // A shell would split the space, expand $HOME and *, and end the command at the semicolon.
  const ArgumentList args = {"-i", "/a b/it's \"q\".mp4", "$HOME;ls", "*"};
  EXPECT_EQ(RunExternal((folder.string() + "/"), args), 3);
  // Errors are reported (and collected): ffmpeg may exit with 0 when its output is incomplete.
  EXPECT_EQ(Slurp(record),
            "-hide_banner\n-loglevel\nerror\n-i\n/a b/it's \"q\".mp4\n$HOME;ls\n*\n");
}

TEST(RunExternalTest, MissingProgramIsMinusOneAndAFailedRunItsExitCodeWithItsReason) {
  const fs::path empty = Scratch("empty_program_folder");
  wxString errors;
  // The given folder holds no ffmpeg, so the one found through PATH runs and exits with 1 for the
  // missing input. This test needs ffmpeg installed.
  EXPECT_EQ(
      RunExternal(empty.string() + "/", {"-i", "/no/such/file.mp4", "-y", "/tmp/x.mp4"}, &errors),
      1);
  EXPECT_EQ(errors, "/no/such/file.mp4: No such file or directory");
  EXPECT_EQ(ErrorReason(errors), "No such file or directory");
  // The reason is what follows the last colon and space of the message, so the colon inside the
  // file name does not cut it short. Without one the whole message is the reason.
  EXPECT_EQ(ErrorReason("first\nError writing trailer of a: b.mp4: No space left on device"),
            "No space left on device");
  EXPECT_EQ(ErrorReason("no reason given"), "no reason given");
  const char* path = std::getenv("PATH");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string saved = path ? path : "";
  // With PATH pointing at the empty folder as well, ffmpeg is found nowhere, which gives -1 and
  // not an exit code.
  setenv("PATH", empty.string().c_str(), 1);
  EXPECT_EQ(RunExternal(empty.string() + "/", {"-version"}), -1);
  // PATH belongs to the whole process, so it is put back for later tests. The check above is an
  // EXPECT, so a failure there still reaches this line.
  setenv("PATH", saved.c_str(), 1);
}

}  // namespace
