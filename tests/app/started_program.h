// The program itself started as a user starts it, on the test's X server (run_under_xvfb.sh,
// with or without its window manager): its windows found and worked with xdotool, xwininfo
// and xprop, their stacking and focus as the window manager holds them, its screen
// photographed with the ffmpeg program (kept in QUIVERLY_SCREENSHOT_DIR when it is set).
#pragma once

#include <sys/types.h>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <optional>
#include <string>
#include <vector>

struct AppTheme;

namespace startedprogram {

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
bool HasSize(const Window& w, int width, int height);
// Whether `w` has the main window's size without a configuration file.
bool IsMainWindow(const Window& w);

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
    return WaitForWindow(IsMainWindow, ms);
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

// The process of the shown main window named "Quiverly", waiting up to `ms` for one; -1 when
// none shows.
pid_t WaitForProgramWindow(int ms);

// The windows the window manager stacks, bottom first, and the one it has activated.
std::vector<std::string> StackedWindows();
std::string ActiveWindow();
// Waits up to 5 s for `w` to be the highest window and the active one.
bool BecomesTopmostAndActive(const Window& w);

// A settings folder of its own for each start, holding the language and theme files; it
// becomes XDG_CONFIG_HOME.
std::string SettingsHome(const std::string& name, const std::string& language,
                         const std::string& theme);

std::string ReadFile(const std::string& path);
// Whether a program's standard error holds a report of AddressSanitizer or of
// UndefinedBehaviorSanitizer (the sanitizer build).
bool HasSanitizerReport(const std::string& errorLog);

}  // namespace startedprogram
