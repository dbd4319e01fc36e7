// The image export and the clipboard copy: every offered format opens again with the right
// size and pixels, the crop and scale apply to every format (GIF included), and failures are
// reported without leaving the Player in its exporting state.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/clipbrd.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "app_theme.h"
#include "export_dialog_base.h"
#include "export_doubles.h"
#include "export_prompts.h"
#include "export_support.h"
#include "face_mask.h"
#include "player.h"
#include "small_disk.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

// Each test starts with messi5.jpg open in a real player window, at least one face found and the
// effect rendered. Messages the Player would show are collected in `messages_`, so tests can count
// and read them.
class ImageExport : public testing::Test {
 protected:
  void SetUp() override {
    SelectTheme("Dark");
    // The lambda holds `this`, so TearDown has to put the default prompts back before the fixture
    // is destroyed.
    TheExportPrompts().showMessage = [this](const wxString& text) { messages_.push_back(text); };
    host_ = std::make_unique<ExportTestHost>(
        testing::UnitTest::GetInstance()->current_test_info()->name());
    window_ = std::make_unique<PlayerWindow>(host_.get());
    window_->container->settings = EffectSettings{0, 10, 0, 0};
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(host_->OpenImage(player(), testpaths::OpenCvSample("messi5.jpg")));
    ASSERT_GE(host_->faces->GetFaceCount(), 1);
    player().RenderEffect();
  }
  void TearDown() override {
    // The image is closed while its player still exists, and the window goes before the host whose
    // pointer it was given.
    host_->Close(player());
    window_.reset();
    host_.reset();
    TheExportPrompts() = DefaultExportPrompts();
  }
  Player& player() { return *window_->player; }
  std::string Output(const std::string& name) {
    const fs::path dir = fs::path(testpaths::ScratchDir()) / "images";
    // The folder is made on demand, but files already in it stay. A test that needs a name to be
    // free must remove it first.
    fs::create_directories(dir);
    return (dir / name).string();
  }
  // The rendered frame as RGB.
  cv::Mat Rendered() {
    // The Mat only borrows the display buffer; the clone keeps the picture valid when the Player
    // renders again or releases its buffers.
    return cv::Mat(player().frameHeight, player().frameWidth, CV_8UC3, player().displayBuffer)
        .clone();
  }
  // Asks for a square of `side` pixels. In a 548 x 342 frame, side 342 at scale 1 takes the full
  // height and leaves 206 columns for the position to move in.
  void Crop(int side, float scale, int position) {
    ExportSettings& s = player().exportSettings;
    s.cropEnabled = true;
    s.outputWidth = s.outputHeight = side;
    s.scale = scale;
    s.cropPosition = position;
  }

  std::vector<wxString> messages_;
  std::unique_ptr<ExportTestHost> host_;
  std::unique_ptr<PlayerWindow> window_;
};

// An exported file read back as RGB: the toolkit for GIF and XPM, OpenCV for the rest.
cv::Mat Reopen(const std::string& path) {
  // The comparison is case-sensitive, which is why .GIF is listed on its own. A file that cannot
  // be read gives an empty Mat, so the callers' size checks fail before any pixel is compared.
  const std::string ext = fs::path(path).extension().string();
  if (ext == ".gif" || ext == ".GIF" || ext == ".xpm") {
    wxImage image;
    if (!image.LoadFile(path)) return cv::Mat();
    // The pixels belong to `image`, which ends with this block, so they have to be cloned.
    return cv::Mat(image.GetHeight(), image.GetWidth(), CV_8UC3, image.GetData()).clone();
  }
  cv::Mat bgr = cv::imread(path, cv::IMREAD_COLOR), rgb;
  if (bgr.empty()) return bgr;
  cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
  return rgb;
}

// Averages the absolute difference over all pixels and the three channels; a picture that is off
// by 3 in one channel only gives 1. Both pictures must have the same size and type, since absdiff
// throws otherwise.
double MeanAbsDiff(const cv::Mat& a, const cv::Mat& b) {
  cv::Mat diff;
  cv::absdiff(a, b, diff);
  const cv::Scalar m = cv::mean(diff);
  return (m[0] + m[1] + m[2]) / 3;
}

TEST_F(ImageExport, EveryFormatOpensAgainWithTheRenderedPicture) {
  const cv::Mat rendered = Rendered();
  struct Case {
    const char* extension;
    // The mean difference allowed: none for the lossless formats; ffmpeg writes GIF with a
    // fixed palette of 256 colours.
    double tolerance;
  } cases[] = {{"png", 0}, {"bmp", 0}, {"tif", 0}, {"xpm", 0}, {"jpg", 3}, {"gif", 25}};
  for (const Case& c : cases) {
    const std::string out = Output(std::string("messi.") + c.extension);
    EXPECT_TRUE(player().RunImageExport(out)) << c.extension;
    const cv::Mat back = Reopen(out);
    // Fatal on purpose: comparing pictures of different sizes would throw instead of reporting the
    // format.
    ASSERT_EQ(back.size(), rendered.size()) << c.extension;
    EXPECT_LE(MeanAbsDiff(back, rendered), c.tolerance) << c.extension;
    EXPECT_FALSE(player().exporting);
  }
  EXPECT_TRUE(messages_.empty());
  // The faces carry the effect in the file.
  const cv::Mat back = Reopen(Output("messi.png"));
  // Averages only the pixels the selection mask covers. Green must exceed the mean of red and blue
  // by more than 150: pure green gives 255, any grey gives 0, so an export without the effect
  // fails.
  const cv::Scalar face = cv::mean(back, host_->faces->GetSelectionMask());
  EXPECT_GT(face[1] - (face[0] + face[2]) / 2, 150);
}

TEST_F(ImageExport, CropAndScaleApplyToEveryFormatGifIncluded) {
  const cv::Mat rendered = Rendered();  // 548 x 342
  Crop(342, 1.0f, 100);                 // 1:1 at the right edge: columns 206 to 547
  // The frame is 548 wide and the crop 342, so the last possible left column is 548 - 342 = 206.
  const cv::Mat right = rendered(cv::Rect(206, 0, 342, 342));
  for (const char* name : {"crop.png", "crop.gif"}) {
    const std::string out = Output(name);
    ASSERT_TRUE(player().RunImageExport(out)) << name;
    const cv::Mat back = Reopen(out);
    ASSERT_EQ(back.size(), cv::Size(342, 342)) << name;
    const double atRight = MeanAbsDiff(back, right);
    // GIF's palette alone causes a sizeable difference, so a small error at the crop proves
    // little. The same picture compared with a window starting at column 196 must be clearly
    // worse, which pins down the position.
    const double shifted = MeanAbsDiff(back, rendered(cv::Rect(196, 0, 342, 342)));
    std::printf("%s: %.2f at the crop, %.2f ten pixels left of it\n", name, atRight, shifted);
    EXPECT_LT(atRight, 25) << name;
    EXPECT_GT(shifted, atRight + 5) << name;
  }
  player().exportSettings.cropEnabled = false;
  // The scale divides the size: 548 x 342 at 2.0 becomes 274 x 171.
  player().exportSettings.scale = 2.0f;
  const std::string half = Output("half.png");
  ASSERT_TRUE(player().RunImageExport(half));
  EXPECT_EQ(Reopen(half).size(), cv::Size(274, 171));
}

TEST_F(ImageExport, UpperCaseGifIsWrittenAsGif) {
  const std::string out = Output("shout.GIF");
  ASSERT_TRUE(player().RunImageExport(out)) << (messages_.empty() ? "" : messages_[0]);
  std::ifstream in(out, std::ios::binary);
  // Zero-filled, so a file shorter than four bytes compares unequal instead of reading leftovers.
  // Both GIF signatures, GIF87a and GIF89a, begin with these four characters.
  char magic[4] = {};
  in.read(magic, 4);
  EXPECT_EQ(std::string(magic, 4), "GIF8");
  EXPECT_EQ(Reopen(out).size(), cv::Size(548, 342));
}

TEST_F(ImageExport, FailuresAreReportedAndTheExportEnds) {
  struct Case {
    const char* name;
  } cases[] = {{"picture.xyz"},           // no codec for it
               {"picture"},               // no extension at all
               {"picture.exr"},           // a codec that refuses 8-bit pictures with an exception
               {"missing/picture.png"}};  // a folder that is not there
  for (const Case& c : cases) {
    // Cleared in each round because exactly one message per failed export is expected, neither
    // silence nor a second report from another layer.
    messages_.clear();
    const std::string out = Output(c.name);
    EXPECT_FALSE(player().RunImageExport(out)) << c.name;
    ASSERT_EQ(messages_.size(), 1u) << c.name;
    EXPECT_TRUE(messages_[0].StartsWith("A problem occured during saving")) << messages_[0];
    EXPECT_FALSE(player().exporting) << c.name;
    EXPECT_FALSE(fs::exists(out)) << c.name;
  }
  // A pipe that nobody reads: opening it to write would wait forever.
  const std::string pipe = Output("pipe.png");
  // mkfifo fails when the name exists, so a pipe left by an earlier run has to go first.
  fs::remove(pipe);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  messages_.clear();
  // Returning at all is part of the check: a blocking open for writing would hang the test here.
  EXPECT_FALSE(player().RunImageExport(pipe));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].StartsWith("A problem occured during saving")) << messages_[0];
  EXPECT_FALSE(player().exporting);
}

TEST_F(ImageExport, GifWithoutAWorkingFfmpegIsReported) {
  const std::string programs = Output("gif_programs");
  const std::string empty = Output("gif_empty_path");
  fs::create_directories(programs);
  fs::create_directories(empty);
  struct Case {
    const char* name;
    const char* script;  // the program folder's ffmpeg; none when null
    const char* reason;
  } cases[] = {
      {"missing", nullptr, "The ffmpeg program cannot be found or started."},
      {"unstartable", "#!/no/such/interpreter\n", "The ffmpeg program cannot be found or started."},
      {"failing", "#!/bin/sh\nexit 5\n", "The GIF encoder failed (exit code 5)."},
  };
  // setenv may invalidate the pointer getenv returns, so the value is copied before the loop
  // changes PATH.
  const char* path = std::getenv("PATH");
  const std::string savedPath = path ? path : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    const std::string ffmpeg = programs + "/ffmpeg";
    // The script of the round before must not remain, above all for a case that needs no program
    // there.
    fs::remove(ffmpeg);
    if (c.script != nullptr) {
      // The temporary stream closes at the end of this statement, so the script is complete on
      // disk before it is made executable and started.
      std::ofstream(ffmpeg) << c.script;
      fs::permissions(ffmpeg, fs::perms::owner_all);
    }
    host_->media.programFolder = programs + "/";
    // Without a program in the program folder, none on the search path either.
    setenv("PATH", empty.c_str(), 1);
    const std::string out = Output(std::string("no_ffmpeg_") + c.name + ".gif");
    const bool written = player().RunImageExport(out);
    // Restored before any assertion: a fatal one leaves the test at once, and later tests in this
    // process still need to find ffmpeg.
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(written);
    ASSERT_EQ(messages_.size(), 1u);
    // The whole text is compared, so the script's exit status 5 must reach the user as "exit code
    // 5", and a program that never started must not be reported as a failed encoder.
    EXPECT_EQ(messages_[0], wxString("A problem occured during saving\n") + c.reason);
    EXPECT_FALSE(player().exporting);
    EXPECT_FALSE(fs::exists(out));
  }
}

// A missing file reads as an empty string, which differs from any expected content that is not
// empty.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A full disk: nothing is reported written that was not, and a file that was there stays.
TEST_F(ImageExport, FullDiskIsReportedAndLosesNoFile) {
  // 4 << 20 is 4 MiB. Mounting may not be possible on this machine, in which case the test is
  // skipped, not failed.
  SmallDisk disk("full_image_disk", 4 << 20);
  if (!disk.Mounted()) GTEST_SKIP() << "no small disk can be mounted here: " << disk.Problem();
  struct Case {
    const char* name;
    bool existing;
  } cases[] = {{"fresh.png", false}, {"fresh.gif", false}, {"fresh.jpg", false},
               {"fresh.xpm", false}, {"old.png", true},    {"old.gif", true},
               {"old.jpg", true},    {"old.tif", true},    {"old.xpm", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    const std::string out = disk.Folder() + "/" + c.name;
    // Written before the disk is filled, so that the old picture itself fits and only the export
    // meets the shortage.
    if (c.existing) std::ofstream(out) << "the user's own picture";
    // Every one of these pictures takes more than 16 KB.
    disk.LeaveFree(16 << 10);
    EXPECT_FALSE(player().RunImageExport(out));
    ASSERT_EQ(messages_.size(), 1u);
    std::printf("%s: %s\n", c.name, messages_[0].utf8_str().data());
    EXPECT_TRUE(messages_[0].StartsWith("A problem occured during saving")) << messages_[0];
    if (c.existing) {
      EXPECT_EQ(ReadAll(out), "the user's own picture");
      // The old name must be the only one on the disk: a half-written file left beside it would
      // show up here.
      EXPECT_EQ(disk.Names(), std::vector<std::string>{c.name});
    } else {
      EXPECT_FALSE(fs::exists(out));
      EXPECT_TRUE(disk.Names().empty());
    }
    // The GIF route keeps a temporary picture in the settings folder, and that must be gone after
    // a failure too.
    EXPECT_FALSE(fs::exists(host_->media.settingsFolder.ToStdString() + "/tmp.png"));
    EXPECT_FALSE(player().exporting);
    // Frees the disk for the next round, whose check of the names expects nothing from this one.
    fs::remove(out);
  }
}

// The open image is a copy of its own, so that a failing test cannot harm the sample.
TEST_F(ImageExport, TheSourceImageIsRefusedAsTargetThroughAnyOfItsNames) {
  const std::string folder = Output("own");
  fs::create_directories(folder);
  const std::string source = folder + "/photo.jpg";
  fs::copy_file(testpaths::OpenCvSample("messi5.jpg"), source,
                fs::copy_options::overwrite_existing);
  // SetUp has opened the sample, which is closed so that the private copy becomes the source.
  host_->Close(player());
  ASSERT_TRUE(host_->OpenImage(player(), source));
  const std::string original = ReadAll(source);
  // Links from an earlier run would make the two create calls throw. Removing a symbolic link
  // leaves its target alone.
  fs::remove(folder + "/link.png");
  fs::remove(folder + "/hard.jpg");
  fs::create_symlink("photo.jpg", folder + "/link.png");
  fs::create_hard_link(source, folder + "/hard.jpg");
  // The list goes from the plain path over two detours to a symbolic and a hard link. Resolving
  // paths handles all but the last: a hard link is a full name of its own, so only the identity of
  // the file reveals it.
  for (const std::string& name : {source, folder + "/./photo.jpg", folder + "/../own/photo.jpg",
                                  folder + "/link.png", folder + "/hard.jpg"}) {
    SCOPED_TRACE(name);
    messages_.clear();
    EXPECT_FALSE(player().RunImageExport(name));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].Contains("file it is made from")) << messages_[0];
    // Compares the bytes, because a refusal that came after the file was opened for writing would
    // already have emptied it.
    EXPECT_EQ(ReadAll(source), original);
    EXPECT_FALSE(player().exporting);
  }
  // Another name in the same folder is written.
  EXPECT_TRUE(player().RunImageExport(folder + "/photo_blurred.jpg"));
}

// The GIF's temporary picture, a full copy of the frame, never stays in the settings folder,
// whose name may hold a "%" (ffmpeg's sign for numbered files).
TEST_F(ImageExport, GifLeavesNoTemporaryPictureWhateverTheSettingsFolderIsCalled) {
  const std::string programs = Output("gif_failing_programs");
  fs::create_directories(programs);
  std::ofstream(programs + "/ffmpeg") << "#!/bin/sh\nexit 4\n";
  fs::permissions(programs + "/ffmpeg", fs::perms::owner_all);
  for (const char* settings : {"settings", "settings 100%d%"}) {
    const std::string folder = Output(settings);
    fs::create_directories(folder);
    host_->media.settingsFolder = wxString::FromUTF8(folder);
    for (bool failing : {false, true}) {
      SCOPED_TRACE(std::string(settings) + (failing ? ", failing ffmpeg" : ""));
      messages_.clear();
      // The folder "no programs" is never created, so the succeeding rounds depend on an ffmpeg
      // found through PATH.
      host_->media.programFolder = failing ? programs + "/" : Output("no programs") + "/";
      const std::string out = Output(failing ? "failed.gif" : "written.gif");
      EXPECT_EQ(player().RunImageExport(out), !failing);
      EXPECT_EQ(messages_.size(), failing ? 1u : 0u) << (messages_.empty() ? "" : messages_[0]);
      EXPECT_EQ(fs::exists(out), !failing);
      // Checked after success and after failure, since the two leave the export by different ways.
      EXPECT_TRUE(fs::is_empty(folder));
    }
  }
}

TEST_F(ImageExport, ClipboardHoldsTheRenderedFrame) {
  player().CopyToClipboard();
  EXPECT_TRUE(messages_.empty());
  ASSERT_TRUE(wxTheClipboard->Open());
  wxBitmapDataObject data;
  const bool got = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data);
  // Closed before the assertion, so that a failed check cannot leave the clipboard open.
  wxTheClipboard->Close();
  ASSERT_TRUE(got);
  const wxImage image = data.GetBitmap().ConvertToImage();
  ASSERT_EQ(image.GetWidth(), player().frameWidth);
  ASSERT_EQ(image.GetHeight(), player().frameHeight);
  // Borrows the pixels of `image`, which must outlive this Mat.
  const cv::Mat copied(image.GetHeight(), image.GetWidth(), CV_8UC3, image.GetData());
  EXPECT_EQ(MeanAbsDiff(copied, Rendered()), 0);
}

TEST_F(ImageExport, CommandAsksForTheFileAndRemembersItsFolder) {
  const std::string out = Output("from_command.png");
  wxString askedFolder, askedName, askedExtension;
  // The lambda writes to locals of this test by reference, so it must not be called after the body
  // ends; TearDown replaces it.
  TheExportPrompts().chooseOutputFile = [&](const wxString&, const wxString& folder,
                                            const wxString& name, const wxString& extension,
                                            const wxString&) {
    askedFolder = folder;
    askedName = name;
    askedExtension = extension;
    return wxString::FromUTF8(out);
  };
  // ExportImage blocks in a modal dialog, so nothing after the call could press OK. The timer
  // fires inside the dialog's own event loop and sends the click from there.
  wxTimer ok;
  ok.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<ExportDialogBase*>(w);
      if (dialog != nullptr && dialog->IsModal()) {
        wxCommandEvent click(wxEVT_BUTTON, ExportDialogBase::kOkId);
        dialog->GetEventHandler()->ProcessEvent(click);
      }
    }
  });
  // Fires every 100 ms until stopped, so it does not matter how long the dialog takes to appear.
  ok.Start(100);
  player().ExportImage();
  ok.Stop();
  // The default extension, and while nothing was exported yet the opened file's folder.
  EXPECT_EQ(askedName, "messi5_blurred.jpg");
  EXPECT_EQ(askedExtension, "*.jpg");
  EXPECT_EQ(askedFolder, FolderOf(host_->media.sourcePath));
  EXPECT_EQ(Reopen(out).size(), cv::Size(548, 342));
  // The folder of the chosen file replaces the opened file's folder as the default for the next
  // export.
  EXPECT_EQ(player().exportSettings.defaultSaveFolder,
            wxString::FromUTF8(fs::path(out).parent_path().string()));
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
