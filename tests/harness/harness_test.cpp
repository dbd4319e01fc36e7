// The GUI test harness itself: a window can be shown on the test's X server, and an error
// logged through the toolkit reaches stderr instead of a modal dialog that would hang the run.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/utils.h>

TEST(GuiHarness, ShowsAWindowAndLogsWithoutADialog) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "harness", wxDefaultPosition, wxSize(200, 100));
  frame->Show();
  wxYield();
  EXPECT_TRUE(frame->IsShown());
  wxLogError("an error logged by a test");
  wxLog::FlushActive();
  wxYield();
  frame->Destroy();
  wxYield();
}
