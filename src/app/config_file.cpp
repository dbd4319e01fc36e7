#include "config_file.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>

#include "regular_file.h"

const char* const kConfigFileName = ".veldrino.cfg";

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string NativePath(const wxString& path) {
  return std::string(path.fn_str());
}

wxString Decode(const std::string& bytes) {
  wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
  if (text.empty() && !bytes.empty()) text = wxString::From8BitData(bytes.data(), bytes.size());
  return text;
}

// Calls `apply` for every line of the file that has a key, with the key and the value as bytes
// (keys are ASCII, so only the values that are used need decoding). False when the file cannot
// be read or holds no complete line.
bool ForEachSetting(const wxString& path,
                    const std::function<void(const std::string&, const std::string&)>& apply) {
  FilePtr file(platform::OpenRegularFileForReading(NativePath(path), kMaxConfigFileBytes));
  if (!file) return false;
  std::string line;
  if (!ReadLine(file.get(), line)) return false;
  do {
    const size_t equals = line.find('=');
    if (equals != 0 && equals != std::string::npos) {
      apply(line.substr(0, equals), line.substr(equals + 1));
    }
  } while (ReadLine(file.get(), line));
  return true;
}

// ConfigInt on the value's bytes: what it reads is ASCII, so no decoding is needed.
int IntFromBytes(const std::string& text) {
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

// Adds `entry` to the front of `list` (most recent first) as the recent-files list does: an
// entry already there moves to the front, and past `kept` entries the oldest falls off.
void AddRecent(std::vector<wxString>& list, const wxString& entry, size_t kept) {
  const auto found = std::find(list.begin(), list.end(), entry);
  if (found != list.end()) list.erase(found);
  list.insert(list.begin(), entry);
  if (list.size() > kept) list.pop_back();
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
  // Byte by byte, unlike fgets, so that NUL bytes cannot hide the line end.
  line.clear();
  for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    if (line.size() < kMaxConfigLineBytes) line.push_back(char(c));
  }
  line.clear();
  return false;
}

int ConfigInt(const wxString& value) {
  return IntFromBytes(value.utf8_string());
}

bool ReadWindowPlacement(const wxString& path, WindowPlacement& placement) {
  return ForEachSetting(path, [&](const std::string& key, const std::string& value) {
    if (key == "mainFrameX") placement.x = IntFromBytes(value);
    if (key == "mainFrameY") placement.y = IntFromBytes(value);
    if (key == "mainFrameWidth") placement.width = IntFromBytes(value);
    if (key == "mainFrameHeight") placement.height = IntFromBytes(value);
    if (key == "mainFrameMaximized") placement.maximized = IntFromBytes(value) != 0;
  });
}

bool ReadFrameSettings(const wxString& path, FrameSettings& settings, size_t recentKept) {
  FrameSettings read;
  bool found = ForEachSetting(path, [&](const std::string& key, const std::string& value) {
    if (key == "defaultOpenFolder") read.defaultOpenFolder = Decode(value);
    if (key == "defaultSaveFolder") read.defaultSaveFolder = Decode(value);
    if (key == "lastVersionProposed") read.lastVersionProposed = Decode(value);
    if (key == "recentVideo") AddRecent(read.recentVideos, Decode(value), recentKept);
    if (key == "recentImage") AddRecent(read.recentImages, Decode(value), recentKept);
    if (key == "strength") read.strength = IntFromBytes(value);
    if (key == "feather") read.feather = IntFromBytes(value);
    if (key == "padding") read.padding = IntFromBytes(value);
    if (key == "effect") {
      int effect = IntFromBytes(value);
      if (effect >= 0 && effect <= 2) read.effect = effect;
    }
  });
  if (!found) return false;
  std::reverse(read.recentVideos.begin(), read.recentVideos.end());
  std::reverse(read.recentImages.begin(), read.recentImages.end());
  settings = read;
  return true;
}

bool WriteConfigFile(const wxString& path, const ConfigContents& c) {
  FilePtr file(platform::OpenRegularFileForWriting(NativePath(path)));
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
  // A full disk shows only here.
  const bool written = std::ferror(f) == 0;
  return std::fclose(file.release()) == 0 && written;
}
