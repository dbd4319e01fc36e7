/*
 * Starts a program on the test's X server and drives and observes its windows from outside through
 * xdotool, xwininfo, xprop and ffmpeg. SettingsHome comes before a start, because the started
 * process inherits the environment it changes. A Program then finds its windows by process id, and
 * each Window it returns is a snapshot whose id and coordinates feed the clicks, key presses and
 * colour checks. Waiting is done by polling with short sleeps, so the time limits count the sleeps
 * and not the helper programs run in between.
 */
#include "started_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app_theme.h"
#include "run_program.h"
#include "test_paths.h"

extern char** environ;

namespace startedprogram {

namespace {

// xwininfo tells the client area's place on the screen (xdotool adds the decorations to it
// once more); _NET_FRAME_EXTENTS the decorations around it.
Window Geometry(const std::string& id) {
  // Each line is split at its first colon, so "  Width: 900" gives values["Width"] = 900. A label
  // that is absent reads as 0, which is what a window that has already gone yields.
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
  // A window without the property has no '=' in the output, so the extents stay 0 and the frame
  // equals the client area. With extents 1, 1, 20, 1, a 900 x 500 client at (100, 80) gets a 902 x
  // 521 frame at (99, 60).
  if (equals != std::string::npos) {
    std::sscanf(extents.c_str() + equals + 1, " %d, %d, %d, %d", &left, &right, &top, &bottom);
  }
  w.frame = wxRect(w.x - left, w.y - top, w.width + left + right, w.height + top + bottom);
  return w;
}

// A window id as the window manager's root properties hold it ("0x..."), in decimal as xdotool
// writes it.
std::string DecimalId(const std::string& hex) {
  // Base 16 accepts the "0x" prefix and stops at the first character that is no hex digit, such as
  // a newline. std::stoul throws when there are no digits, so callers look for "0x" first.
  return std::to_string(std::stoul(hex, nullptr, 16));
}

}  // namespace

bool HasSize(const Window& w, int width, int height) {
  // Either the decorated frame or the bare client area may match.
  return w.frame.GetSize() == wxSize(width, height) || (w.width == width && w.height == height);
}

bool IsMainWindow(const Window& w) {
  // Told by size alone: a main window restored to another size needs HasSize with that size.
  return HasSize(w, 1280, 720);
}

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string Photograph(const std::string& name) {
  const char* display = std::getenv("DISPLAY");
  const std::string size = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight);
  // One grab feeds two outputs: raw RGB, three bytes a pixel row by row, to the pipe for the
  // caller, and a PNG to the screenshot folder. Each output needs its own frame limit.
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

Program::Program(const std::string& executable, const std::string& folder,
                 const std::string& errorLog) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // Standard output is dropped; standard error stays the test's own unless a log path is given.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (!errorLog.empty()) {
    posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  }
  char* argv[] = {const_cast<char*>(executable.c_str()), nullptr};
  // A failed start leaves -1, which Running reports as not running.
  if (posix_spawn(&m_pid, executable.c_str(), &actions, nullptr, argv, environ) != 0) m_pid = -1;
  posix_spawn_file_actions_destroy(&actions);
}

// An adopted process is not a child of this one, so waitpid cannot be used on it.
Program::Program(pid_t adopted) : m_pid(adopted), m_child(false) {}

Program::~Program() {
  if (Running()) kill(m_pid, SIGKILL);
  // A killed child must still be reaped, or it stays a zombie; m_ended prevents a second wait for
  // a child Running has already reaped.
  if (m_pid > 0 && m_child && !m_ended) waitpid(m_pid, nullptr, 0);
}

bool Program::Running() {
  if (m_pid <= 0 || m_ended) return false;
  if (m_child) {
    int status = 0;
    // waitpid returns 0 while the child runs and hands over its exit status just once, so the
    // result is kept in members.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_ended = true;
      m_exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  } else if (kill(m_pid, 0) != 0) {
    m_ended = true;
  }
  return !m_ended;
}

bool Program::EndsWithin(int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    if (!Running()) return true;
    Sleep(50);
  }
  // One last look, for an end during the final sleep.
  return !Running();
}

std::vector<Window> Program::Windows() const {
  std::vector<Window> windows;
  std::istringstream ids(testsupport::RunProgram(
                             {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(m_pid)})
                             .output);
  for (std::string id; ids >> id;) windows.push_back(Geometry(id));
  return windows;
}

void Program::WaitUntilAlone() {
  // Gives up silently after the limit, so callers check the window count themselves.
  for (int waited = 0; waited < 5000 && Windows().size() > 1; waited += 100) Sleep(100);
  Sleep(500);
}

void PressEnterIn(const Window& window) {
  PressKeyIn(window, "Return");
}

void PressKeyIn(const Window& window, const std::string& key) {
  // The key goes to whichever window has the focus, so the focus must have arrived first.
  testsupport::RunProgram({"xdotool", "windowfocus", "--sync", window.id});
  Sleep(100);
  testsupport::RunProgram({"xdotool", "key", key});
}

void ClickAt(int x, int y) {
  testsupport::RunProgram(
      {"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
  Sleep(300);
}

void AskToClose(const Window& window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::strtoul(window.id.c_str(), nullptr, 10);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window; XCloseDisplay
  // then flushes it out.
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
}

std::string WindowTitle(const Window& window) {
  std::string title = testsupport::RunProgram({"xdotool", "getwindowname", window.id}).output;
  while (!title.empty() && title.back() == '\n') title.pop_back();
  return title;
}

wxColour CommonestColour(const std::string& rgb, const Window& w) {
  std::map<unsigned, int> counts;
  // Samples every third pixel both ways, clipped to the screen. Colours are packed into 24 bits:
  // 30, 140, 200 becomes 0x1E8CC8. An empty photograph counts nothing and gives black.
  for (int y = std::max(w.y, 0); y < std::min(w.y + w.height, kScreenHeight); y += 3) {
    for (int x = std::max(w.x, 0); x < std::min(w.x + w.width, kScreenWidth); x += 3) {
      const size_t at = (size_t(y) * kScreenWidth + size_t(x)) * 3;
      if (at + 2 < rgb.size()) {
        ++counts[unsigned(uint8_t(rgb[at])) << 16 | unsigned(uint8_t(rgb[at + 1])) << 8 |
                 uint8_t(rgb[at + 2])];
      }
    }
  }
  unsigned best = 0;
  int most = 0;
  for (const auto& [colour, count] : counts) {
    // On a tie the lower packed value stays, as the map is ordered.
    if (count > most) std::tie(best, most) = std::tie(colour, count);
  }
  return wxColour((best >> 16) & 255, (best >> 8) & 255, best & 255);
}

bool IsColourOfTheme(const wxColour& colour, const AppTheme& theme) {
  for (const wxColour& c : theme.colors) {
    // The match is exact, without tolerance.
    if (c == colour) return true;
  }
  return false;
}

pid_t WaitForProgramWindow(int ms) {
  for (int waited = 0; waited < ms; waited += 200) {
    // The name pattern is anchored, so a title with anything after "Quiverly" does not match.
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

std::vector<std::string> StackedWindows() {
  const std::string text =
      testsupport::RunProgram({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}).output;
  std::vector<std::string> ids;
  // The list runs from bottom to top, so the last id is the topmost window. "0x1a00003" becomes
  // "27262979".
  for (size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2)) {
    ids.push_back(DecimalId(text.substr(at, text.find_first_of(", \n", at) - at)));
  }
  return ids;
}

std::string ActiveWindow() {
  const std::string text = testsupport::RunProgram({"xprop", "-root", "_NET_ACTIVE_WINDOW"}).output;
  const size_t at = text.find("0x");
  return at == std::string::npos ? std::string() : DecimalId(text.substr(at));
}

bool BecomesTopmostAndActive(const Window& w) {
  for (int waited = 0; waited < 5000; waited += 100) {
    const std::vector<std::string> stacked = StackedWindows();
    // Both must hold in the same pass.
    if (!stacked.empty() && stacked.back() == w.id && ActiveWindow() == w.id) return true;
    Sleep(100);
  }
  return false;
}

std::string SettingsHome(const std::string& name, const std::string& language,
                         const std::string& theme) {
  const std::string home = testpaths::ScratchDir() + "/" + name;
  std::filesystem::create_directories(home + "/quiverly");
  std::ofstream(home + "/quiverly/language.txt") << language;
  std::ofstream(home + "/quiverly/theme.txt") << "THEME " << theme;
  // Stays set for this process until the next call changes it.
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  return home;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

bool HasSanitizerReport(const std::string& errorLog) {
  // Searches the log's text, not its path, so the file must be read first.
  return errorLog.find("ERROR: AddressSanitizer") != std::string::npos ||
         errorLog.find("runtime error:") != std::string::npos;
}

}  // namespace startedprogram
