// The program started over settings folders that a mistake or an attack left hostile: settings
// files that are FIFOs or links to endless devices, a huge configuration line or file, window
// sizes past the screen, a configuration folder named in bytes that are not UTF-8 and a hundred
// thousand recent entries. Each start must show a painted main window within a generous time
// (a hang fails the case instead of stalling the run), close when asked, end by itself, and
// leave every file as it was or as the program writes it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include <wx/gdicmn.h>

#include "app_theme.h"
#include "started_program.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

using namespace startedprogram;

// Long enough for any start on a loaded machine, short enough to fail a hang in CI.
constexpr int kStartMs = 60000;
constexpr int kEndMs = 20000;

// The thing at `path` as lstat and readlink see it: what a start must leave alone.
std::string Describe(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return "nothing";
  if (S_ISLNK(status.st_mode)) {
    char target[256] = {};
    if (readlink(path.c_str(), target, sizeof target - 1) < 0) return "a broken link";
    return std::string("a link to ") + target;
  }
  if (S_ISFIFO(status.st_mode)) return "a FIFO";
  return S_ISREG(status.st_mode) ? "a file" : "something else";
}

// A case's folders: `config` is $XDG_CONFIG_HOME (or ~/.config) and `settings` the program's
// folder in it.
struct Folders {
  std::string home;
  std::string config;
  std::string settings;
};

struct StartCase {
  const char* name;
  // Fills the settings folder (which holds language.txt "en" and a Dark theme.txt already) and
  // names the file to leave alone, if any.
  std::function<std::string(const Folders&)> prepare;
  // The size the main window must show, when the case sets one.
  std::optional<wxSize> size;
  // Whether saving the configuration at the close must fail with a message.
  bool saveRefused;
  // Checks of what the close left behind.
  std::function<void(const Folders&)> check;
};

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::string Link(const std::string& path, const char* target) {
  fs::remove(path);
  EXPECT_EQ(symlink(target, path.c_str()), 0);
  return path;
}

std::string Fifo(const std::string& path) {
  fs::remove(path);
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
  return path;
}

std::string Saved(const Folders& f) {
  return ReadFile(f.settings + "/.veldrino.cfg");
}

void ExpectSavedWithin(const Folders& f, const char* key, int limit) {
  const std::string saved = Saved(f);
  const size_t at = saved.find(std::string(key) + "=");
  ASSERT_NE(at, std::string::npos) << saved;
  const int value = std::atoi(saved.c_str() + at + std::strlen(key) + 1);
  EXPECT_GT(value, 0) << key;
  EXPECT_LE(value, limit) << key;
}

const char kNotUtf8[] = "\xff\xfe not UTF-8";

// A case that only writes `content` as the configuration file.
std::function<std::string(const Folders&)> WithConfig(const std::string& content) {
  return [content](const Folders& f) {
    WriteFile(f.settings + "/.veldrino.cfg", content);
    return std::string();
  };
}

std::string ManyRecentVideos() {
  std::string content;
  for (int i = 0; i < 100000; ++i) {
    content += "recentVideo=/videos/clip " + std::to_string(i) + ".mp4\n";
  }
  return content;
}

const StartCase kCases[] = {
    {"theme file linked to /dev/zero",
     [](const Folders& f) { return Link(f.settings + "/theme.txt", "/dev/zero"); },
     wxSize(1280, 720), false, nullptr},
    {"theme file a FIFO", [](const Folders& f) { return Fifo(f.settings + "/theme.txt"); },
     wxSize(1280, 720), false, nullptr},
    {"language file a FIFO", [](const Folders& f) { return Fifo(f.settings + "/language.txt"); },
     wxSize(1280, 720), false, nullptr},
    {"language file linked to /dev/zero",
     [](const Folders& f) { return Link(f.settings + "/language.txt", "/dev/zero"); },
     wxSize(1280, 720), false, nullptr},
    {"configuration file a FIFO",
     [](const Folders& f) { return Fifo(f.settings + "/.veldrino.cfg"); }, wxSize(1280, 720), true,
     nullptr},
    {"configuration file linked to /dev/zero",
     [](const Folders& f) { return Link(f.settings + "/.veldrino.cfg", "/dev/zero"); },
     wxSize(1280, 720), true, nullptr},
    {"configuration file past its size bound",
     [](const Folders& f) {
       const std::string path = f.settings + "/.veldrino.cfg";
       WriteFile(path, "mainFrameX=100\nmainFrameY=50\nmainFrameWidth=900\nmainFrameHeight=500\n");
       fs::resize_file(path, std::uintmax_t(64) << 20);
       return std::string();
     },
     wxSize(1280, 720), false, nullptr},
    {"a line of 10 MB before the placement",
     WithConfig("recentVideo=" + std::string(10 << 20, 'v') +
                "\nmainFrameX=100\nmainFrameY=50\nmainFrameWidth=900\nmainFrameHeight=500\n"),
     wxSize(900, 500), false, nullptr},
    {"window sizes of 2147483647",
     WithConfig("mainFrameX=0\nmainFrameY=0\nmainFrameWidth=2147483647\n"
                "mainFrameHeight=2147483647\n"),
     std::nullopt, false,
     [](const Folders& f) {
       ExpectSavedWithin(f, "mainFrameWidth", kScreenWidth);
       ExpectSavedWithin(f, "mainFrameHeight", kScreenHeight);
     }},
    {"window sizes of -2147483648",
     WithConfig("mainFrameX=10\nmainFrameY=10\nmainFrameWidth=-2147483648\n"
                "mainFrameHeight=-2147483648\n"),
     wxSize(400, 200), false, nullptr},
    {"a hundred thousand recent videos", WithConfig(ManyRecentVideos()), wxSize(400, 200), false,
     [](const Folders& f) {
       // Written oldest first: the last ten of the file, in its order.
       std::vector<std::string> expected;
       for (int i = 99990; i < 100000; ++i) {
         expected.push_back("recentVideo=/videos/clip " + std::to_string(i) + ".mp4");
       }
       std::vector<std::string> saved;
       std::istringstream lines(Saved(f));
       for (std::string line; std::getline(lines, line);) {
         if (line.rfind("recentVideo=", 0) == 0) saved.push_back(line);
       }
       EXPECT_EQ(saved, expected);
     }},
};

// The settings folder of a case at `config`, with an English language file and a Dark theme.
Folders MakeFolders(const std::string& home, const std::string& config) {
  Folders f{home, config, config + "/quiverly"};
  fs::create_directories(f.settings);
  WriteFile(f.settings + "/language.txt", "en");
  WriteFile(f.settings + "/theme.txt", "THEME Dark");
  return f;
}

bool IsSplash(const Window& w) {
  return WindowTitle(w).rfind("Quiverly", 0) != 0;
}

// Starts the program over the environment as it is set, waits for its painted main window
// (of `size` when given), closes it and waits for its end; a refused save shows a message,
// which is answered. Returns the main window's size.
std::optional<wxSize> StartAndClose(const std::string& name, const std::optional<wxSize>& size,
                                    bool saveRefused) {
  const std::string log = testpaths::ScratchDir() + "/" + name + ".log";
  Program program(QUIVERLY_PROGRAM, testpaths::ScratchDir(), log);
  std::optional<Window> main =
      program.WaitForWindow([](const Window& w) { return !IsSplash(w); }, kStartMs);
  EXPECT_TRUE(main) << "no main window";
  if (!main) return std::nullopt;
  program.WaitUntilAlone();
  const std::vector<Window> shown = program.Windows();
  EXPECT_EQ(shown.size(), 1u) << "a dialog or the splash stayed";
  if (!shown.empty()) main = shown.front();
  if (size) {
    EXPECT_EQ(main->width, size->x);
    EXPECT_EQ(main->height, size->y);
  }
  const std::string screen = Photograph("program_settings_" + name);
  EXPECT_TRUE(IsColourOfTheme(CommonestColour(screen, *main), themes[0])) << "not painted";
  AskToClose(*main);
  if (saveRefused) {
    const std::optional<Window> message =
        program.WaitForWindow([&](const Window& w) { return w.id != main->id; }, kEndMs);
    EXPECT_TRUE(message) << "no message for the configuration that cannot be saved";
    if (message) {
      Photograph("program_settings_" + name + "_message");
      PressEnterIn(*message);
    }
  }
  EXPECT_TRUE(program.EndsWithin(kEndMs)) << "did not end after the close";
  EXPECT_TRUE(program.ExitedCleanly()) << ReadFile(log);
  EXPECT_FALSE(HasSanitizerReport(ReadFile(log))) << ReadFile(log);
  return wxSize(main->width, main->height);
}

// Names each case's file name for the screenshots.
std::string FileName(const char* name) {
  std::string file = name;
  for (char& c : file) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return file;
}

TEST(ProgramSettingsTest, HostileSettingsFilesGiveAPaintedWindowThatCloses) {
  int index = 0;
  for (const StartCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string home = testpaths::ScratchDir() + "/settings case " + std::to_string(++index);
    const Folders folders = MakeFolders(home, home);
    setenv("XDG_CONFIG_HOME", folders.config.c_str(), 1);
    const std::string kept = c.prepare(folders);
    const std::string before = kept.empty() ? std::string() : Describe(kept);
    const std::optional<wxSize> shown = StartAndClose(FileName(c.name), c.size, c.saveRefused);
    if (shown && !c.size) {
      EXPECT_LE(shown->x, kScreenWidth);
      EXPECT_LE(shown->y, kScreenHeight);
    }
    if (!kept.empty()) {
      EXPECT_EQ(Describe(kept), before) << kept;
    }
    if (c.check) c.check(folders);
  }
  unsetenv("XDG_CONFIG_HOME");
}

// A configuration folder named in bytes that are not UTF-8 gives way to ~/.config; a home
// folder named so is used as the bytes say. Never does the settings folder land at the root.
TEST(ProgramSettingsTest, FolderNamesThatAreNotUtf8KeepTheSettingsInTheUsersFolders) {
  const bool rootFolderBefore = fs::exists("/quiverly");
  const std::string saveHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  const struct {
    const char* name;
    bool homeNotUtf8;
  } cases[] = {{"configuration folder not UTF-8", false}, {"home folder not UTF-8 too", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = testpaths::ScratchDir() + "/" + FileName(c.name);
    const std::string home = c.homeNotUtf8 ? base + "/" + kNotUtf8 : base + "/home";
    const std::string xdg = base + "/" + kNotUtf8 + " config";
    fs::create_directories(xdg);
    const Folders folders = MakeFolders(home, home + "/.config");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    StartAndClose(FileName(c.name), wxSize(1280, 720), false);
    EXPECT_NE(ReadFile(folders.settings + "/.veldrino.cfg").find("mainFrameWidth=1280\n"),
              std::string::npos)
        << "the configuration was not saved in " << folders.settings;
    EXPECT_TRUE(fs::is_empty(xdg));
  }
  setenv("HOME", saveHome.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  if (!rootFolderBefore && fs::exists("/quiverly")) {
    ADD_FAILURE() << "the settings folder was made at the root";
    fs::remove_all("/quiverly");  // made by the program under test just now
  }
}

}  // namespace
