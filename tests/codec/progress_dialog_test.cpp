// The "Parsing video..." dialog of the key-frame pass, on the test's own X server.
#include <gtest/gtest.h>
#include <wx/progdlg.h>
#include <wx/toplevel.h>

#include "codec/decode.h"
#include "codec/progress_dialog.h"
#include "media.h"

namespace {

// What the dialog showed after each update, read through a hook wrapped around the real one.
struct Seen {
  int value;
  bool shown;
  wxString message;
  wxString title;
};
std::vector<Seen> seen;
int dialogsAtEnd = -1;

int ProgressDialogs() {
  int count = 0;
  for (wxWindow* window : wxTopLevelWindows)
    if (wxDynamicCast(window, wxProgressDialog)) count++;
  return count;
}

void* Begin() {
  return decodeProgressDialog()->begin();
}
void Update(void* handle, int percent) {
  decodeProgressDialog()->update(handle, percent);
  auto* dialog = static_cast<wxProgressDialog*>(handle);
  seen.push_back({dialog->GetValue(), dialog->IsShown(), dialog->GetMessage(), dialog->GetTitle()});
}
void End(void* handle) {
  decodeProgressDialog()->end(handle);
  dialogsAtEnd = ProgressDialogs();
}
const DecodeProgressHook kWatched = {Begin, Update, End};

TEST(ParsingDialog, ShowsZeroTo100AndHidesItselfAtTheEnd) {
  decodeSetProgressHook(&kWatched);
  DecodeContext* dc = nullptr;
  ASSERT_EQ(decodeOpen(&dc, codectest::H264Gop250().c_str(), 0, nullptr, 300), 0);
  decodeSetProgressHook(nullptr);
  ASSERT_EQ(seen.size(), 101u);
  for (size_t i = 0; i < seen.size(); i++) {
    EXPECT_EQ(seen[i].value, int(i));
    EXPECT_EQ(seen[i].message, "Parsing video...");
    EXPECT_EQ(seen[i].title, " ");
    EXPECT_EQ(seen[i].shown, i < 100) << i;  // wxPD_AUTO_HIDE at the maximum
  }
  EXPECT_EQ(dialogsAtEnd, 0);
  EXPECT_EQ(ProgressDialogs(), 0);
  // The video is open and served as usual.
  EXPECT_EQ(decodeFrame(dc, 299), 299);
  decodeClose(&dc);
}

TEST(ParsingDialog, IsDeletedAlsoWhenTheVideoEndsEarly) {
  seen.clear();
  decodeSetProgressHook(&kWatched);
  DecodeContext* dc = nullptr;
  EXPECT_EQ(decodeOpen(&dc, codectest::H264Gop250().c_str(), 0, nullptr, 1000), 0);
  decodeSetProgressHook(nullptr);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().value, 30);
  EXPECT_TRUE(seen.back().shown);
  EXPECT_EQ(dialogsAtEnd, 0);
  if (dc) decodeClose(&dc);
}

}  // namespace
