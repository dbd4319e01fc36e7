// How popup menus, their entries and the menu bar lay themselves out and paint: column widths,
// entry and separator places, the right-aligned shortcut column, the submenu arrow and frame,
// hover and disabled looks in every theme, the submenu's place at the screen edges.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/display.h>

#include <algorithm>
#include <memory>

#include "app_theme.h"
#include "control_test_kit.h"
#include "menu_test_menus.h"
#include "my_menu_bar.h"
#include "my_menu_popup.h"
#include "my_menu_popup_item.h"

using kit::At;
using kit::Describe;
using kit::Same;

namespace {

// Gives the tests their own text sizes, taken straight from the font, so that expected column
// widths don't come from the popup that is being checked. The device context needs a bitmap
// selected into it before it can measure; one pixel is enough because nothing is drawn.
wxSize Measure(const wxFont& font, const wxString& text) {
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  dc.SetFont(font);
  return dc.GetTextExtent(text);
}

// The image has the entry's own size, so pixel positions in the tests count from the entry's top
// left corner, not the popup's. The hover state is an argument, which lets the tests paint a
// highlighted entry without moving a real pointer.
wxImage Draw(MyMenuPopupItem* item, bool pointerOver) {
  return kit::Render(item->GetSize(), [&](wxDC& dc) { item->Draw(dc, pointerOver); });
}

// The columns of `image` holding a pixel far from `background` (text or pictures) in [x0, x1).
std::vector<int> InkColumns(const wxImage& image, const wxColour& background, int x0, int x1) {
  // The scan runs left to right and stops at the first differing pixel of a column, so the result
  // is ascending without duplicates: front() is the leftmost ink and back() the rightmost. Blank
  // ranges give an empty vector, so callers check for that first. The tolerance of 40 lets faint
  // smoothing around glyphs pass as background.
  std::vector<int> columns;
  for (int x = x0; x < x1; ++x) {
    for (int y = 0; y < image.GetHeight(); ++y) {
      if (!Same(At(image, x, y), background, 40)) {
        columns.push_back(x);
        break;
      }
    }
  }
  return columns;
}

class PopupLayoutTest : public testing::TestWithParam<const char*> {
 protected:
  // The theme is chosen before any menu window exists, because entries pick up theme colours as
  // early as their construction. Each column gets one entry that decides its width: `open` the
  // picture, `longer` both the label and the shortcut, `recent` the arrow. UpdateLayout comes
  // last, once every entry is in the list.
  void SetUp() override {
    ASSERT_TRUE(SelectTheme(GetParam()));
    menus::LoadResources();
    frame = new kit::TestFrame(wxSize(300, 200));
    popup = new MyMenuPopup(frame);
    submenu = new MyMenuPopup(popup);
    // One entry gives the submenu a height that can be checked after the parent popup is laid out.
    new MyMenuPopupItem(submenu, 900, wxNullBitmap, "inside", "", nullptr);
    picture = kit::Picture(16, wxColour(200, 40, 40), 0);
    open = new MyMenuPopupItem(popup, 1, picture, "Open video...", "", nullptr);
    paste = new MyMenuPopupItem(popup, 2, wxNullBitmap, "Paste image", "Ctrl-V", nullptr);
    longer = new MyMenuPopupItem(popup, 3, wxNullBitmap, "A much longer label", "Ctrl-Shift-Alt-P",
                                 nullptr);
    separator = popup->AppendSeparator();
    recent = new MyMenuPopupItem(popup, 4, wxNullBitmap, "Recent videos...", "", submenu);
    popup->UpdateLayout();
  }
  // Destroying a frame is deferred, so the event loop has to run before the windows are really
  // gone. The theme is a global choice; putting "Dark" back keeps the last parameter from leaking
  // into the tests that select no theme.
  void TearDown() override {
    frame->Destroy();
    kit::Pump(30);
    SelectTheme("Dark");
  }
  // Widths of the four columns in their order from left to right: picture, label, shortcut, arrow.
  // They are read from the popup at each call, so after another UpdateLayout they give the new
  // values.
  int B() const { return popup->GetBitmapWidth(); }
  int L() const { return popup->GetLabelWidth(); }
  int S() const { return popup->GetShortcutWidth(); }
  int A() const { return popup->GetArrowWidth(); }

  // Plain pointers, since the windows belong to their wxWidgets parents and go when the frame is
  // destroyed.
  kit::TestFrame* frame = nullptr;
  MyMenuPopup* popup = nullptr;
  MyMenuPopup* submenu = nullptr;
  wxBitmap picture;
  MyMenuPopupItem *open = nullptr, *paste = nullptr, *longer = nullptr, *recent = nullptr;
  MyMenuPopupItemSeparator* separator = nullptr;
};

TEST_P(PopupLayoutTest, ColumnsEntriesAndSeparatorsArePlacedAsMeasured) {
  const wxBitmap& arrow = MyMenuPopupItem::GetSubmenuArrow();
  ASSERT_TRUE(arrow.IsOk()) << "bitmapSubmenuPopup is embedded";
  EXPECT_EQ(open->GetFont().GetPointSize(), 9) << "entries take the popup's 9-point font";
  const wxFont font = open->GetFont();
  EXPECT_EQ(B(), 16);
  EXPECT_EQ(L(), Measure(font, "A much longer label").x);
  EXPECT_EQ(S(), Measure(font, "Ctrl-Shift-Alt-P").x);
  EXPECT_EQ(A(), arrow.GetWidth());
  // Sum of the columns without gaps. An entry adds 30 pixels to it, and the popup a further margin
  // of 5 on either side, which makes w + 40.
  const int w = B() + L() + S() + A();

  // With the top margin of 5 the three entries start at 5, 28 and 51, leaving y at 74. The
  // separator line is then at 76, the last entry at 79, and the popup ends at 102 + 5 = 107.
  int y = 5;
  for (MyMenuPopupItem* item : {open, paste, longer}) {
    EXPECT_EQ(item->GetRect(), wxRect(5, y, w + 30, 23)) << item->GetLabel();
    y += 23;
  }
  // The line starts past the picture column and ends flush with the entries: B + 14 + w - B + 21 =
  // w + 35, the same right edge as 5 + w + 30. It takes 5 pixels of height in all, with the line
  // itself 2 pixels down.
  EXPECT_EQ(separator->GetRect(), wxRect(B() + 14, y + 2, w - B() + 21, 1));
  y += 5;
  EXPECT_EQ(recent->GetRect(), wxRect(5, y, w + 30, 23));
  y += 23;
  EXPECT_EQ(popup->GetClientSize(), wxSize(w + 40, y + 5));
  EXPECT_EQ(submenu->GetClientSize().y, 5 + 23 + 5) << "submenus are laid out with the popup";
}

// Neither entry has a picture or a submenu, so the ink left of `labelEnd` is the label and the ink
// after it is the shortcut. The two shortcuts differ in length, which is what tells right
// alignment from left alignment.
TEST_P(PopupLayoutTest, LabelsStartInTheirColumnAndShortcutsEndAtTheColumnsRightEdge) {
  const wxColour background = ThemeColor(DARK_BACKGROUND_COLOR);
  const int rightEdge = B() + L() + S() + 18;
  int ends[2];
  int i = 0;
  for (MyMenuPopupItem* item : {paste, longer}) {
    const wxImage image = Draw(item, false);
    const int labelEnd = B() + 12 + Measure(item->GetFont(), item->GetLabel()).x;
    auto label = InkColumns(image, background, 0, labelEnd);
    ASSERT_FALSE(label.empty());
    EXPECT_GE(label.front(), B() + 12);
    // Glyphs may begin a little inside their measured box, hence 2 pixels of slack here and 3 at
    // the shortcut's right edge.
    EXPECT_LE(label.front(), B() + 14);
    auto shortcut = InkColumns(image, background, labelEnd + 2, image.GetWidth());
    ASSERT_FALSE(shortcut.empty()) << item->GetShortcut();
    EXPECT_LE(shortcut.back(), rightEdge);
    EXPECT_GE(shortcut.back(), rightEdge - 3);
    ends[i++] = shortcut.back();
  }
  EXPECT_NEAR(ends[0], ends[1], 1) << "shortcuts are right-aligned in one column";
}

TEST_P(PopupLayoutTest, TheArrowSitsInItsColumnAndAnOpenSubmenuIsFramed) {
  const wxBitmap& arrow = MyMenuPopupItem::GetSubmenuArrow();
  const wxColour background = ThemeColor(DARK_BACKGROUND_COLOR);
  // The arrow is centred in its column. Here the column is exactly as wide as the arrow, so the
  // middle term is 0 and x0 is B + L + S + 24.
  const int x0 = B() + L() + S() + (A() - arrow.GetWidth()) / 2 + 24;
  const int y0 = (23 - arrow.GetHeight()) / 2;
  wxImage image = Draw(recent, false);
  // This entry has no shortcut, so whatever is drawn from here to the right edge must be the
  // arrow.
  auto ink = InkColumns(image, background, B() + L() + S() + 12, image.GetWidth());
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.front(), x0);
  EXPECT_LT(ink.back(), x0 + arrow.GetWidth());
  const wxImage arrowImage = arrow.ConvertToImage();
  for (int y = 0; y < arrowImage.GetHeight(); ++y) {
    for (int x = 0; x < arrowImage.GetWidth(); ++x) {
      // Partly transparent pixels are blended with the background when drawn, so just the opaque
      // ones can be compared with the source picture.
      if (arrowImage.HasAlpha() && arrowImage.GetAlpha(x, y) < 255) continue;
      EXPECT_TRUE(Same(At(image, x0 + x, y0 + y), At(arrowImage, x, y), 2));
    }
  }
  EXPECT_TRUE(Same(At(image, 0, 0), background)) << "no frame while the submenu is hidden";

  // The frame follows the submenu's visibility at the time of painting. The entry is drawn again
  // with pointerOver false, so the frame can't be a hover effect.
  submenu->Show();
  image = Draw(recent, false);
  const wxColour special = ThemeColor(SPECIAL_COLOR);
  const wxSize size = recent->GetSize();
  // Mid-edge pixels: the drawing context smooths the corners.
  for (wxPoint p : {wxPoint(size.x / 2, 0), wxPoint(0, size.y / 2), wxPoint(size.x - 1, size.y / 2),
                    wxPoint(size.x / 2, size.y - 1)}) {
    EXPECT_TRUE(Same(At(image, p.x, p.y), special, 4))
        << p.x << "," << p.y << " " << Describe(At(image, p.x, p.y));
  }
  submenu->Hide();
}

TEST_P(PopupLayoutTest, HoverHighlightsOnlyEnabledEntriesAndDisabledOnesAreGrey) {
  const wxColour dark = ThemeColor(DARK_BACKGROUND_COLOR);
  const wxColour window = ThemeColor(WINDOW_BACKGROUND_COLOR);
  const int grey = ThemeColor(DISABLED_BACKGROUND_COLOR).Red();
  // Centre of the 16-pixel picture. With a column of 16 this is x = 0 + 6 + 8 = 14 and y = 3 + 8 =
  // 11, as (23 - 16) / 2 rounds down to 3.
  const wxPoint inPicture((B() - 16) / 2 + 6 + 8, (23 - 16) / 2 + 8);

  wxImage image = Draw(open, false);
  // The point (2, 2) lies outside the picture and the label, so it shows the plain entry
  // background.
  EXPECT_TRUE(Same(At(image, 2, 2), dark));
  EXPECT_TRUE(Same(At(image, inPicture.x, inPicture.y), wxColour(200, 40, 40)));
  image = Draw(open, true);
  EXPECT_TRUE(Same(At(image, 2, 2), window)) << "an enabled entry under the pointer";
  // Smoothed glyph edges are mixtures of text and background, so the pixel farthest from the
  // background stands for the true text colour.
  const wxColour text = kit::FarthestFrom(image, wxRect(B() + 12, 0, L(), 23), window);
  EXPECT_TRUE(Same(text, ThemeColor(TEXT_ENABLED_COLOR), 12)) << Describe(text);

  // Entries are addressed by id. Id 4 is the entry with the submenu, whose grey arrow is checked
  // below; 12345 belongs to no entry, and the call must leave the others as they are.
  popup->EnableItem(1, false);
  popup->EnableItem(4, false);
  popup->EnableItem(12345, true);
  EXPECT_FALSE(open->IsItemEnabled());
  EXPECT_TRUE(paste->IsItemEnabled());
  image = Draw(open, true);
  EXPECT_TRUE(Same(At(image, 2, 2), dark)) << "a disabled entry is never highlighted";
  EXPECT_TRUE(Same(At(image, inPicture.x, inPicture.y), wxColour(grey, grey, grey)))
      << Describe(At(image, inPicture.x, inPicture.y));
  const wxColour disabledText = kit::FarthestFrom(image, wxRect(B() + 12, 0, L(), 23), dark);
  EXPECT_TRUE(Same(disabledText, ThemeColor(TEXT_DISABLED_COLOR), 12)) << Describe(disabledText);

  // The shared arrows are made once, at the first entry's construction, in that theme.
  const wxBitmap& arrow = MyMenuPopupItem::GetDisabledSubmenuArrow();
  ASSERT_TRUE(arrow.IsOk());
  const wxImage arrowImage = arrow.ConvertToImage();
  const wxColour flat = At(arrowImage, arrowImage.GetWidth() / 2, arrowImage.GetHeight() / 2);
  // The test asks for equal red, green and blue instead of this theme's grey, because the shared
  // arrow may have been made while another theme was selected.
  EXPECT_TRUE(flat.Red() == flat.Green() && flat.Green() == flat.Blue()) << Describe(flat);
  image = Draw(recent, false);
  const int x0 = B() + L() + S() + (A() - arrow.GetWidth()) / 2 + 24;
  const int y0 = (23 - arrow.GetHeight()) / 2;
  int opaque = 0;
  for (int y = 0; y < arrowImage.GetHeight(); ++y) {
    for (int x = 0; x < arrowImage.GetWidth(); ++x) {
      if (arrowImage.HasAlpha() && arrowImage.GetAlpha(x, y) < 255) continue;
      ++opaque;
      EXPECT_TRUE(Same(At(arrowImage, x, y), flat));
      EXPECT_TRUE(Same(At(image, x0 + x, y0 + y), flat, 2));
    }
  }
  // Without this count the loop would also pass for an arrow with no opaque pixel, having compared
  // nothing.
  EXPECT_GT(opaque, 0);
}

TEST_P(PopupLayoutTest, ThePopupPaintsItsBorderAndBackground) {
  const wxSize size = popup->GetClientSize();
  const wxImage image = kit::Render(size, [&](wxDC& dc) { popup->Draw(dc); });
  const wxColour border = ThemeColor(WINDOW_BACKGROUND_COLOR);
  for (wxPoint p : {wxPoint(size.x / 2, 0), wxPoint(0, size.y / 2), wxPoint(size.x - 1, size.y / 2),
                    wxPoint(size.x / 2, size.y - 1)}) {
    EXPECT_TRUE(Same(At(image, p.x, p.y), border, 4))
        << p.x << "," << p.y << " " << Describe(At(image, p.x, p.y));
  }
  // One pixel in from the corner is already background, so the border is a single pixel thick.
  EXPECT_TRUE(Same(At(image, 1, 1), ThemeColor(DARK_BACKGROUND_COLOR)));
}

// The destroyed entry had both the widest label and the widest shortcut, so a layout computed
// afresh would come out narrower. The columns keep their earlier widths, and the popup loses just
// the 23 pixels of one row. The separator counts among the four items that remain.
TEST_P(PopupLayoutTest, ColumnsNeverNarrow) {
  const wxSize before = popup->GetClientSize();
  const int labels = L(), shortcuts = S();
  longer->Destroy();
  popup->UpdateLayout();
  EXPECT_EQ(L(), labels);
  EXPECT_EQ(S(), shortcuts);
  EXPECT_EQ(popup->GetClientSize(), wxSize(before.x, before.y - 23));
  EXPECT_EQ(popup->GetItems().size(), 4u) << "a destroyed entry leaves the list";
}

TEST_P(PopupLayoutTest, ARadioEntryReservesItsColumnAndChecksExclusively) {
  auto* a = popup->AppendRadioItem(11, "Radio A", "");
  auto* b = popup->AppendRadioItem(12, "Radio B", "");
  popup->UpdateLayout();
  EXPECT_GE(B(), MyMenuPopupItemRadio::kCircleSize);
  // Checking the second entry has to clear the first, so the order of these two calls matters.
  // UncheckRadioItems(nullptr) then clears the checked one too, leaving none chosen.
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->IsChecked());
  EXPECT_TRUE(b->IsChecked());
  popup->UncheckRadioItems(nullptr);
  EXPECT_FALSE(b->IsChecked());

  // Centre of a 13-pixel circle in the picture column: with B() at 16, cx is 1 + 6 + 6 = 13 and cy
  // is 5 + 6 = 11. That pixel is background while unchecked and takes the special colour once
  // checked; the wide tolerance of 40 leaves room for smoothing.
  const int cx = (B() - 13) / 2 + 6 + 6, cy = (23 - 13) / 2 + 6;
  EXPECT_TRUE(Same(At(Draw(a, false), cx, cy), ThemeColor(DARK_BACKGROUND_COLOR), 8));
  a->SetChecked(true);
  const wxColour dot = At(Draw(a, false), cx, cy);
  EXPECT_TRUE(Same(dot, ThemeColor(SPECIAL_COLOR), 40)) << Describe(dot);
}

// Alpha is compared at each pixel, but colour just where the pixel is fully opaque. A null bitmap
// must come back as an invalid one instead of failing, since entries may have no picture.
TEST_P(PopupLayoutTest, DisabledPicturesAreFlatGreyCopiesKeepingAlpha) {
  const int grey = ThemeColor(DISABLED_BACKGROUND_COLOR).Red();
  wxBitmap source = kit::Picture(8, wxColour(10, 200, 90), 2);
  wxImage out = MyMenuPopupItem::MakeDisabledBitmap(source).ConvertToImage();
  wxImage in = source.ConvertToImage();
  ASSERT_TRUE(out.HasAlpha());
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(out.GetAlpha(x, y), in.GetAlpha(x, y));
      if (out.GetAlpha(x, y) == 255) {
        EXPECT_TRUE(Same(At(out, x, y), wxColour(grey, grey, grey)));
      }
    }
  }
  EXPECT_FALSE(MyMenuPopupItem::MakeDisabledBitmap(wxNullBitmap).IsOk());
}

// Runs every TEST_P above once for each theme name; the name reaches SetUp through GetParam().
INSTANTIATE_TEST_SUITE_P(Themes, PopupLayoutTest, testing::ValuesIn(kit::kThemeNames));

TEST(PopupLayout, APopupHoldingOnlyASeparator) {
  kit::TestFrame* frame = new kit::TestFrame(wxSize(200, 100));
  auto* popup = new MyMenuPopup(frame);
  MyMenuPopupItemSeparator* separator = popup->AppendSeparator();
  popup->UpdateLayout();
  // All four columns are 0 wide here, so only the fixed gaps remain: x = 0 + 14, y = 5 + 2, width
  // 21. The popup is 0 + 40 wide and 5 + 5 + 5 = 15 high.
  EXPECT_EQ(separator->GetRect(), wxRect(14, 7, 21, 1));
  EXPECT_EQ(popup->GetClientSize(), wxSize(40, 15));
  frame->Destroy();
  kit::Pump(30);
}

// The submenu goes right of its entry, left of it near the right edge of the work area, and is
// raised to end at the entry's bottom near the bottom edge.
TEST(PopupLayout, SubmenusStayOnTheScreen) {
  menus::LoadResources();
  kit::TestFrame* frame = new kit::TestFrame(wxSize(200, 100));
  auto* popup = new MyMenuPopup(frame);
  auto* submenu = new MyMenuPopup(popup);
  // Six entries make the submenu 5 + 6 * 23 + 5 = 148 pixels high, far more than the one-entry
  // popup's 33. A popup close to the bottom edge therefore leaves too little room for it below the
  // entry.
  for (int i = 0; i < 6; ++i) new MyMenuPopupItem(submenu, 500 + i, wxNullBitmap, "entry", "", 0);
  auto* item = new MyMenuPopupItem(popup, 1, wxNullBitmap, "Recent videos...", "", submenu);
  popup->UpdateLayout();
  const wxRect area = wxDisplay(0u).GetClientArea();
  const wxSize pop = popup->GetSize(), sub = submenu->GetSize();
  // `left` and `raised` are decided separately, one for each axis, and the four cases cover all
  // their combinations.
  struct Case {
    const char* where;
    wxPoint popupAt;
    bool left, raised;
  };
  const Case cases[] = {
      {"middle", wxPoint(300, 200), false, false},
      {"right edge", wxPoint(area.GetRight() - pop.x - 5, 200), true, false},
      {"bottom edge", wxPoint(300, area.GetBottom() - pop.y - 5), false, true},
      {"corner", wxPoint(area.GetRight() - pop.x - 5, area.GetBottom() - pop.y - 5), true, true},
  };
  for (const Case& c : cases) {
    popup->Move(c.popupAt);
    popup->Show();
    kit::Pump(60);
    // Called directly, so the position is checked without hovering or waiting for the submenu to
    // open. The popup is moved, shown and pumped first because the place is computed from the
    // entry's screen position.
    item->PlaceSubmenu();
    const wxRect entry = item->GetScreenRect();
    // On the left, the submenu's right edge touches the entry's left edge; otherwise it starts at
    // the first column past the entry. Raised, its bottom lines up with the entry's bottom.
    const int x = c.left ? entry.x - sub.x : entry.x + entry.width;
    const int y = c.raised ? entry.y + entry.height - sub.y : entry.y;
    EXPECT_EQ(submenu->GetPosition(), wxPoint(x, y)) << c.where;
    popup->Hide();
  }
  frame->Destroy();
  kit::Pump(30);
}

TEST(MenuBarLayout, TitlesSitLeftToRightSizedToTheirLabels) {
  menus::TestMenus m;
  // Titles touch each other: each starts where the previous one ended and is its text plus 20 wide
  // and plus 10 high.
  int x = 0;
  for (MyMenuBarItem* title : m.bar->GetTitles()) {
    EXPECT_EQ(title->GetFont().GetPointSize(), 9);
    const wxSize text = Measure(title->GetFont(), title->GetLabel());
    EXPECT_EQ(title->GetRect(), wxRect(x, 0, text.x + 20, text.y + 10)) << title->GetLabel();
    x += text.x + 20;
  }
  // The append still adds a title, but one without a submenu, while the first title keeps the
  // popup.
  m.bar->Append("Again", m.fileMenu);
  EXPECT_EQ(m.bar->GetTitles().back()->GetSubmenu(), nullptr)
      << "a popup that belongs to a title is not attached to a second one";
  EXPECT_EQ(m.Title(0)->GetSubmenu(), m.fileMenu);
}

TEST(MenuBarLayout, AnOpenTitleStaysDarkAndOthersFollowThePointer) {
  menus::TestMenus m;
  const wxColour dark = ThemeColor(DARK_BACKGROUND_COLOR);
  const wxColour window = ThemeColor(WINDOW_BACKGROUND_COLOR);
  MyMenuBarItem* file = m.Title(0);
  // Each call paints the title anew, so it picks up whether the menu is shown at that moment. The
  // colours are the reverse of the entries': a title is window-coloured at rest and dark under the
  // pointer.
  auto draw = [&](bool over) {
    return At(kit::Render(file->GetSize(), [&](wxDC& dc) { file->Draw(dc, over); }), 1, 1);
  };
  EXPECT_TRUE(Same(draw(false), window));
  EXPECT_TRUE(Same(draw(true), dark));
  m.fileMenu->Show();
  EXPECT_TRUE(Same(draw(false), dark));
  m.fileMenu->Hide();
}

TEST(MenuConstruction, ANullParentIsReportedAndCreatesNothing) {
  // The assert handler is a plain function pointer, so its lambda can capture nothing; a static
  // vector is still reachable from it. Clearing it first keeps repeated runs in one process from
  // adding up.
  static std::vector<std::string> conditions;
  conditions.clear();
  wxAssertHandler_t previous = wxSetAssertHandler(
      [](const wxString&, int, const wxString&, const wxString& cond, const wxString&) {
        wxString text = cond;
        text.Replace("\"", "");
        conditions.push_back(text.ToStdString());
      });
  MyMenuPopup popup(nullptr);
  MyMenuBar* bar = new MyMenuBar(nullptr, wxID_ANY);
  // The previous handler is restored before the checks, so assertions raised later are not
  // recorded here. One condition is expected from each constructor.
  wxSetAssertHandler(previous);
  EXPECT_EQ(conditions, (std::vector<std::string>{"parent != 0", "parent != 0"}));
  EXPECT_EQ(popup.GetHandle(), nullptr);
  // With no parent there is no window to delete the bar, so the test does it.
  delete bar;
}

}  // namespace
