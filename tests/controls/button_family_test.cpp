// The push buttons as a user meets them: the clicks they report to their parent (type and id,
// none from setters), and the states they draw, checked by the theme role of their pixels.
#include "app_theme.h"
#include "control_font.h"
#include "control_test_kit.h"
#include "grey_out_bitmap.h"
#include "my_bitmap_button1.h"
#include "my_bitmap_button2.h"
#include "my_bitmap_toggle_button1.h"
#include "my_dialog_title_bar.h"
#include "my_file_picker_ctrl.h"
#include "my_scroll_bar.h"
#include "my_scrolled_window.h"
#include "my_static_text.h"
#include "my_text_button.h"
#include "test_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

using kit::At;
using kit::Describe;
using kit::Same;

namespace {

// Text buttons and bitmap buttons get different ids, and the tests compare the id of a recorded
// event with the one given to the constructor, so an event that reaches the frame under another id
// fails.
constexpr int kTextId = 7001;
constexpr int kBitmapId = 7002;

class ThemedTest : public testing::TestWithParam<const char*> {
 protected:
  // The theme is selected before any window exists, so colours that a control takes while it is
  // constructed already belong to the theme under test.
  void SetUp() override {
    ASSERT_TRUE(SelectTheme(GetParam()));
    frame = new kit::TestFrame;
  }
  // Dark is put back because the tests without a theme parameter read the current theme too. The
  // pointer leaves first, so no later button starts out hovered.
  void TearDown() override {
    mouse.MoveAway();
    frame->Destroy();
    kit::Pump(30);
    SelectTheme("Dark");
  }
  kit::TestFrame* frame = nullptr;
  kit::Mouse mouse;
};

// The colour of the strongest label pixel and of the frame, as the button draws itself now.
struct TextButtonLook {
  wxColour frame;
  wxColour label;
};

// Draws the button into an image instead of reading the screen, so it shows the state at the
// moment of the call. The frame is read in the middle of the top row. The label is searched 4
// pixels in from each side to leave the frame out, and its strongest pixel is taken because
// smoothed glyph edges blend into the background.
TextButtonLook LookOf(MyTextButton* button) {
  const wxImage image = kit::Render(button->GetSize(), [&](wxDC& dc) { button->Draw(dc); });
  const wxSize size = button->GetSize();
  return {At(image, size.x / 2, 0), kit::FarthestFrom(image, wxRect(4, 4, size.x - 8, size.y - 8),
                                                      button->GetBackgroundColour())};
}

TEST_P(ThemedTest, TextButtonDrawsNormalHoverAndDisabledInTheirRoles) {
  auto* button =
      new MyTextButton(frame->panel, kTextId, "Hello", wxPoint(20, 20), wxSize(90, 34), 14);
  kit::Pump();
  mouse.MoveAway();
  TextButtonLook look = LookOf(button);
  // At rest the frame has the same colour as the background, so it can't be seen; only hovering or
  // disabling brings it out.
  EXPECT_TRUE(Same(look.frame, ThemeColor(DARK_BACKGROUND_COLOR))) << Describe(look.frame);
  EXPECT_TRUE(Same(look.label, ThemeColor(TEXT_ENABLED_COLOR), 8)) << Describe(look.label);
  EXPECT_TRUE(Same(button->GetBackgroundColour(), ThemeColor(DARK_BACKGROUND_COLOR)));

  mouse.MoveTo(button, kit::Centre(button));
  look = LookOf(button);
  EXPECT_TRUE(Same(look.frame, ThemeColor(SPECIAL_COLOR))) << Describe(look.frame);
  EXPECT_TRUE(Same(look.label, ThemeColor(SPECIAL_COLOR), 8)) << Describe(look.label);

  // The pointer is still over the button, so this also shows that the disabled look wins over the
  // hovered one.
  button->Enable(false);
  look = LookOf(button);
  EXPECT_TRUE(Same(look.frame, ThemeColor(DISABLED_WIDGET_COLOR))) << Describe(look.frame);
  EXPECT_TRUE(Same(look.label, ThemeColor(TEXT_DISABLED_COLOR), 8)) << Describe(look.label);
}

TEST_P(ThemedTest, BitmapButton1DrawsPressOffsetHoverFrameAndGreyCopy) {
  const wxColour frameColour = ThemeColor(SPECIAL_COLOR);
  const wxColour pictureColour(250, 10, 10);
  auto* button = new MyBitmapButton1(frame->panel, kBitmapId, kit::Picture(12, pictureColour),
                                     wxPoint(20, 20), wxSize(32, 32), frameColour);
  kit::Pump();
  // Captures the button and draws it afresh on each call, so every image below reflects the state
  // set just before it.
  auto render = [&] { return kit::Render(wxSize(32, 32), [&](wxDC& dc) { button->Draw(dc); }); };
  const wxColour background = ThemeColor(WINDOW_BACKGROUND_COLOR);

  mouse.MoveAway();
  wxImage image = render();
  // The picture's opaque part spans 12..19 (centred at 10, border 2); the border is see-through.
  EXPECT_TRUE(Same(At(image, 12, 12), pictureColour));
  EXPECT_TRUE(Same(At(image, 11, 11), background)) << Describe(At(image, 11, 11));
  EXPECT_TRUE(Same(At(image, 0, 0), background));

  mouse.MoveTo(button, wxPoint(2, 2));
  image = render();
  EXPECT_TRUE(Same(At(image, 16, 0), frameColour)) << Describe(At(image, 16, 0));
  EXPECT_TRUE(Same(At(image, 31, 16), frameColour));

  // Pressing shifts the opaque part from 12..19 to 13..20. Pixel 12 then shows the background, and
  // pixel 20 belongs to the picture.
  mouse.Press();
  image = render();
  EXPECT_TRUE(Same(At(image, 12, 12), background)) << "pressed picture moves one pixel";
  EXPECT_TRUE(Same(At(image, 13, 13), pictureColour));
  EXPECT_TRUE(Same(At(image, 20, 20), pictureColour));
  // Released before the button is disabled, so the pressed offset doesn't carry over into the
  // picture checked next.
  mouse.Release();

  button->Enable(false);
  image = render();
  // The grey copy is made from a single level for all three channels, so only the red part of the
  // theme colour counts, even if the theme's colour is not a neutral grey.
  const int grey = ThemeColor(DISABLED_BACKGROUND_COLOR).Red();
  EXPECT_TRUE(Same(At(image, 12, 12), wxColour(grey, grey, grey))) << Describe(At(image, 12, 12));
  EXPECT_TRUE(Same(At(image, 11, 11), background)) << "grey copy keeps the alpha";
  EXPECT_TRUE(Same(At(image, 16, 0), background)) << "no hover frame while disabled";
}

TEST_P(ThemedTest, BitmapButton2DrawsPictureFrameAndDisabledPicture) {
  const wxColour pictureColour(10, 250, 10);
  auto* button = new MyBitmapButton2(frame->panel, kBitmapId, kit::Picture(12, pictureColour),
                                     wxPoint(20, 20), wxSize(32, 32));
  kit::Pump();
  auto render = [&] { return kit::Render(wxSize(32, 32), [&](wxDC& dc) { button->Draw(dc); }); };
  const wxColour background = ThemeColor(WINDOW_BACKGROUND_COLOR);
  EXPECT_TRUE(Same(button->GetBackgroundColour(), background));

  mouse.MoveAway();
  wxImage image = render();
  EXPECT_TRUE(Same(At(image, 12, 12), pictureColour));
  // At rest there is no visible frame: the edge pixel has the window's background colour.
  EXPECT_TRUE(Same(At(image, 16, 0), background)) << Describe(At(image, 16, 0));

  mouse.MoveTo(button, wxPoint(3, 3));
  mouse.Press();
  image = render();
  // The button is hovered and pressed at once here, so this check alone doesn't say which of the
  // two brings out the frame.
  EXPECT_TRUE(Same(At(image, 16, 0), ThemeColor(SPECIAL_COLOR))) << Describe(At(image, 16, 0));
  EXPECT_TRUE(Same(At(image, 12, 12), background)) << "pressed picture moves one pixel";
  EXPECT_TRUE(Same(At(image, 13, 13), pictureColour));
  mouse.Release();

  button->Enable(false);
  image = render();
  const int grey = ThemeColor(DISABLED_BACKGROUND_COLOR).Red();
  EXPECT_TRUE(Same(At(image, 12, 12), wxColour(grey, grey, grey)));
  // Unlike the first bitmap button, this one keeps a frame while disabled, in a role of its own.
  EXPECT_TRUE(Same(At(image, 0, 16), ThemeColor(DISABLED_WIDGET_COLOR)));
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemedTest, testing::ValuesIn(kit::kThemeNames));

// Selects no theme and builds a new frame for each test, so the recorded events start empty and
// counts can be compared with absolute numbers.
class ButtonEvents : public testing::Test {
 protected:
  void SetUp() override { frame = new kit::TestFrame; }
  void TearDown() override {
    mouse.MoveAway();
    frame->Destroy();
    kit::Pump(30);
  }
  kit::TestFrame* frame = nullptr;
  kit::Mouse mouse;
};

TEST_F(ButtonEvents, TextButtonReportsEachReleaseOverItOnly) {
  auto* button = new MyTextButton(frame->panel, kTextId, "OK", wxPoint(20, 20), wxSize(64, 29));
  kit::Pump();
  mouse.Click(button, kit::Centre(button));
  ASSERT_EQ(frame->events.size(), 1u);
  EXPECT_EQ(frame->events[0].type, wxEVT_BUTTON);
  EXPECT_EQ(frame->events[0].id, kTextId);

  // One report from the single click and two from the double click make three.
  mouse.DoubleClick(button, kit::Centre(button));
  EXPECT_EQ(frame->Count(wxEVT_BUTTON), 3u) << "a double click releases twice";

  // Pressed on the button, released off it: no click.
  mouse.MoveTo(button, kit::Centre(button));
  // The press begins on the button, so a control that reported on press, or on any release after a
  // press, would add a fourth event here.
  mouse.Press();
  mouse.MoveTo(frame->panel, wxPoint(300, 200));
  mouse.Release();
  EXPECT_EQ(frame->Count(wxEVT_BUTTON), 3u);

  button->SetLabel("Other");
  // Enable returns whether the state changed, not whether the button is enabled.
  EXPECT_FALSE(button->Enable(true)) << "enabling an enabled button changes nothing";
  EXPECT_TRUE(button->Enable(false));
  mouse.Click(button, kit::Centre(button));
  kit::Pump();
  // The whole list is counted and not just the button events, so an event of any other type sent
  // by a setter would show up as well.
  EXPECT_EQ(frame->events.size(), 3u) << "setters and a disabled button post nothing";
}

TEST_F(ButtonEvents, BitmapButton1ReportsOnPressAndTwiceOnDoubleClick) {
  auto* button = new MyBitmapButton1(frame->panel, kBitmapId, kit::Picture(12, *wxRED),
                                     wxPoint(20, 20), wxSize(32, 32), *wxWHITE);
  kit::Pump();
  mouse.MoveTo(button, kit::Centre(button));
  mouse.Press();
  ASSERT_EQ(frame->events.size(), 1u) << "reported before the release";
  EXPECT_EQ(frame->events[0].type, wxEVT_BUTTON);
  EXPECT_EQ(frame->events[0].id, kBitmapId);
  mouse.Release();
  EXPECT_EQ(frame->events.size(), 1u);

  // The toolkit delivers the second press of a double click as a separate double-click event. A
  // button that reports on press has to answer that one too, or the total would be 2 and not 3.
  mouse.DoubleClick(button, kit::Centre(button));
  EXPECT_EQ(frame->Count(wxEVT_BUTTON), 3u);

  button->Enable(false);
  mouse.Click(button, kit::Centre(button));
  EXPECT_EQ(frame->events.size(), 3u);
}

TEST_F(ButtonEvents, BitmapButton2ReportsThroughTheBaseOnRelease) {
  auto* button = new MyBitmapButton2(frame->panel, kBitmapId, kit::Picture(12, *wxRED),
                                     wxPoint(20, 20), wxSize(32, 32));
  kit::Pump();
  mouse.MoveTo(button, kit::Centre(button));
  mouse.Press();
  // The opposite of the first bitmap button: the press alone reports nothing, and the event comes
  // with the release.
  EXPECT_TRUE(frame->events.empty());
  mouse.Release();
  ASSERT_EQ(frame->events.size(), 1u);
  EXPECT_EQ(frame->events[0].type, wxEVT_BUTTON);
  EXPECT_EQ(frame->events[0].id, kBitmapId);

  // Both setters are called before the count is taken again, so it also covers an event sent by
  // changing a picture.
  button->SetBitmap(kit::Picture(12, *wxBLUE));
  button->SetBitmapDisabled(kit::Picture(12, *wxBLACK));
  button->Enable(false);
  mouse.Click(button, kit::Centre(button));
  EXPECT_EQ(frame->events.size(), 1u);
}

TEST_F(ButtonEvents, WideLabelIsCentredAndClippedOnBothSides) {
  auto* button = new MyTextButton(frame->panel, kTextId, "WWWWWWWWWWWWWWWWWWWW", wxPoint(20, 20),
                                  wxSize(40, 29));
  kit::Pump();
  mouse.MoveAway();
  const wxImage image = kit::Render(button->GetSize(), [&](wxDC& dc) { button->Draw(dc); });
  const wxColour text = ThemeColor(TEXT_ENABLED_COLOR);
  // The strips cover columns 1 to 4 and 35 to 38, leaving out the frame in columns 0 and 39. The
  // wide tolerance accepts smoothed edges, since a strip this narrow may hold only part of a
  // letter.
  EXPECT_GT(kit::CountNear(image, wxRect(1, 1, 4, 27), text, 100), 0) << "text at the left edge";
  EXPECT_GT(kit::CountNear(image, wxRect(35, 1, 4, 27), text, 100), 0) << "and at the right";
}

// The font a drawing context holds after `draw`: the last one set, which the text was drawn in.
wxFont FontAfter(const wxSize& size, const std::function<void(wxDC&)>& draw) {
  // A memory context can draw only with a valid bitmap selected, so it gets one of the control's
  // size. The font is read while the context still exists.
  wxBitmap bitmap(size.x, size.y, 24);
  wxMemoryDC dc(bitmap);
  draw(dc);
  return dc.GetFont();
}

// Used only in failure messages. It spells out family, style and weight as numbers because two
// fonts with the same description can still differ in them.
std::string DescribeFont(const wxFont& font) {
  return std::string(font.GetNativeFontInfoUserDesc().utf8_str()) + " family " +
         std::to_string(font.GetFamily()) + " style " + std::to_string(font.GetStyle()) +
         " weight " + std::to_string(font.GetWeight()) +
         (font.GetUnderlined() ? " underlined" : "");
}

// Same size, family, face, style, weight and underline.
bool SameFont(const wxFont& a, const wxFont& b) {
  // Validity is tested first, since the getters of an invalid font raise the toolkit's assertion
  // instead of giving a comparable value.
  return a.IsOk() && b.IsOk() && a.GetPointSize() == b.GetPointSize() &&
         a.GetFamily() == b.GetFamily() && a.GetFaceName() == b.GetFaceName() &&
         a.GetStyle() == b.GetStyle() && a.GetWeight() == b.GetWeight() &&
         a.GetUnderlined() == b.GetUnderlined();
}

TEST_F(ButtonEvents, LabelsAndTitlesAreDrawnInTheControlFontAtTheirSizes) {
  // A parent font the children would inherit, unlike the control font in face and size.
  frame->panel->SetFont(wxFont(14, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD));
  // No point size is given here, so the button's default applies, which the table below expects to
  // be 8.
  auto* plain = new MyTextButton(frame->panel, kTextId, "OK", wxPoint(20, 20), wxSize(64, 29));
  auto* sized = new MyTextButton(frame->panel, kTextId, "Big", wxPoint(20, 60), wxSize(64, 29), 11);
  auto* bar = new myDialogTitleBar(frame->panel, wxBitmap(), "Title", wxSize(200, 15));
  // The title bar's constructor takes a size but no position, so it is moved clear of the two
  // buttons afterwards.
  bar->Move(20, 100);
  kit::Pump();
  // The fonts are captured while this array is being filled: each control draws once, and the loop
  // only compares the results.
  const struct {
    const char* what;
    wxFont drawn;
    int points;
  } cases[] = {
      {"text button", FontAfter(plain->GetSize(), [&](wxDC& dc) { plain->DrawLabel(dc); }), 8},
      {"text button given 11 points",
       FontAfter(sized->GetSize(), [&](wxDC& dc) { sized->DrawLabel(dc); }), 11},
      {"title bar", FontAfter(bar->GetSize(), [&](wxDC& dc) { bar->Draw(dc); }), 9},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameFont(c.drawn, MakeControlFont(c.points)))
        << c.what << ": " << DescribeFont(c.drawn) << " instead of "
        << DescribeFont(MakeControlFont(c.points));
  }
}

TEST(GreyOut, FlattensColoursKeepsAlphaAndTurnsAMaskIntoAlpha) {
  wxBitmap picture = kit::Picture(8, wxColour(10, 200, 30));
  GreyOutBitmap(picture, 77);
  wxImage image = picture.ConvertToImage();
  ASSERT_TRUE(image.HasAlpha());
  EXPECT_TRUE(Same(At(image, 4, 4), wxColour(77, 77, 77)));
  // The colour is flattened even where the pixel is fully transparent; what keeps the corner
  // invisible is its alpha of 0, not its colour.
  EXPECT_TRUE(Same(At(image, 0, 0), wxColour(77, 77, 77)));
  EXPECT_EQ(image.GetAlpha(4, 4), 255);
  EXPECT_EQ(image.GetAlpha(0, 0), 0);

  // Everything but a 2 by 2 square at (2, 2) has the mask colour. Greying every pixel without
  // regard to the mask would turn that surround into a visible grey block.
  wxImage masked(6, 6);
  masked.SetRGB(wxRect(0, 0, 6, 6), 255, 0, 255);
  masked.SetRGB(wxRect(2, 2, 2, 2), 10, 10, 10);
  masked.SetMaskColour(255, 0, 255);
  wxBitmap maskedBitmap(masked);
  GreyOutBitmap(maskedBitmap, 120);
  wxImage grey = maskedBitmap.ConvertToImage();
  EXPECT_TRUE(Same(At(grey, 2, 2), wxColour(120, 120, 120)));
  // Transparency may come back as an alpha channel or as a mask, so the corner is read in
  // whichever form the image has.
  const bool transparentCorner =
      grey.HasAlpha() ? grey.GetAlpha(0, 0) == 0 : grey.IsTransparent(0, 0);
  EXPECT_TRUE(transparentCorner) << "the masked part stays see-through";

  wxBitmap invalid;
  // A bitmap without data must pass through untouched, as controls may be given an empty picture.
  GreyOutBitmap(invalid, 10);
  EXPECT_FALSE(invalid.IsOk());
}

// Picker flags and dialog flags are separate sets of constants, so each has to be translated by
// name. The last case carries two flags with no counterpart in the result: the folder change is
// dropped on purpose of the test's rule, and the text field means nothing to a dialog.
TEST(FilePicker, TranslatesThePickerFlagsButNeverChangesTheFolder) {
  struct Case {
    long picker;
    long dialog;
  } cases[] = {
      {wxFLP_OPEN, wxFD_OPEN},
      {wxFLP_SAVE | wxFLP_OVERWRITE_PROMPT, wxFD_SAVE | wxFD_OVERWRITE_PROMPT},
      {wxFLP_OPEN | wxFLP_FILE_MUST_EXIST, wxFD_OPEN | wxFD_FILE_MUST_EXIST},
      {wxFLP_OPEN | wxFLP_CHANGE_DIR | wxFLP_USE_TEXTCTRL, wxFD_OPEN},
  };
  for (const Case& c : cases) EXPECT_EQ(MyFilePickerCtrl::DialogStyle(c.picker), c.dialog);
}

// Ends the next modal file dialog with `answer` once it shows, choosing `path` first for
// wxID_OK.
class FileDialogAnswer : public wxTimer, public wxModalDialogHook {
 public:
  // Registering comes before the click that opens the dialog, because the hook learns of a dialog
  // only as it is entered. The timer repeats every 100 milliseconds until Notify stops it, so it
  // doesn't matter how long the dialog takes to appear.
  FileDialogAnswer(int answer, const wxString& path) : m_answer(answer), m_path(path) {
    Register();
    Start(100);
  }
  ~FileDialogAnswer() override { Unregister(); }
  // Returning wxID_NONE lets the dialog run as usual; another value would be taken as its answer
  // without showing it. The cast gives null for a dialog of another kind, which the timer then
  // leaves alone.
  int Enter(wxDialog* dialog) override {
    m_dialog = dynamic_cast<wxFileDialog*>(dialog);
    return wxID_NONE;
  }
  // Forgets the dialog as it leaves its modal state, since its owner may destroy it right after
  // and a later tick must not touch it.
  void Exit(wxDialog*) override { m_dialog = nullptr; }
  // Runs inside the dialog's own modal loop, the only code that gets a turn while the picker is
  // waiting. The path has to be set before EndModal. EndModal only asks the loop to finish, so the
  // dialog still exists when its path is read on the next line.
  void Notify() override {
    if (m_dialog == nullptr) return;
    if (m_answer == wxID_OK) m_dialog->SetPath(m_path);
    m_dialog->EndModal(m_answer);
    answered = m_dialog->GetPath();
    Stop();
  }
  wxString answered;  // the dialog's path when it was ended

 private:
  int m_answer;
  wxString m_path;
  wxFileDialog* m_dialog = nullptr;
};

TEST_F(ButtonEvents, FilePickerReportsAChosenFileAndNothingOnCancel) {
  const std::string folder = testpaths::ScratchDir();
  const wxString before = wxGetCwd();
  // The picker asks for the change of folder, which makes the comparison of the working folder at
  // the end a real check.
  auto* picker =
      new MyFilePickerCtrl(frame->panel, 7003, folder + "/first.txt", "Save as", "*.txt",
                           wxPoint(20, 20), wxSize(64, 29), wxFLP_SAVE | wxFLP_CHANGE_DIR, 8);
  kit::Pump();
  const wxString initial = picker->GetFileName().GetFullPath();
  {
    // The inner block limits the hook to this one dialog: it is unregistered before the second
    // answer is set up.
    FileDialogAnswer cancel(wxID_CANCEL, "");
    mouse.Click(picker, kit::Centre(picker));
  }
  kit::Pump(100);
  EXPECT_TRUE(frame->events.empty());
  EXPECT_EQ(picker->GetFileName().GetFullPath(), initial);

  wxString chosen;
  {
    FileDialogAnswer ok(wxID_OK, wxString(folder) + "/chosen.txt");
    mouse.Click(picker, kit::Centre(picker));
    // The path is copied out before the answer object goes out of scope. The click has returned by
    // then, which means that the modal dialog has ended.
    chosen = ok.answered;
  }
  kit::Pump(100);
  EXPECT_TRUE(chosen.EndsWith("/chosen.txt")) << chosen;
  ASSERT_EQ(frame->events.size(), 1u);
  EXPECT_EQ(frame->events[0].type, wxEVT_FILEPICKER_CHANGED);
  EXPECT_EQ(frame->events[0].id, 7003);
  // Compared with the path the dialog itself reported, so a different spelling of the same folder
  // by the dialog doesn't fail the test.
  EXPECT_EQ(picker->GetFileName().GetFullPath(), chosen);
  EXPECT_EQ(wxGetCwd(), before);
}

// Every assertion condition reported since the list was last cleared.
std::vector<wxString> assertConditions;
// The toolkit takes a plain function pointer, which can't carry captured state, so the conditions
// go into a global list. Returning normally lets the constructor under test carry on after its
// assertion.
void RecordAssert(const wxString&, int, const wxString&, const wxString& cond, const wxString&) {
  assertConditions.push_back(cond);
}

TEST(ChildControls, RefuseANullParentWithTheToolkitsAssertion) {
  // The scroll bar needs a target; it lives in a window of its own.
  auto* holder = new wxFrame(nullptr, wxID_ANY, "holder");
  auto* target = new wxScrolled<wxPanel>(holder);
  // The controls are wrapped in functions so that nothing is constructed while the array is
  // filled; the constructors must run after the recording handler is installed.
  const std::function<wxWindow*()> makers[] = {
      [] { return new MyTextButton(nullptr, 1, "OK", wxDefaultPosition, wxSize(64, 29)); },
      [] {
        return new MyBitmapButton1(nullptr, 1, wxBitmap(), wxDefaultPosition, wxSize(9, 9),
                                   *wxWHITE);
      },
      [] { return new MyBitmapButton2(nullptr, 1, wxBitmap(), wxDefaultPosition, wxSize(9, 9)); },
      [] {
        return new MyBitmapToggleButton1(nullptr, 1, wxBitmap(), wxDefaultPosition, wxSize(9, 9), 0,
                                         nullptr);
      },
      [] { return new MyStaticText(nullptr, 1, "text", wxDefaultPosition, wxSize(50, 15)); },
      [] { return new myDialogTitleBar(nullptr, wxBitmap(), "title", wxSize(-1, 15)); },
      // These two still make their toolkit window, so the toolkit's own complaints about the
      // missing parent come with their check.
      [] { return new MyScrolledWindow(nullptr); },
      [target] { return new MyScrollBar<wxPanel>(nullptr, target); },
  };
  wxAssertHandler_t previous = wxSetAssertHandler(RecordAssert);
  int index = 0;
  for (const auto& make : makers) {
    // Cleared for each maker, or the condition recorded for one control would let the next one
    // pass.
    assertConditions.clear();
    // Without a parent there is no window that would delete the control, so the test deletes it
    // itself.
    delete make();
    // Looks for the condition anywhere in the list, because further assertions may come with it.
    // The text has to match the toolkit's own wording exactly.
    EXPECT_THAT(assertConditions, testing::Contains(wxString("parent != 0"))) << "maker " << index;
    ++index;
  }
  // The handler is global to the process, so the previous one is put back before other tests run.
  wxSetAssertHandler(previous);
  holder->Destroy();
}

}  // namespace
