// The configuration file ".veldrino.cfg": one "key=value" line per setting, read and written
// whole. This unit knows the format only; the main window maps the values onto its controls.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The file's name inside the settings folder.
extern const char* const kConfigFileName;

// Bounds no real file comes near (a line holds at most a key and a 4096-byte path; the file
// about twenty of them), so that a damaged or hostile file costs little to read. A larger file
// is not read at all; a longer line keeps its first kMaxConfigLineBytes bytes.
constexpr std::int64_t kMaxConfigFileBytes = 16 << 20;
constexpr size_t kMaxConfigLineBytes = 64 << 10;

// Reads the next line of `file` into `line`, without its line end (its first
// kMaxConfigLineBytes bytes when it is longer). False at the end of the stream; a last line
// that has no newline is not a line and gives false too.
bool ReadLine(std::FILE* file, std::string& line);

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
// name them; an effect outside 0..2 counts as absent. The recent lists hold what a list of
// limited length keeps when every entry is added to its front in file order (an entry already
// there moves to the front, the oldest falls off), oldest first.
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
// false). False when the file cannot be opened, is no regular file, is larger than
// kMaxConfigFileBytes or holds no complete line.
bool ReadWindowPlacement(const wxString& path, WindowPlacement& placement);

// Reads every other key of the file at `path` into `settings`, each recent list as a list of
// `recentKept` entries keeps it; texts are read as UTF-8, or as Latin-1 when they are not.
// False, and `settings` untouched, as for ReadWindowPlacement.
bool ReadFrameSettings(const wxString& path, FrameSettings& settings, size_t recentKept);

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
// would corrupt the file: its line is left out. False when the file cannot be opened for
// writing (nothing is written then, also when something other than a regular file is there)
// or when writing fails.
bool WriteConfigFile(const wxString& path, const ConfigContents& contents);
