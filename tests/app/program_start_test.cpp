// The program itself started as a user starts it, on the test's X server: the splash, then the
// main window centred at 1280 x 720 in the theme of the theme file, in each language; a second
// start, a missing model and a model that cannot load. Windows are found and answered with
// xdotool, the screen is photographed with the ffmpeg program (kept in QUIVERLY_SCREENSHOT_DIR
// when it is set).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <wx/gdicmn.h>

#include "app_theme.h"
#include "run_program.h"
#include "test_paths.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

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
bool HasSize(const Window& w, int width, int height) {
  return w.frame.GetSize() == wxSize(width, height) || (w.width == width && w.height == height);
}

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The screen as packed RGB24, also written to `name`.png in the screenshot folder.
std::string Photograph(const std::string& name) {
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
void PressEnterIn(const Window& window) {
  testsupport::RunProgram({"xdotool", "windowfocus", "--sync", window.id});
  Sleep(100);
  testsupport::RunProgram({"xdotool", "key", "Return"});
}

// A click of the pointer at (x, y) of the screen.
void ClickAt(int x, int y) {
  testsupport::RunProgram(
      {"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
  Sleep(300);
}

// The process of the shown main window named "Quiverly", waiting up to `ms` for one.
pid_t WaitForProgramWindow(int ms) {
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
std::string DecimalId(const std::string& hex) {
  return std::to_string(std::stoul(hex, nullptr, 16));
}

// The windows the window manager stacks, bottom first, and the one it has activated.
std::vector<std::string> StackedWindows() {
  const std::string text =
      testsupport::RunProgram({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}).output;
  std::vector<std::string> ids;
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

// Waits up to 5 s for `w` to be the highest window and the active one.
bool BecomesTopmostAndActive(const Window& w) {
  for (int waited = 0; waited < 5000; waited += 100) {
    const std::vector<std::string> stacked = StackedWindows();
    if (!stacked.empty() && stacked.back() == w.id && ActiveWindow() == w.id) return true;
    Sleep(100);
  }
  return false;
}

bool IsMainWindow(const Window& w) {
  return HasSize(w, 1280, 720);
}

// A settings folder of its own for each start, holding the language and theme files.
std::string SettingsHome(const std::string& name, const std::string& language,
                         const std::string& theme) {
  const std::string home = testpaths::ScratchDir() + "/" + name;
  fs::create_directories(home + "/quiverly");
  std::ofstream(home + "/quiverly/language.txt") << language;
  std::ofstream(home + "/quiverly/theme.txt") << "THEME " << theme;
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  return home;
}

// The program installed elsewhere: `bin/quiverly` beside the build's libraries, with `model`
// as its data/data6l.dat (none when empty).
std::string InstalledCopy(const std::string& name, const std::optional<std::string>& model) {
  const std::string top = testpaths::ScratchDir() + "/" + name;
  fs::create_directories(top + "/bin");
  fs::copy_file(QUIVERLY_PROGRAM, top + "/bin/quiverly", fs::copy_options::overwrite_existing);
  fs::create_directory_symlink(fs::path(QUIVERLY_PROGRAM).parent_path().parent_path() / "lib",
                               top + "/lib");
  if (model) {
    fs::create_directories(top + "/bin/data");
    std::ofstream(top + "/bin/data/data6l.dat", std::ios::binary) << *model;
  }
  return top + "/bin/quiverly";
}

// The commonest colour of `w` on the screen `rgb`.
wxColour CommonestColour(const std::string& rgb, const Window& w) {
  std::map<unsigned, int> counts;
  for (int y = w.y; y < w.y + w.height; y += 3) {
    for (int x = w.x; x < w.x + w.width; x += 3) {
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
    if (count > most) std::tie(best, most) = std::tie(colour, count);
  }
  return wxColour((best >> 16) & 255, (best >> 8) & 255, best & 255);
}

bool IsColourOfTheme(const wxColour& colour, const AppTheme& theme) {
  for (const wxColour& c : theme.colors) {
    if (c == colour) return true;
  }
  return false;
}

// The program shows one box instead of its window, photographed as `shot`; Enter ends it.
void ExpectRefusalThenEnd(Program& program, const std::string& shot) {
  const std::optional<Window> refusal =
      program.WaitForWindow([](const Window&) { return true; }, 15000);
  ASSERT_TRUE(refusal) << "no refusal shown";
  EXPECT_FALSE(IsMainWindow(*refusal));
  Photograph(shot);
  PressEnterIn(*refusal);
  EXPECT_TRUE(program.EndsWithin(10000));
}

TEST(ProgramStartTest, SplashThenTheCentredMainWindowInTheThemeOfTheThemeFile) {
  for (const unsigned themeIndex : {0u, 1u}) {
    const AppTheme& theme = themes[themeIndex];
    const std::string name = theme.name.utf8_string();
    SCOPED_TRACE(name);
    SettingsHome("start_" + name, "en", name);
    Program program(QUIVERLY_PROGRAM, testpaths::ScratchDir());
    const std::optional<Window> splash =
        program.WaitForWindow([](const Window& w) { return !IsMainWindow(w); });
    ASSERT_TRUE(splash) << "no splash";
    // A picture of the splash every few hundred milliseconds, one for each status text.
    for (int shot = 1; shot <= 8 && program.Windows().size() == 1; ++shot) {
      Photograph("program_splash_" + name + "_" + std::to_string(shot));
      Sleep(150);
    }
    const std::optional<Window> main = program.WaitForMainWindow();
    ASSERT_TRUE(main) << "no main window";
    EXPECT_EQ(main->frame.GetPosition(),
              wxPoint((kScreenWidth - 1280) / 2, (kScreenHeight - 720) / 2));
    // The splash closes a second after the window shows; then the window stands alone.
    program.WaitUntilAlone();
    EXPECT_EQ(program.Windows().size(), 1u);
    const std::string screen = Photograph("program_main_window_" + name);
    EXPECT_TRUE(IsColourOfTheme(CommonestColour(screen, *main), theme))
        << CommonestColour(screen, *main).GetAsString().utf8_string();
    EXPECT_TRUE(program.Running());
  }
}

TEST(ProgramStartTest, EachLanguageStartsWithoutAnErrorWindow) {
  for (const char* language : {"fr", "de", "es"}) {
    SCOPED_TRACE(language);
    SettingsHome(std::string("language_") + language, language, "Dark");
    Program program(QUIVERLY_PROGRAM, testpaths::ScratchDir());
    ASSERT_TRUE(program.WaitForMainWindow());
    program.WaitUntilAlone();
    EXPECT_EQ(program.Windows().size(), 1u);  // a catalogue that failed would show its log
    Photograph(std::string("program_main_window_") + language);
  }
}

TEST(ProgramStartTest, SecondStartIsRefusedAndEnds) {
  SettingsHome("second_start", "en", "Dark");
  Program first(QUIVERLY_PROGRAM, testpaths::ScratchDir());
  ASSERT_TRUE(first.WaitForMainWindow());
  Program second(QUIVERLY_PROGRAM, testpaths::ScratchDir());
  ExpectRefusalThenEnd(second, "program_second_start");
  EXPECT_TRUE(first.Running());
}

TEST(ProgramStartTest, MissingModelIsRefusedAndEnds) {
  const std::string home = SettingsHome("missing_model", "en", "Dark");
  Program program(InstalledCopy("no_model", std::nullopt), home);
  ExpectRefusalThenEnd(program, "program_missing_model");
}

TEST(ProgramStartTest, ModelThatCannotLoadIsReportedAndTheProgramRunsOn) {
  const std::string home = SettingsHome("bad_model", "en", "Dark");
  Program program(InstalledCopy("bad_model", std::string("not a network")), home);
  // The report comes while the splash shows, before the main window does.
  const std::optional<Window> splash = program.WaitForWindow([](const Window&) { return true; });
  ASSERT_TRUE(splash) << "no splash";
  const std::optional<Window> report = program.WaitForWindow(
      [&](const Window& w) { return w.id != splash->id && !IsMainWindow(w); });
  ASSERT_TRUE(report) << "no report shown";
  Photograph("program_model_failed");
  PressEnterIn(*report);
  ASSERT_TRUE(program.WaitForMainWindow());
  program.WaitUntilAlone();
  EXPECT_EQ(program.Windows().size(), 1u);
  EXPECT_TRUE(program.Running());
}

// Picks row `row` of the shown language dialog (photographed as `shot`) and OK; returns the
// program as it starts again by itself, or null.
std::unique_ptr<Program> ChooseLanguageAndRestart(Program& program, const Window& dialog, int row,
                                                  const std::string& shot) {
  ClickAt(dialog.x + 40, dialog.y + 61 + 19 * row);
  Photograph(shot);
  ClickAt(dialog.x + 150, dialog.y + 214);  // OK
  EXPECT_TRUE(program.EndsWithin(15000)) << "the program did not close for its restart";
  const pid_t restarted = WaitForProgramWindow(30000);
  EXPECT_GT(restarted, 0) << "the program did not start again";
  return restarted > 0 ? std::make_unique<Program>(restarted) : nullptr;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(ProgramStartTest, LanguageChangeRestartsTheProgramInTheChosenLanguage) {
  const std::string home = SettingsHome("language_change", "en", "Dark");
  auto program = std::make_unique<Program>(QUIVERLY_PROGRAM, testpaths::ScratchDir());
  // The row of the language list (in the order of the languages' own names), and where the
  // Settings title lies in the language shown before the change.
  const struct {
    const char* code;
    int row;
    int settingsTitleX;
  } changes[] = {{"fr", 3, 117}, {"de", 0, 165}};
  for (const auto& change : changes) {
    SCOPED_TRACE(change.code);
    const std::optional<Window> main = program->WaitForMainWindow();
    ASSERT_TRUE(main);
    program->WaitUntilAlone();
    ClickAt(main->x + change.settingsTitleX, main->y + 12);
    const std::optional<Window> menu =
        program->WaitForWindow([](const Window& w) { return !IsMainWindow(w); }, 5000);
    ASSERT_TRUE(menu) << "no Settings menu";
    ClickAt(menu->x + menu->width / 2, menu->y + menu->height / 2);  // "Language..."
    const std::optional<Window> dialog = program->WaitForWindow(
        [](const Window& w) { return !IsMainWindow(w) && w.height > 100; }, 5000);
    ASSERT_TRUE(dialog) << "no language dialog";
    program = ChooseLanguageAndRestart(*program, *dialog, change.row,
                                       std::string("program_language_dialog_") + change.code);
    ASSERT_TRUE(program);
    EXPECT_EQ(ReadFile(home + "/quiverly/language.txt"), change.code);
    program->WaitUntilAlone();
    Photograph(std::string("program_after_language_change_") + change.code);
  }
}

TEST(ProgramStartTest, PlacementSurvivesExitAndAnotherStart) {
  const std::string home = SettingsHome("placement", "en", "Dark");
  const std::string config = home + "/quiverly/.veldrino.cfg";
  std::ofstream(config) << "mainFrameX=100\nmainFrameY=50\nmainFrameWidth=900\n"
                        << "mainFrameHeight=500\nmainFrameMaximized=0\n";
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    Program program(QUIVERLY_PROGRAM, testpaths::ScratchDir());
    const std::optional<Window> main =
        program.WaitForWindow([](const Window& w) { return HasSize(w, 900, 500); });
    ASSERT_TRUE(main) << "no window of the remembered size";
    EXPECT_EQ(main->frame.GetPosition(), wxPoint(100, 50));
    program.WaitUntilAlone();
    ClickAt(main->x + 18, main->y + 12);  // File
    const std::optional<Window> menu =
        program.WaitForWindow([&](const Window& w) { return w.id != main->id; }, 5000);
    ASSERT_TRUE(menu) << "no File menu";
    ClickAt(menu->x + menu->width / 2, menu->y + menu->height - 12);  // Exit, the last entry
    ASSERT_TRUE(program.EndsWithin(15000)) << "Exit did not end the program";
    std::ifstream saved(config);
    const std::string text(std::istreambuf_iterator<char>(saved), {});
    EXPECT_NE(text.find("mainFrameX=100\n"), std::string::npos) << text;
    EXPECT_NE(text.find("mainFrameWidth=900\n"), std::string::npos) << text;
    EXPECT_NE(text.find("mainFrameMaximized=0\n"), std::string::npos) << text;
  }
}

TEST(ProgramStartTest, FirstStartAsksForTheLanguageAndKeepsTheConfiguration) {
  const std::string home = SettingsHome("first_start", "", "Dark");
  fs::remove(home + "/quiverly/language.txt");
  std::ofstream(home + "/quiverly/.veldrino.cfg")
      << "mainFrameX=100\nmainFrameY=50\nmainFrameWidth=900\nmainFrameHeight=500\n";
  setenv("LC_ALL", "C", 1);  // a system language the program does not offer
  Program program(QUIVERLY_PROGRAM, testpaths::ScratchDir());
  unsetenv("LC_ALL");
  const std::optional<Window> splash = program.WaitForWindow([](const Window&) { return true; });
  ASSERT_TRUE(splash);
  const auto isWindow = [](const Window& w) { return HasSize(w, 900, 500); };
  const std::optional<Window> dialog = program.WaitForWindow(
      [&](const Window& w) { return w.id != splash->id && !isWindow(w) && w.height > 100; });
  ASSERT_TRUE(dialog) << "no language dialog at the first start";
  // It blocks the main window, so it must stand above it with the focus.
  EXPECT_TRUE(BecomesTopmostAndActive(*dialog));
  // The system's language, or English when the program has none for it, is written first.
  EXPECT_EQ(ReadFile(home + "/quiverly/language.txt"), "en");
  std::unique_ptr<Program> restarted =
      ChooseLanguageAndRestart(program, *dialog, 3, "program_first_start_language_dialog");
  ASSERT_TRUE(restarted);
  EXPECT_EQ(ReadFile(home + "/quiverly/language.txt"), "fr");
  // The restart kept the configuration that was there before the first start.
  const std::optional<Window> main = restarted->WaitForWindow(isWindow);
  ASSERT_TRUE(main) << "no window of the remembered size after the restart";
  EXPECT_EQ(main->frame.GetPosition(), wxPoint(100, 50));
}

}  // namespace
