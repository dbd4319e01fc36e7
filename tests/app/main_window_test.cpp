// The main window as a user works it under Xvfb: videos opened through the File menu's dialog,
// every way of moving through them checked against the ffmpeg program's decode, playback on
// the tick with the close box off, failing openings and the texts of their messages, the
// clipboard, a dropped file, the recent lists, screenshots and the configuration written at
// close.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/log.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>

#include "../controls/control_test_kit.h"
#include "app_test_kit.h"
#include "app_theme.h"
#include "codec/decode.h"
#include "command_params.h"
#include "counted_log.h"
#include "config_file.h"
#include "face_mask.h"
#include "frame_ids.h"
#include "media.h"
#include "media_probe.h"
#include "my_bitmap_toggle_button1.h"
#include "my_editable_counter.h"
#include "my_file_history.h"
#include "my_frame.h"
#include "my_menu_bar.h"
#include "my_menu_popup.h"
#include "my_menu_popup_item.h"
#include "my_radio_button.h"
#include "my_slider.h"
#include "player.h"
#include "player_container.h"
#include "run_program.h"
#include "test_paths.h"
#include "video_toolbar.h"

using namespace apptest;

namespace {

void SendFrameCommand(MyFrame* frame, int index) {
  CommandParams params;
  params.frameIndex = index;
  wxCommandEvent event(wxEVT_NULL, kCommandShowFrame);
  event.SetClientData(&params);
  frame->DispatchCommand(event);
}

std::string ShownMd5(MyFrame* frame) {
  Player* p = frame->player;
  return BufferMd5(p->workingBuffer, p->frameWidth, p->frameHeight);
}

// Opens `path` as the user does: File, "Open video..." (or "Open image..."), the path typed
// into the file dialog.
void OpenThroughFileMenu(MyFrame* frame, Responder& responder, const std::string& path,
                         int entryId = kIdOpenVideo) {
  responder.AnswerFileDialog(path);
  ClickWindow(frame->menuBar->GetTitles()[0]);
  ASSERT_TRUE(PumpUntil([&] { return frame->fileMenu->IsShown(); }, 3000));
  ClickWindow(frame->fileMenu->FindWindow(entryId));
}

// Whether the window manager may offer the close box, as the X server holds it: the toolkit
// disables the box by taking "close" out of the functions of the window's Motif hints.
bool CloseBoxEnabled(MyFrame* frame) {
  GdkWindow* window = gtk_widget_get_window(frame->GetHandle());
  if (window == nullptr) return false;
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(window));
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, GDK_WINDOW_XID(window),
                     XInternAtom(display, "_MOTIF_WM_HINTS", False), 0, 5, False, AnyPropertyType,
                     &type, &format, &count, &after, &data);
  bool enabled = true;  // without function hints every function is offered
  if (data != nullptr && format == 32 && count >= 2) {
    const long* hints = reinterpret_cast<const long*>(data);
    constexpr long kFunctionsGiven = 1, kAllBut = 1, kClose = 32;
    // With "all" set, the listed functions are the ones taken away.
    if ((hints[0] & kFunctionsGiven) != 0) {
      enabled = ((hints[1] & kAllBut) != 0) != ((hints[1] & kClose) != 0);
    }
  }
  if (data != nullptr) XFree(data);
  return enabled;
}

void PointAtPlayer(MyFrame* frame) {
  wxUIActionSimulator sim;
  sim.MouseMove(frame->player->ClientToScreen(wxPoint(40, 40)));
  Pump(100);
}

using MainWindowTest = MainWindowFixture;

TEST_F(MainWindowTest, MegamindThroughTheFileMenuShowsEveryWayOfMovingAsFfmpegDecodes) {
  OpenThroughFileMenu(frame, responder, Megamind());
  ASSERT_TRUE(PumpUntil([&] { return frame->videoLoaded; }, 120000));
  ASSERT_EQ(frame->frameCount, 270);
  const std::vector<std::string> oracle = FfmpegFrameMd5s(Megamind(), 720, 528);
  ASSERT_EQ(oracle.size(), 270u);
  EXPECT_EQ(ShownMd5(frame), oracle[0]);
  EXPECT_EQ(frame->GetTitle(), "Quiverly - Megamind.avi");
  EXPECT_TRUE(EntryEnabled(frame->fileMenu, kIdExportVideo));

  PointAtPlayer(frame);
  const struct {
    int key;
    int frame;
  } keys[] = {{WXK_END, 269}, {WXK_HOME, 0}, {WXK_RIGHT, 1}, {WXK_RIGHT, 2}, {WXK_LEFT, 1}};
  for (const auto& k : keys) {
    PressKey(k.key);
    ASSERT_TRUE(PumpUntil([&] { return frame->currentFrame == k.frame; }, 5000)) << k.key;
    EXPECT_EQ(ShownMd5(frame), oracle[k.frame]) << k.frame;
  }

  VideoToolbar* toolbar = frame->playerContainer->videoToolbar;
  // The slider as it reports a move: its new value, then its event.
  toolbar->positionSlider->SetValue(134);
  wxCommandEvent moved(wxEVT_SLIDER, VideoToolbar::kPositionSliderId);
  toolbar->OnSlider(moved);
  const int sliderFrame = 133;
  EXPECT_EQ(frame->currentFrame, sliderFrame);
  EXPECT_EQ(ShownMd5(frame), oracle[sliderFrame]);
  // That frame shows a face, treated with the effect.
  EXPECT_GE(frame->faceMask->GetFaceCount(), 1);
  EXPECT_NE(BufferMd5(frame->player->displayBuffer, 720, 528), oracle[sliderFrame]);

  ClickWindow(toolbar->frameEntry);
  toolbar->frameEntry->SelectAll();
  wxUIActionSimulator sim;
  sim.Text("200");
  PressKey(WXK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return frame->currentFrame == 199; }, 5000));
  EXPECT_EQ(ShownMd5(frame), oracle[199]);

  for (int index : {-5, 100000, 37}) {
    SendFrameCommand(frame, index);
    const int expected = std::clamp(index, 0, 269);
    EXPECT_EQ(frame->currentFrame, expected);
    EXPECT_EQ(ShownMd5(frame), oracle[expected]) << index;
  }
}

TEST_F(MainWindowTest, VideoWithAudioIsReMuxedPlaysToItsEndAndPausesWithSpace) {
  CloseFrame(frame);
  frame = NewFrame(IdleDetector());
  const std::string video = H264WithAac();
  OpenThroughFileMenu(frame, responder, video);
  ASSERT_TRUE(PumpUntil([&] { return frame->videoLoaded; }, 60000));
  EXPECT_EQ(SettingsFilesWith("_tarnel_video_1.mp4").size(), 1u);
  EXPECT_EQ(SettingsFilesWith("_tarnel_video_2.mka").size(), 1u);
  EXPECT_EQ(frame->audioTrackPath, SettingsDir() + "/_tarnel_video_2.mka");
  const std::vector<std::string> oracle = FfmpegFrameMd5s(video, 320, 240);
  ASSERT_EQ(oracle.size(), 48u);
  std::vector<int> order(48);
  for (int i = 0; i < 48; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(5));
  for (int index : order) {
    SendFrameCommand(frame, index);
    ASSERT_EQ(ShownMd5(frame), oracle[index]) << index;
  }

  SendFrameCommand(frame, 0);
  EXPECT_TRUE(CloseBoxEnabled(frame));
  PointAtPlayer(frame);
  PressKey(WXK_SPACE);
  ASSERT_TRUE(PumpUntil([&] { return frame->IsPlaying(); }, 2000));
  EXPECT_FALSE(CloseBoxEnabled(frame));
  EXPECT_FALSE(EntryEnabled(frame->fileMenu, kIdOpenVideo));
  // Exit does nothing while playing.
  wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
  frame->OnExit(exit);
  EXPECT_TRUE(frame->IsComplete());
  // A seek while playing must not stop the ticks.
  ASSERT_TRUE(PumpUntil([&] { return frame->currentFrame >= 3; }, 20000));
  SendFrameCommand(frame, 10);
  ASSERT_TRUE(PumpUntil([&] { return frame->currentFrame >= 13; }, 20000));
  EXPECT_TRUE(frame->IsPlaying());
  EXPECT_FALSE(CloseBoxEnabled(frame));
  PressKey(WXK_SPACE);
  ASSERT_TRUE(PumpUntil([&] { return !frame->IsPlaying(); }, 2000));
  EXPECT_TRUE(CloseBoxEnabled(frame));
  const int paused = frame->currentFrame;
  Pump(400);
  EXPECT_EQ(frame->currentFrame, paused);
  EXPECT_FALSE(frame->playerContainer->videoToolbar->playPauseButton->IsToggled());
  EXPECT_EQ(ShownMd5(frame), oracle[paused]);

  // Played to the end, playback stops by itself on the last frame.
  PressKey(WXK_SPACE);
  ASSERT_TRUE(PumpUntil([&] { return frame->IsPlaying(); }, 2000));
  EXPECT_FALSE(CloseBoxEnabled(frame));
  ASSERT_TRUE(PumpUntil([&] { return !frame->IsPlaying(); }, 30000));
  EXPECT_TRUE(CloseBoxEnabled(frame));
  EXPECT_EQ(frame->currentFrame, 47);
  EXPECT_EQ(ShownMd5(frame), oracle[47]);
  PressKey(WXK_SPACE);  // nothing to play on the last frame
  Pump(300);
  EXPECT_FALSE(frame->IsPlaying());
}

TEST_F(MainWindowTest, ClosingDuringPlaybackStopsItSavesAndDeletesTheTemporaryFiles) {
  CloseFrame(frame);
  frame = NewFrame(IdleDetector());
  ASSERT_TRUE(frame->OpenMedia(H264WithAac(), kMediaVideo));
  wxCommandEvent play(wxEVT_NULL, kCommandPlayPause);
  frame->DispatchCommand(play);
  ASSERT_TRUE(frame->IsPlaying());
  Pump(300);
  unlink((SettingsDir() + "/.veldrino.cfg").c_str());
  frame->Close(true);  // Alt+F4 or the task bar, which ignore the disabled close box
  Pump(200);
  frame = nullptr;
  EXPECT_TRUE(SettingsFilesWith("_tarnel_video_").empty());
  WindowPlacement placement;
  EXPECT_TRUE(ReadWindowPlacement(SettingsDir() + "/.veldrino.cfg", placement));
}

// A close that reaches the window while a command lets pending events run (the close box,
// Alt+F4 or the task bar during playback, whose tick commands yield) waits until the command
// has ended and is then taken at once: nothing of the window is used after it was freed.
TEST_F(MainWindowTest, CloseDuringACommandIsTakenWhenTheCommandEnds) {
  CloseFrame(frame);
  frame = NewFrame(IdleDetector());
  ASSERT_TRUE(frame->OpenMedia(H264WithAac(), kMediaVideo));
  wxWeakRef<MyFrame> alive(frame);
  // Pending when the command starts, so its yield delivers it.
  frame->CallAfter([closing = frame] { closing->Close(true); });
  SendFrameCommand(frame, 5);
  ASSERT_TRUE(alive) << "the window was destroyed inside the command";
  EXPECT_EQ(frame->currentFrame, 5);
  EXPECT_TRUE(frame->IsComplete());
  frame = nullptr;
  EXPECT_TRUE(PumpUntil([&] { return !alive; }, 5000)) << "the close was not taken";
  EXPECT_TRUE(SettingsFilesWith("_tarnel_video_").empty());
}

// A program folder whose ffprobe and ffmpeg run the real ones, except that ffprobe exits 1
// when its arguments contain `failWhen`, or that one of them is missing.
std::string FakeProgramFolder(const std::string& name, const std::string& failWhen,
                              bool withProbe = true) {
  const std::string folder = testpaths::ScratchDir() + "/" + name + "/";
  mkdir(folder.c_str(), 0700);
  std::ofstream(folder + "ffmpeg") << "#!/bin/sh\nexec /usr/bin/ffmpeg \"$@\"\n";
  chmod((folder + "ffmpeg").c_str(), 0755);
  if (withProbe) {
    std::ofstream(folder + "ffprobe") << "#!/bin/sh\ncase \"$*\" in *'" << failWhen
                                      << "'*) exit 1;; esac\nexec /usr/bin/ffprobe \"$@\"\n";
    chmod((folder + "ffprobe").c_str(), 0755);
  }
  return folder;
}

// The message of a failed opening with error `code`.
std::string OpeningError(int code) {
  const std::string text = "Error code when opening file: " + std::to_string(code);
  return code == 8 ? text + ". Perhaps because of an invalid character in the file name" : text;
}

void ExpectNoMedium(MyFrame* frame) {
  EXPECT_FALSE(frame->imageLoaded || frame->videoLoaded);
  EXPECT_EQ(frame->faceMask, nullptr);
  EXPECT_EQ(frame->decodeContext, nullptr);
  EXPECT_FALSE(frame->player->HasMedium());
  EXPECT_FALSE(EntryEnabled(frame->fileMenu, kIdExportVideo));
  EXPECT_FALSE(EntryEnabled(frame->fileMenu, kIdExportImage));
  EXPECT_EQ(frame->GetTitle(), "Quiverly");  // as the window first showed
}

TEST_F(MainWindowTest, FailingOpeningsShowTheirCodeAndLeaveNoMedium) {
  const std::string garbage = testpaths::ScratchDir() + "/corrupt.mp4";
  std::ofstream(garbage) << std::string(20000, '\x42');
  const std::string audioOnly =
      Generated("audio only.mkv", {"-f", "lavfi", "-i", "sine=duration=1"});
  const std::string noFrames =
      Generated("no frames.mkv", {"-f", "lavfi", "-i", "testsrc=size=160x120", "-frames:v", "0"});
  // Images: the first half of a PNG, a text file named .png, a missing one.
  const std::string png = Generated("whole.png", {"-i", testpaths::OpenCvSample("messi5.jpg")});
  const std::string truncated = testpaths::ScratchDir() + "/truncated.png";
  {
    std::ifstream in(png, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(truncated, std::ios::binary) << whole.substr(0, whole.size() / 2);
  }
  const std::string text = testpaths::ScratchDir() + "/notes.png";
  std::ofstream(text) << "not a picture\n";
  const struct {
    std::string path;
    int kind;
    int code;
  } cases[] = {
      {garbage, kMediaVideo, 2},
      {audioOnly, kMediaVideo, 8},
      {noFrames, kMediaVideo, 2},  // ffprobe refuses a stream without frames
      {garbage, kMediaImage, 1},
      {truncated, kMediaImage, 1},
      {text, kMediaImage, 1},
      {testpaths::ScratchDir() + "/missing.png", kMediaImage, 1},
      {testpaths::ScratchDir() + "/missing.mp4", kMediaVideo, 2},
  };
  for (const auto& c : cases) {
    if (c.path.empty()) continue;
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(frame->OpenMedia(H264WithAac(), kMediaVideo));  // a medium to lose
    const int boxes = responder.Dismissed();
    EXPECT_FALSE(frame->OpenMedia(c.path, c.kind));
    EXPECT_EQ(frame->lastOpeningError, c.code);
    EXPECT_EQ(responder.TextsSince(boxes), std::vector<std::string>{OpeningError(c.code)});
    ExpectNoMedium(frame);
  }
}

TEST(MainWindowProgramsTest, MissingProbeAndUncountableFramesFailCleanly) {
  Responder responder;
  SettingsDir();
  const std::string video = H264WithAac();  // made while PATH still finds ffmpeg
  ASSERT_FALSE(video.empty());
  const char* path = getenv("PATH");
  const std::string savedPath = path ? path : "";
  struct {
    std::string folder;
    int code;
    std::vector<std::string> texts;  // the missing component adds its own message
  } cases[] = {
      {FakeProgramFolder("no probe", "", false),
       0,
       {"A component of the application is missing. Please re-install Quiverly",
        "Error code when opening file: 0"}},
      {FakeProgramFolder("no count", "stream=nb_", true),
       8,
       {"Error code when opening file: 8. Perhaps because of an invalid character in the file "
        "name"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // Only the fake folder has the programs: PATH finds no real ffprobe.
    setenv("PATH", "/nonexistent", 1);
    auto* frame = new MyFrame("Quiverly", wxPoint(40, 40), wxSize(1000, 600), c.folder,
                              ProgramFolder() + "data/", Detector(), wxLANGUAGE_ENGLISH);
    frame->Show();
    frame->LoadConfigFile();
    const int boxes = responder.Dismissed();
    EXPECT_FALSE(frame->OpenMedia(video, kMediaVideo));
    EXPECT_EQ(frame->lastOpeningError, c.code);
    EXPECT_EQ(responder.TextsSince(boxes), c.texts);
    setenv("PATH", savedPath.c_str(), 1);
    ExpectNoMedium(frame);
    if (c.code == 8) {
      // The extracted audio and the re-muxed video stay until the next video closes.
      EXPECT_FALSE(SettingsFilesWith("_tarnel_video_").empty());
    }
    CloseFrame(frame);
  }
  // They go when the next video closes.
  MyFrame* frame = NewFrame();
  ASSERT_TRUE(frame->OpenMedia(Megamind(), kMediaVideo));
  CloseFrame(frame);
  EXPECT_TRUE(SettingsFilesWith("_tarnel_video_").empty());
}

wxImage FramePicture(MyFrame* frame) {
  Player* p = frame->player;
  return wxImage(p->frameWidth, p->frameHeight, p->displayBuffer, true).Copy();
}

TEST_F(MainWindowTest, ClipboardCopyAndPaste) {
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject("some text"));
  wxTheClipboard->Close();
  wxCommandEvent command(wxEVT_MENU);
  frame->OnCopyImage(command);  // nothing open: the clipboard keeps its text
  ASSERT_TRUE(wxTheClipboard->Open());
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_TEXT));
  EXPECT_FALSE(wxTheClipboard->IsSupported(wxDF_BITMAP));
  wxTheClipboard->Close();

  int boxes = responder.Dismissed();
  frame->OnPasteImage(command);
  EXPECT_EQ(responder.TextsSince(boxes),
            std::vector<std::string>{"The object to be pasted is not an image"});
  EXPECT_FALSE(frame->imageLoaded);

  const std::string messi = testpaths::OpenCvSample("messi5.jpg");
  auto* files = new wxFileDataObject;
  files->AddFile(messi);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(files);
  wxTheClipboard->Close();
  frame->OnPasteImage(command);
  ASSERT_TRUE(frame->imageLoaded);
  EXPECT_EQ(frame->mediaFileName, "messi5.jpg");

  Pump(200);
  frame->OnCopyImage(command);
  const wxImage shown = FramePicture(frame);
  wxBitmapDataObject copied;
  ASSERT_TRUE(wxTheClipboard->Open());
  ASSERT_TRUE(wxTheClipboard->GetData(copied));
  wxTheClipboard->Close();
  const wxImage pasted = copied.GetBitmap().ConvertToImage();
  ASSERT_EQ(pasted.GetSize(), shown.GetSize());
  EXPECT_EQ(0, memcmp(pasted.GetData(), shown.GetData(),
                      size_t(shown.GetWidth()) * shown.GetHeight() * 3));

  // The copied picture pasted back opens as an image from a file that is gone afterwards.
  frame->OnPasteImage(command);
  ASSERT_TRUE(frame->imageLoaded);
  EXPECT_EQ(frame->mediaWidth, shown.GetWidth());
  EXPECT_TRUE(wxString(frame->mediaFileName).StartsWith("tarnel_paste_"));
  // The paste file is gone: it is not offered among the recent images.
  EXPECT_EQ(frame->recentImages->GetFile(0), messi);
  EXPECT_TRUE(SettingsFilesWith("tarnel_paste").empty());
}

TEST_F(MainWindowTest, DroppedFilesOpenTheFirstByItsExtension) {
  const std::string messi = testpaths::OpenCvSample("messi5.jpg");
  // The event owns its list.
  wxDropFilesEvent drop(wxEVT_DROP_FILES, 3, new wxString[3]{H264WithAac(), messi, messi});
  frame->GetEventHandler()->ProcessEvent(drop);
  EXPECT_TRUE(frame->videoLoaded);
  wxDropFilesEvent second(wxEVT_DROP_FILES, 1, new wxString[1]{messi});
  frame->GetEventHandler()->ProcessEvent(second);
  EXPECT_TRUE(frame->imageLoaded);
  EXPECT_FALSE(frame->playerContainer->videoToolbar->IsShown());
}

TEST_F(MainWindowTest, DeletedRecentFileLeavesItsList) {
  const struct {
    std::string source, copy;
    int kind, firstId, code;
    const char* removal;
  } cases[] = {
      {H264WithAac(), "soon gone.mp4", kMediaVideo, kFirstRecentVideoId, 2,
       "The video will be removed from the recent video list"},
      {testpaths::OpenCvSample("messi5.jpg"), "soon gone.jpg", kMediaImage, kFirstRecentImageId, 1,
       "The image will be removed from the recent image list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copy);
    const std::string copy = testpaths::ScratchDir() + "/" + c.copy;
    std::ifstream in(c.source, std::ios::binary);
    std::ofstream(copy, std::ios::binary) << in.rdbuf();
    ASSERT_TRUE(frame->OpenMedia(copy, c.kind));
    // Something else open, so that the entry is not the open medium.
    ASSERT_TRUE(c.kind == kMediaVideo
                    ? frame->OpenMedia(testpaths::OpenCvSample("messi5.jpg"), kMediaImage)
                    : frame->OpenMedia(H264WithAac(), kMediaVideo));
    MyFileHistory* list = c.kind == kMediaVideo ? frame->recentVideos : frame->recentImages;
    ASSERT_EQ(list->GetFile(0), copy);
    unlink(copy.c_str());
    const int boxes = responder.Dismissed();
    wxCommandEvent recent(wxEVT_MENU, c.firstId);
    frame->OnRecentFile(recent);
    EXPECT_EQ(frame->lastOpeningError, c.code);
    // The error code, then the removal.
    EXPECT_EQ(responder.TextsSince(boxes),
              (std::vector<std::string>{OpeningError(c.code), c.removal}));
    EXPECT_FALSE(list->Contains(copy));
  }
}

// The main window as the X server shows it, saved as `name`.png.
wxImage PhotographWindow(MyFrame* frame, const std::string& name) {
  wxUIActionSimulator sim;
  sim.MouseMove(wxPoint(1590, 990));  // no hover marks on the picture
  Pump(600);
  const std::string screen = testpaths::ScratchDir() + "/screen.png";
  EXPECT_EQ(testsupport::RunProgram({"import", "-window", "root", screen}).exitCode, 0);
  wxImage shot;
  if (!shot.LoadFile(screen, wxBITMAP_TYPE_PNG)) return shot;
  const wxRect window = frame->GetScreenRect().Intersect(wxRect(shot.GetSize()));
  wxImage part = shot.GetSubImage(window);
  EXPECT_TRUE(part.SaveFile(testpaths::ScreenshotDir() + "/" + name + ".png", wxBITMAP_TYPE_PNG));
  return part;
}

// How many pixels of `shot` at `at` differ from `picture` by more than `tolerance` in a channel.
int PixelsDiffering(const wxImage& shot, const wxPoint& at, const wxImage& picture, int tolerance) {
  int differing = 0;
  for (int y = 0; y < picture.GetHeight(); ++y) {
    for (int x = 0; x < picture.GetWidth(); ++x) {
      const wxColour seen = kit::At(shot, at.x + x, at.y + y);
      const wxColour drawn(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
      differing += kit::Same(seen, drawn, tolerance) ? 0 : 1;
    }
  }
  return differing;
}

TEST_F(MainWindowTest, ScreenshotsOfTheEmptyWindowAndOfAPixelatedFace) {
  const wxRect view(frame->player->GetScreenPosition() - frame->GetScreenPosition(),
                    frame->player->GetClientSize());
  const wxImage empty = PhotographWindow(frame, "main_window_empty");
  ASSERT_TRUE(empty.IsOk());
  // The drop hint: the dark ground with its text in the special colour.
  const int area = view.width * view.height;
  EXPECT_GT(kit::CountNear(empty, view, ThemeColor(DARK_BACKGROUND_COLOR)), area * 9 / 10);
  EXPECT_GT(kit::CountNear(empty, view, ThemeColor(SPECIAL_COLOR), 40), 50);

  frame->playerContainer->effectChoice->SetSelection(2);  // Pixelate
  ASSERT_TRUE(frame->OpenMedia(Megamind(), kMediaVideo));
  SendFrameCommand(frame, 133);
  ASSERT_GE(frame->faceMask->GetFaceCount(), 1);
  const wxImage treated = PhotographWindow(frame, "main_window_pixelated_face");
  ASSERT_TRUE(treated.IsOk());
  Player* p = frame->player;
  ASSERT_GT(p->shownWidth, 100);
  const wxPoint at = view.GetPosition() + wxPoint(p->imageOffsetX, p->imageOffsetY);
  const wxImage shown =
      FramePicture(frame).Scale(p->shownWidth, p->shownHeight, wxIMAGE_QUALITY_NEAREST);
  const wxImage untreated = wxImage(p->frameWidth, p->frameHeight, p->workingBuffer, true)
                                .Scale(p->shownWidth, p->shownHeight, wxIMAGE_QUALITY_NEAREST);
  const int pixels = p->shownWidth * p->shownHeight;
  // The screen shows the treated frame, and the treatment is visible on it.
  EXPECT_LT(PixelsDiffering(treated, at, shown, 8), pixels / 200);
  EXPECT_GT(PixelsDiffering(treated, at, untreated, 8), pixels / 100);
}

TEST_F(MainWindowTest, LanguageChangeKeepsTheLanguageFileOnlyWhenThereIsOne) {
  const std::string file = SettingsDir() + "/language.txt";
  const std::string kept = SettingsDir() + "/language2.txt";
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present ? "language file present" : "no language file");
    unlink(file.c_str());
    unlink(kept.c_str());
    if (present) std::ofstream(file, std::ios::binary) << "fr";
    CountedLog errors;
    wxCommandEvent event(wxEVT_MENU, kIdLanguage);
    frame->ChooseLanguage(event);  // the responder closes the dialog without OK
    EXPECT_EQ(errors.count, 0);
    std::ifstream copy(kept, std::ios::binary);
    EXPECT_EQ(copy.good(), present);
    if (present) {
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "fr");
    }
  }
  unlink(file.c_str());
  unlink(kept.c_str());
}

TEST(MainWindowConfigTest, SettingsSurviveAClosedWindowAndAHostileFileIsReadSafely) {
  Responder responder;
  MyFrame* frame = NewFrame();
  frame->playerContainer->strengthSlider->SetValue(9);
  frame->playerContainer->featherSlider->SetValue(0);
  frame->playerContainer->paddingSlider->SetValue(7);
  frame->playerContainer->effectChoice->SetSelection(2);
  frame->player->exportSettings.defaultSaveFolder = "/tmp/a \"quoted\" folder";
  ASSERT_TRUE(frame->OpenMedia(Megamind(), kMediaVideo));
  ASSERT_TRUE(frame->OpenMedia(H264WithAac(), kMediaVideo));
  ASSERT_TRUE(frame->OpenMedia(testpaths::OpenCvSample("messi5.jpg"), kMediaImage));
  frame->SetSize(100, 80, 900, 500);
  Pump(200);
  CloseFrame(frame);

  WindowPlacement placement;
  ASSERT_TRUE(ReadWindowPlacement(SettingsDir() + "/.veldrino.cfg", placement));
  EXPECT_EQ(placement.width, 900);
  EXPECT_EQ(placement.height, 500);
  frame = NewFrame();
  EXPECT_EQ(frame->playerContainer->strengthSlider->GetValue(), 9);
  EXPECT_EQ(frame->playerContainer->featherSlider->GetValue(), 0);
  EXPECT_EQ(frame->playerContainer->paddingSlider->GetValue(), 7);
  EXPECT_EQ(frame->playerContainer->effectChoice->GetSelection(), 2);
  EXPECT_EQ(frame->player->exportSettings.defaultSaveFolder, "/tmp/a \"quoted\" folder");
  EXPECT_EQ(frame->recentVideos->GetFile(0), H264WithAac());
  EXPECT_EQ(frame->recentVideos->GetFile(1), Megamind());
  EXPECT_EQ(frame->recentImages->GetFile(0), testpaths::OpenCvSample("messi5.jpg"));
  CloseFrame(frame);

  std::ofstream(SettingsDir() + "/.veldrino.cfg")
      << "strength=999999999999\nfeather=abc\nno equals here\neffect=9\npadding=-3\n"
      << "recentVideo=" << std::string(9000, 'v') << "\nrecentImage=/x \"y\" 'z'.png\n";
  frame = NewFrame();
  EXPECT_EQ(frame->playerContainer->strengthSlider->GetValue(), 10);
  EXPECT_EQ(frame->playerContainer->featherSlider->GetValue(), 0);
  EXPECT_EQ(frame->playerContainer->paddingSlider->GetValue(), 0);
  EXPECT_EQ(frame->playerContainer->effectChoice->GetSelection(), 1);
  EXPECT_EQ(frame->recentVideos->GetFile(0).size(), 9000u);
  EXPECT_EQ(frame->recentImages->GetFile(0), "/x \"y\" 'z'.png");
  CloseFrame(frame);
}

// The recent lists read from a file of many entries hold exactly what adding every entry in
// turn gives, also where two spellings of one name (UTF-8 and Latin-1 bytes) meet.
TEST(MainWindowConfigTest, RecentListsHoldWhatAddingEveryEntryGives) {
  Responder responder;
  std::vector<std::string> pool = {"/v/caf\xc3\xa9.mp4", "/v/caf\xe9.mp4", ""};
  for (int i = 0; i < 25; ++i) pool.push_back("/v/clip " + std::to_string(i) + ".mp4");
  std::mt19937 random(11);
  std::vector<std::string> entries;
  for (int i = 0; i < 3000; ++i) entries.push_back(pool[random() % pool.size()]);
  {
    std::ofstream config(SettingsDir() + "/.veldrino.cfg", std::ios::binary);
    for (const std::string& entry : entries) config << "recentVideo=" << entry << "\n";
  }
  MyFrame* frame = NewFrame();
  auto* popup = new MyMenuPopup(frame);
  MyFileHistory reference(kRecentListSize, 5000, popup);
  for (const std::string& entry : entries) {
    const wxString name = wxString::FromUTF8(entry);
    reference.AddFile(name.empty() && !entry.empty() ? wxString::From8BitData(entry.c_str())
                                                     : name);
  }
  ASSERT_EQ(frame->recentVideos->GetCount(), reference.GetCount());
  for (size_t i = 0; i < size_t(reference.GetCount()); ++i) {
    EXPECT_EQ(frame->recentVideos->GetFile(i), reference.GetFile(i)) << i;
  }
  CloseFrame(frame);
}

}  // namespace

namespace {

// The playback pace on a 1080p video: the frames shown per second over 100 ticks of the
// display thread, and the time of one step (decode, detection, render) without the tick.
// Figures only; nothing here fails on timing.
TEST(PlaybackPaceTest, FullHdVideoOver100Ticks) {
  Responder responder;
  using codectest::operator+;
  const std::string video =
      Generated("full hd.mp4", codectest::Source("1920x1080", 250) + codectest::X264(25, 2));
  ASSERT_FALSE(video.empty());
  MyFrame* frame = NewFrame();
  ASSERT_TRUE(frame->OpenMedia(video, kMediaVideo));
  const wxMilliClock_t stepStart = wxGetLocalTimeMillis();
  for (int i = 1; i <= 20; ++i) SendFrameCommand(frame, i);
  const double stepMs = double((wxGetLocalTimeMillis() - stepStart).GetValue()) / 20.0;
  SendFrameCommand(frame, 0);
  wxCommandEvent play(wxEVT_NULL, kCommandPlayPause);
  frame->DispatchCommand(play);
  const wxMilliClock_t start = wxGetLocalTimeMillis();
  Pump(100 * DisplayThread::kTickMilliseconds);
  const double seconds = double((wxGetLocalTimeMillis() - start).GetValue()) / 1000.0;
  const int shown = frame->currentFrame;
  frame->DispatchCommand(play);
  std::printf(
      "playback pace, 1920x1080: %d frames shown in %.2f s (100 ticks) = %.2f fps; "
      "one step (decode, detection, render) %.1f ms\n",
      shown, seconds, shown / seconds, stepMs);
  RecordProperty("framesPerSecond", std::to_string(shown / seconds));
  RecordProperty("stepMilliseconds", std::to_string(stepMs));
  EXPECT_GT(shown, 0);
  CloseFrame(frame);
}

}  // namespace
