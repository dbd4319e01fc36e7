// The program itself as the tests start it on their X server (under the window manager): its
// shown windows found with xdotool and xwininfo, their stacking and focus as the window manager
// holds them, clicks and keys, and photographs of the screen (kept in QUIVERLY_SCREENSHOT_DIR
// when it is set).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/gdicmn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run_program.h"
#include "test_paths.h"

extern char** environ;

namespace programkit {

constexpr int kScreenWidth = 1600;  // the screen of run_under_xvfb.sh
constexpr int kScreenHeight = 1000;

// A shown window: its client area on the screen (where clicks go) and its outer frame with the
// window manager's decorations (the placement and size the program asks for; the same as the
// client area without a window manager).
struct Window {
  std::string id;
  int x = 0, y = 0, width = 0, height = 0;
  wxRect frame;
};

// Whether `w` has the size the program asked for: the toolkit gives it to the outer frame when
// it learns the decorations in time, otherwise to the client area.
inline bool HasSize(const Window& w, int width, int height) {
  return w.frame.GetSize() == wxSize(width, height) || (w.width == width && w.height == height);
}

inline void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The screen as packed RGB24, also written to `name`.png in the screenshot folder.
inline std::string Photograph(const std::string& name) {
  const char* display = std::getenv("DISPLAY");
  const std::string size = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight);
  return testsupport::RunProgram({"ffmpeg",
                                  "-v",
                                  "error",
                                  "-f",
                                  "x11grab",
                                  "-video_size",
                                  size,
                                  "-i",
                                  display != nullptr ? display : ":0",
                                  "-frames:v",
                                  "1",
                                  "-f",
                                  "rawvideo",
                                  "-pix_fmt",
                                  "rgb24",
                                  "pipe:1",
                                  "-frames:v",
                                  "1",
                                  "-y",
                                  testpaths::ScreenshotDir() + "/" + name + ".png"})
      .output;
}

// The program, started with the test's environment from `folder` (its working folder).
class Program {
 public:
  Program(const std::string& executable, const std::string& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(executable.c_str()), nullptr};
    if (posix_spawn(&m_pid, executable.c_str(), &actions, nullptr, argv, environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  // A program this one did not start (a restarted one): watched, and killed at the end.
  explicit Program(pid_t adopted) : m_pid(adopted), m_child(false) {}
  ~Program() {
    if (Running()) kill(m_pid, SIGKILL);
    if (m_pid > 0 && m_child && !m_ended) waitpid(m_pid, nullptr, 0);
  }
  pid_t Pid() const { return m_pid; }
  bool Running() {
    if (m_pid <= 0 || m_ended) return false;
    if (m_child ? waitpid(m_pid, nullptr, WNOHANG) == m_pid : kill(m_pid, 0) != 0) m_ended = true;
    return !m_ended;
  }
  bool EndsWithin(int ms) {
    for (int waited = 0; waited < ms; waited += 50) {
      if (!Running()) return true;
      Sleep(50);
    }
    return !Running();
  }
  // The program's shown windows.
  std::vector<Window> Windows() const {
    std::vector<Window> windows;
    std::istringstream ids(testsupport::RunProgram({"xdotool", "search", "--onlyvisible", "--pid",
                                                    std::to_string(m_pid)})
                               .output);
    for (std::string id; ids >> id;) windows.push_back(Geometry(id));
    return windows;
  }
  // Waits up to `ms` for a shown window that `wanted` accepts.
  template <typename Wanted>
  std::optional<Window> WaitForWindow(Wanted wanted, int ms = 30000) {
    for (int waited = 0; waited < ms && Running(); waited += 100) {
      for (const Window& w : Windows()) {
        if (wanted(w)) return w;
      }
      Sleep(100);
    }
    return std::nullopt;
  }
  std::optional<Window> WaitForMainWindow(int ms = 30000) {
    return WaitForWindow([](const Window& w) { return HasSize(w, 1280, 720); }, ms);
  }
  // Waits up to 5 s for the program to show one window only (the splash gone), then lets it
  // paint.
  void WaitUntilAlone() {
    for (int waited = 0; waited < 5000 && Windows().size() > 1; waited += 100) Sleep(100);
    Sleep(500);
  }

 private:
  // xwininfo tells the client area's place on the screen (xdotool adds the decorations to it
  // once more); _NET_FRAME_EXTENTS the decorations around it.
  static Window Geometry(const std::string& id) {
    Window w;
    w.id = id;
    std::istringstream info(testsupport::RunProgram({"xwininfo", "-id", id}).output);
    std::map<std::string, int> values;
    for (std::string line; std::getline(info, line);) {
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      const size_t start = line.find_first_not_of(' ');
      values[line.substr(start, colon - start)] = std::atoi(line.c_str() + colon + 1);
    }
    w.x = values["Absolute upper-left X"];
    w.y = values["Absolute upper-left Y"];
    w.width = values["Width"];
    w.height = values["Height"];
    int left = 0, right = 0, top = 0, bottom = 0;
    const std::string extents =
        testsupport::RunProgram({"xprop", "-id", id, "_NET_FRAME_EXTENTS"}).output;
    const size_t equals = extents.find('=');
    if (equals != std::string::npos) {
      std::sscanf(extents.c_str() + equals + 1, " %d, %d, %d, %d", &left, &right, &top, &bottom);
    }
    w.frame = wxRect(w.x - left, w.y - top, w.width + left + right, w.height + top + bottom);
    return w;
  }

  pid_t m_pid = -1;
  bool m_child = true;
  bool m_ended = false;
};

// Gives `window` the keyboard and presses Enter there (how a message box is answered).
inline void PressEnterIn(const Window& window) {
  testsupport::RunProgram({"xdotool", "windowfocus", "--sync", window.id});
  Sleep(100);
  testsupport::RunProgram({"xdotool", "key", "Return"});
}

// A click of the pointer at (x, y) of the screen.
inline void ClickAt(int x, int y) {
  testsupport::RunProgram(
      {"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
  Sleep(300);
}

// The process of the shown main window named "Quiverly", waiting up to `ms` for one.
inline pid_t WaitForProgramWindow(int ms) {
  for (int waited = 0; waited < ms; waited += 200) {
    std::istringstream ids(
        testsupport::RunProgram({"xdotool", "search", "--onlyvisible", "--name", "^Quiverly$"})
            .output);
    std::string id;
    if (ids >> id)
      return std::atoi(testsupport::RunProgram({"xdotool", "getwindowpid", id}).output.c_str());
    Sleep(200);
  }
  return -1;
}

// A window id as the window manager's root properties hold it ("0x..."), in decimal as xdotool
// writes it.
inline std::string DecimalId(const std::string& hex) {
  return std::to_string(std::stoul(hex, nullptr, 16));
}

// The windows the window manager stacks, bottom first, and the one it has activated.
inline std::vector<std::string> StackedWindows() {
  const std::string text =
      testsupport::RunProgram({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}).output;
  std::vector<std::string> ids;
  for (size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2)) {
    ids.push_back(DecimalId(text.substr(at, text.find_first_of(", \n", at) - at)));
  }
  return ids;
}
inline std::string ActiveWindow() {
  const std::string text = testsupport::RunProgram({"xprop", "-root", "_NET_ACTIVE_WINDOW"}).output;
  const size_t at = text.find("0x");
  return at == std::string::npos ? std::string() : DecimalId(text.substr(at));
}

// Waits up to 5 s for `w` to be the highest window and the active one.
inline bool BecomesTopmostAndActive(const Window& w) {
  for (int waited = 0; waited < 5000; waited += 100) {
    const std::vector<std::string> stacked = StackedWindows();
    if (!stacked.empty() && stacked.back() == w.id && ActiveWindow() == w.id) return true;
    Sleep(100);
  }
  return false;
}

inline bool IsMainWindow(const Window& w) {
  return HasSize(w, 1280, 720);
}

// A settings folder of its own for each start, holding the language and theme files.
inline std::string SettingsHome(const std::string& name, const std::string& language,
                                const std::string& theme) {
  const std::string home = testpaths::ScratchDir() + "/" + name;
  std::filesystem::create_directories(home + "/quiverly");
  std::ofstream(home + "/quiverly/language.txt") << language;
  std::ofstream(home + "/quiverly/theme.txt") << "THEME " << theme;
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  return home;
}

}  // namespace programkit
