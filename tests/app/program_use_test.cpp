// The program itself in use under the window manager, driven with xdotool as a user drives it:
// a picture pasted from another program, the window during a video export, and the export
// dialogs in each language.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "counted_log.h"
#include "run_program.h"
#include "started_program.h"
#include "test_paths.h"

using namespace startedprogram;

namespace {

// Runs the test's own event loop for `ms`: the clipboard this process owns answers the
// program's requests from it.
void Serve(int ms) {
  for (int waited = 0; waited < ms; waited += 20) {
    wxYield();
    Sleep(20);
  }
}

std::string WindowName(const Window& w) {
  std::string name = testsupport::RunProgram({"xdotool", "getwindowname", w.id}).output;
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

// A PNG whose text chunk has a wrong checksum: libpng reads the picture and warns about the
// chunk, as it warns about an odd colour profile.
std::string PngWithAWarning() {
  wxImage picture(160, 90);
  picture.SetRGB(wxRect(0, 0, 160, 90), 30, 140, 200);
  wxMemoryOutputStream out;
  picture.SaveFile(out, wxBITMAP_TYPE_PNG);
  std::string png(out.GetLength(), '\0');
  out.CopyTo(png.data(), png.size());
  const std::string text = "Comment";
  std::string chunk = {0, 0, 0, char(text.size() + 6)};
  chunk += "tEXt" + text + '\0' + "hello" + std::string("\xde\xad\xbe\xef", 4);
  png.insert(33, chunk);  // after the signature and the header chunk
  return png;
}

TEST(ProgramUseTest, PastedPictureThatMakesTheDecoderWarnOpensWithoutABox) {
  SettingsHome("paste", "en", "Dark");
  Program program(QUIVERLY_PROGRAM, testpaths::ScratchDir());
  const std::optional<Window> main = program.WaitForMainWindow();
  ASSERT_TRUE(main);
  program.WaitUntilAlone();

  const std::string png = PngWithAWarning();
  {
    CountedLog warnings;
    wxMemoryInputStream in(png.data(), png.size());
    wxImage decoded;
    ASSERT_TRUE(decoded.LoadFile(in, wxBITMAP_TYPE_PNG));
    ASSERT_GT(warnings.count, 0) << "the picture makes libpng warn";
  }
  auto* data = new wxCustomDataObject(wxDataFormat(wxDF_BITMAP));
  data->SetData(png.size(), png.data());
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(data);
  wxTheClipboard->Close();

  testsupport::RunProgram({"xdotool", "windowactivate", "--sync", main->id});
  Serve(300);
  testsupport::RunProgram({"xdotool", "key", "ctrl+v"});
  for (int waited = 0; waited < 15000 && WindowName(*main) != "Quiverly - Pasted image";
       waited += 200) {
    Serve(200);
  }
  EXPECT_EQ(WindowName(*main), "Quiverly - Pasted image");
  Serve(1500);  // a box would show once the program is idle
  Photograph("program_pasted_picture");
  EXPECT_EQ(program.Windows().size(), 1u) << "a box opened over the window";
}

// The share of the pixels of `area` that are about the same on the screens `a` and `b`, outside
// `except`.
double ShareAlike(const std::string& a, const std::string& b, const wxRect& area,
                  const wxRect& except) {
  int alike = 0, counted = 0;
  for (int y = area.y; y < area.GetBottom(); y += 2) {
    for (int x = area.x; x < area.GetRight(); x += 2) {
      const size_t at = (size_t(y) * kScreenWidth + size_t(x)) * 3;
      if (except.Contains(x, y) || at + 2 >= a.size() || at + 2 >= b.size()) continue;
      ++counted;
      bool same = true;
      for (int c = 0; c < 3; ++c)
        same = same && std::abs(int(uint8_t(a[at + c])) - uint8_t(b[at + c])) <= 40;
      alike += same ? 1 : 0;
    }
  }
  return counted == 0 ? 0.0 : double(alike) / counted;
}

// Opens the File menu of `main` and returns it.
std::optional<Window> OpenFileMenu(Program& program, const Window& main) {
  ClickAt(main.x + 18, main.y + 12);
  return program.WaitForWindow(
      [&](const Window& w) { return w.id != main.id && w.height > 150 && w.width < 300; }, 5000);
}

// A settings folder for `language` whose configuration places the window and lists Megamind
// as the recent video.
void SettingsWithRecentVideo(const std::string& name, const std::string& language) {
  const std::string home = SettingsHome(name, language, "Dark");
  std::ofstream(home + "/quiverly/.veldrino.cfg")
      << "mainFrameX=100\nmainFrameY=50\nmainFrameWidth=1280\nmainFrameHeight=720\n"
      << "mainFrameMaximized=0\nrecentVideo=" << testpaths::OpenCvSample("Megamind.avi") << "\n";
}

// File, "Recent videos...", its first entry; true once the video shows.
bool OpenRecentVideo(Program& program, const Window& main) {
  const std::optional<Window> menu = OpenFileMenu(program, main);
  if (!menu) return false;
  testsupport::RunProgram(
      {"xdotool", "mousemove", std::to_string(menu->x + 60), std::to_string(menu->y + 67)});
  const std::optional<Window> recent = program.WaitForWindow(
      [&](const Window& w) { return w.id != main.id && w.id != menu->id; }, 5000);
  if (!recent) return false;
  ClickAt(recent->x + 100, recent->y + recent->height / 2);
  return program
      .WaitForWindow(
          [&](const Window& w) { return WindowName(w).find("Megamind.avi") != std::string::npos; },
          60000)
      .has_value();
}

// File, "Export video...": the export dialog.
std::optional<Window> OpenExportDialog(Program& program, const Window& main) {
  const std::optional<Window> menu = OpenFileMenu(program, main);
  if (!menu) return std::nullopt;
  ClickAt(menu->x + 60, menu->y + 118);
  return program.WaitForWindow(
      [&](const Window& w) { return w.id != main.id && w.height > 300 && w.width < 400; }, 10000);
}

TEST(ProgramUseTest, WindowKeepsItsPictureDuringAVideoExport) {
  SettingsWithRecentVideo("export", "en");
  Program program(QUIVERLY_PROGRAM, testpaths::ScratchDir());
  const std::optional<Window> main = program.WaitForMainWindow();
  ASSERT_TRUE(main);
  program.WaitUntilAlone();
  ASSERT_TRUE(OpenRecentVideo(program, *main));
  testsupport::RunProgram({"xdotool", "key", "End"});  // a frame with a picture
  Sleep(2500);
  const std::string before = Photograph("program_before_export");

  const std::optional<Window> dialog = OpenExportDialog(program, *main);
  ASSERT_TRUE(dialog) << "no export dialog";
  ClickAt(dialog->x + 67, dialog->y + dialog->height - 57);  // OK
  Sleep(3000);                                               // the file chooser comes up
  const std::string output = testpaths::ScratchDir() + "/exported.MP4";
  testsupport::RunProgram({"xdotool", "type", "--delay", "15", output});
  Sleep(1500);
  testsupport::RunProgram({"xdotool", "key", "Return"});
  const std::optional<Window> progress = program.WaitForWindow(
      [](const Window& w) { return WindowName(w) == "Exporting video..."; }, 20000);
  ASSERT_TRUE(progress) << "no export running";
  Sleep(2000);
  const std::string during = Photograph("program_window_during_export");
  // The window shows what it showed before: the picture, the menus and the panels.
  EXPECT_GT(ShareAlike(before, during, wxRect(main->x, main->y, main->width, main->height),
                       wxRect(progress->frame).Inflate(2)),
            0.8);
}

TEST(ProgramUseTest, ExportDialogInEachLanguage) {
  for (const char* language : {"fr", "de", "es"}) {
    SCOPED_TRACE(language);
    SettingsWithRecentVideo(std::string("export_dialog_") + language, language);
    Program program(QUIVERLY_PROGRAM, testpaths::ScratchDir());
    const std::optional<Window> main = program.WaitForMainWindow();
    ASSERT_TRUE(main);
    program.WaitUntilAlone();
    ASSERT_TRUE(OpenRecentVideo(program, *main));
    const std::optional<Window> dialog = OpenExportDialog(program, *main);
    ASSERT_TRUE(dialog) << "no export dialog";
    testsupport::RunProgram({"xdotool", "mousemove", "1590", "990"});  // no hover marks
    Sleep(500);
    Photograph(std::string("program_export_dialog_") + language);
    ClickAt(dialog->x + dialog->width * 2 / 3, dialog->y + dialog->height - 57);  // Cancel
    Sleep(500);
    for (const Window& w : program.Windows())
      EXPECT_NE(w.id, dialog->id) << "Cancel did not close it";
  }
}

}  // namespace
