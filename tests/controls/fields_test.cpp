// The editable fields: the integer field's commit rules on their own, typing, keys and focus
// through the X server, the Tab chain and highlight of the text field, the owner-drawn spin
// button with its repeat, and the spin control that keeps both in step and reports each change
// once.
#include "app_theme.h"
#include "control_test_kit.h"
#include "input_kit.h"
#include "my_integer_ctrl.h"
#include "my_spin_button.h"
#include "my_spin_ctrl.h"
#include "my_text_ctrl.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/spinbutt.h>
#include <wx/uiaction.h>

#include <climits>

using inputkit::EventRecorder;
using kit::At;
using kit::Describe;
using kit::Same;

namespace {

// The recorder tells the two spin controls of one test apart by these ids, so they must differ.
constexpr int kSpinCtrlId = 7301;
constexpr int kOtherSpinCtrlId = 7302;

// Each test puts its fields on `frame->panel`. The recorder is bound to that same panel, so a
// command event that propagates up from a field ends in `recorder->entries`, and an event that
// never leaves the field is not seen.
class FieldsTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new kit::TestFrame(wxSize(480, 360));
    // Made before any field exists, so an event raised while a field is being constructed would be
    // counted as well.
    recorder = new EventRecorder(frame->panel);
    // Somewhere for the focus to go that is none of the fields under test.
    elsewhere = new wxTextCtrl(frame->panel, wxID_ANY, "", wxPoint(300, 300));
  }
  // The order matters: the recorder unbinds itself from the panel in its destructor and so has to
  // go while the panel still lives. Destroy() on a frame only schedules the deletion, and the pump
  // gives the event loop the time to carry it out.
  void TearDown() override {
    mouse.MoveAway();
    delete recorder;
    frame->Destroy();
    kit::Pump(30);
  }
  // The bounds are handed on as given, so a test may pass them in reverse. The pump lets the new
  // field settle before keys or focus reach it.
  MyIntegerCtrl* AddIntegerField(int value, int min, int max, const wxPoint& pos) {
    auto* field = new MyIntegerCtrl(frame->panel, value, min, max, wxSize(80, 20), 8);
    field->SetPosition(pos);
    kit::Pump(60);
    return field;
  }
  // Replaces the field's text by typing `text`, as a user does after selecting all.
  void TypeInto(wxTextCtrl* field, const char* text) {
    // Simulated keys go to whatever has the focus, so the focus must have arrived before the
    // typing starts. With everything selected, the first key replaces the old text.
    field->SetFocus();
    kit::Pump(40);
    field->SelectAll();
    Type(text);
  }
  // Sends the keys to the focused window without touching focus or selection. A second call
  // therefore appends: "7" followed by "5" leaves "75".
  void Type(const char* text) {
    wxUIActionSimulator().Text(text);
    kit::Pump(80);
  }
  // For keys that are not text, such as Return, Tab and the arrows. Like Type(), it relies on the
  // focus and pumps so that the effect can be checked on return.
  void Key(int keyCode, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator().Char(keyCode, modifiers);
    kit::Pump(80);
  }
  // Pumps before counting, so that events still in the queue are included. The count runs from the
  // start of the test, not from the previous call.
  size_t Posted(wxEventType type) {
    kit::Pump(40);
    return recorder->Count(type);
  }
  kit::TestFrame* frame = nullptr;
  EventRecorder* recorder = nullptr;
  wxTextCtrl* elsewhere = nullptr;
  kit::Mouse mouse;
};

TEST_F(FieldsTest, IntegerFieldClampsEveryCommitToItsRange) {
  // The bounds are given in reverse and the value lies outside them: the field must sort them to
  // 1..100 and pull 150 down to 100.
  MyIntegerCtrl* field = AddIntegerField(150, 100, 1, wxPoint(20, 20));
  EXPECT_EQ(field->GetId(), 0);
  EXPECT_EQ(field->GetMin(), 1);
  EXPECT_EQ(field->GetMax(), 100);
  EXPECT_EQ(field->GetValue(), 100);
  struct Commit {
    int typed, value;
  } commits[] = {{0, 1}, {50, 50}, {100, 100}, {101, 100}, {INT_MIN, 1}};
  // Both the number and the shown text must follow each commit; the qualified call reads the text,
  // because the field's own GetValue() returns the number.
  for (const Commit& c : commits) {
    field->SetValueFromText(c.typed);
    EXPECT_EQ(field->GetValue(), c.value) << c.typed;
    EXPECT_EQ(field->wxTextCtrl::GetValue(), wxString::Format("%i", c.value)) << c.typed;
  }
  // Starting from 100, the commits 0, 50, 100 and INT_MIN change the value (to 1, 50, 100 and 1).
  // 101 is clamped to the 100 already there and raises nothing, which makes four events out of
  // five commits.
  EXPECT_EQ(recorder->Count(wxEVT_TEXT), 4u) << "a text event for each commit that changed";
  struct Parse {
    const char* text;
    int value;
  } parses[] = {{"42", 42}, {"-7", -7}, {"", 1}, {"-", 1}, {"99999999999", INT_MAX}};
  // ParseText() does not clamp to the range: -7 comes back as it is and a number too large for an
  // int becomes INT_MAX. Text without a number gives 1, the lower bound here.
  for (const Parse& p : parses) {
    field->ChangeValue(p.text);
    EXPECT_EQ(field->ParseText(), p.value) << "'" << p.text << "'";
  }
  EXPECT_EQ(recorder->Count(wxEVT_TEXT), 4u) << "ChangeValue raises nothing";
}

TEST_F(FieldsTest, IntegerSetterRaisesNoEventAndPutsTheCaretAfterOneDigit) {
  MyIntegerCtrl* field = AddIntegerField(20, 0, 100, wxPoint(20, 20));
  // One digit gives a text of length 1, so insertion point 1 is behind it.
  field->SetValue(7);
  EXPECT_EQ(field->wxTextCtrl::GetValue(), "7");
  EXPECT_EQ(field->GetInsertionPoint(), 1);
  // The same value twice, and then one above the maximum: neither the repeat nor the clamping to
  // 100 may raise a text event, which the final count of 0 confirms.
  field->SetValue(42);
  field->SetValue(42);
  EXPECT_EQ(field->GetValue(), 42);
  field->SetValue(400);
  EXPECT_EQ(field->GetValue(), 100);
  EXPECT_EQ(Posted(wxEVT_TEXT), 0u);
}

TEST_F(FieldsTest, TypingRefusesNonDigitsAndCommitsOnEnterOrLeaving) {
  MyIntegerCtrl* field = AddIntegerField(5, 1, 100, wxPoint(20, 20));
  TypeInto(field, "4x2");
  EXPECT_EQ(field->wxTextCtrl::GetValue(), "42") << "the x is refused";
  EXPECT_EQ(field->GetValue(), 42);
  // The value follows the typing as long as the number is in range: 5, then 50. 500 exceeds 100,
  // so the value stays at 50 while the text keeps what was typed, until Return clamps it.
  TypeInto(field, "500");
  EXPECT_EQ(field->wxTextCtrl::GetValue(), "500") << "shown as typed";
  EXPECT_EQ(field->GetValue(), 50) << "the last number in range";
  Key(WXK_RETURN);
  EXPECT_EQ(field->GetValue(), 100);
  EXPECT_EQ(field->wxTextCtrl::GetValue(), "100");
  // 0 is below the minimum of 1, so the value stays at 100 until the focus leaves and the text is
  // committed as 1.
  TypeInto(field, "0");
  EXPECT_EQ(field->GetValue(), 100);
  elsewhere->SetFocus();
  kit::Pump(80);
  EXPECT_EQ(field->GetValue(), 1) << "leaving the field commits";
  EXPECT_EQ(field->wxTextCtrl::GetValue(), "1");
  // "05" where the value is 5 shows "5" at once.
  field->SetValue(5);
  // The value is already 5 when the text becomes "05", so this checks that the text is tidied even
  // though the number does not change.
  TypeInto(field, "05");
  EXPECT_EQ(field->wxTextCtrl::GetValue(), "5");
  EXPECT_EQ(field->GetValue(), 5);
}

TEST_F(FieldsTest, ArrowKeysStepAndStopAtTheBounds) {
  MyIntegerCtrl* field = AddIntegerField(99, 1, 100, wxPoint(20, 20));
  field->SetFocus();
  kit::Pump(40);
  Key(WXK_UP);
  EXPECT_EQ(field->GetValue(), 100);
  // The baseline for the counts below. The step from 99 to 100 is the one event so far.
  const size_t texts = Posted(wxEVT_TEXT);
  EXPECT_EQ(texts, 1u);
  Key(WXK_UP);
  EXPECT_EQ(field->GetValue(), 100);
  EXPECT_EQ(field->wxTextCtrl::GetValue(), "100");
  EXPECT_EQ(Posted(wxEVT_TEXT), texts) << "nothing changed at the maximum";
  Key(WXK_DOWN);
  EXPECT_EQ(field->GetValue(), 99);
  EXPECT_EQ(Posted(wxEVT_TEXT), texts + 1);
}

// The links are set by hand: a to b, b to c and b back to a. a has no previous field and c no next
// one, which gives the two edge cases at the ends of the chain.
TEST_F(FieldsTest, TabFollowsTheChainAndTheTextLightsWithFocusOrPointer) {
  auto* a = new MyTextCtrl(frame->panel, 11, "a", wxSize(60, 20), 8);
  auto* b = new MyTextCtrl(frame->panel, 12, "b", wxSize(60, 20), 8);
  auto* c = new MyTextCtrl(frame->panel, 13, "c", wxSize(60, 20), 8);
  a->SetPosition(wxPoint(20, 20));
  b->SetPosition(wxPoint(100, 20));
  c->SetPosition(wxPoint(180, 20));
  a->SetNextCtrl(b);
  // A link to itself would trap Tab in the field, so the earlier link to b has to survive this
  // call.
  a->SetNextCtrl(a);  // ignored
  b->SetNextCtrl(c);
  b->SetPrevCtrl(a);
  EXPECT_EQ(a->GetNextCtrl(), b);
  kit::Pump(60);
  a->SetFocus();
  kit::Pump(60);
  Key(WXK_TAB);
  EXPECT_TRUE(b->HasFocus());
  Key(WXK_TAB);
  EXPECT_TRUE(c->HasFocus());
  Key(WXK_TAB);
  EXPECT_TRUE(c->HasFocus()) << "no link: Tab is consumed";
  b->SetFocus();
  kit::Pump(60);
  Key(WXK_TAB, wxMOD_SHIFT);
  EXPECT_TRUE(a->HasFocus());
  Key(WXK_TAB, wxMOD_SHIFT);
  EXPECT_TRUE(b->HasFocus()) << "without a previous field Shift+Tab goes to the next";

  // b received the focus last, so it is lit and a, which lost it, is plain again. c is then lit by
  // the pointer alone, without the focus.
  const wxColour lit = ThemeColor(SPECIAL_COLOR), plain = ThemeColor(TEXT_ENABLED_COLOR);
  EXPECT_EQ(b->GetForegroundColour(), lit);
  EXPECT_EQ(a->GetForegroundColour(), plain);
  mouse.MoveTo(c, wxPoint(10, 10));
  EXPECT_EQ(c->GetForegroundColour(), lit);
  mouse.MoveAway();
  EXPECT_EQ(c->GetForegroundColour(), plain);
  EXPECT_EQ(b->GetBackgroundColour(), ThemeColor(DARK_BACKGROUND_COLOR));
}

// The least height GTK accepts for the widget under the styles now applied to it. The natural
// height is fetched with it and dropped.
int MinimumHeight(wxWindow* window) {
  int minimum = 0, natural = 0;
  gtk_widget_get_preferred_height(static_cast<GtkWidget*>(window->GetHandle()), &minimum, &natural);
  return minimum;
}

// The native entry is the control sample: it shows that the desktop theme really demands at least
// 30 pixels, without which the low minimum of the own field would prove nothing. The last check is
// that the requested 14 pixels are kept.
TEST_F(FieldsTest, TextFieldsShrinkBelowTheDesktopMinimum) {
  auto* native = new wxTextCtrl(frame->panel, wxID_ANY, "1", wxPoint(20, 60), wxSize(60, 14));
  auto* own = new MyTextCtrl(frame->panel, wxID_ANY, "1", wxSize(60, 14), 8);
  own->SetPosition(wxPoint(100, 60));
  kit::Pump(100);
  EXPECT_GE(MinimumHeight(native), 30) << "the desktop theme's entry";
  EXPECT_LE(MinimumHeight(own), own->GetCharHeight() + 4) << "the text and little more";
  EXPECT_EQ(own->GetSize().y, 14);
}

// Adds a spin button with value 5 and the bounds 10 and 0, again in reverse, so the button has to
// sort them to 0..10.
class SpinButtonTest : public FieldsTest {
 protected:
  // The base fixture goes first, since the button needs its frame as parent.
  void SetUp() override {
    FieldsTest::SetUp();
    spin = new MySpinButton(frame->panel, 5, 10, 0, wxSize(19, 20));
    spin->SetPosition(wxPoint(20, 100));
    kit::Pump(60);
  }
  MySpinButton* spin = nullptr;
};

TEST_F(SpinButtonTest, StepsRaiseTheNativeEventsAndStopAtTheEnds) {
  EXPECT_EQ(spin->GetId(), 1);
  EXPECT_EQ(spin->GetMin(), 0);
  EXPECT_EQ(spin->GetMax(), 10);
  spin->SetValue(9);
  EXPECT_EQ(recorder->entries.size(), 0u) << "the setter raises nothing";
  // The step from 9 to 10 raises two events, first the direction and then the new position. The
  // second step finds the maximum, returns false and adds no entry, so the list holds exactly two.
  EXPECT_TRUE(spin->Step(1));
  EXPECT_FALSE(spin->Step(1));
  EXPECT_EQ(spin->GetValue(), 10);
  ASSERT_EQ(recorder->entries.size(), 2u);
  EXPECT_EQ(recorder->entries[0].type, wxEVT_SPIN_UP);
  EXPECT_EQ(recorder->entries[1].type, wxEVT_SPIN);
  EXPECT_EQ(recorder->entries[1].integer, 10);
  // A handler may veto a step.
  auto veto = [](wxSpinEvent& event) { event.Veto(); };
  // The lambda has a name because Unbind() finds a functor by its identity, and a second, equal
  // lambda would not match. While it is bound, Step(-1) must return false and leave 10 in place.
  frame->panel->Bind(wxEVT_SPIN_DOWN, veto);
  EXPECT_FALSE(spin->Step(-1));
  frame->panel->Unbind(wxEVT_SPIN_DOWN, veto);
  EXPECT_EQ(spin->GetValue(), 10);
  EXPECT_TRUE(spin->Step(-1));
  EXPECT_EQ(spin->GetValue(), 9);
}

TEST_F(SpinButtonTest, PressingAnArrowStepsAndHoldingItRepeats) {
  // y = 4 lies in the upper half of the 20 pixel high button and steps up from 5 to 6; y = 16 lies
  // in the lower half and steps down.
  mouse.Click(spin, wxPoint(9, 4));
  EXPECT_EQ(spin->GetValue(), 6);
  // A repeat that outlived the click would raise the value during this pause, and the next click
  // down would then not end at exactly 5.
  kit::Pump(600);
  mouse.Click(spin, wxPoint(9, 16));
  EXPECT_EQ(spin->GetValue(), 5);
  kit::Pump(600);
  mouse.MoveTo(spin, wxPoint(9, 4));
  mouse.Press();
  // Reaching 10 from 5 takes five steps, the press itself and four repeats, and all of them have
  // to fit into this time.
  kit::Pump(900);
  mouse.Release();
  EXPECT_EQ(spin->GetValue(), 10) << "repeated up to the maximum";
  const int held = spin->GetValue();
  kit::Pump(300);
  EXPECT_EQ(spin->GetValue(), held) << "the repeat ends with the release";
}

TEST_F(SpinButtonTest, DrawsWhiteArrowsThatLightUnderThePointer) {
  // 19 x 20: the arrows' widest rows are 7 pixels from x = 6, at y = 7 (up) and 13 (down).
  auto draw = [this](bool inside) {
    return kit::Render(spin->GetSize(), [&](wxDC& dc) { spin->Draw(dc, inside); });
  };
  wxImage image = draw(false);
  EXPECT_TRUE(Same(At(image, 9, 7), *wxWHITE));
  EXPECT_TRUE(Same(At(image, 9, 13), *wxWHITE));
  // The column x = 9 is the middle of the seven pixels from 6 to 12. Rows of 7, 5, 3 and 1 pixels
  // going up from y = 7 put the tip at y = 4.
  EXPECT_TRUE(Same(At(image, 9, 4), *wxWHITE)) << "the up arrow's tip";
  EXPECT_TRUE(Same(At(image, 2, 10), ThemeColor(WINDOW_BACKGROUND_COLOR)));
  EXPECT_TRUE(Same(At(image, 0, 10), ThemeColor(DARK_BACKGROUND_COLOR)));
  // Draw() is told only whether the pointer is inside, not where, so the real pointer has to stand
  // over the half that should light.
  mouse.MoveTo(spin, wxPoint(9, 3));  // the upper half
  image = draw(true);
  EXPECT_TRUE(Same(At(image, 9, 7), ThemeColor(SPECIAL_COLOR))) << Describe(At(image, 9, 7));
  EXPECT_TRUE(Same(At(image, 9, 13), *wxWHITE));
}

class SpinCtrlTest : public FieldsTest {
 protected:
  // Starts at 64 in 0..100, so one step either way stays clear of the bounds. The height of 17 is
  // shared by both parts.
  MySpinCtrl* AddSpinCtrl(int id, const wxPoint& pos) {
    auto* ctrl = new MySpinCtrl(frame->panel, id, 64, 0, 100, wxSize(110, 17), 8);
    ctrl->SetPosition(pos);
    kit::Pump(60);
    return ctrl;
  }
  // What reached the parent other than the spin controls' own reports.
  size_t Stray() const { return recorder->entries.size() - recorder->Count(wxEVT_SPIN); }
};

TEST_F(SpinCtrlTest, TheArrowsAndTheSetterKeepBothPartsInStep) {
  MySpinCtrl* ctrl = AddSpinCtrl(kSpinCtrlId, wxPoint(20, 20));
  // The button takes a fixed 19 pixels of the width and the text field the remaining 91.
  EXPECT_EQ(ctrl->GetSpinButton()->GetSize(), wxSize(19, 17));
  EXPECT_EQ(ctrl->GetTextCtrl()->GetSize(), wxSize(110 - 19, 17));
  ctrl->SetValue(70);
  EXPECT_EQ(ctrl->GetValue(), 70);
  EXPECT_EQ(ctrl->GetSpinButton()->GetValue(), 70);
  EXPECT_EQ(Posted(wxEVT_SPIN), 0u);
  mouse.Click(ctrl->GetSpinButton(), wxPoint(9, 3));
  EXPECT_EQ(ctrl->GetValue(), 71);
  EXPECT_EQ(ctrl->GetTextCtrl()->wxTextCtrl::GetValue(), "71");
  EXPECT_EQ(Posted(wxEVT_SPIN), 1u);
  // The report carries the control's own id, not that of the button that was clicked.
  EXPECT_EQ(recorder->Count(wxEVT_SPIN, kSpinCtrlId), 1u);
  EXPECT_EQ(Stray(), 0u) << "the children's own events end at the control";
}

TEST_F(SpinCtrlTest, EveryTypedChangeIsReportedOnce) {
  MySpinCtrl* ctrl = AddSpinCtrl(kSpinCtrlId, wxPoint(20, 20));
  MyIntegerCtrl* field = ctrl->GetTextCtrl();
  // The reports add up as follows: 7 is the first, 75 the second, 750 adds none, Return clamps it
  // to 100 for the third, and stepping down to 99 makes the fourth.
  TypeInto(field, "7");
  EXPECT_EQ(ctrl->GetValue(), 7);
  EXPECT_EQ(ctrl->GetSpinButton()->GetValue(), 7);
  EXPECT_EQ(Posted(wxEVT_SPIN), 1u);
  Type("5");
  EXPECT_EQ(ctrl->GetValue(), 75);
  EXPECT_EQ(Posted(wxEVT_SPIN), 2u);
  Type("0");  // 750: out of range, nothing committed yet
  EXPECT_EQ(ctrl->GetValue(), 75);
  EXPECT_EQ(Posted(wxEVT_SPIN), 2u);
  Key(WXK_RETURN);
  EXPECT_EQ(ctrl->GetValue(), 100);
  EXPECT_EQ(ctrl->GetSpinButton()->GetValue(), 100);
  EXPECT_EQ(Posted(wxEVT_SPIN), 3u);
  // Nothing is checked between the two keys: a report for the key at the maximum would show up as
  // a fifth below.
  Key(WXK_UP);  // at the maximum: no change, no report
  Key(WXK_DOWN);
  EXPECT_EQ(ctrl->GetValue(), 99);
  EXPECT_EQ(Posted(wxEVT_SPIN), 4u);
  EXPECT_EQ(Stray(), 0u);
}

TEST_F(SpinCtrlTest, TwoControlsEachHearOnlyTheirOwnChildren) {
  MySpinCtrl* first = AddSpinCtrl(kSpinCtrlId, wxPoint(20, 20));
  MySpinCtrl* second = AddSpinCtrl(kOtherSpinCtrlId, wxPoint(20, 60));
  // y = 14 is in the lower half of the 17 pixel high button, so the second control goes from 64 to
  // 63 and the first must not move.
  mouse.Click(second->GetSpinButton(), wxPoint(9, 14));
  EXPECT_EQ(second->GetValue(), 63);
  EXPECT_EQ(first->GetValue(), 64);
  TypeInto(first->GetTextCtrl(), "12");
  EXPECT_EQ(first->GetValue(), 12);
  EXPECT_EQ(second->GetValue(), 63);
  kit::Pump(40);
  EXPECT_EQ(recorder->Count(wxEVT_SPIN, kOtherSpinCtrlId), 1u);
  // Both 1 and 12 are in range, so each keystroke changes the value and is reported.
  EXPECT_EQ(recorder->Count(wxEVT_SPIN, kSpinCtrlId), 2u) << "1, then 12";
}

}  // namespace
