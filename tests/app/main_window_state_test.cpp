// What the main window shows of its state: the status line, the enabling of the menus and of
// the video toolbar, the window after a failed opening and after a paste, and the
// application's Escape filter.
#include <glib.h>
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>

#include <wx/uiaction.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "app_test_kit.h"
#include "face_mask.h"
#include "frame_ids.h"
#include "media_probe.h"
#include "my_app.h"
#include "my_bitmap_button1.h"
#include "my_bitmap_toggle_button1.h"
#include "my_file_history.h"
#include "my_frame.h"
#include "my_menu_popup.h"
#include "my_menu_popup_item.h"
#include "my_slider.h"
#include "my_static_text.h"
#include "player.h"
#include "player_container.h"
#include "test_paths.h"
#include "video_toolbar.h"

using namespace apptest;

namespace {

// The text a status field shows.
std::string StatusText(MyFrame* frame, int index) {
  // FitLabel() wants a device context, and a memory one needs a bitmap selected before it can
  // measure text. One pixel is enough, since nothing is drawn that the test looks at.
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  return frame->statusTexts[index]->FitLabel(dc).utf8_string();
}

// Lets the update-UI events of the idle time run.
void Settle(MyFrame* frame) {
  // Sends the update events to the frame and its descendants at once instead of waiting for an
  // idle moment; the pump then handles what they set off.
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  Pump(150);
}

// `copies` of messi5.jpg (one face) side by side, as a PNG.
std::string FacesSideBySide(int copies) {
  const cv::Mat one = cv::imread(testpaths::OpenCvSample("messi5.jpg"), cv::IMREAD_COLOR);
  // `row` shares its pixels with `one` at first. hconcat allocates a new matrix for the wider
  // result, so `one` stays a single copy: two copies of 548 columns give 1096.
  cv::Mat row = one;
  for (int i = 1; i < copies; ++i) cv::hconcat(row, one, row);
  // The count is part of the name, so rows of different length do not overwrite each other.
  const std::string path = testpaths::ScratchDir() + "/faces x" + std::to_string(copies) + ".png";
  cv::imwrite(path, row);
  return path;
}

using MainWindowStateTest = MainWindowFixture;

TEST_F(MainWindowStateTest, StatusLineTellsTheSizeTheRateAndTheFacesOfWhatIsShown) {
  // The expected texts fix the format: pictures show the size alone, videos add the rate with two
  // decimals, and the plural starts at two, so none reads "0 face".
  const struct {
    std::string path;
    int kind, frameIndex;
    const char* size;
    const char* faces;
  } cases[] = {
      {testpaths::OpenCvSample("messi5.jpg"), kMediaImage, 0, "548x342", "1 face in this image"},
      {FacesSideBySide(2), kMediaImage, 0, "1096x342", "2 faces in this image"},
      {Megamind(), kMediaVideo, 40, "720x528  -  23.98fps", "2 faces in this frame"},
      {Megamind(), kMediaVideo, 120, "720x528  -  23.98fps", "1 face in this frame"},
      {H264WithAac(), kMediaVideo, 0, "320x240  -  25.00fps", "0 face in this frame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.frameIndex));
    ASSERT_TRUE(frame->OpenMedia(c.path, c.kind)) << frame->lastOpeningError;
    // Index 0 is left as OpenMedia() shows it, which keeps GoToFrame() away from the pictures and
    // checks the status line straight after opening.
    if (c.frameIndex != 0) frame->GoToFrame(c.frameIndex);
    Settle(frame);
    EXPECT_EQ(StatusText(frame, 0), "");
    EXPECT_EQ(StatusText(frame, 1), c.size);
    EXPECT_EQ(StatusText(frame, 2), c.faces);
  }
}

TEST_F(MainWindowStateTest, ToolbarAndMenusFollowTheFrameShownAndPlayback) {
  // The fixture's window is closed before its pointer is given the replacement, which would
  // otherwise lose it.
  CloseFrame(frame);
  frame = NewFrame(IdleDetector());
  ASSERT_TRUE(frame->OpenMedia(H264WithAac(), kMediaVideo));  // 48 frames
  VideoToolbar* t = frame->playerContainer->videoToolbar;
  // Reads the buttons anew at each call, so one lambda serves before and during playback.
  const auto buttons = [&] {
    return std::vector<bool>{t->firstButton->IsEnabled(), t->previousButton->IsEnabled(),
                             t->playPauseButton->IsEnabled(), t->nextButton->IsEnabled(),
                             t->lastButton->IsEnabled()};
  };
  // first, previous, play/pause, next, last
  const struct {
    // With 48 frames the last index is 47. Frame 0 has nothing before it, so the two backward
    // buttons are off; frame 47 has nothing after it, which turns off play along with next and
    // last.
    int frameIndex;
    std::vector<bool> enabled;
  } frames[] = {
      {0, {false, false, true, true, true}},
      {20, {true, true, true, true, true}},
      {47, {true, true, false, false, false}},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.frameIndex);
    frame->GoToFrame(f.frameIndex);
    Settle(frame);
    EXPECT_EQ(buttons(), f.enabled);
    EXPECT_TRUE(EntryEnabled(frame->fileMenu, kIdOpenVideo));
    EXPECT_TRUE(EntryEnabled(frame->fileMenu, kIdExportVideo));
    EXPECT_TRUE(frame->playerContainer->exportButton->IsEnabled());
  }

  // The loop ended on the last frame, where play is disabled, so playback needs an earlier one to
  // start from.
  frame->GoToFrame(0);
  // The event is handed straight to DispatchCommand(), so its id matters and its type takes no
  // part in finding a handler.
  wxCommandEvent play(wxEVT_NULL, kCommandPlayPause);
  frame->DispatchCommand(play);
  ASSERT_TRUE(frame->IsPlaying());
  Settle(frame);
  // On the stopped frame 0 next and last were enabled; playback turns them off and leaves only
  // play/pause. The extra parentheses keep the macro from splitting the list at its commas.
  EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true, false, false}));
  // Naming the element type lets the program's ids and wxWidgets' own stand in one list even if
  // their types differ.
  for (int id : std::initializer_list<int>{kIdOpenVideo, kIdOpenImage, kIdExportVideo,
                                           kIdExportImage, wxID_EXIT}) {
    EXPECT_FALSE(EntryEnabled(frame->fileMenu, id)) << id;
  }
  EXPECT_FALSE(frame->playerContainer->openButton->IsEnabled());
  EXPECT_FALSE(frame->playerContainer->exportButton->IsEnabled());
  // The same command toggles, so this stops playback before the window is closed.
  frame->DispatchCommand(play);
  EXPECT_FALSE(frame->IsPlaying());
}

// What a user sees of the window's state.
struct WindowState {
  wxString title;
  bool selectionPanel, videoToolbar, exportButton, exportVideo, exportImage;
  std::string status[3];
  // A new member has to be added here as well, and to PrintTo() and StateOf(), or a difference in
  // it would go unnoticed.
  bool operator==(const WindowState& o) const {
    return title == o.title && selectionPanel == o.selectionPanel &&
           videoToolbar == o.videoToolbar && exportButton == o.exportButton &&
           exportVideo == o.exportVideo && exportImage == o.exportImage &&
           status[0] == o.status[0] && status[1] == o.status[1] && status[2] == o.status[2];
  }
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// WindowState; without it a failure would print raw bytes.
void PrintTo(const WindowState& s, std::ostream* out) {
  *out << "title \"" << s.title.utf8_string() << "\", selection panel " << s.selectionPanel
       << ", toolbar " << s.videoToolbar << ", export button " << s.exportButton
       << ", export entries " << s.exportVideo << s.exportImage << ", status \"" << s.status[0]
       << "\" \"" << s.status[1] << "\" \"" << s.status[2] << "\"";
}

WindowState StateOf(MyFrame* frame) {
  // The enabled states are brought up to date by update events, so they are read only after these
  // have run.
  Settle(frame);
  PlayerContainer* c = frame->playerContainer;
  // The values go to the members by position. Several neighbours are bool, so a swapped pair would
  // compile without complaint.
  return {frame->GetTitle(),
          c->selectionPanel->IsShownOnScreen(),
          c->videoToolbar->IsShownOnScreen(),
          c->exportButton->IsEnabled(),
          EntryEnabled(frame->fileMenu, kIdExportVideo),
          EntryEnabled(frame->fileMenu, kIdExportImage),
          {StatusText(frame, 0), StatusText(frame, 1), StatusText(frame, 2)}};
}

TEST_F(MainWindowStateTest, FailedOpeningLeavesTheWindowAsItFirstShowed) {
  // Taken before anything is opened, as the state each failure must lead back to. The two checks
  // below keep a wrong start from becoming the standard.
  const WindowState fresh = StateOf(frame);
  EXPECT_EQ(fresh.title, "Quiverly");
  EXPECT_FALSE(fresh.selectionPanel);
  const std::string notAPicture = testpaths::ScratchDir() + "/not a picture.png";
  std::ofstream(notAPicture) << "text\n";
  const std::string notAVideo = testpaths::ScratchDir() + "/not a video.mp4";
  std::ofstream(notAVideo) << std::string(5000, 'x');
  const std::string messi = testpaths::OpenCvSample("messi5.jpg");
  // Failures of the same kind as the open medium and of the other kind are both covered. Since the
  // rounds share one window, each later round also opens a medium after a failure.
  const struct {
    std::string opened;
    int openedKind;
    std::string failing;
    int failingKind;
  } cases[] = {
      {messi, kMediaImage, notAPicture, kMediaImage},
      {messi, kMediaImage, notAVideo, kMediaVideo},
      {Megamind(), kMediaVideo, notAVideo, kMediaVideo},
      {Megamind(), kMediaVideo, notAPicture, kMediaImage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened + " then " + c.failing);
    ASSERT_TRUE(frame->OpenMedia(c.opened, c.openedKind));
    // Shows that the successful opening changed something; otherwise the equality after the
    // failure would prove nothing.
    EXPECT_FALSE(StateOf(frame) == fresh);
    EXPECT_FALSE(frame->OpenMedia(c.failing, c.failingKind));
    EXPECT_EQ(StateOf(frame), fresh);
  }
}

TEST_F(MainWindowStateTest, PastedPictureIsNamedSoAndStaysOutOfTheRecentImages) {
  const std::string messi = testpaths::OpenCvSample("messi5.jpg");
  // Puts a known picture at the head of the recent images, where a wrongly recorded paste would
  // push it down.
  ASSERT_TRUE(frame->OpenMedia(messi, kMediaImage));
  // A width of 200 differs from the 548 of the picture already open, so the width check below can
  // tell which one is loaded.
  wxImage picture(200, 120);
  picture.SetRGB(wxRect(0, 0, 200, 120), 200, 120, 40);
  ASSERT_TRUE(wxTheClipboard->Open());
  // The clipboard takes ownership of the data object, so it is not deleted here. SetData() works
  // only between Open() and Close().
  wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(picture)));
  wxTheClipboard->Close();
  wxCommandEvent paste(wxEVT_MENU, kIdPasteImage);
  frame->OnPasteImage(paste);
  ASSERT_TRUE(frame->imageLoaded);
  EXPECT_EQ(frame->mediaWidth, 200);
  EXPECT_EQ(frame->GetTitle().utf8_string(), "Quiverly - Pasted image");
  EXPECT_EQ(frame->recentImages->GetFile(0).utf8_string(), messi);
  // Looks through the whole list, as the first entry alone would not show a paste recorded further
  // down.
  for (size_t i = 0; i < size_t(frame->recentImages->GetCount()); ++i) {
    EXPECT_FALSE(frame->recentImages->GetFile(i).Contains("tarnel_paste"));
  }
  // A file opened afterwards is named again.
  ASSERT_TRUE(frame->OpenMedia(messi, kMediaImage));
  EXPECT_EQ(frame->GetTitle().utf8_string(), "Quiverly - messi5.jpg");
}

// The application object filters every event of the process from its construction on; here a
// second one stands beside the test program's own for as long as a test needs it.
class EscapeFilter {
 public:
  // The current instance is saved before the new application is made, because a wxApp constructor
  // puts itself in that place; it is put back at once so that wxTheApp stays the test program's.
  explicit EscapeFilter(MyFrame* frame) : saved_(wxApp::GetInstance()) {
    app_ = new MyApp;
    wxApp::SetInstance(saved_);
    app_->mainFrame = frame;
  }
  ~EscapeFilter() {
    // The destructor of an application object clears the global instance, so the saved one is
    // restored after the delete, not before.
    delete app_;
    wxApp::SetInstance(saved_);
  }

 private:
  wxAppConsole* saved_;
  MyApp* app_;
};

// The picture the player drew last.
wxImage LastPicture(Player* player) {
  // The image is a copy of the pixels and survives the next redraw. Before anything is drawn the
  // result is an invalid image, which SamePicture() counts as equal to nothing.
  return player->composedBitmap != nullptr ? player->composedBitmap->ConvertToImage() : wxImage();
}

bool SamePicture(const wxImage& a, const wxImage& b) {
  // The order matters: validity and size are settled before memcmp, so both buffers hold the same
  // number of bytes, three per pixel.
  return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
         memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

TEST_F(MainWindowStateTest, EscapeRendersThePictureAnewAndReachesNoControl) {
  ASSERT_TRUE(frame->OpenMedia(testpaths::OpenCvSample("messi5.jpg"), kMediaImage));
  Pump(200);
  Player* player = frame->player;
  MySlider* strength = frame->playerContainer->strengthSlider;
  int escapes = 0, others = 0;
  const auto count = [&](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      ++escapes;
    } else {
      ++others;
    }
    // Lets the event go on to its usual handling, so that counting does not swallow the key.
    event.Skip();
  };
  // Binding at both the slider and the frame can count one key several times. That does no harm,
  // as the test asks only for none or for some.
  for (const auto& type : {wxEVT_CHAR_HOOK, wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_CHAR}) {
    strength->Bind(type, count);
    frame->Bind(type, count);
  }
  EscapeFilter filter(frame);
  // Escape has to be aimed at a control that would receive it, or a count of zero would mean
  // nothing.
  strength->SetFocus();
  Pump(100);
  wxUIActionSimulator sim;
  // The press, then the release: each shows the picture rendered with the settings of now,
  // not the picture kept from before.
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step == 0 ? "press" : "release");
    const wxImage before = LastPicture(player);
    player->keepPicture = true;
    // The two values differ, 10 for the press and 1 for the release, so each rendering should
    // differ from the one before.
    strength->SetValue(step == 0 ? 10 : 1);  // posts nothing, repaints nothing
    if (step == 0) {
      sim.KeyDown(WXK_ESCAPE);
    } else {
      sim.KeyUp(WXK_ESCAPE);
    }
    Pump(200);
    EXPECT_FALSE(player->keepPicture);
    EXPECT_FALSE(SamePicture(LastPicture(player), before));
  }
  EXPECT_EQ(escapes, 0);
  // Other keys reach the controls as before.
  PressKey('a');
  // Also proves that the counters were connected, which gives the zero for Escape its meaning.
  EXPECT_GT(others, 0);
}

// GTK's complaints while it is alive.
class GtkCriticals {
 public:
  // GLib keeps the pointer to this object until the handler is removed. `count` is declared before
  // `handler_`, so it is already zero when the handler goes in. Only critical messages of the
  // "Gtk" domain come here.
  GtkCriticals()
      : handler_(g_log_set_handler("Gtk", G_LOG_LEVEL_CRITICAL, &GtkCriticals::Count, this)) {}
  ~GtkCriticals() { g_log_remove_handler("Gtk", handler_); }
  int count = 0;

 private:
  // Static because GLib calls a plain function; the object comes back through the last argument.
  static void Count(const gchar*, GLogLevelFlags, const gchar*, gpointer self) {
    ++static_cast<GtkCriticals*>(self)->count;
  }
  guint handler_;
};

// A new window's first size event can come with a client area smaller than the menu bar; the
// panels below it are then given no size rather than a negative one.
TEST(MainWindowSizeTest, AWindowSmallerThanItsMenuBarGivesNoNegativeSize) {
  Responder responder;
  // Made before the window, so that complaints about its very first size event are counted too.
  GtkCriticals criticals;
  MyFrame* frame = NewFrame();
  frame->SetClientSize(2, 1);
  Pump(200);
  // Closing comes before the count is read, so messages during the closing are included.
  CloseFrame(frame);
  EXPECT_EQ(criticals.count, 0);
}

}  // namespace
