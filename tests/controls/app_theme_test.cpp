// The theme file reader over small files written by the test, and the theme API around it.
#include "app_theme.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The current-theme pointer and the custom record are globals that outlive a test, and the theme
// functions repoint one and fill the other. Tests therefore call this first, and those that change
// the theme call it again at the end, so that an override left in customTheme can't colour the
// next test.
void ResetThemes() {
  currentTheme = &themes[0];
  customTheme = AppTheme();
}

// Binary mode hands the reader exactly the bytes given, control characters and a missing last
// newline included. Writing to the same name again truncates the file, so one case can't see the
// text of the case before it.
std::string WriteFile(const std::string& name, const std::string& text) {
  std::string path = testpaths::ScratchDir() + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return path;
}

// Holds three plain integers so that an expected colour can be written as {1, 2, 3}. Alpha is left
// out of the comparison and checked on its own.
struct Rgb {
  int r, g, b;
};

Rgb RgbOf(const wxColour& c) {
  return {c.Red(), c.Green(), c.Blue()};
}

bool operator==(const Rgb& a, const Rgb& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

// An override works on a copy of a built-in record, so builtIn is meaningful even when custom is
// true: it names the record copied, and the roles other than `role` must still match it.
struct ThemeCase {
  const char* title;
  const char* text;
  int builtIn;   // the built-in theme the result is, or copies
  bool custom;   // whether the custom theme is current
  int role;      // a role to check, or -1
  Rgb expected;  // its colour when `role` >= 0
};

// The colour case 256, -1, 300 gives 0, 255, 44, because only the low eight bits count: 300 - 256
// = 44. A case that expects record 0 with custom false shows that the text had no effect, since
// every case starts from that record. The control character case is written as two adjacent
// literals because a hex escape takes in all hex digits after it, and the C of Cocoa would become
// part of the number.
const ThemeCase kCases[] = {
    {"theme line alone selects the built-in record", "THEME Light", 1, false, -1, {}},
    {"theme name on the next line", "THEME\n\n  Red\n", 2, false, -1, {}},
    {"override after a theme line", "THEME Cocoa\nSPECIAL_COLOR 1 2 3\n", 3, true, 0, {1, 2, 3}},
    {"low eight bits of each number", "SPECIAL_COLOR 256 -1 300", 0, true, 0, {0, 255, 44}},
    {"theme names are case-sensitive", "THEME dark\nTHEME light\n", 0, false, -1, {}},
    {"unknown key consumes its numbers", "FOO 1 2 3 SPECIAL_COLOR 4 5 6", 0, true, 0, {4, 5, 6}},
    {"colour abandoned at a non-number", "SPECIAL_COLOR 1 x 3", 0, false, -1, {}},
    {"comment right after a number",
     "SPECIAL_COLOR 1 2 3# WINDOW_BACKGROUND_COLOR 9 9 9\n",
     0,
     true,
     SPECIAL_COLOR,
     {1, 2, 3}},
    {"plus sign is not a number", "SPECIAL_COLOR +5 2 3", 0, false, -1, {}},
    {"minus alone is not a number", "SPECIAL_COLOR - 2 3", 0, false, -1, {}},
    {"minus zero is zero", "SPECIAL_COLOR -0 2 3", 0, true, 0, {0, 2, 3}},
    {"file ends inside a colour line", "SPECIAL_COLOR 1 2", 0, false, -1, {}},
    {"later theme line drops earlier overrides",
     "SPECIAL_COLOR 1 2 3\nTHEME Light\n",
     1,
     false,
     -1,
     {}},
    {"fresh copy of the newly selected theme",
     "THEME Light SPECIAL_COLOR 1 2 3 THEME Red TEXT_ENABLED_COLOR 4 5 6",
     2,
     true,
     TEXT_ENABLED_COLOR,
     {4, 5, 6}},
    {"token starting with a digit is dropped", "123 SPECIAL_COLOR 7 8 9", 0, true, 0, {7, 8, 9}},
    {"longer token is not THEME", "THEMES Light", 0, false, -1, {}},
    {"comment only", "# THEME Light\n", 0, false, -1, {}},
    {"control characters separate tokens",
     "THEME\x01"
     "Cocoa\r\n",
     3,
     false,
     -1,
     {}},
};

TEST(ThemeFile, CasesOfTheReader) {
  for (const ThemeCase& c : kCases) {
    SCOPED_TRACE(c.title);
    ResetThemes();
    ASSERT_TRUE(LoadThemeFile(WriteFile("theme.txt", c.text).c_str()));
    EXPECT_EQ(currentTheme == &customTheme, c.custom);
    if (!c.custom) {
      EXPECT_EQ(currentTheme, &themes[c.builtIn]);
    }
    // The index and the name must be those of the source record even when the pointer is at
    // customTheme, which is not an element of themes.
    EXPECT_EQ(GetCurrentThemeIndex(), c.builtIn);
    EXPECT_EQ(currentTheme->name, themes[c.builtIn].name);
    for (size_t role = 0; role < kThemeColorCount; ++role) {
      // Checking all roles and not just the overridden one catches a colour written to the wrong
      // slot. With c.role at -1 no role matches, so the whole record must equal the built-in one.
      Rgb want = int(role) == c.role ? c.expected : RgbOf(themes[c.builtIn].colors[role]);
      EXPECT_TRUE(RgbOf(ThemeColor(role)) == want) << themeColorNames[role];
      EXPECT_EQ(ThemeColor(role).Alpha(), wxALPHA_OPAQUE);
    }
  }
  ResetThemes();
}

TEST(ThemeFile, MissingFileOrNullPathKeepsDark) {
  ResetThemes();
  EXPECT_FALSE(LoadThemeFile(nullptr));
  EXPECT_FALSE(LoadThemeFile((testpaths::ScratchDir() + "/no-such-theme.txt").c_str()));
  EXPECT_EQ(currentTheme, &themes[0]);
  EXPECT_EQ(GetCurrentTheme()->name, "Dark");
}

// The first SetThemeFile names the file that the two writers add to; the second, after a reset,
// makes its content current. The round trip therefore covers writing and reading together.
TEST(ThemeFile, WritersProduceWhatTheReaderReads) {
  ResetThemes();
  std::string path = testpaths::ScratchDir() + "/written-theme.txt";
  SetThemeFile(wxString::FromUTF8(path));
  WriteThemeName(1);
  WriteThemeName(4);  // out of range: nothing written
  AppendThemeColor(SLIDER_BAR_COLOR, wxColour(10, 20, 30));
  // Roles run from 0 to kThemeColorCount - 1, so this index is one past the end.
  AppendThemeColor(kThemeColorCount, wxColour(1, 1, 1));
  // Clears the state in memory, so that what is checked below can only have come from the file.
  ResetThemes();
  SetThemeFile(wxString::FromUTF8(path));
  ASSERT_EQ(currentTheme, &customTheme);
  EXPECT_EQ(currentTheme->name, "Light");
  EXPECT_TRUE(RgbOf(ThemeColor(SLIDER_BAR_COLOR)) == (Rgb{10, 20, 30}));
  EXPECT_TRUE(RgbOf(ThemeColor(SPECIAL_COLOR)) == RgbOf(themes[1].colors[SPECIAL_COLOR]));
  ResetThemes();
}

TEST(ThemeApi, LookupSelectAndOverride) {
  ResetThemes();
  // An index out of range falls back to record 0, while a failed search by name gives -1.
  EXPECT_EQ(GetTheme(7), &themes[0]);
  EXPECT_EQ(GetTheme(2)->name, "Red");
  EXPECT_EQ(FindThemeIndex("Cocoa"), 3);
  EXPECT_EQ(FindThemeIndex("cocoa"), -1);
  EXPECT_FALSE(SelectTheme("Blue"));
  EXPECT_EQ(currentTheme, &themes[0]);
  EXPECT_TRUE(SelectTheme("Red"));
  EXPECT_FALSE(SetThemeColor("NOT_A_ROLE", 1, 2, 3));
  // The refused role name must not have switched to the custom copy: the pointer is still at the
  // built-in record.
  EXPECT_EQ(currentTheme, &themes[2]);
  // The first accepted override makes customTheme current. 257 is stored as 1 and -2 as 254.
  EXPECT_TRUE(SetThemeColor("TEXT_ENABLED_COLOR", 257, 2, -2));
  EXPECT_EQ(currentTheme, &customTheme);
  EXPECT_TRUE(RgbOf(ThemeColor(TEXT_ENABLED_COLOR)) == (Rgb{1, 2, 254}));
  EXPECT_EQ(GetCurrentThemeIndex(), 2);
  // The built-in record keeps its own colour, because the override went into the copy. If it were
  // written in place, selecting Red later would bring the override back.
  EXPECT_TRUE(RgbOf(themes[2].colors[TEXT_ENABLED_COLOR]) == (Rgb{220, 220, 220}));
  AppTheme copy;
  CopyCurrentTheme(copy);
  EXPECT_EQ(copy.name, "Red");
  EXPECT_TRUE(RgbOf(copy.colors[TEXT_ENABLED_COLOR]) == (Rgb{1, 2, 254}));
  ResetThemes();
}

}  // namespace
