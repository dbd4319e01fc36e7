// File handling of the exports that the windows need not see: the output-path checks, the
// checked writing of encoded pictures and the replacement of an output file in one step.
#pragma once

#include <wx/string.h>

#include <opencv2/core.hpp>
#include <string>
#include <vector>

// Makes sure `path` can be written without truncating it: creates it empty when it does not
// exist (`created` is then true), or opens an existing file for writing and closes it again.
// False when neither works, and for a pipe that nobody reads (opening it would wait).
bool PrepareOutputFile(const wxString& path, bool& created);

// Whether `a` and `b` name the same existing file (through links too).
bool IsSameFile(const wxString& a, const wxString& b);

// Writes `bytes` to `path`, replacing it; false when any write or the close fails (a full
// disk), with the system's reason in `reason` (when given), and then no partial regular file
// stays.
bool WriteFileBytes(const wxString& path, const std::vector<unsigned char>& bytes,
                    wxString* reason = nullptr);

// The same for a name in the system's bytes, callable from any thread: 0, or the system's error
// number.
int WriteNativeFileBytes(const std::string& native, const std::vector<unsigned char>& bytes);

// Encodes `bgr` as a JPEG picture of `quality` and writes it to `native`, a name in the system's
// bytes, as above; callable from any thread.
bool WriteJpegFile(const std::string& native, const cv::Mat& bgr, int quality);

// Removes `path` when it is a regular file; links, devices and folders stay.
void RemoveFileIfPresent(const wxString& path);

// A new file beside `target` that takes the target's place in one step once it is complete,
// so that a write that fails (a full disk) leaves the old file as it was. A target that is a
// link is replaced where the link points. A target that is not a regular file (a device), or
// one beside which no file can be made, is written in place instead.
class ReplacementFile {
 public:
  explicit ReplacementFile(const wxString& target);
  // Removes the new file unless it was committed.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Where to write: the new file (it exists, empty, with the extension of the target's name),
  // or the target itself when it is written in place.
  const wxString& Path() const { return path_; }
  bool InPlace() const { return temporary_.empty(); }
  // Flushes the written file to the disk and moves it over the target, with the target's
  // permissions; false, with the system's reason in `reason`, when either fails.
  bool Commit(wxString& reason);

 private:
  std::string target_;     // where the file ends up, links followed
  std::string temporary_;  // the new file; empty when written in place
  wxString path_;
  bool committed_ = false;
};
