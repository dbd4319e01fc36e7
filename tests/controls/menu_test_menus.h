// The menus of the menu tests, built as the main window builds its own: a bar with "File" and
// "Edit" over a shown test frame, a recent-videos submenu filled through MyFileHistory, a
// disabled entry and a disabled entry with a submenu. Every wxEVT_MENU that reaches the bar's
// parent is recorded.
#pragma once

#include <memory>
#include <vector>

#include "control_test_kit.h"
#include "my_file_history.h"
#include "my_menu_bar.h"
#include "my_menu_popup.h"
#include "my_menu_popup_item.h"

namespace menus {

enum Id : int {
  kOpenVideo = 110,
  kRecentVideos = 105,
  kRecentImages = 106,
  kExportVideo = 177,
  kExit = 5006,
  kCopy = 124,
  kPaste = 125,
  kFirstRecentVideo = 271,
  kFirstRecentImage = 291,
  kRadioA = 401,
  kRadioB = 402,
};

// Loads the embedded pictures once (the submenu arrow and the entries' bitmaps).
void LoadResources();

class TestMenus {
 public:
  TestMenus();
  ~TestMenus();

  // The entry with window id `id` of `popup`.
  MyMenuPopupItem* Entry(MyMenuPopup* popup, int id) const;
  MyMenuBarItem* Title(size_t index) const { return bar->GetTitles().at(index); }
  // Whether any popup of the test is showing.
  bool AnyPopupShown() const;

  kit::TestFrame* frame;
  MyMenuBar* bar;
  MyMenuPopup* fileMenu;
  MyMenuPopup* recentVideosMenu;
  MyMenuPopup* recentImagesMenu;
  MyMenuPopup* editMenu;
  std::unique_ptr<MyFileHistory> recentVideos;
  std::vector<int> menuEvents;
};

}  // namespace menus
