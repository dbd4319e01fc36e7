// The message boxes as a user meets them: shown modally, sized around their text, answering
// with the id of the pressed button (or Enter where it counts), and gone once answered.
#include "app_theme.h"
#include "control_font.h"
#include "control_test_kit.h"
#include "my_message_box.h"
#include "my_message_dialog.h"
#include "my_text_button.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/weakref.h>

using kit::ModalScript;

namespace {

// Measures text as the tests expect the boxes to: all expected sizes below are this extent plus
// fixed margins, so the font here has to match the one the boxes draw with. The small bitmap only
// gives the memory DC something to measure on; nothing is drawn. Text with a line break needs the
// multi-line call to get the height of all its lines.
wxSize TextExtent(const wxString& text) {
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  dc.SetFont(MakeControlFont(8));
  return text.Find('\n') != wxNOT_FOUND ? dc.GetMultiLineTextExtent(text) : dc.GetTextExtent(text);
}

wxWindow* Button(wxDialog* dialog, int id) {
  return dialog->FindWindow(id);
}

// A step that clicks the button `id` of the dialog.
ModalScript::Step ClickButton(kit::Mouse& mouse, int id) {
  // The step runs later, inside ShowModal, so the id is copied, while the mouse is held by
  // reference and must outlive the script.
  return [&mouse, id](wxDialog* dialog) {
    wxWindow* button = Button(dialog, id);
    EXPECT_NE(button, nullptr);
    if (button != nullptr) mouse.Click(button, kit::Centre(button));
    return true;
  };
}

ModalScript::Step PressKey(kit::Mouse& mouse, int key) {
  return [&mouse, key](wxDialog*) {
    mouse.Key(key);
    return true;
  };
}

// A top-level window stays in the wxWidgets list until its destructor has run. A box that is only
// waiting for deletion therefore still counts, and callers must let idle processing happen before
// they ask.
bool HasLiveBox() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (dynamic_cast<MyMessageBox*>(window) != nullptr) return true;
  }
  return false;
}

class MessageBoxTest : public testing::Test {
 protected:
  // ShowMessageBox takes no parent, so the frame is made the application's top window; the
  // position check relies on the box being centred on it.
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

TEST_F(MessageBoxTest, ShowMessageBoxIsSizedCentredOnTopAndClosesOnlyWithOk) {
  const wxString text = "The file could not be opened";
  const wxSize extent = TextExtent(text);
  // Starts as false so that a script that never reaches the checking step fails the test too.
  bool stillOpenAfterKeys = false;
  // The script has to exist before the box is shown: ShowMessageBox returns only after the answer,
  // so the checks and clicks run from within its modal loop.
  ModalScript script({
      kit::WaitShown(),
      [&](wxDialog* box) {
        EXPECT_NE(dynamic_cast<MyMessageBox*>(box), nullptr);
        EXPECT_TRUE(box->HasFlag(wxSTAY_ON_TOP));
        const wxSize size = box->GetClientSize();
        // With a text of 160 by 14 the client area is 260 by 163. The box then sits at (260, 208)
        // for a 700 by 500 frame at (40, 40), and OK at (98, 100), which leaves 34 pixels under
        // the button.
        EXPECT_EQ(size, wxSize(extent.x + 100, extent.y + 149));
        const wxPoint expected(40 + (700 - size.x) / 2, 40 + (500 - size.y) / 2);
        EXPECT_EQ(box->GetPosition(), expected) << "centred on the main window";
        const wxRect ok = Button(box, wxID_OK)->GetRect();
        EXPECT_EQ(ok.GetSize(), wxSize(64, 29));
        EXPECT_EQ(ok.x, (size.x - 64) / 2);
        EXPECT_EQ(ok.y, 50 + extent.y + 36);
        return true;
      },
      [&](wxDialog* box) {
        // The pointer is placed inside the box, away from its button, before the keys are sent.
        mouse.MoveTo(box, wxPoint(10, 10));
        return true;
      },
      PressKey(mouse, WXK_TAB),
      PressKey(mouse, WXK_SPACE),
      PressKey(mouse, WXK_ESCAPE),
      PressKey(mouse, WXK_NUMPAD_ENTER),
      [&](wxDialog* box) {
        stillOpenAfterKeys = box->IsModal();
        return true;
      },
      ClickButton(mouse, wxID_OK),
  });
  ShowMessageBox(text);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(stillOpenAfterKeys) << "Tab, Space, Escape and keypad Enter do nothing";
  EXPECT_TRUE(frame->events.empty()) << "the box's button reports only to the box";
  // Destroy() on a top-level window only queues the deletion; this idle pass carries it out, so
  // the next check sees the result.
  wxTheApp->ProcessIdle();
  EXPECT_FALSE(HasLiveBox()) << "the box is destroyed once answered";
}

// MyMessageBox returns plain 1 from ShowModal, not wxID_OK, so callers have to compare with 1.
// Used directly like this, the box is destroyed by the code that made it.
TEST_F(MessageBoxTest, MessageBoxAnswersOneForOkAndForEnter) {
  auto* byClick = new MyMessageBox("one");
  ModalScript clickScript({kit::WaitShown(), ClickButton(mouse, wxID_OK)});
  EXPECT_EQ(byClick->ShowModal(), 1);
  byClick->Destroy();

  auto* byEnter = new MyMessageBox("two");
  ModalScript enterScript({kit::WaitShown(),
                           [&](wxDialog* box) {
                             mouse.MoveTo(box, wxPoint(10, 10));
                             return true;
                           },
                           PressKey(mouse, WXK_RETURN)});
  EXPECT_EQ(byEnter->ShowModal(), 1);
  EXPECT_TRUE(enterScript.Finished());
  byEnter->Destroy();
}

TEST_F(MessageBoxTest, TallTextGrowsTheBoxAndKeepsOkBelowTheTextInside) {
  for (int lines : {1, 3, 12}) {
    wxString text = "first line";
    for (int i = 1; i < lines; ++i) text += wxString::Format("\nline %d of the message", i + 1);
    const wxSize extent = TextExtent(text);
    auto* box = new MyMessageBox(text);
    ModalScript script({kit::WaitShown(),
                        [&](wxDialog* shown) {
                          const wxSize size = shown->GetClientSize();
                          EXPECT_EQ(size.y, extent.y + 149) << lines << " lines";
                          const wxRect ok = Button(shown, wxID_OK)->GetRect();
                          EXPECT_GT(ok.y, 50 + extent.y) << "below the text";
                          // GetBottom() is the last row that belongs to the button, so the limit
                          // is the last row of the client area, size.y - 1.
                          EXPECT_LE(ok.GetBottom(), size.y - 1) << "inside the box";
                          return true;
                        },
                        ClickButton(mouse, wxID_OK)});
    EXPECT_EQ(box->ShowModal(), 1);
    box->Destroy();
  }
}

TEST_F(MessageBoxTest, BoxDrawsItsTextAndFrameInTheirRoles) {
  // The box is never shown: Draw works on any DC, and the client size is set by hand so that the
  // probes have known places. (100, 0) is the middle of the top edge and (0, 80) the middle of the
  // left edge.
  MyMessageBox box("Hello");
  box.SetClientSize(200, 160);
  const wxImage image = kit::Render(
      wxSize(200, 160), [&](wxDC& dc) { box.Draw(dc); },
      ThemeColor(MY_MESSAGE_BOX_BACKGROUND_COLOR));
  EXPECT_TRUE(kit::Same(kit::At(image, 100, 0), ThemeColor(SPECIAL_COLOR)));
  EXPECT_TRUE(kit::Same(kit::At(image, 0, 80), ThemeColor(SPECIAL_COLOR)));
  // Smoothed glyph edges blend into the background, so the pixel least like the background stands
  // for the text colour, and the comparison still allows a tolerance of 40.
  const wxColour text =
      kit::FarthestFrom(image, wxRect(48, 48, 60, 20), ThemeColor(MY_MESSAGE_BOX_BACKGROUND_COLOR));
  EXPECT_TRUE(kit::Same(text, ThemeColor(TEXT_ENABLED_COLOR), 40)) << kit::Describe(text);
}

// One style and text with the expected outcome. A width of 268 or 342 applies where the text is
// too short to set the width and the row of buttons does it instead.
struct DialogCase {
  int style;
  const char* text;
  int expectedWidthOrZero;  // 0: text width + 100
  int pressed;              // the button the user presses
};

// Takes the frame and mouse from MessageBoxTest and adds only the parameter, so both fixtures set
// up and tear down alike.
class MessageDialogTest : public MessageBoxTest, public testing::WithParamInterface<DialogCase> {};

TEST_P(MessageDialogTest, LaysOutItsButtonsAndAnswersThePressedOne) {
  const DialogCase c = GetParam();
  const wxSize extent = TextExtent(c.text);
  const int width = c.expectedWidthOrZero != 0 ? c.expectedWidthOrZero : extent.x + 100;
  // The weak reference turns null when the dialog is deleted, which lets the last check ask about
  // it without touching freed memory.
  wxWeakRef<wxDialog> dialog = new MyMessageDialog(frame, c.text, c.style);
  ModalScript script({
      kit::WaitShown(),
      [&](wxDialog* shown) {
        // The buttons start 60 below the text height and are 29 high, which leaves 30 of the 119
        // pixels beneath them.
        EXPECT_EQ(shown->GetClientSize(), wxSize(width, extent.y + 119));
        std::vector<int> ids;
        // The ids are listed from left to right; in another order the differences between
        // neighbouring centres would not be +108.
        if (c.style == wxOK) ids = {wxID_OK};
        if (c.style == wxYES_NO) ids = {wxID_YES, wxID_NO};
        if (c.style == (wxYES_NO | wxCANCEL)) ids = {wxID_YES, wxID_NO, wxID_CANCEL};
        std::vector<int> centres;
        for (int id : ids) {
          wxWindow* button = Button(shown, id);
          EXPECT_NE(button, nullptr);
          if (button == nullptr) return true;
          EXPECT_EQ(button->GetPosition().y, extent.y + 60);
          centres.push_back(button->GetPosition().x + 32);
        }
        for (size_t i = 1; i < centres.size(); ++i) EXPECT_EQ(centres[i] - centres[i - 1], 108);
        // Two buttons in a width of 268 have centres 80 and 188, and their sum 268 is twice the
        // middle, 134. Three in 342 have 63, 171 and 279, so first and last add up to twice 171.
        // The halving is done as for a single centred button, so an odd width rounds the same way.
        const int middle = (width - 64) / 2 + 32;
        EXPECT_EQ(centres.front() + centres.back(), 2 * middle) << "symmetric about the middle";
        return true;
      },
      ClickButton(mouse, c.pressed),
  });
  EXPECT_EQ(dialog->ShowModal(), c.pressed);
  EXPECT_TRUE(script.Finished());
  wxTheApp->ProcessIdle();
  EXPECT_FALSE(dialog) << "a dialog made with new destroys itself once answered";
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageDialogTest,
    testing::Values(DialogCase{wxOK, "Done", 0, wxID_OK},
                    DialogCase{wxYES_NO, "Short?", 268, wxID_NO},
                    DialogCase{wxYES_NO, "Short?", 268, wxID_YES},
                    DialogCase{wxYES_NO | wxCANCEL, "Short?", 342, wxID_CANCEL},
                    DialogCase{wxYES_NO | wxCANCEL, "Short?", 342, wxID_NO},
                    DialogCase{wxYES_NO,
                               "A much longer question whose text is wider than the buttons, "
                               "so that the dialog takes its width from it?",
                               0, wxID_YES}));

TEST_F(MessageBoxTest, EnterAnswersOkOnlyInAnOkDialog) {
  auto moveIn = [&](wxDialog* shown) {
    mouse.MoveTo(shown, wxPoint(5, 5));
    return true;
  };
  {
    // This dialog lives on the stack and ends with its block. The self-destruction that a dialog
    // made with new goes through must not happen here, or it would be destroyed twice.
    MyMessageDialog ok(frame, "Press Enter", wxOK);
    ModalScript script(
        {kit::WaitShown(), moveIn, PressKey(mouse, WXK_NUMPAD_ENTER), PressKey(mouse, WXK_RETURN)});
    EXPECT_EQ(ok.ShowModal(), wxID_OK);
    EXPECT_TRUE(script.Finished());
    kit::Pump(100);  // idle time while the dialog on the stack still lives
  }
  {
    MyMessageDialog question(frame, "Enter selects nothing", wxYES_NO);
    // Yes is clicked only after this has been recorded, so the final answer alone could not tell
    // whether Enter had closed the dialog.
    bool openAfterEnter = false;
    ModalScript script({kit::WaitShown(), moveIn, PressKey(mouse, WXK_RETURN),
                        [&](wxDialog* shown) {
                          openAfterEnter = shown->IsModal();
                          return true;
                        },
                        ClickButton(mouse, wxID_YES)});
    EXPECT_EQ(question.ShowModal(), wxID_YES);
    EXPECT_TRUE(openAfterEnter);
  }
  // Both dialogs are gone by now; work they had left queued for idle time would run here and show
  // itself.
  kit::Pump(100);
}

TEST_F(MessageBoxTest, BitmapDialogPutsThePictureAboveOrBelowTheText) {
  const wxColour colour(20, 200, 60);
  const wxString text = "With a picture";
  const wxSize extent = TextExtent(text);
  // 0 puts the picture above the text and 1 below it; the size of the dialog and the place of OK
  // are the same for both.
  for (int placement : {0, 1}) {
    auto* dialog =
        new MyBitmapMessageDialog(frame, text, kit::Picture(40, colour, 0), placement, wxOK);
    wxImage drawn;
    ModalScript script({kit::WaitShown(),
                        [&](wxDialog* shown) {
                          const wxSize size = shown->GetClientSize();
                          EXPECT_EQ(size, wxSize(extent.x + 100, extent.y + 40 + 149));
                          EXPECT_EQ(Button(shown, wxID_OK)->GetPosition().y, extent.y + 40 + 90);
                          // Rendered while the dialog is still modal, because it destroys itself
                          // after the answer; the image outlives it. The outer pointer is used
                          // since wxDialog has no such Draw.
                          drawn = kit::Render(size, [&](wxDC& dc) { dialog->Draw(dc); });
                          return true;
                        },
                        ClickButton(mouse, wxID_OK)});
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    ASSERT_TRUE(drawn.IsOk());
    // For a text 14 high the picture covers rows 30 to 69 when above and 74 to 113 when below. The
    // probes take its second and second-last rows, then a row just above it, which must not have
    // its colour.
    const int pictureY = placement == 0 ? 30 : extent.y + 60;
    const int x = drawn.GetWidth() / 2;
    EXPECT_TRUE(kit::Same(kit::At(drawn, x, pictureY + 1), colour)) << placement;
    EXPECT_TRUE(kit::Same(kit::At(drawn, x, pictureY + 38), colour)) << placement;
    EXPECT_FALSE(kit::Same(kit::At(drawn, x, pictureY - 2), colour)) << placement;
  }
  wxTheApp->ProcessIdle();
}

TEST_F(MessageBoxTest, AnAnsweredHeapDialogDeletedAtOnceIsNotDeletedTwice) {
  auto* dialog = new MyMessageDialog(frame, "Deleted by its caller", wxOK);
  ModalScript script({kit::WaitShown(), ClickButton(mouse, wxID_OK)});
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  // The answer has already arranged the dialog's own deletion for idle time. Deleting it before
  // that must cancel the arrangement; the idle pass that follows would otherwise reach freed
  // memory.
  delete dialog;
  wxTheApp->ProcessIdle();
  kit::Pump(50);
}

}  // namespace
