// The player container under Xvfb: its panes and controls after construction, the commands
// and calls its controls and the video toolbar's buttons and keys produce, the frame field,
// the effect settings and the face selection buttons.
#include <gtest/gtest.h>
#include <wx/intl.h>
#include <wx/tglbtn.h>

#include <memory>
#include <opencv2/core.hpp>
#include <vector>

#include "command_params.h"
#include "container_window.h"
#include "face_fixture.h"
#include "face_mask.h"
#include "my_bitmap_button1.h"
#include "my_bitmap_toggle_button1.h"
#include "my_editable_counter.h"
#include "my_radio_button.h"
#include "my_scrolled_window.h"
#include "my_slider.h"
#include "my_text_button.h"
#include "player.h"
#include "player_container.h"
#include "video_toolbar.h"

namespace {

using namespace containertest;
using Command = TestContainerHost::Command;

// The sender stays null because the tests compare it on its own: a recorded command has to equal
// this one while carrying the window that sent it.
Command Show(int index) {
  return {0, true, index, nullptr};
}
const Command kPlayPause = {12, false, -1, nullptr};
const Command kEffectChanged = {57, true, 0, nullptr};

// Counts the paints of a window; the window's own paint handler still runs.
struct PaintCounter {
  explicit PaintCounter(wxWindow* window) {
    window->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
      ++count;
      // Handlers added with Bind run before the window's own, so without Skip the event would end
      // here and the window would not be painted.
      event.Skip();
    });
  }
  int count = 0;
};

// Gives each test a fresh container with its toolbar and recording host. Tests act either through
// User, with simulated clicks and keys, or through PressKeyFor, which goes straight to the
// container's event handler.
struct ContainerTest : testing::Test {
  ContainerTest() : window(&host) {}
  PlayerContainer& container() { return *window.container; }
  VideoToolbar& toolbar() { return *window.container->videoToolbar; }
  // What the main window's frame keys do: a button event processed at once by the container.
  void PressKeyFor(int id) {
    // Play / pause is a toggle button and so has its own event type; an event of the plain button
    // type would not match its handler. ProcessEvent returns after the handlers have run, so the
    // commands can be checked without pumping.
    wxCommandEvent event(id == VideoToolbar::kPlayPauseId ? wxEVT_TOGGLEBUTTON : wxEVT_BUTTON, id);
    container().GetEventHandler()->ProcessEvent(event);
  }
  // Settles the event queue and forgets what came before.
  void Settle() {
    // Pumping comes first: a command from an event still in the queue would otherwise be recorded
    // after the clear and counted for the next step.
    Pump(150);
    host.commands.clear();
  }

  // The host is declared before the window that is given its address, so it is built earlier and
  // destroyed later.
  TestContainerHost host;
  ContainerWindow window;
  User user;
};

TEST_F(ContainerTest, StartsWithTheToolPanelAndThePlayerOnly) {
  wxAuiManager& manager = container().manager;
  EXPECT_TRUE(manager.GetPane("toolPanel").IsShown());
  EXPECT_TRUE(manager.GetPane("player").IsShown());
  EXPECT_FALSE(manager.GetPane("videoTB").IsShown());
  EXPECT_FALSE(manager.GetPane("selectionPanel").IsShown());
  EXPECT_TRUE(container().player->IsShownOnScreen());
  EXPECT_TRUE(container().toolPanel->IsShownOnScreen());
  EXPECT_EQ(container().toolPanel->GetSize().x, 137);

  EXPECT_TRUE(container().openButton->IsEnabled());
  EXPECT_FALSE(container().exportButton->IsEnabled());
  // IsThisEnabled looks at the child's own flag alone, so a disabled toolbar around enabled
  // buttons would not pass.
  for (wxWindow* child : toolbar().GetChildren()) EXPECT_FALSE(child->IsThisEnabled());
  EXPECT_FALSE(toolbar().playPauseButton->IsToggled());

  const EffectSettings settings = container().GetEffectSettings();
  EXPECT_EQ(settings.effect, 1);
  EXPECT_EQ(settings.strength, 5);
  EXPECT_EQ(settings.feather, 5);
  EXPECT_EQ(settings.padding, 5);
  // The ranges: values past either end are clamped to them.
  const std::pair<MySlider*, std::pair<int, int>> ranges[] = {{container().strengthSlider, {1, 10}},
                                                              {container().featherSlider, {0, 10}},
                                                              {container().paddingSlider, {0, 10}}};
  for (const auto& [slider, range] : ranges) {
    slider->SetValue(-50);
    EXPECT_EQ(slider->GetValue(), range.first);
    slider->SetValue(50);
    EXPECT_EQ(slider->GetValue(), range.second);
  }

  // The tool panel's column: 20 pixels between controls, the big buttons centred.
  const int w = container().toolScroll->GetSize().x;
  EXPECT_EQ(w, 130);
  // With w = 130 the button starts at x = (130 - 64) / 2 = 33. It ends at y = 20 + 64 = 84, and
  // the gap of 20 puts the effect choice at 104.
  EXPECT_EQ(container().openButton->GetRect(), wxRect((w - 64) / 2, 20, 64, 64));
  EXPECT_EQ(container().effectChoice->GetPosition(), wxPoint(20, 104));
  const int strengthTop = container().strengthSlider->GetPosition().y;
  // The effect choice has three rows of 19 pixels, 57 in all. Its real height may be larger, so
  // 181 is a lower bound and the controls below are measured from the slider's actual top, 47
  // pixels apart.
  EXPECT_GE(strengthTop, 104 + 57 + 20);
  EXPECT_EQ(container().featherSlider->GetPosition(), wxPoint(0, strengthTop + 47));
  EXPECT_EQ(container().paddingSlider->GetPosition(), wxPoint(0, strengthTop + 94));
  EXPECT_EQ(container().exportButton->GetRect(), wxRect((w - 64) / 2, strengthTop + 141, 64, 64));
}

TEST(PlayerContainerLanguage, SelectionPanelWidthFollowsTheLanguage) {
  const std::pair<int, int> widths[] = {
      {wxLANGUAGE_ENGLISH, 140},         {wxLANGUAGE_ENGLISH_US, 140}, {wxLANGUAGE_FRENCH, 181},
      {wxLANGUAGE_FRENCH_CANADIAN, 181}, {wxLANGUAGE_GERMAN, 171},     {wxLANGUAGE_SPANISH, 184},
      {wxLANGUAGE_ITALIAN, 184},         {wxLANGUAGE_PORTUGUESE, 184}, {wxLANGUAGE_RUSSIAN, 181},
      {wxLANGUAGE_CHINESE, 140},         {wxLANGUAGE_JAPANESE, 132},   {wxLANGUAGE_DUTCH, 132},
      {wxLANGUAGE_UNKNOWN, 132},
  };
  for (const auto& [language, width] : widths)
    EXPECT_EQ(PlayerContainer::SelectionPanelWidth(language), width)
        << wxLocale::GetLanguageName(language);

  TestContainerHost host;
  // The language has to be set before the window is built: the width is expected to be right
  // straight after construction, before the panel is first shown.
  host.language = wxLANGUAGE_FRENCH;
  ContainerWindow window(&host);
  EXPECT_EQ(window.container->selectionPanelWidth, 181);
  window.container->ShowSelectionPanel(true);
  EXPECT_EQ(window.container->selectionPanel->GetSize().x, 181);
}

// One press or click with the state before it and what must follow. Both frame numbers count from
// 0 while the toolbar's field counts from 1, so shownAfter 9 is read as "10" there.
struct FrameCase {
  const char* what;
  int id;
  bool playing;
  int shown;  // the frame on the toolbar before
  std::vector<Command> expected;
  int shownAfter;
};

// The click test below picks rows by position, so new rows belong at the end. An empty command
// list means that the first or last frame is already shown and the button must do nothing.
const FrameCase kFrameCases[] = {
    {"first", 141, false, 10, {Show(0)}, 0},
    {"first while playing", 141, true, 10, {kPlayPause, Show(0), kPlayPause}, 0},
    {"previous", 142, false, 10, {Show(9)}, 9},
    {"previous on the first frame", 142, false, 0, {}, 0},
    {"next", 143, false, 10, {Show(11)}, 11},
    {"next on the last frame", 143, false, 99, {}, 99},
    {"last", 144, false, 10, {Show(99)}, 99},
    {"last while playing", 144, true, 10, {kPlayPause, Show(99)}, 99},
    {"play / pause", 140, false, 10, {kPlayPause}, 10},
    {"play / pause while playing", 140, true, 10, {kPlayPause}, 10},
};

TEST_F(ContainerTest, FrameKeysSendTheirCommands) {
  window.OpenVideo(100, 25.0f, 0);
  for (const FrameCase& c : kFrameCases) {
    SCOPED_TRACE(c.what);
    toolbar().SetFrame(c.shown);
    host.SetPlaying(c.playing);
    Settle();
    PressKeyFor(c.id);
    EXPECT_EQ(host.commands, c.expected);
    for (const Command& command : host.commands) EXPECT_EQ(command.sender, &container());
    EXPECT_EQ(toolbar().frameEntry->GetValue(), wxString::Format("%d", c.shownAfter + 1));
  }
  // First while playing pauses, jumps and plays again; last leaves playback paused.
  host.SetPlaying(true);
  // Button 141 sends play / pause twice, which cancels out, so playback goes on. Button 144 sends
  // it once, so playback stops.
  PressKeyFor(141);
  EXPECT_TRUE(host.IsPlaying());
  PressKeyFor(144);
  EXPECT_FALSE(host.IsPlaying());
}

TEST_F(ContainerTest, FrameButtonClicksSendTheirCommands) {
  window.OpenVideo(100, 25.0f, 0);
  const std::pair<wxWindow*, FrameCase> clicks[] = {
      {toolbar().firstButton, kFrameCases[0]},    {toolbar().previousButton, kFrameCases[2]},
      {toolbar().nextButton, kFrameCases[4]},     {toolbar().nextButton, kFrameCases[5]},
      {toolbar().lastButton, kFrameCases[6]},     {toolbar().playPauseButton, kFrameCases[8]},
      {toolbar().previousButton, kFrameCases[3]},
  };
  for (const auto& [button, c] : clicks) {
    SCOPED_TRACE(c.what);
    toolbar().SetFrame(c.shown);
    host.SetPlaying(c.playing);
    Settle();
    user.ClickCentre(button);
    EXPECT_EQ(host.commands, c.expected);
    EXPECT_EQ(toolbar().frameEntry->GetValue(), wxString::Format("%d", c.shownAfter + 1));
  }
  EXPECT_TRUE(toolbar().playPauseButton->IsToggled());
  user.MoveAway();
}

TEST_F(ContainerTest, TheSliderOfTheToolbarShowsTheFrameUnderIt) {
  window.OpenVideo(300, 25.0f, 0);
  Settle();
  MySlider* slider = toolbar().positionSlider;
  user.Click(slider, wxPoint(slider->GetSize().x / 2, 19));
  ASSERT_TRUE(PumpUntil([&] { return !host.commands.empty(); }));
  const int value = slider->GetValue();
  EXPECT_NEAR(value, 150, 5);
  ASSERT_EQ(host.commands.size(), 1u);
  // The slider counts frames from 1 and commands from 0: a value of 150 must send frame 149 and
  // leave 150 in the field. The sender is the toolbar here, not the container as with the frame
  // keys.
  EXPECT_EQ(host.commands[0], Show(value - 1));
  EXPECT_EQ(host.commands[0].sender, &toolbar());
  EXPECT_EQ(toolbar().frameEntry->GetValue(), wxString::Format("%d", value));
  user.MoveAway();
}

TEST_F(ContainerTest, ADisabledToolbarSendsNothing) {
  window.OpenVideo(100, 25.0f, 10);
  container().EnableVideoToolbar(false);
  Settle();
  // These events reach the container without passing through the buttons, so disabled buttons
  // alone would not stop them. The click below tries the other way in.
  for (int id = 140; id <= 144; ++id) PressKeyFor(id);
  user.ClickCentre(toolbar().nextButton);
  EXPECT_TRUE(host.commands.empty());

  // A hidden toolbar is disabled as a whole, whatever its buttons say.
  container().EnableVideoToolbar(true);
  container().ShowVideoToolbar(false);
  EXPECT_FALSE(container().manager.GetPane("videoTB").IsShown());
  // Unlike IsThisEnabled, IsEnabled also asks the parents, so the button counts as disabled once
  // the toolbar around it is.
  EXPECT_FALSE(toolbar().nextButton->IsEnabled());
  for (int id = 140; id <= 144; ++id) PressKeyFor(id);
  EXPECT_TRUE(host.commands.empty());

  container().ShowVideoToolbar(true);
  EXPECT_TRUE(container().manager.GetPane("videoTB").IsShown());
  PressKeyFor(143);
  EXPECT_EQ(host.commands, std::vector<Command>{Show(11)});
  user.MoveAway();
}

TEST_F(ContainerTest, EnterInTheFrameFieldGoesToTheTypedFrame) {
  window.OpenVideo(100, 25.0f, 10);
  Settle();
  MyEditableCounter* field = toolbar().frameEntry;
  user.ClickCentre(field);
  field->SelectAll();
  user.Type("4x2");  // the field takes digits only
  EXPECT_EQ(field->GetValue(), "42");
  user.Key(WXK_RETURN);
  EXPECT_EQ(host.commands, std::vector<Command>{Show(41)});
  EXPECT_EQ(field->GetValue(), "42");

  // With 100 frames the valid numbers are 1 to 100: both ends are tried, and 0 and 101 just beyond
  // them. The typed number less one is the frame asked for, so 55 gives 54.
  const std::pair<const char*, std::vector<Command>> typed[] = {
      {"0", {}},   {"", {}},         {"-3", {}},          {"abc", {}},
      {"101", {}}, {"1", {Show(0)}}, {"100", {Show(99)}}, {"55", {Show(54)}},
  };
  for (const auto& [text, expected] : typed) {
    SCOPED_TRACE(text);
    toolbar().SetFrame(41);
    host.commands.clear();
    // ChangeValue puts in the text without the keyboard and without a text event, so "-3" and
    // "abc" reach the Enter handler although they could not be typed.
    field->ChangeValue(text);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    field->ProcessWindowEvent(enter);
    EXPECT_EQ(host.commands, expected);
    // A number that is not a frame puts the current frame back.
    if (expected.empty()) {
      EXPECT_EQ(field->GetValue(), "42");
    }
  }
  user.MoveAway();
}

TEST_F(ContainerTest, EffectChangesRepaintAndSendCommand57OnlyWhileNoDisplayThreadRuns) {
  PaintCounter paints(container().player);
  MyRadioButton* effect = container().effectChoice;
  // Rows are 19 pixels high and the click goes to the middle: row 2 is hit at y = 2 * 19 + 9 = 47.
  const auto clickRow = [&](int row) { user.Click(effect, wxPoint(30, row * 19 + 9)); };

  // Before a medium opens the Player has no display-thread pointer: nothing is sent.
  Settle();
  clickRow(0);
  EXPECT_EQ(effect->GetSelection(), 0);
  EXPECT_TRUE(host.commands.empty());

  window.OpenVideo(100, 25.0f, 0);
  struct Step {
    const char* what;
    bool playing;
    std::function<void()> act;
    EffectSettings after;
  };
  MySlider* strength = container().strengthSlider;
  MySlider* feather = container().featherSlider;
  // The steps build on each other: each expected result keeps what earlier steps set, such as
  // strength 10 from the second step on, so their order matters. A click 3 pixels from a slider's
  // right end gives its maximum, one 2 pixels from the left its minimum.
  const Step steps[] = {
      {"effect while paused", false, [&] { clickRow(2); }, {2, 5, 5, 5}},
      {"strength while paused",
       false,
       [&] { user.Click(strength, wxPoint(strength->GetSize().x - 3, 20)); },
       {2, 10, 5, 5}},
      {"effect while playing", true, [&] { clickRow(1); }, {1, 10, 5, 5}},
      {"feather while playing", true, [&] { user.Click(feather, wxPoint(2, 20)); }, {1, 10, 0, 5}},
      {"feather while paused",
       false,
       [&] { user.Click(feather, wxPoint(feather->GetSize().x - 3, 20)); },
       {1, 10, 10, 5}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    host.SetPlaying(step.playing);
    Settle();
    paints.count = 0;
    step.act();
    Pump(100);
    const EffectSettings now = container().GetEffectSettings();
    EXPECT_EQ(now.effect, step.after.effect);
    EXPECT_EQ(now.strength, step.after.strength);
    EXPECT_EQ(now.feather, step.after.feather);
    EXPECT_EQ(now.padding, step.after.padding);
    // The settings have to change either way. With a display thread running, neither a command nor
    // a paint may follow; without one, both must.
    if (step.playing) {
      EXPECT_TRUE(host.commands.empty());
      EXPECT_EQ(paints.count, 0);
    } else {
      EXPECT_EQ(host.commands, std::vector<Command>{kEffectChanged});
      if (!host.commands.empty()) {
        EXPECT_EQ(host.commands[0].sender, &container());
      }
      EXPECT_GT(paints.count, 0);
    }
  }
  user.MoveAway();
}

TEST_F(ContainerTest, SelectAllAndSelectNoneChangeTheFaceSelection) {
  using namespace facefixture;
  const cv::Mat rgb = TwoFaces();
  ASSERT_TRUE(container().player->LoadImageFile(SaveRgb(rgb, "two_faces.png")));
  std::unique_ptr<FaceMask> faces = NewFaceMask(rgb.size());
  ASSERT_EQ(Detect(*faces, rgb), 2);
  EXPECT_TRUE(container().manager.GetPane("selectionPanel").IsShown());
  Pump(150);
  PaintCounter paints(container().player);

  // No medium open: the buttons do nothing.
  user.ClickCentre(container().selectAllButton);
  user.ClickCentre(container().selectNoneButton);

  host.faceMask = faces.get();
  // The comparison gives 255 on every pixel that belongs to a face and 0 elsewhere, the form of
  // the selection mask, so a zero norm below means that exactly all faces are selected.
  const cv::Mat allFaces = faces->GetLabelMap() != FaceMask::kNoFace;
  const cv::Point inFirst = InsideFace(*faces, 0);
  // One face is deselected first; otherwise Select All could do nothing and still pass.
  faces->ToggleFaceAt(inFirst);
  ASSERT_EQ(faces->GetSelectionMask().at<uint8_t>(inFirst), 0);

  paints.count = 0;
  user.ClickCentre(container().selectAllButton);
  EXPECT_EQ(cv::norm(faces->GetSelectionMask(), allFaces, cv::NORM_INF), 0);
  EXPECT_GT(paints.count, 0);

  paints.count = 0;
  user.ClickCentre(container().selectNoneButton);
  EXPECT_EQ(cv::countNonZero(faces->GetSelectionMask()), 0);
  EXPECT_GT(paints.count, 0);
  EXPECT_TRUE(host.commands.empty());
  // The face map is a local that dies before the fixture's window, so the host must let go of it
  // while it still exists.
  host.faceMask = nullptr;
  user.MoveAway();
}

TEST_F(ContainerTest, OpenAndExportButtonsCallTheMainWindow) {
  user.ClickCentre(container().openButton);
  user.ClickCentre(container().exportButton);  // disabled
  EXPECT_EQ(host.openCalls, 1);
  EXPECT_EQ(host.exportCalls, 0);
  container().exportButton->Enable(true);
  user.ClickCentre(container().exportButton);
  EXPECT_EQ(host.exportCalls, 1);
  EXPECT_TRUE(host.commands.empty());
  user.MoveAway();
}

TEST_F(ContainerTest, TheToolbarFitsTheWindowWidth) {
  window.OpenVideo(100, 25.0f, 0);
  window.frame->SetClientSize(880, 600);
  container().SetSize(880, 600);
  container().FitVideoToolbar();
  Pump(150);
  EXPECT_EQ(toolbar().GetSize(), wxSize(880, 27));
  const int left = toolbar().sliderLeft;
  // The slider takes all the width to the right of sliderLeft, so a left edge at 200 would give
  // 680 pixels.
  EXPECT_EQ(toolbar().positionSlider->GetRect(), wxRect(left, 0, 880 - left, 25));
  EXPECT_TRUE(toolbar().IsShownOnScreen());
  EXPECT_EQ(container().toolPanel->GetSize().x, 137);
}

}  // namespace
