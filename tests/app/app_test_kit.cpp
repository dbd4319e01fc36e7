/*
 * Lets tests drive the real main window: it starts the frame on a scratch settings folder, keeps
 * events flowing, answers dialogs and gives pictures and media a form that can be compared. A
 * modal dialog holds up the code that opened it, so a Responder must exist beforehand; its timer
 * closes the dialog from inside and keeps the text it drew. Pump and PumpUntil give the window and
 * that timer their turns, and the input helpers pump after each action so that its effects have
 * time to arrive.
 */
#include "app_test_kit.h"

#include <dirent.h>
#include <stdlib.h>

#include <wx/dcsvg.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

extern "C" {
#include <libavutil/md5.h>
}

#include "application_resources.h"
#include "external_program.h"
#include "media.h"
#include "my_frame.h"
#include "my_menu_popup.h"
#include "my_menu_popup_item.h"
#include "my_message_box.h"
#include "my_message_dialog.h"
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
  // Keeps the final slash, which NewFrame counts on when it appends the data folder:
  // /opt/q/data/data6l.dat gives /opt/q/. Without a /data/ part the result is empty.
  return model.substr(0, model.rfind("/data/") + 1);
}

Yolov8Face* Detector() {
  // The model is loaded on the first call and the detector is then shared. It is not deleted, so
  // state a test leaves in it is seen by the next.
  static Yolov8Face* detector = [] {
    auto* d = new Yolov8Face;
    d->LoadModel(testpaths::Model());
    return d;
  }();
  return detector;
}

Yolov8Face* IdleDetector() {
  static Yolov8Face detector;
  return &detector;
}

MyFrame* NewFrame(Yolov8Face* detector) {
  // The static initialiser runs once per process, so later frames use the documents already
  // loaded.
  static bool resources = [] {
    wxXmlResource::Get()->InitAllHandlers();
    InitApplicationResources();
    return true;
  }();
  (void)resources;
  // Called for its side effect: XDG_CONFIG_HOME has to point to the scratch folder before the
  // frame is built and loads its settings.
  SettingsDir();
  auto* frame = new MyFrame("Quiverly", wxPoint(40, 40), wxSize(1280, 720), ProgramFolder(),
                            ProgramFolder() + "data/", detector, wxLANGUAGE_ENGLISH);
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
  // The condition is tested before the clock, so one that already holds returns at once. It is
  // called again at the end and must bear repeated calls.
  while (!done() && wxGetLocalTimeMillis() < end) {
    wxYield();
    wxMilliSleep(5);
  }
  return done();
}

namespace {

std::string XmlUnquoted(std::string text) {
  // The ampersand has to come last: decoded first, it could form a new entity out of plain text,
  // which would then be decoded a second time.
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + strlen(plain))) {
      text.replace(at, strlen(entity), plain);
    }
  }
  return text;
}

// The text a message box or question draws: the box draws itself into an SVG file, whose text
// elements are read back (one per drawn line, joined with line feeds).
std::string DrawnText(wxDialog* dialog) {
  const std::string path = testpaths::ScratchDir() + "/drawn message.svg";
  {
    // This block closes the drawing: the wxSVGFileDC finishes its file when it is destroyed, which
    // must happen before the file is read below.
    const wxSize size = dialog->GetClientSize();
    wxSVGFileDC dc(path, std::max(size.x, 1), std::max(size.y, 1));
    if (auto* bitmapDialog = dynamic_cast<MyBitmapMessageDialog*>(dialog)) {
      bitmapDialog->Draw(dc);
    } else if (auto* question = dynamic_cast<MyMessageDialog*>(dialog)) {
      question->Draw(dc);
    } else if (auto* box = dynamic_cast<MyMessageBox*>(dialog)) {
      box->Draw(dc);
    } else {
      return std::string();
    }
  }
  std::ifstream in(path);
  std::stringstream svg;
  svg << in.rdbuf();
  const std::string drawing = svg.str();
  std::string text;
  const std::regex element("<text[^>]*>([^<]*)</text>");
  for (std::sregex_iterator it(drawing.begin(), drawing.end(), element), end; it != end; ++it) {
    if (!text.empty()) text += "\n";
    text += XmlUnquoted((*it)[1].str());
  }
  return text;
}

}  // namespace

std::vector<std::string> Responder::TextsSince(int from) const {
  // The start is limited to the number of texts, so asking from 3 when only 2 exist gives an empty
  // list.
  return std::vector<std::string>(m_texts.begin() + std::min<size_t>(size_t(from), m_texts.size()),
                                  m_texts.end());
}

Responder::Responder() {
  // The timer calls Notify about every 100 ms, as long as events are being processed.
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
  // An action may pump events and let the timer fire again during this call; the flag turns such
  // nested calls away.
  if (m_inside) return;
  m_inside = true;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog == nullptr || dynamic_cast<wxFileDialog*>(window) != nullptr) continue;
    if (dialog->IsModal()) {
      ++m_dismissed;
      m_texts.push_back(DrawnText(dialog));
      // The affirmative id of a wxDialog is wxID_OK unless it was changed, so such a dialog ends
      // with wxID_YES and one with another id ends with wxID_OK.
      dialog->EndModal(dialog->GetAffirmativeId() == wxID_OK ? wxID_YES : wxID_OK);
      break;
    }
  }
  // The first action is tried at each tick until it returns true. The next one then waits for a
  // later tick, so actions run in order.
  if (!m_actions.empty() && m_actions.front()()) m_actions.pop_front();
  m_inside = false;
}

void ClickWindow(wxWindow* window) {
  wxUIActionSimulator sim;
  const wxSize size = window->GetSize();
  // The simulator moves the real pointer, so the window's centre must be on the screen and
  // uncovered.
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
  // The buffer must hold three bytes per pixel with no padding between rows.
  av_md5_sum(digest, rgb, size_t(width) * size_t(height) * 3);
  char text[33];
  // Each call writes two digits and a zero that the next call overwrites; the last zero lands in
  // text[32] and ends the string.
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

bool EntryEnabled(MyMenuPopup* menu, int id) {
  auto* entry = dynamic_cast<MyMenuPopupItem*>(menu->FindWindow(id));
  // False for a missing entry as well as a disabled one, so a false result does not show that the
  // entry exists.
  return entry != nullptr && entry->IsItemEnabled();
}

std::vector<std::string> SettingsFilesWith(const std::string& part) {
  std::vector<std::string> found;
  // A folder that does not exist yet gives an empty list. The names come in the order of readdir,
  // which is not sorted.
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
