#include "config_file.h"

#include <wx/filefn.h>
#include <wx/wxcrt.h>

#include <stdio.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>

const char* const kConfigFileName = ".veldrino.cfg";

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenFile(const wxString& path, const char* mode) {
  return FilePtr(wxFopen(path, mode));
}

wxString Decode(const std::string& bytes) {
  wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
  if (text.empty() && !bytes.empty()) text = wxString::From8BitData(bytes.data(), bytes.size());
  return text;
}

// Calls `apply` for every line of the file with its key and value. False when the file cannot
// be opened or holds no complete line.
bool ForEachSetting(const wxString& path,
                    const std::function<void(const wxString&, const wxString&)>& apply) {
  FilePtr file = OpenFile(path, "r");
  if (!file) return false;
  std::string line;
  if (!ReadLine(file.get(), line)) return false;
  do {
    wxString key, value;
    SplitConfigLine(line, key, value);
    if (!key.empty()) apply(key, value);
  } while (ReadLine(file.get(), line));
  return true;
}

bool HasLineBreak(const wxString& text) {
  return text.find_first_of("\r\n") != wxString::npos;
}

void WriteText(std::FILE* file, const char* key, const wxString& value) {
  if (HasLineBreak(value)) return;
  std::fprintf(file, "%s=%s\n", key, value.utf8_str().data());
}

void WriteInt(std::FILE* file, const char* key, int value) {
  std::fprintf(file, "%s=%d\n", key, value);
}

}  // namespace

bool ReadLine(std::FILE* file, std::string& line) {
  // getline, unlike fgets, keeps NUL bytes from hiding the line end.
  char* buffer = nullptr;
  size_t capacity = 0;
  ssize_t length = getline(&buffer, &capacity, file);
  bool complete = length > 0 && buffer[length - 1] == '\n';
  line.assign(complete ? buffer : "", complete ? size_t(length) - 1 : 0);
  std::free(buffer);
  if (complete && !line.empty() && line.back() == '\r') line.pop_back();
  return complete;
}

void SplitConfigLine(const std::string& line, wxString& key, wxString& value) {
  size_t equals = line.find('=');
  if (equals == std::string::npos) {
    key.clear();
    value = Decode(line);
    return;
  }
  key = Decode(line.substr(0, equals));
  value = Decode(line.substr(equals + 1));
}

int ConfigInt(const wxString& value) {
  const std::string text = value.utf8_string();
  const char* p = text.c_str();
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p)) &&
      !((*p == '-' || *p == '+') && std::isdigit(static_cast<unsigned char>(p[1])))) {
    return 0;
  }
  long long number = std::strtoll(p, nullptr, 10);
  if (number > INT_MAX) return INT_MAX;
  if (number < INT_MIN) return INT_MIN;
  return static_cast<int>(number);
}

bool ReadWindowPlacement(const wxString& path, WindowPlacement& placement) {
  return ForEachSetting(path, [&](const wxString& key, const wxString& value) {
    if (key == "mainFrameX") placement.x = ConfigInt(value);
    if (key == "mainFrameY") placement.y = ConfigInt(value);
    if (key == "mainFrameWidth") placement.width = ConfigInt(value);
    if (key == "mainFrameHeight") placement.height = ConfigInt(value);
    if (key == "mainFrameMaximized") placement.maximized = ConfigInt(value) != 0;
  });
}

bool ReadFrameSettings(const wxString& path, FrameSettings& settings) {
  FrameSettings read;
  bool found = ForEachSetting(path, [&](const wxString& key, const wxString& value) {
    if (key == "defaultOpenFolder") read.defaultOpenFolder = value;
    if (key == "defaultSaveFolder") read.defaultSaveFolder = value;
    if (key == "lastVersionProposed") read.lastVersionProposed = value;
    if (key == "recentVideo") read.recentVideos.push_back(value);
    if (key == "recentImage") read.recentImages.push_back(value);
    if (key == "strength") read.strength = ConfigInt(value);
    if (key == "feather") read.feather = ConfigInt(value);
    if (key == "padding") read.padding = ConfigInt(value);
    if (key == "effect") {
      int effect = ConfigInt(value);
      if (effect >= 0 && effect <= 2) read.effect = effect;
    }
  });
  if (found) settings = read;
  return found;
}

bool WriteConfigFile(const wxString& path, const ConfigContents& c) {
  FilePtr file = OpenFile(path, "w");
  if (!file) return false;
  std::FILE* f = file.get();
  WriteInt(f, "mainFrameX", c.placement.x);
  WriteInt(f, "mainFrameY", c.placement.y);
  WriteInt(f, "mainFrameWidth", c.placement.width);
  WriteInt(f, "mainFrameHeight", c.placement.height);
  WriteInt(f, "mainFrameMaximized", c.placement.maximized ? 1 : 0);
  WriteText(f, "defaultOpenFolder", c.defaultOpenFolder);
  WriteText(f, "defaultSaveFolder", c.defaultSaveFolder);
  WriteText(f, "lastVersionProposed", c.lastVersionProposed);
  WriteInt(f, "strength", c.strength);
  WriteInt(f, "feather", c.feather);
  WriteInt(f, "padding", c.padding);
  WriteInt(f, "effect", c.effect);
  for (auto it = c.recentVideos.rbegin(); it != c.recentVideos.rend(); ++it) {
    WriteText(f, "recentVideo", *it);
  }
  for (auto it = c.recentImages.rbegin(); it != c.recentImages.rend(); ++it) {
    WriteText(f, "recentImage", *it);
  }
  return true;
}
