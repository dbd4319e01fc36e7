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

#include <cstring>

#include "program_kit.h"

using namespace programkit;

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

// Counts the warnings logged while it is the active target.
class Warnings : public wxLog {
 public:
  Warnings() : previous_(wxLog::SetActiveTarget(this)) {}
  ~Warnings() override { wxLog::SetActiveTarget(previous_); }
  int count = 0;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
    if (level == wxLOG_Warning) ++count;
  }

 private:
  wxLog* previous_;
};

TEST(ProgramUseTest, PastedPictureThatMakesTheDecoderWarnOpensWithoutABox) {
  SettingsHome("paste", "en", "Dark");
  Program program(QUIVERLY_PROGRAM, testpaths::ScratchDir());
  const std::optional<Window> main = program.WaitForMainWindow();
  ASSERT_TRUE(main);
  program.WaitUntilAlone();

  const std::string png = PngWithAWarning();
  {
    Warnings warnings;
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

}  // namespace
