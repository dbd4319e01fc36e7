// The program itself started as a user starts it, on the test's X server: the splash, then the
// main window centred at 1280 x 720 in the theme of the theme file, in each language; a second
// start, a missing model and a model that cannot load. Windows are found and answered with
// xdotool, the screen is photographed with the ffmpeg program (kept in QUIVERLY_SCREENSHOT_DIR
// when it is set).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app_theme.h"
#include "started_program.h"
#include "test_paths.h"

namespace fs = std::filesystem;
using namespace startedprogram;

namespace {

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
