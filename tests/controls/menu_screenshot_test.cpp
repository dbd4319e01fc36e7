// A screenshot of the File menu with its open "Recent videos..." submenu, taken from the X
// server with ImageMagick's import, in the "Dark" and "Light" themes. The test checks the
// colours on the real screen; the cropped pictures are kept for a person to look at when
// QUIVERLY_SCREENSHOT_DIR names a folder:
//   cmake --build build && cd build/tests && QUIVERLY_SCREENSHOT_DIR=$PWD
//   ../../tests/support/run_under_xvfb.sh ./menu_mouse_test --gtest_filter='*Screenshot*'
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <cstdlib>
#include <memory>

#include "app_theme.h"
#include "menu_test_menus.h"
#include "my_menu_popup_handler.h"
#include "run_program.h"
#include "test_paths.h"

using kit::At;
using kit::Describe;
using kit::Same;

namespace {

wxImage GrabScreen(const std::string& path) {
  auto result = testsupport::RunProgram({"import", "-window", "root", path});
  EXPECT_EQ(result.exitCode, 0) << "import -window root " << path;
  wxImage image;
  image.LoadFile(path, wxBITMAP_TYPE_PNG);
  return image;
}

// A point inside `window`'s screen rectangle, `dx` from its right edge, vertically centred.
wxPoint RightPart(const wxWindow* window, int dx) {
  const wxRect r = window->GetScreenRect();
  return wxPoint(r.GetRight() - dx, r.y + r.height / 2);
}

class MenuScreenshotTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SelectTheme(GetParam()));
    m = std::make_unique<menus::TestMenus>();
  }
  void TearDown() override {
    MyMenuPopupHandler::Get()->CloseAll();
    mouse.MoveAway();
    m.reset();
    SelectTheme("Dark");
  }
  std::unique_ptr<menus::TestMenus> m;
  kit::Mouse mouse;
};

TEST_P(MenuScreenshotTest, AnOpenMenuWithAnOpenSubmenu) {
  MyMenuBarItem* file = m->Title(0);
  mouse.Click(file, kit::Centre(file));
  MyMenuPopupItem* recent = m->Entry(m->fileMenu, menus::kRecentVideos);
  mouse.MoveTo(recent, kit::Centre(recent));
  ASSERT_TRUE(kit::PumpUntil([&] { return m->recentVideosMenu->IsShown(); }, 2000));
  MyMenuPopupItem* newest = m->Entry(m->recentVideosMenu, menus::kFirstRecentVideo);
  mouse.MoveTo(newest, wxPoint(20, 11));
  kit::Pump(450);

  const std::string full = testpaths::ScreenshotDir() + "/menu_screen_" + GetParam() + ".png";
  wxImage screen = GrabScreen(full);
  ASSERT_TRUE(screen.IsOk());
  const wxColour dark = ThemeColor(DARK_BACKGROUND_COLOR);
  const wxColour window = ThemeColor(WINDOW_BACKGROUND_COLOR);
  struct Probe {
    const char* what;
    wxPoint at;
    wxColour expected;
  };
  const wxRect recentRect = recent->GetScreenRect();
  const Probe probes[] = {
      {"open title", file->GetScreenPosition() + wxPoint(2, 2), dark},
      {"bar", m->bar->GetScreenRect().GetTopRight() + wxPoint(-3, 3), window},
      {"popup border", m->fileMenu->GetScreenPosition(), window},
      {"plain entry", RightPart(m->Entry(m->fileMenu, menus::kExit), 3), dark},
      {"frame of the entry with the open submenu",
       wxPoint(recentRect.x + recentRect.width / 2, recentRect.y), ThemeColor(SPECIAL_COLOR)},
      {"entry under the pointer", RightPart(newest, 3), window},
      {"other submenu entry", RightPart(m->Entry(m->recentVideosMenu, 272), 3), dark},
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(Same(At(screen, p.at.x, p.at.y), p.expected, 2))
        << p.what << " at " << p.at.x << "," << p.at.y << ": "
        << Describe(At(screen, p.at.x, p.at.y)) << " instead of " << Describe(p.expected);
  }

  // The part of the screen worth looking at: the frame's top with both popups.
  wxRect area = m->bar->GetScreenRect();
  area.Union(m->fileMenu->GetScreenRect());
  area.Union(m->recentVideosMenu->GetScreenRect());
  area.Inflate(20);
  area.Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
  screen.GetSubImage(area).SaveFile(testpaths::ScreenshotDir() + "/menu_" + GetParam() + ".png",
                                    wxBITMAP_TYPE_PNG);
}

INSTANTIATE_TEST_SUITE_P(Themes, MenuScreenshotTest, testing::Values("Dark", "Light"));

}  // namespace
