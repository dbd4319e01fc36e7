// The program itself started as a user starts it, on the test's X server (run_under_xvfb.sh):
// its windows found and worked with xdotool, its screen photographed with the ffmpeg program
// (kept in QUIVERLY_SCREENSHOT_DIR when it is set).
#pragma once

#include <sys/types.h>

#include <wx/colour.h>

#include <optional>
#include <string>
#include <vector>

struct AppTheme;

namespace startedprogram {

constexpr int kScreenWidth = 1600;  // the screen of run_under_xvfb.sh
constexpr int kScreenHeight = 1000;

struct Window {
  std::string id;
  int x = 0, y = 0, width = 0, height = 0;
};

void Sleep(int ms);

// The screen as packed RGB24, also written to `name`.png in the screenshot folder.
std::string Photograph(const std::string& name);

// The program, started with the test's environment from `folder` (its working folder). Its
// standard error goes to `errorLog` when one is given (else to the test's), its standard output
// nowhere. The destructor kills a program still running.
class Program {
 public:
  Program(const std::string& executable, const std::string& folder,
          const std::string& errorLog = std::string());
  // A program this one did not start (a restarted one): watched, and killed at the end.
  explicit Program(pid_t adopted);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t Pid() const { return m_pid; }
  bool Running();
  // Whether the program ends within `ms`.
  bool EndsWithin(int ms);
  // For a program this one started and that has ended: whether it exited by itself with
  // status 0 (not killed by a signal, no sanitizer report's exit status).
  bool ExitedCleanly() const { return m_exitedCleanly; }
  // The program's shown windows.
  std::vector<Window> Windows() const;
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
    return WaitForWindow([](const Window& w) { return w.width == 1280 && w.height == 720; }, ms);
  }
  // Waits up to 5 s for the program to show one window only (the splash gone), then lets it
  // paint.
  void WaitUntilAlone();

 private:
  pid_t m_pid = -1;
  bool m_child = true;
  bool m_ended = false;
  bool m_exitedCleanly = false;
};

// Gives `window` the keyboard and presses Enter there (how a message box is answered).
void PressEnterIn(const Window& window);
// Gives `window` the keyboard and presses `key` (an xdotool key name) there.
void PressKeyIn(const Window& window, const std::string& key);
// A click of the pointer at (x, y) of the screen.
void ClickAt(int x, int y);
// Asks `window` to close as a window manager does for its close box or Alt+F4
// (WM_DELETE_WINDOW), whatever the window's hints say.
void AskToClose(const Window& window);
// The title of `window`.
std::string WindowTitle(const Window& window);

// The commonest colour of `w` on the screen `rgb`, and whether a colour belongs to a theme.
wxColour CommonestColour(const std::string& rgb, const Window& w);
bool IsColourOfTheme(const wxColour& colour, const AppTheme& theme);

std::string ReadFile(const std::string& path);
// Whether a program's standard error holds a report of AddressSanitizer or of
// UndefinedBehaviorSanitizer (the sanitizer build).
bool HasSanitizerReport(const std::string& errorLog);

}  // namespace startedprogram
