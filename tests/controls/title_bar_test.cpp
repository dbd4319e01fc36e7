// The dialog title bar: its close box (hit area, hover colour, closing a modal or a modeless
// dialog), dragging its dialog, and the lock that turns the mouse off.
#include "app_theme.h"
#include "application_resources.h"
#include "control_test_kit.h"
#include "my_dialog_title_bar.h"
#include "resource_bitmap.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

using kit::At;
using kit::Describe;
using kit::Same;

namespace {

// Puts a title bar on a real dialog, drives it with simulated mouse input and checks the results
// three ways: direct hit tests, images drawn on demand and a count of close requests. A test calls
// MakeDialog first, because SetUp creates only the parent frame and leaves the dialog and bar
// null. The dialog vetoes each close request, so it survives and can still be examined after a
// click on the close box.
constexpr int kDialogWidth = 300;

class TitleBarTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    wxXmlResource::Get()->InitAllHandlers();
    InitApplicationResources();
  }
  void SetUp() override {
    closeImage = LoadResourceBitmap("bitmapIconClose");
    ASSERT_TRUE(closeImage.IsOk());
    frame = new kit::TestFrame;
  }
  // The pointer leaves before its windows go. Destroying a top-level window is deferred in
  // wxWidgets, so the idle pass lets the deletion happen before the next test.
  void TearDown() override {
    mouse.MoveAway();
    if (dialog != nullptr) dialog->Destroy();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    kit::Pump(30);
  }
  // A borderless dialog under a 15-pixel title bar, like the program's dialogs.
  void MakeDialog(const wxString& title = "Export video") {
    dialog = new wxDialog(frame, wxID_ANY, title, wxPoint(300, 200), wxSize(kDialogWidth, 150), 10,
                          "dialog");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    bar = new myDialogTitleBar(dialog, LoadResourceBitmap("bitmapTarnelTitleBar"), title,
                               wxSize(-1, 15));
    sizer->Add(bar, 0, wxEXPAND);
    sizer->Add(new wxPanel(dialog), 1, wxEXPAND);
    dialog->SetSizer(sizer);
    dialog->Layout();
    dialog->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
      ++closeRequests;
      event.Veto();
    });
  }
  // Middle of the close box.
  wxPoint CloseBox() const {
    // Hits run from bw + 6 to 2 pixels left of the right edge, where bw is the image width, so
    // their middle lies bw / 2 + 4 from that edge.
    return wxPoint(bar->GetSize().x - closeImage.GetWidth() / 2 - 4, bar->GetSize().y / 2);
  }
  // Calls Draw directly, so the image shows the bar's present state without waiting for a paint
  // event.
  wxImage Render() const {
    return kit::Render(bar->GetSize(), [&](wxDC& dc) { bar->Draw(dc); });
  }

  wxBitmap closeImage;
  kit::TestFrame* frame = nullptr;
  wxDialog* dialog = nullptr;
  myDialogTitleBar* bar = nullptr;
  int closeRequests = 0;
  kit::Mouse mouse;
};

TEST_F(TitleBarTest, CloseBoxHitAreaIsOnePixelLargerThanTheBox) {
  MakeDialog();
  const int w = kDialogWidth;
  const int bw = closeImage.GetWidth();
  const int bh = closeImage.GetHeight();
  // The box is the image plus 4 pixels of height, centred in the 15-pixel bar. A 9 x 9 image would
  // give top = 1, with hits at x 285 to 298 and y 1 to 14. The cases sit on both sides of each
  // edge.
  const int top = (15 - bh - 4) / 2;
  struct Case {
    int x, y;
    bool over;
  } cases[] = {
      {w - bw - 6, top, true}, {w - bw - 7, top, false},    {w - 2, top, true},
      {w - 1, top + 2, false}, {w - 5, top + bh + 4, true}, {w - 5, top + bh + 5, false},
      {w - 5, top - 1, false}, {w / 2, 7, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bar->IsOverCloseBox(wxPoint(c.x, c.y)), c.over) << c.x << ", " << c.y;
  }
}

TEST_F(TitleBarTest, HoverColoursTheCloseBoxAndLeavingRestoresIt) {
  MakeDialog();
  dialog->Show();
  kit::Pump(150);
  // One pixel inside the hit area's top left corner, where the box's background shows its hover
  // state.
  const wxPoint boxCorner(kDialogWidth - closeImage.GetWidth() - 5,
                          (15 - closeImage.GetHeight() - 4) / 2 + 1);
  mouse.MoveTo(bar, wxPoint(40, 7));
  wxImage image = Render();
  EXPECT_TRUE(Same(At(image, boxCorner.x, boxCorner.y), ThemeColor(DARK_BACKGROUND_COLOR)));
  // Smoothed text may have no pixel of the pure text colour, so the pixel farthest from the
  // background is compared with a tolerance of 40.
  const wxColour title =
      kit::FarthestFrom(image, wxRect(17, 0, 80, 15), ThemeColor(DARK_BACKGROUND_COLOR));
  EXPECT_TRUE(Same(title, ThemeColor(TEXT_ENABLED_COLOR), 40)) << Describe(title);

  mouse.MoveTo(bar, CloseBox());
  image = Render();
  EXPECT_TRUE(Same(At(image, boxCorner.x, boxCorner.y), ThemeColor(SPECIAL_COLOR)))
      << Describe(At(image, boxCorner.x, boxCorner.y));

  mouse.MoveTo(frame->panel, wxPoint(5, 5));
  image = Render();
  EXPECT_TRUE(Same(At(image, boxCorner.x, boxCorner.y), ThemeColor(DARK_BACKGROUND_COLOR)));
}

TEST_F(TitleBarTest, EmptyTitleDrawsNoTextButTheIcon) {
  MakeDialog("");
  const wxImage image = Render();
  const wxColour dark = ThemeColor(DARK_BACKGROUND_COLOR);
  // To the right of the icon all 150 x 15 = 2250 pixels must be background; a single stray text
  // pixel fails the test.
  EXPECT_EQ(kit::CountNear(image, wxRect(17, 0, 150, 15), dark), 150 * 15);
  EXPECT_LT(kit::CountNear(image, wxRect(2, 1, 13, 13), dark), 13 * 13) << "the icon is drawn";
}

TEST_F(TitleBarTest, CloseBoxEndsAModalDialogWithCancel) {
  MakeDialog();
  // ShowModal blocks until the dialog ends, so the click has to be scripted beforehand and run
  // inside the modal loop.
  kit::ModalScript script({kit::WaitShown(), [&](wxDialog*) {
                             mouse.Click(bar, CloseBox());
                             return true;
                           }});
  EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(script.Finished());
  // The modal path ends the dialog without a close event, so the vetoing handler has no say.
  EXPECT_EQ(closeRequests, 0);
}

TEST_F(TitleBarTest, CloseBoxAsksAModelessDialogToClose) {
  MakeDialog();
  dialog->Show();
  kit::Pump(150);
  mouse.Click(bar, CloseBox());
  EXPECT_EQ(closeRequests, 1);
  EXPECT_TRUE(dialog->IsShown()) << "the dialog may veto the request";
}

TEST_F(TitleBarTest, DraggingTheBarMovesTheDialogAndNeverCloses) {
  MakeDialog();
  dialog->Show();
  kit::Pump(150);
  const wxPoint start = dialog->GetPosition();
  mouse.MoveTo(bar, wxPoint(60, 7));
  mouse.Press();
  for (int step = 1; step <= 4; ++step) {
    // Targets are counted from the dialog's starting position and converted through the stationary
    // frame. Coordinates of the bar would shift as it follows the pointer. The last step is 60
    // right and 40 down from the press.
    mouse.MoveTo(frame->panel,
                 frame->panel->ScreenToClient(start + wxPoint(60 + 15 * step, 7 + 10 * step)));
  }
  mouse.Release();
  kit::Pump(100);
  EXPECT_EQ(dialog->GetPosition(), start + wxPoint(60, 40));
  EXPECT_FALSE(bar->HasCapture()) << "the release ends the drag";
  EXPECT_EQ(closeRequests, 0);

  // Pressed on the close box, released there: closes.
  mouse.Click(bar, CloseBox());
  EXPECT_EQ(closeRequests, 1);
  EXPECT_EQ(dialog->GetPosition(), start + wxPoint(60, 40)) << "no drag from the close box";
}

TEST_F(TitleBarTest, ALockedBarIgnoresTheMouseAndHidesTheCloseBox) {
  MakeDialog();
  dialog->Show();
  kit::Pump(150);
  bar->Lock();
  const wxPoint start = dialog->GetPosition();
  mouse.Click(bar, CloseBox());
  // The same kind of press and move drags an unlocked bar; here it would shift the dialog by 60
  // and 53.
  mouse.MoveTo(bar, wxPoint(60, 7));
  mouse.Press();
  mouse.MoveTo(frame->panel, frame->panel->ScreenToClient(start + wxPoint(120, 60)));
  mouse.Release();
  EXPECT_EQ(closeRequests, 0);
  EXPECT_EQ(dialog->GetPosition(), start);
  const wxImage image = Render();
  const wxColour dark = ThemeColor(DARK_BACKGROUND_COLOR);
  EXPECT_EQ(kit::CountNear(image, wxRect(kDialogWidth - 16, 0, 16, 15), dark), 16 * 15)
      << "no close box";
  // The lock is reversible: the same click that was ignored above now gets through.
  bar->Unlock();
  mouse.Click(bar, CloseBox());
  EXPECT_EQ(closeRequests, 1);
}

}  // namespace
