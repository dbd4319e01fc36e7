// The modeless text window: rows stacked with their margins and colours, scrolling over their
// height with the thin scroll bar, and closing from its title bar, which enables its opener.
#include "app_theme.h"
#include "application_resources.h"
#include "control_test_kit.h"
#include "my_dialog_title_bar.h"
#include "my_modeless_dialog.h"
#include "my_scrolled_window.h"
#include "my_text_button.h"
#include "resource_bitmap.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/stattext.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

namespace {

// Searches depth first: a child is tested, then everything beneath it, before its next sibling.
// The root itself is not tested, derived classes match too, and null means no match.
template <typename T>
T* FindChild(wxWindow* root) {
  for (wxWindow* child : root->GetChildren()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
    if (T* deeper = FindChild<T>(child)) return deeper;
  }
  return nullptr;
}

class ModelessDialogTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    wxXmlResource::Get()->InitAllHandlers();
    InitApplicationResources();
  }
  // The opener starts disabled, as the control that opened the window would be, so finding it
  // enabled later proves that closing the dialog did it.
  void SetUp() override {
    frame = new kit::TestFrame;
    opener = new MyTextButton(frame->panel, wxID_ANY, "Help", wxPoint(10, 10), wxSize(64, 29));
    opener->Enable(false);
  }
  void TearDown() override {
    mouse.MoveAway();
    // Null if the test has closed the dialog already. Otherwise it goes before the frame, which
    // holds the opener it was given.
    if (dialog) dialog->Destroy();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    kit::Pump(30);
  }
  // Each pair is a row kind and its text. Rows are collected first and turned into windows by
  // BuildRows, all before the dialog is shown.
  void Open(const std::vector<std::pair<int, wxString>>& rows) {
    dialog =
        new MyModelessDialog(frame, wxID_ANY, "Help", wxPoint(300, 100), wxSize(320, 240), opener);
    for (const auto& row : rows) dialog->AddRow(row.first, row.second);
    dialog->BuildRows();
    dialog->Show();
    kit::Pump(200);
  }
  kit::TestFrame* frame = nullptr;
  MyTextButton* opener = nullptr;
  wxWeakRef<MyModelessDialog> dialog;
  kit::Mouse mouse;
};

TEST_F(ModelessDialogTest, RowsStackWithTheirMarginsInTheirColours) {
  const wxString longText =
      "A paragraph long enough to be wrapped over several lines of the dialog, so that its "
      "height is more than the height of one line of text.";
  Open({{0, "Heading"}, {1, "Sub-heading"}, {2, longText}, {3, longText}, {7, "skipped"}});
  auto* scrolled = FindChild<MyScrolledWindow>(dialog);
  ASSERT_NE(scrolled, nullptr);
  std::vector<wxWindow*> rows(scrolled->GetChildren().begin(), scrolled->GetChildren().end());
  // Five rows went in and kind 7 is dropped. The test stops here on another count, since the
  // tables below have four entries.
  ASSERT_EQ(rows.size(), 4u) << "an unknown kind is skipped";

  // Each margin equals the y of the text in its row, so the space is all above the text. With text
  // 18 high, the heading row is 38 high and the sub-heading starts at y 38, the bullet row at 66.
  const int margins[] = {20, 10, 10, 5};
  const wxPoint textAt[] = {{10, 20}, {13, 10}, {30, 10}, {16, 5}};
  const ThemeColorRole colour[] = {SPECIAL_COLOR, SPECIAL_COLOR, TEXT_ENABLED_COLOR,
                                   TEXT_ENABLED_COLOR};
  int y = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->GetPosition().y, y) << "row " << i;
    wxStaticText* text = nullptr;
    for (wxWindow* child : rows[i]->GetChildren()) {
      auto* t = dynamic_cast<wxStaticText*>(child);
      // The text is recognised by its position, because the bullet row has a second child.
      if (t != nullptr && t->GetPosition() == textAt[i]) text = t;
    }
    ASSERT_NE(text, nullptr) << "row " << i;
    EXPECT_EQ(rows[i]->GetSize().y, text->GetSize().y + margins[i]) << "row " << i;
    const wxColour shown = text->GetForegroundColour();
    EXPECT_TRUE(kit::Same(shown, ThemeColor(colour[i]))) << i << " " << kit::Describe(shown);
    y += rows[i]->GetSize().y;
  }
  EXPECT_GT(rows[3]->GetSize().y, 2 * 18) << "the paragraph wraps";
  EXPECT_EQ(rows[2]->GetChildren().size(), 2u) << "a bullet row has its bullet";
  EXPECT_EQ(dialog->GetRowsHeight(), y + 20);
  EXPECT_EQ(scrolled->GetVirtualSize().y, y + 20);
}

TEST_F(ModelessDialogTest, TallContentGetsAThumbAndTheCloseBoxEnablesTheOpener) {
  std::vector<std::pair<int, wxString>> rows;
  // Thirty rows cannot fit: even with text only 10 high they need 30 * 15 = 450 pixels, against a
  // window 240 high.
  for (int i = 0; i < 30; ++i) rows.push_back({3, wxString::Format("Paragraph %d", i)});
  Open(rows);
  auto* bar = FindChild<MyScrollBar<wxPanel>>(dialog);
  ASSERT_NE(bar, nullptr);
  EXPECT_GT(bar->GetThumbLen(), 0);
  EXPECT_LT(bar->GetThumbLen(), bar->GetClientSize().y);

  auto* title = FindChild<myDialogTitleBar>(dialog);
  ASSERT_NE(title, nullptr);
  const wxBitmap close = LoadResourceBitmap("bitmapIconClose");
  // Aims at the middle of the close picture, taken to end 4 pixels before the right edge: a
  // 14-pixel picture in a 320-pixel bar is clicked at x 309.
  mouse.Click(title, wxPoint(title->GetSize().x - close.GetWidth() / 2 - 4, 7));
  // The closed dialog is deleted in idle time, and only then does the weak reference become null.
  wxTheApp->ProcessIdle();
  kit::Pump(50);
  EXPECT_FALSE(dialog) << "the dialog destroys itself when closed";
  EXPECT_TRUE(opener->IsEnabled());
}

}  // namespace
