// The contact sheet: every embedded picture over the window background of each theme, for a
// person to look at. One band per theme: the bitmaps (the application's, then the control
// library's), the same greyed as disabled controls show them, then the pointer, the application
// icons and the splash picture. Written to the file named by QUIVERLY_CONTACT_SHEET, else to
// resources_contact_sheet.png in the working folder:
//   cmake --build build && cd build/tests &&
//   ../../tests/support/run_under_xvfb.sh ./resources_test --gtest_filter='ContactSheet.*'
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <vector>

#include "application_resources.h"
#include "picture_tools.h"
#include "resource_table.h"

namespace {

constexpr int kGap = 12;
constexpr int kMargin = 16;
constexpr int kLabelHeight = 22;

struct Row {
  std::vector<wxImage> pictures;
  int Width() const {
    int w = 0;
    for (const wxImage& p : pictures) w += p.GetWidth() + kGap;
    return w - kGap;
  }
  int Height() const {
    int h = 0;
    for (const wxImage& p : pictures) h = std::max(h, p.GetHeight());
    return h;
  }
};

std::vector<Row> RowsFor(const resource_table::ThemeColours& theme) {
  Row bitmaps, greyed, large;
  std::vector<const char*> names;
  for (const auto& p : resource_table::Bitmaps()) names.push_back(p.name);
  for (const auto& p : resource_table::LibraryBitmaps()) names.push_back(p.picture.name);
  for (const char* name : names) {
    wxImage image = wxXmlResource::Get()->LoadBitmap(name).ConvertToImage();
    bitmaps.pictures.push_back(image);
    greyed.pictures.push_back(picture_tools::Greyed(image, theme.disabledGrey));
  }
  large.pictures.push_back(LoadCursorImage("WXCURSOR_DETECT"));
  auto icons = resource_table::Icons();
  std::reverse(icons.begin(), icons.end());
  for (const auto& p : icons) {
    wxBitmap icon(wxXmlResource::Get()->LoadIcon(p.name));
    large.pictures.push_back(icon.ConvertToImage());
  }
  large.pictures.push_back(LoadSplashBitmap().ConvertToImage());
  return {bitmaps, greyed, large};
}

wxImage DrawContactSheet() {
  const auto& themes = resource_table::Themes();
  std::vector<std::vector<Row>> bands;
  int width = 0, bandHeight = kLabelHeight;
  for (const auto& theme : themes) bands.push_back(RowsFor(theme));
  for (const Row& row : bands.front()) {
    width = std::max(width, row.Width());
    bandHeight += row.Height() + kGap;
  }
  width += 2 * kMargin;
  bandHeight += kMargin;

  // Backgrounds and labels through a drawing context, pictures composed pixel by pixel so that
  // their alpha is applied exactly.
  wxBitmap canvas(width, bandHeight * static_cast<int>(themes.size()), 24);
  {
    wxMemoryDC dc(canvas);
    for (size_t t = 0; t < themes.size(); ++t) {
      dc.SetBrush(wxBrush(themes[t].windowBackground));
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(0, static_cast<int>(t) * bandHeight, width, bandHeight);
      dc.SetTextForeground(themes[t].text);
      dc.DrawText(wxString::Format("%s: WINDOW_BACKGROUND_COLOR %s", themes[t].name,
                                   themes[t].windowBackground.GetAsString(wxC2S_CSS_SYNTAX)),
                  kMargin, static_cast<int>(t) * bandHeight + 4);
    }
  }
  wxImage sheet = canvas.ConvertToImage();
  for (size_t t = 0; t < themes.size(); ++t) {
    int y = static_cast<int>(t) * bandHeight + kLabelHeight;
    for (const Row& row : bands[t]) {
      int x = kMargin;
      for (const wxImage& p : row.pictures) {
        picture_tools::ComposeOnto(sheet, p, x, y);
        x += p.GetWidth() + kGap;
      }
      y += row.Height() + kGap;
    }
  }
  return sheet;
}

TEST(ContactSheet, ShowsEveryPictureOverEachTheme) {
  resource_table::InitResourcesOnce();
  wxString path;
  if (!wxGetEnv("QUIVERLY_CONTACT_SHEET", &path)) path = "resources_contact_sheet.png";
  wxImage sheet = DrawContactSheet();
  ASSERT_TRUE(sheet.IsOk());
  ASSERT_TRUE(sheet.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
  wxImage written(path, wxBITMAP_TYPE_PNG);
  EXPECT_EQ(written.GetSize(), sheet.GetSize());
}

}  // namespace
