// Helpers of the main-window tests: a main window built as the program builds it (settings in a
// scratch folder), a responder that answers dialogs while a handler waits in their modal loop,
// the user's pointer and keyboard, and the ffmpeg program as the oracle of every frame.
#pragma once

#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MyFrame;
class MyMenuPopup;
class Yolov8Face;

namespace apptest {

// The scratch settings folder ($XDG_CONFIG_HOME/quiverly), set once per program.
std::string SettingsDir();
// The program folder of the build (with a trailing "/").
std::string ProgramFolder();
// The loaded face detector, shared by every window of the program.
Yolov8Face* Detector();
// A detector without a model: every detection finds nothing at once. Playback checks use it on
// videos without faces, since a step slower than the 100 ms tick keeps the tick queue from ever
// draining, and a test's own wait (a yield) then gets no turn until playback ends.
Yolov8Face* IdleDetector();
// A main window of 1280 x 720 at (40, 40), shown, with its configuration read.
MyFrame* NewFrame(Yolov8Face* detector = Detector());
// Closes the window as its close box does and lets it go.
void CloseFrame(MyFrame* frame);

// Runs the event loop for about `ms` milliseconds, or until `done` holds.
void Pump(int ms = 60);
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000);

// Answers dialogs from a timer, so that it acts while a handler waits in a modal loop: every
// shown message box or question is closed with OK / Yes, counted and its text kept; queued
// actions run in turn, each until it reports that it is done.
class Responder : public wxTimer {
 public:
  Responder();
  ~Responder() override;
  void Queue(std::function<bool()> action) { m_actions.push_back(std::move(action)); }
  // Types `path` and Enter into the file dialog that is about to show.
  void AnswerFileDialog(const std::string& path);
  int Dismissed() const { return m_dismissed; }
  // The texts of the dismissed dialogs in the order they showed, as each drew it (empty for a
  // dialog that is not a message box or question).
  const std::vector<std::string>& Texts() const { return m_texts; }
  // The texts of the dialogs dismissed after the first `from`.
  std::vector<std::string> TextsSince(int from) const;
  void Notify() override;

 private:
  std::deque<std::function<bool()>> m_actions;
  int m_dismissed = 0;
  std::vector<std::string> m_texts;
  bool m_inside = false;
};

// The pointer and keyboard through the X server.
void ClickWindow(wxWindow* window);
void PressKey(int keyCode, int modifiers = 0);

// MD5 (hex) of a packed RGB24 buffer, and of every frame of `path` as ffmpeg decodes it.
std::string BufferMd5(const unsigned char* rgb, int width, int height);
std::vector<std::string> FfmpegFrameMd5s(const std::string& path, int width, int height);

// Test media made once per program with the ffmpeg program, in the scratch folder.
std::string H264WithAac();  // 320x240, 48 frames at 25 fps, AAC audio, MP4
std::string Generated(const std::string& name, const std::vector<std::string>& args);
std::string Megamind();

// A main window for each test, closed after it, and a responder for the dialogs it shows.
class MainWindowFixture : public testing::Test {
 protected:
  void SetUp() override { frame = NewFrame(); }
  void TearDown() override {
    if (frame != nullptr) CloseFrame(frame);
  }
  MyFrame* frame = nullptr;
  Responder responder;
};

// Whether the entry `id` of `menu` is there and enabled.
bool EntryEnabled(MyMenuPopup* menu, int id);

// Files of the settings folder whose names contain `part`.
std::vector<std::string> SettingsFilesWith(const std::string& part);

}  // namespace apptest
