// The program started as a user starts it, closed while it plays or opens a video. The close
// comes as a window manager sends it (Alt+F4, the task bar), whatever the disabled close box
// says, at a random moment of playback, so that it often lands inside a tick's command. Every
// close must end the program soon and cleanly (no sanitizer report in the sanitizer build),
// with the configuration saved and the temporary files gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "run_program.h"
#include "started_program.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

using namespace startedprogram;

constexpr int kCloses = 10;
constexpr int kOpeningCloses = 4;
constexpr int kPlacementX = 100;
constexpr int kPlacementY = 50;

// A 1080p video of `frames` frames whose picture changes with every frame: slow enough steps
// that ticks pile up behind them, and a long enough opening for the larger counts.
std::string PlayedVideo(int frames) {
  const std::string path = testpaths::ScratchDir() + "/played " + std::to_string(frames) + ".mp4";
  testsupport::RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                           "testsrc=size=1920x1080:rate=25", "-frames:v", std::to_string(frames),
                           "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "ultrafast", "-g",
                           "50", path});
  return path;
}

// Opens the first recent video through the File menu of the main window `main`.
void OpenFirstRecentVideo(Program& program, const Window& main) {
  ClickAt(main.x + 18, main.y + 12);  // File
  const std::optional<Window> menu =
      program.WaitForWindow([&](const Window& w) { return w.id != main.id; }, 5000);
  ASSERT_TRUE(menu) << "no File menu";
  ClickAt(menu->x + 80, menu->y + 67);  // "Recent videos...", the fourth row
  const std::optional<Window> recent = program.WaitForWindow(
      [&](const Window& w) { return w.id != main.id && w.id != menu->id; }, 5000);
  ASSERT_TRUE(recent) << "no recent videos";
  ClickAt(recent->x + 40, recent->y + 12);
}

// The player's area of the screen, photographed.
std::string PlayerPicture(const Window& main, const std::string& name) {
  const std::string screen = Photograph(name);
  std::string area;
  for (int y = main.y + 60; y < main.y + 500 && y < kScreenHeight; ++y) {
    const size_t from = (size_t(y) * kScreenWidth + size_t(main.x + 200)) * 3;
    if (from + 3 * 800 <= screen.size()) area.append(screen, from, 3 * 800);
  }
  return area;
}

// One start of the program over a settings folder of its own whose recent list holds `video`,
// the video opened through that list; then closed and checked.
class Start {
 public:
  Start(const std::string& name, const std::string& video)
      : m_home(testpaths::ScratchDir() + "/" + name), m_settings(m_home + "/quiverly") {
    fs::create_directories(m_settings);
    std::ofstream(m_settings + "/language.txt") << "en";
    std::ofstream(m_settings + "/.veldrino.cfg")
        << "mainFrameX=" << kPlacementX << "\nmainFrameY=" << kPlacementY
        << "\nmainFrameWidth=1280\nmainFrameHeight=720\nrecentVideo=" << video << "\n";
    setenv("XDG_CONFIG_HOME", m_home.c_str(), 1);
    m_program = std::make_unique<Program>(QUIVERLY_PROGRAM, testpaths::ScratchDir(), Log());
    unsetenv("XDG_CONFIG_HOME");
    m_main = m_program->WaitForMainWindow(60000);
    if (!m_main) return;
    m_program->WaitUntilAlone();
    OpenFirstRecentVideo(*m_program, *m_main);
  }
  const std::optional<Window>& Main() const { return m_main; }
  Program& Running() { return *m_program; }

  // Asks the window to close and checks that the program ends soon and cleanly, with its
  // configuration saved and no temporary file left.
  void CloseAndCheck() {
    AskToClose(*m_main);
    EXPECT_TRUE(m_program->EndsWithin(30000)) << "the close was not taken";
    const std::string log = ReadFile(Log());
    EXPECT_TRUE(m_program->ExitedCleanly()) << log;
    EXPECT_FALSE(HasSanitizerReport(log)) << log;
    EXPECT_NE(ReadFile(m_settings + "/.veldrino.cfg").find("mainFrameX=100\n"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(m_settings)) {
      EXPECT_EQ(entry.path().filename().string().find("_tarnel_"), std::string::npos)
          << entry.path();
    }
  }

 private:
  std::string Log() const { return m_home + "/errors.log"; }

  std::string m_home;
  std::string m_settings;
  std::unique_ptr<Program> m_program;
  std::optional<Window> m_main;
};

TEST(ProgramCloseTest, ClosingDuringPlaybackEndsTheProgramAtOnceAndCleanly) {
  const std::string video = PlayedVideo(500);
  ASSERT_TRUE(fs::exists(video));
  std::mt19937 random(3);
  for (int close = 1; close <= kCloses; ++close) {
    SCOPED_TRACE("close " + std::to_string(close));
    Start start("playback close " + std::to_string(close), video);
    ASSERT_TRUE(start.Main()) << "no main window";
    const Window& main = *start.Main();
    for (int waited = 0; waited < 60000; waited += 100) {
      if (WindowTitle(main).find(fs::path(video).filename().string()) != std::string::npos) break;
      Sleep(100);
    }
    ASSERT_NE(WindowTitle(main).find(fs::path(video).filename().string()), std::string::npos)
        << "the video did not open";
    start.Running().WaitUntilAlone();
    const std::string paused = PlayerPicture(main, "program_close_paused");
    PressKeyIn(main, "space");
    bool playing = false;
    for (int waited = 0; waited < 20000 && !playing; waited += 200) {
      Sleep(200);
      playing = PlayerPicture(main, "program_close_playing") != paused;
    }
    ASSERT_TRUE(playing) << "no playback";
    Sleep(int(random() % 2000));
    start.CloseAndCheck();
  }
}

// The opening's progress dialogs let pending events run too: a close while a long video opens
// is taken once the opening has ended.
TEST(ProgramCloseTest, ClosingWhileAVideoOpensEndsTheProgramCleanly) {
  const std::string video = PlayedVideo(3000);
  ASSERT_TRUE(fs::exists(video));
  for (int close = 1; close <= kOpeningCloses; ++close) {
    SCOPED_TRACE("close " + std::to_string(close));
    Start start("opening close " + std::to_string(close), video);
    ASSERT_TRUE(start.Main()) << "no main window";
    Sleep(500 * close);
    start.CloseAndCheck();
  }
}

}  // namespace
