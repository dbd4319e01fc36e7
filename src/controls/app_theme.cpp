/*
 * Holds the colour table of the built-in themes, tracks which theme is in use, and reads and
 * writes the theme file. currentTheme points either into themes or at customTheme; the first
 * colour override copies the theme in use into customTheme and moves the pointer there. Loading
 * applies the file's tokens in order on top of whatever is current, so a THEME entry has to come
 * before the colours meant to override it. The two writers change only the file, not the colours
 * in memory.
 */
#include "app_theme.h"

#include "token_reader.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The order must match ThemeColorRole, because FindColorKey returns a position in this table as
// the role index.
const char* const themeColorNames[kThemeColorCount] = {
    "SPECIAL_COLOR",
    "SCROLLBAR_MARGIN_COLOR",
    "SCROLLBAR_COLOR",
    "WINDOW_BACKGROUND_COLOR",
    "WINDOW_SASH_COLOR",
    "DARK_BACKGROUND_COLOR",
    "TITLE_BACKGROUND_COLOR_FOR_HELP",
    "DISABLED_WIDGET_COLOR",
    "ACTIVE_WIDGET_COLOR",
    "KEL_EMPTY_COLOR",
    "KEL_GRID_COLOR",
    "SLIDER_BAR_COLOR",
    "SLIDER_THUMB_COLOR",
    "LAYER_NAME_COLOR",
    "TOOL_PANEL_CAPTION_TEXT_COLOR",
    "DARK_PANEL_CAPTION_COLOR",
    "EFFECT_PARAMETER_BACKGROUND_COLOR",
    "LOCKED_LAYER_COLOR",
    "MY_MESSAGE_BOX_BACKGROUND_COLOR",
    "SPLINE_ENABLED_TANGENT_COLOR",
    "SPLINE_ENABLED_SPLINE_POINT_CONTOUR_COLOR",
    "SPLINE_ENABLED_CONTROL_POINT_CONTOUR_COLOR",
    "SPLINE_ENABLE_POINT_INNER_COLOR",
    "SPLINE_DISABLED_COLOR",
    "INIT_GRID_COLOR",
    "ERROR_BACKGROUND_COLOR",
    "TEXT_ENABLED_COLOR",
    "TEXT_DISABLED_COLOR",
    "DISABLED_BACKGROUND_COLOR",
};

namespace {

struct Rgb {
  unsigned char r, g, b;
};

// Per role: Dark, Light, Red, Cocoa.
const Rgb kBuiltInColors[kThemeColorCount][kBuiltInThemeCount] = {
    {{102, 185, 255}, {98, 40, 12}, {255, 162, 145}, {186, 128, 119}},
    {{57, 57, 57}, {198, 198, 198}, {92, 34, 42}, {87, 57, 57}},
    {{30, 30, 30}, {160, 160, 160}, {74, 27, 34}, {60, 30, 30}},
    {{53, 53, 53}, {230, 230, 230}, {103, 38, 48}, {83, 53, 53}},
    {{79, 79, 79}, {176, 176, 176}, {150, 40, 60}, {109, 79, 79}},
    {{30, 30, 30}, {190, 190, 190}, {61, 20, 20}, {60, 30, 30}},
    {{30, 30, 30}, {225, 225, 225}, {60, 30, 40}, {60, 30, 30}},
    {{130, 130, 130}, {140, 140, 140}, {143, 104, 93}, {160, 130, 130}},
    {{220, 220, 220}, {105, 105, 105}, {220, 220, 220}, {250, 220, 220}},
    {{60, 60, 60}, {160, 160, 160}, {80, 40, 40}, {90, 60, 60}},
    {{53, 53, 53}, {180, 180, 180}, {103, 38, 48}, {83, 53, 53}},
    {{130, 130, 130}, {125, 125, 125}, {150, 120, 120}, {160, 130, 130}},
    {{180, 180, 180}, {75, 75, 75}, {238, 221, 192}, {210, 180, 180}},
    {{40, 40, 40}, {0, 0, 0}, {40, 40, 40}, {70, 40, 40}},
    {{230, 230, 230}, {25, 25, 25}, {230, 230, 230}, {255, 230, 230}},
    {{25, 25, 25}, {190, 190, 190}, {55, 15, 25}, {55, 25, 25}},
    {{45, 45, 45}, {210, 210, 210}, {123, 46, 58}, {75, 45, 45}},
    {{190, 190, 190}, {65, 65, 65}, {190, 190, 190}, {220, 190, 190}},
    {{40, 40, 40}, {215, 215, 215}, {50, 25, 25}, {70, 40, 40}},
    {{110, 110, 110}, {145, 145, 145}, {110, 110, 110}, {140, 110, 110}},
    {{250, 250, 250}, {5, 5, 5}, {250, 250, 250}, {255, 250, 250}},
    {{180, 180, 180}, {75, 75, 75}, {180, 180, 180}, {210, 180, 180}},
    {{180, 180, 180}, {75, 75, 75}, {180, 180, 180}, {210, 180, 180}},
    {{79, 79, 79}, {176, 176, 176}, {100, 69, 69}, {109, 79, 79}},
    {{0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {30, 0, 0}},
    {{100, 40, 40}, {150, 80, 80}, {180, 40, 40}, {130, 40, 40}},
    {{220, 220, 220}, {0, 0, 0}, {220, 220, 220}, {250, 220, 220}},
    {{130, 130, 130}, {140, 140, 140}, {143, 104, 93}, {160, 130, 130}},
    {{73, 73, 73}, {220, 220, 220}, {123, 58, 68}, {103, 73, 73}},
};

const char* const kBuiltInNames[kBuiltInThemeCount] = {"Dark", "Light", "Red", "Cocoa"};

// The table has one row per role and one column per theme, so a theme is gathered down a column:
// index 1 gives Light, whose SPECIAL_COLOR is 98, 40, 12.
AppTheme BuildTheme(unsigned index) {
  AppTheme theme;
  theme.name = kBuiltInNames[index];
  for (size_t role = 0; role < kThemeColorCount; ++role) {
    const Rgb& c = kBuiltInColors[role][index];
    theme.colors[role] = wxColour(c.r, c.g, c.b, wxALPHA_OPAQUE);
  }
  return theme;
}

int FindColorKey(const char* key) {
  if (!key) return -1;
  for (size_t i = 0; i < kThemeColorCount; ++i)
    if (std::strcmp(themeColorNames[i], key) == 0) return int(i);
  return -1;
}

void SetCustomColor(size_t role, int r, int g, int b) {
  // The copy has to come before the pointer moves; afterwards customTheme would be copied onto
  // itself and the base theme's colours would be missing. Once customTheme is current, further
  // overrides add to it.
  if (currentTheme != &customTheme) {
    CopyCurrentTheme(customTheme);
    currentTheme = &customTheme;
  }
  // Masking keeps the low byte: 300 becomes 44 and -1 becomes 255.
  customTheme.colors[role] = wxColour(r & 255, g & 255, b & 255, wxALPHA_OPAQUE);
}

// One token after "THEME": select the named built-in theme when there is one.
// Returns false at the end of the file.
bool ReadThemeName() {
  char* name = nullptr;
  if (ReadToken(&name, nullptr) < 0) return false;
  int index = FindThemeIndex(name);
  // Selecting a built-in theme leaves earlier overrides behind, since the next colour starts from
  // a new copy of this theme. An unknown name keeps the current theme.
  if (index >= 0) currentTheme = &themes[index];
  std::free(name);
  return true;
}

// Three numbers after a colour key. Returns false at the end of the file; `complete` tells
// whether all three were numbers.
bool ReadColorNumbers(int rgb[3], bool* complete) {
  *complete = false;
  for (int i = 0; i < 3; ++i) {
    int result = ReadInt(&rgb[i]);
    if (result < 0) return false;
    // A token that is no number ends this entry but not the file, so the caller drops the key and
    // reads on.
    if (result == 0) return true;
  }
  *complete = true;
  return true;
}

// Reads the open token file to its end.
void ReadThemeTokens() {
  for (;;) {
    char* token = nullptr;
    if (ReadToken(&token, nullptr) < 0) return;
    if (std::strcmp(token, "THEME") == 0) {
      std::free(token);
      if (!ReadThemeName()) return;
      continue;
    }
    // isalpha is undefined for negative char values, hence the conversion. Tokens that cannot
    // start a key, such as surplus numbers, are skipped one at a time.
    unsigned char first = static_cast<unsigned char>(token[0]);
    if (!std::isalpha(first) && first != '_') {
      std::free(token);
      continue;
    }
    int rgb[3] = {0, 0, 0};
    bool complete = false;
    bool more = ReadColorNumbers(rgb, &complete);
    // The lookup reads token, so it must precede the free. An incomplete triple gives -1 and
    // changes nothing; an unknown key has still used up its three numbers, so reading resumes at
    // the next entry.
    int role = complete ? FindColorKey(token) : -1;
    std::free(token);
    if (!more) return;
    if (role >= 0) SetCustomColor(size_t(role), rgb[0], rgb[1], rgb[2]);
  }
}

}  // namespace

// Filled in at run time during static initialisation, so static initialisers in other source files
// cannot count on these colours yet.
AppTheme themes[kBuiltInThemeCount] = {BuildTheme(0), BuildTheme(1), BuildTheme(2), BuildTheme(3)};
AppTheme customTheme;
AppTheme* currentTheme = &themes[0];
wxString themeFilePath;

// The reference leads into the live theme: writing through it changes that theme, and after a
// theme switch it still refers to the old one. The index is not checked and must be below
// kThemeColorCount.
wxColour& ThemeColor(size_t index) {
  return currentTheme->colors[index];
}

AppTheme* GetCurrentTheme() {
  return currentTheme;
}

AppTheme* GetTheme(unsigned index) {
  return &themes[index < kBuiltInThemeCount ? index : 0];
}

int FindThemeIndex(const char* name) {
  if (!name) return -1;
  for (unsigned i = 0; i < kBuiltInThemeCount; ++i) {
    // The named buffer keeps the converted bytes alive while strcmp reads them.
    wxCharBuffer bytes = themes[i].name.mb_str(wxConvLibc);
    if (bytes.data() && std::strcmp(bytes.data(), name) == 0) return int(i);
  }
  return -1;
}

// Works for customTheme as well, because CopyCurrentTheme takes over the base theme's name
// together with its colours.
int GetCurrentThemeIndex() {
  return FindThemeIndex(currentTheme->name.mb_str(wxConvLibc).data());
}

bool SelectTheme(const char* name) {
  int index = FindThemeIndex(name);
  if (index < 0) return false;
  currentTheme = &themes[index];
  return true;
}

bool SetThemeColor(const char* key, int r, int g, int b) {
  int role = FindColorKey(key);
  if (role < 0) return false;
  SetCustomColor(size_t(role), r, g, b);
  return true;
}

AppTheme& CopyCurrentTheme(AppTheme& out) {
  out.name = currentTheme->name;
  for (size_t i = 0; i < kThemeColorCount; ++i) out.colors[i] = currentTheme->colors[i];
  return out;
}

void SetThemeFile(const wxString& path) {
  themeFilePath = path;
  // The file name as the system has it, whatever the locale's encoding.
  LoadThemeFile(path.fn_str());
}

bool LoadThemeFile(const char* path) {
  if (!path) return false;
  if (!OpenTokenFile(path)) return false;
  ReadThemeTokens();
  CloseTokenFile();
  return true;
}

void WriteThemeName(int index) {
  if (index < 0 || index >= int(kBuiltInThemeCount)) return;
  // Mode "w" discards the colour lines already in the file, so the name has to be written before
  // AppendThemeColor adds the overrides.
  FILE* file = std::fopen(themeFilePath.fn_str(), "w");
  if (!file) return;
  std::fprintf(file, "THEME %s", themes[index].name.mb_str(wxConvLibc).data());
  std::fclose(file);
}

void AppendThemeColor(size_t index, const wxColour& colour) {
  if (index >= kThemeColorCount) return;
  FILE* file = std::fopen(themeFilePath.fn_str(), "a");
  if (!file) return;
  // The line break leads because WriteThemeName ends without one. After Dark and one override the
  // file reads "THEME Dark", then "SPECIAL_COLOR 1 2 3" on its own line.
  std::fprintf(file, "\n%s %i %i %i", themeColorNames[index], int(colour.Red()),
               int(colour.Green()), int(colour.Blue()));
  std::fclose(file);
}
