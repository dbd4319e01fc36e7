// The configuration file ".veldrino.cfg": one "key=value" line per setting, read and written
// whole. This unit knows the format only; the main window maps the values onto its controls.
#pragma once

#include <wx/string.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The file's name inside the settings folder.
extern const char* const kConfigFileName;

// Reads the next line of `file` into `line`, without its line end, whatever its length. False at
// the end of the stream; a last line that has no newline is not a line and gives false too.
bool ReadLine(std::FILE* file, std::string& line);

// Splits a line at its first "=" into key and value (the value may hold further "="). A line
// without "=" gives an empty key. Both are decoded from UTF-8 (Latin-1 when that fails).
void SplitConfigLine(const std::string& line, wxString& key, wxString& value);

// A number as the configuration holds it: leading blanks, an optional sign and decimal digits,
// anything after them ignored; no digits read as 0, values past the int range are clamped.
int ConfigInt(const wxString& value);

// The main window's placement.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool maximized = false;
};

// Everything else the file holds. The sliders and the effect are absent when the file does not
// name them; an effect outside 0..2 counts as absent. The recent lists are in file order, that
// is oldest first.
struct FrameSettings {
  wxString defaultOpenFolder;
  wxString defaultSaveFolder;
  wxString lastVersionProposed;
  std::optional<int> strength;
  std::optional<int> feather;
  std::optional<int> padding;
  std::optional<int> effect;
  std::vector<wxString> recentVideos;
  std::vector<wxString> recentImages;
};

// Reads the five window keys of the file at `path` into `placement` (keys it lacks stay 0 or
// false). False when the file cannot be opened or holds no complete line.
bool ReadWindowPlacement(const wxString& path, WindowPlacement& placement);

// Reads every other key of the file at `path` into `settings`. False when the file cannot be
// opened or holds no complete line; `settings` is then untouched.
bool ReadFrameSettings(const wxString& path, FrameSettings& settings);

// What SaveConfigFile writes; the recent lists most recent first, as the menus show them.
struct ConfigContents {
  WindowPlacement placement;
  wxString defaultOpenFolder;
  wxString defaultSaveFolder;
  wxString lastVersionProposed;
  int strength = 0;
  int feather = 0;
  int padding = 0;
  int effect = 0;
  std::vector<wxString> recentVideos;
  std::vector<wxString> recentImages;
};

// Writes the whole file at `path` (truncating it), the recent lists from the last entry to the
// first so that reading them back restores their order. A text value holding a line break
// would corrupt the file: its line is left out. False, and nothing written, when the file
// cannot be opened for writing.
bool WriteConfigFile(const wxString& path, const ConfigContents& contents);
