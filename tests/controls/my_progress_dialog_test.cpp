// The themed progress dialog: every paint draws the whole panel (message, percentage, bar and
// track), the optional Cancel button appears at the first paint and reports to the panel.
#include "my_progress_dialog.h"
#include "app_theme.h"
#include "control_font.h"
#include "control_test_kit.h"
#include "my_text_button.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>

namespace {

// The bar keeps 30 pixels free on both sides of this width, so its track is 340 wide, from x 30 to
// 369.
const wxSize kSize(400, 130);

// The panel's rows are placed relative to the height of a line of text, which depends on the
// installed font, so the tests measure it instead of fixing it.
int TextHeight(const wxString& text) {
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  dc.SetFont(MakeControlFont(8));
  return dc.GetTextExtent(text).y;
}

// Draws the panel over `image` (or a fresh magenta picture, which no role has).
wxImage DrawOver(MyProgressPanel* panel, const wxImage& image = wxImage()) {
  // A picture passed in is painted over, which shows whether a new paint removes the old one. A
  // new bitmap has undefined contents and is therefore filled first.
  wxBitmap bitmap = image.IsOk() ? wxBitmap(image) : wxBitmap(kSize);
  wxMemoryDC dc(bitmap);
  if (!image.IsOk()) {
    dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
    dc.Clear();
  }
  panel->Draw(dc);
  // The bitmap has to be released from the DC before it is read back.
  dc.SelectObject(wxNullBitmap);
  return bitmap.ConvertToImage();
}

class ProgressDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new kit::TestFrame(wxSize(700, 500));
    wxTheApp->SetTopWindow(frame);
  }
  void TearDown() override {
    mouse.MoveAway();
    frame->Destroy();
    kit::Pump(30);
  }
  kit::TestFrame* frame = nullptr;
  kit::Mouse mouse;
};

TEST_F(ProgressDialogTest, EveryPaintDrawsTheWholePanel) {
  MyProgressDialog dialog(frame, "Exporting video...", kSize, false);
  MyProgressPanel* panel = dialog.GetPanel();
  const int th = TextHeight("0%");
  // The bar is 15 rows high and begins at th + 28, so 7 more is its middle row.
  const int barY = th + 28 + 7;

  panel->SetPercent(80);
  wxImage image = DrawOver(panel);
  for (int y = 0; y < kSize.y; ++y) {
    for (int x = 0; x < kSize.x; ++x) {
      ASSERT_FALSE(kit::Same(kit::At(image, x, y), wxColour(255, 0, 255)))
          << "left unpainted at " << x << "," << y;
    }
  }
  // 80 percent of 340 is 272 pixels, x 30 to 301; this is the last filled one.
  EXPECT_TRUE(kit::Same(kit::At(image, 30 + 271, barY), ThemeColor(SPECIAL_COLOR)));

  // A lower value over the same picture: the track shows again where the bar was.
  panel->SetPercent(20);
  image = DrawOver(panel, image);
  // 20 percent is 68 pixels, x 30 to 97, and the track takes the other 272 from x 98. Exact counts
  // leave no room for a remnant of the longer bar.
  EXPECT_EQ(kit::CountNear(image, wxRect(30, th + 28, 68, 15), ThemeColor(SPECIAL_COLOR)), 68 * 15);
  EXPECT_EQ(kit::CountNear(image, wxRect(98, th + 28, 272, 15), ThemeColor(DARK_BACKGROUND_COLOR)),
            272 * 15);
  // The pixels directly left and right of the track must still be background.
  EXPECT_TRUE(kit::Same(kit::At(image, 29, barY), ThemeColor(WINDOW_BACKGROUND_COLOR)));
  EXPECT_TRUE(kit::Same(kit::At(image, 370, barY), ThemeColor(WINDOW_BACKGROUND_COLOR)));
}

TEST_F(ProgressDialogTest, BarLengthFollowsThePercentage) {
  MyProgressDialog dialog(frame, "Working", kSize, false);
  MyProgressPanel* panel = dialog.GetPanel();
  const int th = TextHeight("0%");
  for (int percent : {0, 1, 33, 50, 99, 100}) {
    panel->SetPercent(percent);
    const wxImage image = DrawOver(panel);
    // The fraction is cut off, not rounded: 33 percent gives 112.2 and so 112 pixels, 99 percent
    // gives 336.6 and so 336.
    const int bar = int(float(percent * 340) / 100);
    EXPECT_EQ(kit::CountNear(image, wxRect(30, th + 28, 340, 15), ThemeColor(SPECIAL_COLOR)),
              bar * 15)
        << percent << "%";
  }
  // Values outside 0 to 100 are clamped to the nearer end, not refused.
  panel->SetPercent(-5);
  EXPECT_EQ(panel->GetPercent(), 0);
  panel->SetPercent(150);
  EXPECT_EQ(panel->GetPercent(), 100);
  panel->Reset();
  EXPECT_EQ(panel->GetPercent(), 0);
}

TEST_F(ProgressDialogTest, APercentageOverALongMessageCoversTheMessagesEnd) {
  // The long message would run through the percentage; the short one stays far from it. Both show
  // 42%, so equal pixels there mean that nothing of the long message shines through, without
  // knowing how the digits look.
  MyProgressDialog longOne(frame, wxString('W', 120), kSize, false);
  MyProgressDialog shortOne(frame, "W", kSize, false);
  longOne.SetPercent(42);
  shortOne.SetPercent(42);
  const wxImage a = DrawOver(longOne.GetPanel());
  const wxImage b = DrawOver(shortOne.GetPanel());
  const int th = TextHeight("42%");
  wxBitmap probe(10, 10);
  wxMemoryDC dc(probe);
  dc.SetFont(MakeControlFont(8));
  const int tw = dc.GetTextExtent("42%").x;
  for (int y = th + 10; y < 2 * th + 10; ++y) {
    // The percentage is right-aligned with the bar: its last column is 369 and its first 370 - tw.
    for (int x = 370 - tw; x < 370; ++x) {
      ASSERT_EQ(kit::At(a, x, y), kit::At(b, x, y)) << "the percentage alone at " << x << "," << y;
    }
  }
  EXPECT_GT(kit::CountNear(a, wxRect(30, th + 10, 300, th), ThemeColor(WINDOW_BACKGROUND_COLOR)),
            0);
  // The pixel least like the background stands for the text; the wide tolerance allows for
  // smoothed glyphs.
  const wxColour message =
      kit::FarthestFrom(a, wxRect(30, th + 10, 300, th), ThemeColor(WINDOW_BACKGROUND_COLOR));
  EXPECT_TRUE(kit::Same(message, ThemeColor(TEXT_ENABLED_COLOR), 60)) << kit::Describe(message);
}

TEST_F(ProgressDialogTest, IsACaptionlessDialogCentredOnItsParent) {
  MyProgressDialog dialog(frame, "Working", kSize, false);
  EXPECT_EQ(dialog.GetName(), "dialog");
  EXPECT_TRUE(dialog.HasFlag(wxBORDER_SIMPLE));
  EXPECT_TRUE(dialog.HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_FALSE(dialog.HasFlag(wxCAPTION));
  EXPECT_EQ(dialog.GetTitle(), "");
  EXPECT_EQ(dialog.GetPanel()->GetName(), "panel");
  EXPECT_EQ(dialog.GetPanel()->GetBackgroundColour(), ThemeColor(WINDOW_BACKGROUND_COLOR));
  const wxRect parent = frame->GetRect(), own = dialog.GetRect();
  // Halving whole numbers can lose a pixel on each side, hence the tolerance of 2.
  EXPECT_NEAR(own.x + own.width / 2, parent.x + parent.width / 2, 2);
  EXPECT_NEAR(own.y + own.height / 2, parent.y + parent.height / 2, 2);
}

TEST_F(ProgressDialogTest, CancelButtonAppearsAtTheFirstPaintAndReportsToThePanel) {
  MyProgressDialog plain(frame, "Working", kSize, false);
  plain.Show();
  kit::PumpUntil([&] { return plain.IsShownOnScreen(); });
  // Gives the panel time to be painted, so that a missing button is not just one that has yet to
  // appear.
  kit::Pump(100);
  EXPECT_EQ(plain.GetPanel()->GetCancelButton(), nullptr);
  EXPECT_TRUE(plain.GetPanel()->GetChildren().empty());

  MyProgressDialog dialog(frame, "Working", kSize, true);
  MyProgressPanel* panel = dialog.GetPanel();
  EXPECT_EQ(panel->GetCancelButton(), nullptr) << "not before the first paint";
  int cancels = 0;
  // Bound on the panel, the button's parent, which a command event reaches by propagation.
  panel->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
    if (event.GetId() == wxID_CANCEL) ++cancels;
  });
  dialog.Show();
  kit::PumpUntil([&] { return panel->GetCancelButton() != nullptr; });
  MyTextButton* cancel = panel->GetCancelButton();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->GetId(), wxID_CANCEL);
  // 168 is (400 - 64) / 2, so the button is centred; th + 61 is 18 pixels below the end of the bar
  // at th + 43.
  EXPECT_EQ(cancel->GetRect(), wxRect(168, TextHeight("0%") + 61, 64, 29));
  mouse.Click(cancel, kit::Centre(cancel));
  kit::PumpUntil([&] { return cancels > 0; });
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(dialog.IsShown()) << "nothing in the dialog handles Cancel";
}

}  // namespace
