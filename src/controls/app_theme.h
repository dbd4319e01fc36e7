// The colours every owner-drawn window paints itself with: 29 colour roles, four built-in
// themes, one custom copy for overrides from the theme file, and the theme in use.
// Everything here runs on the GUI thread; nothing is locked.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <cstddef>

// Colour roles; the value is the index into AppTheme::colors and the name is the theme-file key.
enum ThemeColorRole : size_t {
  SPECIAL_COLOR = 0,
  SCROLLBAR_MARGIN_COLOR,
  SCROLLBAR_COLOR,
  WINDOW_BACKGROUND_COLOR,
  WINDOW_SASH_COLOR,
  DARK_BACKGROUND_COLOR,
  TITLE_BACKGROUND_COLOR_FOR_HELP,
  DISABLED_WIDGET_COLOR,
  ACTIVE_WIDGET_COLOR,
  KEL_EMPTY_COLOR,
  KEL_GRID_COLOR,
  SLIDER_BAR_COLOR,
  SLIDER_THUMB_COLOR,
  LAYER_NAME_COLOR,
  TOOL_PANEL_CAPTION_TEXT_COLOR,
  DARK_PANEL_CAPTION_COLOR,
  EFFECT_PARAMETER_BACKGROUND_COLOR,
  LOCKED_LAYER_COLOR,
  MY_MESSAGE_BOX_BACKGROUND_COLOR,
  SPLINE_ENABLED_TANGENT_COLOR,
  SPLINE_ENABLED_SPLINE_POINT_CONTOUR_COLOR,
  SPLINE_ENABLED_CONTROL_POINT_CONTOUR_COLOR,
  SPLINE_ENABLE_POINT_INNER_COLOR,
  SPLINE_DISABLED_COLOR,
  INIT_GRID_COLOR,
  ERROR_BACKGROUND_COLOR,
  TEXT_ENABLED_COLOR,
  TEXT_DISABLED_COLOR,
  DISABLED_BACKGROUND_COLOR,
  THEME_COLOR_COUNT
};

constexpr size_t kThemeColorCount = THEME_COLOR_COUNT;
constexpr unsigned kBuiltInThemeCount = 4;

struct AppTheme {
  wxString name;
  wxColour colors[kThemeColorCount];
};

// The theme-file keys of the roles, in index order.
extern const char* const themeColorNames[kThemeColorCount];

// "Dark", "Light", "Red", "Cocoa", built before any window exists.
extern AppTheme themes[kBuiltInThemeCount];
// Receives a copy of a built-in theme at the first colour override.
extern AppTheme customTheme;
// The theme in use; "Dark" until the theme file says otherwise.
extern AppTheme* currentTheme;
// Set by SetThemeFile; used by the two writers.
extern wxString themeFilePath;

// Colour `index` (a ThemeColorRole) of the current theme.
wxColour& ThemeColor(size_t index);
AppTheme* GetCurrentTheme();
// Built-in theme `index`; 4 or more gives theme 0.
AppTheme* GetTheme(unsigned index);
// 0..3 for the built-in theme named exactly `name` (case-sensitive), else -1.
int FindThemeIndex(const char* name);
// Index of the built-in theme the current theme is (or was copied from).
int GetCurrentThemeIndex();
// Makes the named built-in theme current; false and no change for an unknown name.
bool SelectTheme(const char* name);
// Overrides one colour (low 8 bits of each channel) in the custom theme and makes it current;
// false and no change for a key that is not one of the 29.
bool SetThemeColor(const char* key, int r, int g, int b);
AppTheme& CopyCurrentTheme(AppTheme& out);
// Remembers `path` and reads it as the theme file.
void SetThemeFile(const wxString& path);
// Reads a theme file; false for a null path or a file that cannot be opened (also anything but
// a regular file of at most kMaxTokenFileBytes), true otherwise whatever the file holds
// (unknown tokens are skipped).
bool LoadThemeFile(const char* path);
// Writes "THEME <name>" to the theme file (truncating it); only for 0 <= index < 4.
void WriteThemeName(int index);
// Appends "\n<KEY> r g b" to the theme file; only for index < 29.
void AppendThemeColor(size_t index, const wxColour& colour);
