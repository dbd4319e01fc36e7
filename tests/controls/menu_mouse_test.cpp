// The menus under a real pointer (XTest on the test's own X server): opening from the bar,
// submenus after the delay, choosing an entry, every way the menus close without a choice, and
// popups or the bar destroyed while a menu is open.
#include <gtest/gtest.h>
#include <wx/stopwatch.h>

#include "menu_test_menus.h"
#include "my_menu_popup_handler.h"

using menus::TestMenus;

namespace {

// Long enough for the 300 ms submenu delay to pass under a loaded machine.
constexpr int kPastDelayMs = 450;

// Drives a fresh set of menus with a real pointer. A click on a title opens its popup and gives
// the bar the mouse capture; from then on MyMenuPopupHandler, shared by all menus, holds the
// owner, the topmost popup and the timer with the pending submenu. The tests read that state after
// each movement or click, along with the ids collected in `menuEvents`.
class MenuMouseTest : public testing::Test {
 protected:
  void SetUp() override { m = std::make_unique<TestMenus>(); }
  // The order matters: the button is let go first so that no press carries over into the next
  // test, then the shared handler drops its open chain while the windows still exist. The pointer
  // leaves before the menus are destroyed, so it doesn't rest where the next test's menus appear.
  void TearDown() override {
    mouse.Release();
    MyMenuPopupHandler::Get()->CloseAll();
    mouse.MoveAway();
    m.reset();
  }

  // Presses and releases the left button on title `index`; the menu stays open.
  void ClickTitle(size_t index) { mouse.Click(m->Title(index), kit::Centre(m->Title(index))); }
  void MoveOnto(wxWindow* window) { mouse.MoveTo(window, kit::Centre(window)); }
  MyMenuPopupItem* FileEntry(int id) const { return m->Entry(m->fileMenu, id); }
  MyMenuPopupItem* RecentVideo(size_t i) const {
    return m->Entry(m->recentVideosMenu, menus::kFirstRecentVideo + static_cast<int>(i));
  }
  // Takes the slow route through hovering, so the submenu opens by the timer. It polls for up to 2
  // seconds rather than sleeping for a fixed time, and returns as soon as the submenu is visible.
  void OpenRecentVideos() {
    ClickTitle(0);
    MoveOnto(FileEntry(menus::kRecentVideos));
    ASSERT_TRUE(kit::PumpUntil([this] { return m->recentVideosMenu->IsShown(); }, 2000));
  }
  // Everything a close leaves: no popup, no capture, the handler detached.
  void ExpectAllClosed() {
    EXPECT_FALSE(m->AnyPopupShown());
    EXPECT_FALSE(m->bar->HasCapture());
    EXPECT_EQ(MyMenuPopupHandler::Get()->GetOwner(), nullptr);
    EXPECT_EQ(MyMenuPopupHandler::Get()->GetTop(), nullptr);
  }

  // Held by pointer so that TearDown decides when the menus are destroyed, after the handler has
  // let go of them.
  std::unique_ptr<TestMenus> m;
  kit::Mouse mouse;
};

TEST_F(MenuMouseTest, PressingATitleOpensItsMenuBelowItAndTheReleaseKeepsItOpen) {
  MyMenuBarItem* file = m->Title(0);
  mouse.MoveTo(file, kit::Centre(file));
  // Press and release are separate steps here, because the menu has to be open already while the
  // button is still down. The bar holds the capture from that point, although the popup is a
  // different window.
  mouse.Press();
  ASSERT_TRUE(m->fileMenu->IsShown());
  const wxRect title = file->GetScreenRect();
  EXPECT_EQ(m->fileMenu->GetScreenPosition(), wxPoint(title.x, title.y + title.height));
  EXPECT_TRUE(m->bar->HasCapture());
  EXPECT_EQ(MyMenuPopupHandler::Get()->GetOwner(), m->bar);

  mouse.Release();
  EXPECT_TRUE(m->fileMenu->IsShown()) << "the release that ends the opening press keeps it";
  EXPECT_FALSE(m->editMenu->IsShown());
  EXPECT_TRUE(m->menuEvents.empty());
}

TEST_F(MenuMouseTest, HoveringAnEntryWithASubmenuOpensItBesideTheEntryAfterTheDelay) {
  ClickTitle(0);
  MyMenuPopupItem* recent = FileEntry(menus::kRecentVideos);
  wxStopWatch watch;
  MoveOnto(recent);
  // On a slow machine the move alone may use up the 300 ms, and an open submenu would then be
  // correct. The check is made only while clearly less than the delay has passed.
  if (watch.Time() < 250) {
    EXPECT_FALSE(m->recentVideosMenu->IsShown()) << "opened before the delay";
  }
  EXPECT_EQ(MyMenuPopupHandler::Get()->GetTimer()->GetPending(), m->recentVideosMenu);
  kit::Pump(kPastDelayMs);
  ASSERT_TRUE(m->recentVideosMenu->IsShown());
  const wxRect entry = recent->GetScreenRect();
  // GetRight() is the last column inside the rectangle, so the submenu starts one further: an
  // entry at x 5 with width 100 ends at 104, and the submenu starts at 105.
  EXPECT_EQ(m->recentVideosMenu->GetScreenPosition(), wxPoint(entry.GetRight() + 1, entry.y));
  EXPECT_TRUE(m->fileMenu->IsShown());
  EXPECT_EQ(MyMenuPopupHandler::Get()->GetTop(), m->recentVideosMenu);
}

TEST_F(MenuMouseTest, MotionOverTheSameEntryDoesNotPostponeItsSubmenu) {
  ClickTitle(0);
  MyMenuPopupItem* recent = FileEntry(menus::kRecentVideos);
  wxStopWatch watch;
  // Keep moving inside the entry for well over the delay.
  for (int i = 0; !m->recentVideosMenu->IsShown() && watch.Time() < 1500; ++i) {
    // The points stay between x 20 and 83 and y 8 and 13, inside the one 23-pixel row, yet differ
    // from step to step so that each is a real motion. If motion restarted the delay, the loop
    // would run out at 1500 ms with the submenu still hidden.
    mouse.MoveTo(recent, wxPoint(20 + 7 * (i % 10), 8 + i % 6));
  }
  EXPECT_TRUE(m->recentVideosMenu->IsShown()) << "each motion restarted the delay";
}

TEST_F(MenuMouseTest, OnlyTheLastRequestWithinTheDelayHappens) {
  ClickTitle(0);
  MoveOnto(FileEntry(menus::kRecentVideos));
  // The second hover comes before the first request is due and replaces it. The wait that follows
  // is long enough for the first one to have fired, had it survived.
  MoveOnto(FileEntry(menus::kOpenVideo));
  kit::Pump(kPastDelayMs);
  EXPECT_FALSE(m->recentVideosMenu->IsShown());
  EXPECT_TRUE(m->fileMenu->IsShown());
}

TEST_F(MenuMouseTest, HoveringAnOrdinaryEntryClosesTheOpenSubmenuAfterTheDelay) {
  OpenRecentVideos();
  MoveOnto(FileEntry(menus::kExit));
  // Closing goes through the same delay as opening, so the submenu is still there right after the
  // move.
  EXPECT_TRUE(m->recentVideosMenu->IsShown());
  kit::Pump(kPastDelayMs);
  EXPECT_FALSE(m->recentVideosMenu->IsShown());
  EXPECT_TRUE(m->fileMenu->IsShown());
}

TEST_F(MenuMouseTest, MovingOffEveryPopupCancelsAPendingSubmenu) {
  ClickTitle(0);
  MoveOnto(FileEntry(menus::kRecentVideos));
  mouse.MoveAway();
  // Leaving the popups drops the pending request at once, unlike moving to another entry, which
  // replaces it. The pump then shows that nothing fires later.
  EXPECT_EQ(MyMenuPopupHandler::Get()->GetTimer()->GetPending(), nullptr);
  kit::Pump(kPastDelayMs);
  EXPECT_FALSE(m->recentVideosMenu->IsShown());
  EXPECT_TRUE(m->fileMenu->IsShown()) << "moving away closes nothing";
}

TEST_F(MenuMouseTest, ClickingAnEntryWithASubmenuOpensItAtOnce) {
  ClickTitle(0);
  mouse.Click(FileEntry(menus::kRecentVideos), wxPoint(10, 10));
  // No pump for the delay comes before this check: the click opens the submenu by itself. It is
  // not a choice either, so no event is posted.
  EXPECT_TRUE(m->recentVideosMenu->IsShown());
  EXPECT_TRUE(m->menuEvents.empty());
}

// `title` becomes part of the generated test name, so it must be unique and made of letters,
// digits or underscores. `inSubmenu` picks the route: hover into the submenu first, or click in
// the file menu directly.
struct ChoiceCase {
  const char* title;
  bool inSubmenu;
  int id;
};

// The base already derives from testing::Test, so the parameter comes from WithParamInterface
// instead of TestWithParam, which would bring in a second Test base.
class MenuChoiceTest : public MenuMouseTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(MenuChoiceTest, ReleaseOverAnEntryClosesTheChainThenPostsItsIdToTheBarsParent) {
  const ChoiceCase& c = GetParam();
  if (c.inSubmenu) {
    OpenRecentVideos();
  } else {
    ClickTitle(0);
  }
  MyMenuPopup* popup = c.inSubmenu ? m->recentVideosMenu : m->fileMenu;
  mouse.Click(m->Entry(popup, c.id), wxPoint(12, 11));
  ExpectAllClosed();
  // Exactly one event, also from inside a submenu: the popups on the way post nothing of their
  // own.
  ASSERT_EQ(m->menuEvents.size(), 1u);
  EXPECT_EQ(m->menuEvents[0], c.id);
}

INSTANTIATE_TEST_SUITE_P(Entries, MenuChoiceTest,
                         testing::Values(ChoiceCase{"Exit", false, menus::kExit},
                                         ChoiceCase{"OpenVideo", false, menus::kOpenVideo},
                                         ChoiceCase{"RecentVideo", true, menus::kFirstRecentVideo}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(MenuMouseTest, PressOnATitleDragToAnEntryAndReleaseChoosesIt) {
  MyMenuBarItem* file = m->Title(0);
  mouse.MoveTo(file, kit::Centre(file));
  mouse.Press();
  // The button stays down during the move, so press, drag and release are one gesture. The release
  // lands on an entry instead of the title, and so counts as a choice instead of keeping the menu
  // open.
  MoveOnto(FileEntry(menus::kOpenVideo));
  mouse.Release();
  ExpectAllClosed();
  EXPECT_EQ(m->menuEvents, std::vector<int>{menus::kOpenVideo});
}

TEST_F(MenuMouseTest, PressOutsideClosesEverythingAndIsDeliveredNowhere) {
  int pressesOnPanel = 0;
  // The counter would show a press that fell through to the window beneath. Skip() lets the
  // panel's normal handling go on.
  m->frame->panel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) {
    ++pressesOnPanel;
    e.Skip();
  });
  OpenRecentVideos();
  mouse.MoveTo(m->frame->panel, wxPoint(650, 380));
  mouse.Press();
  // Checked while the button is still down: the press closes the menus, not the release.
  ExpectAllClosed();
  EXPECT_EQ(pressesOnPanel, 0);
  mouse.Release();
  EXPECT_TRUE(m->menuEvents.empty());
}

enum class Closing { kRightClickOnBar, kSecondReleaseOverBar, kClickOnOtherTitle, kCaptureLost };

struct ClosingCase {
  const char* title;
  Closing how;
};

class MenuClosingTest : public MenuMouseTest, public testing::WithParamInterface<ClosingCase> {};

TEST_P(MenuClosingTest, ClosesEveryPopupAndPostsNothing) {
  OpenRecentVideos();
  switch (GetParam().how) {
    case Closing::kRightClickOnBar: {
      wxUIActionSimulator sim;
      mouse.MoveTo(m->bar, wxPoint(600, 12));
      // The right button is pressed through a simulator of its own. Checking before it is released
      // shows that the press alone closes the menus.
      sim.MouseDown(wxMOUSE_BTN_RIGHT);
      kit::Pump(60);
      ExpectAllClosed();
      sim.MouseUp(wxMOUSE_BTN_RIGHT);
      kit::Pump(60);
      break;
    }
    case Closing::kSecondReleaseOverBar:
      // The release of the click that opened the menu was the first one over the bar; this click,
      // on the bar at x 600, brings the second.
      mouse.Click(m->bar, wxPoint(600, 12));
      break;
    case Closing::kClickOnOtherTitle:
      // Moving onto the title switches menus; the click on it is a second release on the bar.
      ClickTitle(1);
      break;
    case Closing::kCaptureLost:
      // An unviewable grab window loses its grab: the server breaks it.
      m->frame->Hide();
      kit::PumpUntil([this] { return MyMenuPopupHandler::Get()->GetOwner() == nullptr; }, 2000);
      // Checked while the frame is still hidden, and again after the switch once it is back, so
      // showing the frame must not reopen anything.
      ExpectAllClosed();
      m->frame->Show();
      kit::Pump(100);
      break;
  }
  ExpectAllClosed();
  EXPECT_TRUE(m->menuEvents.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MenuClosingTest,
    testing::Values(ClosingCase{"RightClickOnBar", Closing::kRightClickOnBar},
                    ClosingCase{"SecondReleaseOverBar", Closing::kSecondReleaseOverBar},
                    ClosingCase{"ClickOnOtherTitle", Closing::kClickOnOtherTitle},
                    ClosingCase{"CaptureLost", Closing::kCaptureLost}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(MenuMouseTest, AReleaseOutsideEveryPopupChangesNothing) {
  MyMenuBarItem* file = m->Title(0);
  mouse.MoveTo(file, kit::Centre(file));
  mouse.Press();
  mouse.MoveAway();
  mouse.Release();
  // The chain and the capture both outlast the release, so the menu can still be used or closed by
  // a later click.
  EXPECT_TRUE(m->fileMenu->IsShown());
  EXPECT_TRUE(m->bar->HasCapture());
  EXPECT_TRUE(m->menuEvents.empty());
}

// Covers three ways in: a click on a disabled entry, a hover over a disabled submenu entry and a
// click on it. The wait is repeated after the last click so that a submenu opened late by the
// timer would show up too.
TEST_F(MenuMouseTest, DisabledEntriesPostNothingAndOpenNothing) {
  ClickTitle(0);
  mouse.Click(FileEntry(menus::kExportVideo), wxPoint(12, 11));
  EXPECT_TRUE(m->fileMenu->IsShown()) << "a click on a disabled entry keeps the menu";

  MyMenuPopupItem* images = FileEntry(menus::kRecentImages);
  MoveOnto(images);
  kit::Pump(kPastDelayMs);
  EXPECT_FALSE(m->recentImagesMenu->IsShown()) << "hover opened a disabled submenu";
  mouse.Click(images, wxPoint(12, 11));
  kit::Pump(kPastDelayMs);
  EXPECT_FALSE(m->recentImagesMenu->IsShown()) << "click opened a disabled submenu";
  EXPECT_TRUE(m->fileMenu->IsShown());
  EXPECT_TRUE(m->menuEvents.empty());
}

TEST_F(MenuMouseTest, MovingAlongTheBarSwitchesMenusAtOnce) {
  ClickTitle(0);
  MoveOnto(m->Title(1));
  EXPECT_TRUE(m->editMenu->IsShown()) << "switching waits for the submenu delay";
  // Nothing is pending on the timer, so the switch happened directly and not through the delay
  // used for submenus.
  EXPECT_EQ(MyMenuPopupHandler::Get()->GetTimer()->GetPending(), nullptr);
  EXPECT_FALSE(m->fileMenu->IsShown());
  const wxRect title = m->Title(1)->GetScreenRect();
  EXPECT_EQ(m->editMenu->GetScreenPosition(), wxPoint(title.x, title.y + title.height));
  MoveOnto(m->Title(0));
  EXPECT_TRUE(m->fileMenu->IsShown());
  EXPECT_FALSE(m->editMenu->IsShown());
}

TEST_F(MenuMouseTest, EscapeDoesNotCloseTheMenus) {
  OpenRecentVideos();
  // The key changes nothing at either level: both the menu and its submenu stay.
  mouse.Key(WXK_ESCAPE);
  EXPECT_TRUE(m->fileMenu->IsShown());
  EXPECT_TRUE(m->recentVideosMenu->IsShown());
}

TEST_F(MenuMouseTest, ARadioEntryPostsOnlyWhenItBecomesChecked) {
  auto* a = dynamic_cast<MyMenuPopupItemRadio*>(m->Entry(m->editMenu, menus::kRadioA));
  auto* b = dynamic_cast<MyMenuPopupItemRadio*>(m->Entry(m->editMenu, menus::kRadioB));
  ASSERT_TRUE(a && b);
  // The third round clicks `b` while it is already checked. That still closes the menu but posts
  // nothing, so three clicks give two events.
  for (MyMenuPopupItemRadio* radio : {a, b, b}) {
    ClickTitle(1);
    mouse.Click(radio, wxPoint(30, 11));
    ExpectAllClosed();
  }
  EXPECT_EQ(m->menuEvents, (std::vector<int>{menus::kRadioA, menus::kRadioB}));
  EXPECT_FALSE(a->IsChecked());
  EXPECT_TRUE(b->IsChecked());
}

// Destroying a member of an open chain, or the popup pending on the timer, closes the chain
// first; the handler keeps no pointer to it and the next menu works.
TEST_F(MenuMouseTest, DestroyingAPendingSubmenuClosesTheChainFirst) {
  ClickTitle(0);
  MoveOnto(FileEntry(menus::kRecentVideos));
  ASSERT_EQ(MyMenuPopupHandler::Get()->GetTimer()->GetPending(), m->recentVideosMenu);
  m->recentVideos.reset();
  m->recentVideosMenu->Destroy();
  // The pointer in the test's own set is cleared as soon as the popup is destroyed, before the
  // checks that look at the menus again.
  m->recentVideosMenu = nullptr;
  ExpectAllClosed();
  EXPECT_EQ(MyMenuPopupHandler::Get()->GetTimer()->GetPending(), nullptr);
  EXPECT_EQ(FileEntry(menus::kRecentVideos)->GetSubmenu(), nullptr);
  // Waits past the moment at which the cancelled request would have fired, to show that no timer
  // still acts on the destroyed popup.
  kit::Pump(kPastDelayMs);
  ClickTitle(0);
  // Having lost its submenu, the entry now behaves like an ordinary one: a click closes the menu
  // and posts the entry's own id.
  mouse.Click(FileEntry(menus::kRecentVideos), wxPoint(12, 11));
  ExpectAllClosed();
  EXPECT_EQ(m->menuEvents, std::vector<int>{menus::kRecentVideos});
}

TEST_F(MenuMouseTest, DestroyingAnOpenPopupClosesTheChainFirst) {
  OpenRecentVideos();
  MyMenuPopup* file = m->fileMenu;
  m->recentVideos.reset();
  file->Destroy();
  // The two submenus are destroyed along with the file menu, so all three pointers are cleared
  // together. The checks below then read the remaining windows and the handler one by one.
  m->fileMenu = m->recentVideosMenu = m->recentImagesMenu = nullptr;
  EXPECT_FALSE(m->editMenu->IsShown());
  EXPECT_FALSE(m->bar->HasCapture());
  EXPECT_EQ(MyMenuPopupHandler::Get()->GetOwner(), nullptr);
  EXPECT_EQ(MyMenuPopupHandler::Get()->GetTop(), nullptr);
  EXPECT_EQ(m->Title(0)->GetSubmenu(), nullptr);
  mouse.MoveAway();
  // Opening another menu and choosing from it shows that the shared handler is usable again after
  // the chain was broken up.
  ClickTitle(1);
  mouse.Click(m->Entry(m->editMenu, menus::kCopy), wxPoint(12, 11));
  EXPECT_EQ(m->menuEvents, std::vector<int>{menus::kCopy});
}

TEST_F(MenuMouseTest, DestroyingTheBarWhileAMenuIsOpenReleasesEverything) {
  OpenRecentVideos();
  // Hovering here leaves a request waiting on the timer. The bar is thus destroyed with everything
  // in use at once: open popups, the capture and a pending request.
  MoveOnto(FileEntry(menus::kExit));
  ASSERT_NE(MyMenuPopupHandler::Get()->GetTimer()->GetPending(), nullptr);
  m->bar->Destroy();
  EXPECT_FALSE(m->AnyPopupShown());
  EXPECT_EQ(MyMenuPopupHandler::Get()->GetOwner(), nullptr);
  EXPECT_EQ(MyMenuPopupHandler::Get()->GetTop(), nullptr);
  EXPECT_EQ(MyMenuPopupHandler::Get()->GetTimer()->GetPending(), nullptr);
  EXPECT_EQ(wxWindow::GetCapture(), nullptr);
  // Posting after the bar's parent stopped being the target reaches nobody.
  MyMenuPopupHandler::Get()->PostMenuEvent(menus::kExit);
  // Long enough both for a posted event to be delivered and for the old request to fall due, so
  // the empty list rules out either.
  kit::Pump(kPastDelayMs);
  EXPECT_TRUE(m->menuEvents.empty());
}

}  // namespace
