#include "app_test_kit.h"

#include <dirent.h>
#include <stdlib.h>

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

extern "C" {
#include <libavutil/md5.h>
}

#include "application_resources.h"
#include "external_program.h"
#include "media.h"
#include "my_frame.h"
#include "test_paths.h"
#include "yolov8_face.h"

namespace apptest {

std::string SettingsDir() {
  static const std::string dir = [] {
    std::string config = testpaths::ScratchDir() + "/config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    return config + "/quiverly";
  }();
  return dir;
}

std::string ProgramFolder() {
  std::string model = testpaths::Model();  // <program folder>/data/data6l.dat
  return model.substr(0, model.rfind("/data/") + 1);
}

Yolov8Face* Detector() {
  static Yolov8Face* detector = [] {
    auto* d = new Yolov8Face;
    d->LoadModel(testpaths::Model());
    return d;
  }();
  return detector;
}

MyFrame* NewFrame() {
  static bool resources = [] {
    wxXmlResource::Get()->InitAllHandlers();
    InitApplicationResources();
    return true;
  }();
  (void)resources;
  SettingsDir();
  auto* frame = new MyFrame("Quiverly", wxPoint(40, 40), wxSize(1280, 720), ProgramFolder(),
                            ProgramFolder() + "data/", Detector(), wxLANGUAGE_ENGLISH);
  frame->Show();
  frame->LoadConfigFile();
  Pump(200);
  return frame;
}

void CloseFrame(MyFrame* frame) {
  frame->Close(true);
  Pump(100);
}

void Pump(int ms) {
  wxMilliClock_t end = wxGetLocalTimeMillis() + ms;
  while (wxGetLocalTimeMillis() < end) {
    wxYield();
    wxMilliSleep(5);
  }
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  wxMilliClock_t end = wxGetLocalTimeMillis() + timeoutMs;
  while (!done() && wxGetLocalTimeMillis() < end) {
    wxYield();
    wxMilliSleep(5);
  }
  return done();
}

Responder::Responder() {
  Start(100);
}

Responder::~Responder() {
  Stop();
}

void Responder::AnswerFileDialog(const std::string& path) {
  // GTK's file chooser is not a window of the toolkit's own: the keys come from another
  // process, as from a user, once the dialog has had the time to come up.
  platform::SpawnDetached({"xdotool", "sleep", "3", "type", "--delay", "15", path});
  // The location field completes as it is typed: Enter comes once typing is over.
  platform::SpawnDetached(
      {"xdotool", "sleep", std::to_string(4.5 + 0.02 * path.size()), "key", "Return"});
}

void Responder::Notify() {
  if (m_inside) return;
  m_inside = true;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog == nullptr || dynamic_cast<wxFileDialog*>(window) != nullptr) continue;
    if (dialog->IsModal()) {
      ++m_dismissed;
      dialog->EndModal(dialog->GetAffirmativeId() == wxID_OK ? wxID_YES : wxID_OK);
      break;
    }
  }
  if (!m_actions.empty() && m_actions.front()()) m_actions.pop_front();
  m_inside = false;
}

void ClickWindow(wxWindow* window) {
  wxUIActionSimulator sim;
  const wxSize size = window->GetSize();
  sim.MouseMove(window->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
  Pump(50);
  sim.MouseClick();
  Pump(100);
}

void PressKey(int keyCode, int modifiers) {
  wxUIActionSimulator sim;
  sim.Char(keyCode, modifiers);
  Pump(100);
}

std::string BufferMd5(const unsigned char* rgb, int width, int height) {
  uint8_t digest[16];
  av_md5_sum(digest, rgb, size_t(width) * size_t(height) * 3);
  char text[33];
  for (int i = 0; i < 16; i++) snprintf(text + 2 * i, 3, "%02x", digest[i]);
  return text;
}

std::vector<std::string> FfmpegFrameMd5s(const std::string& path, int width, int height) {
  return codectest::OracleHashes(path, "rgb24", width, height);
}

std::string Generated(const std::string& name, const std::vector<std::string>& args) {
  return codectest::Generate(name, args);
}

std::string H264WithAac() {
  using codectest::operator+;
  return Generated("h264 with aac.mp4",
                   std::vector<std::string>{"-f", "lavfi", "-i", "sine=frequency=440:duration=2"} +
                       codectest::Source("320x240", 48) + codectest::X264(12, 2) +
                       std::vector<std::string>{"-c:a", "aac"});
}

std::string Megamind() {
  return testpaths::OpenCvSample("Megamind.avi");
}

std::vector<std::string> SettingsFilesWith(const std::string& part) {
  std::vector<std::string> found;
  if (DIR* dir = opendir(SettingsDir().c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name.find(part) != std::string::npos) found.push_back(name);
    }
    closedir(dir);
  }
  return found;
}

}  // namespace apptest
