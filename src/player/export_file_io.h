// File handling of the exports that the windows need not see: the output-path checks and the
// checked writing of encoded pictures.
#pragma once

#include <wx/string.h>

#include <opencv2/core.hpp>
#include <vector>

// Makes sure `path` can be written without truncating it: creates it empty when it does not
// exist (`created` is then true), or opens an existing file for writing and closes it again.
// False when neither works.
bool PrepareOutputFile(const wxString& path, bool& created);

// Whether `a` and `b` name the same existing file (through links too).
bool IsSameFile(const wxString& a, const wxString& b);

// Writes `bytes` to `path`, replacing it; false when any write or the close fails (a full
// disk), and then no partial regular file stays.
bool WriteFileBytes(const wxString& path, const std::vector<unsigned char>& bytes);

// Encodes `bgr` as a JPEG picture of `quality` and writes it to `path` as above.
bool WriteJpegFile(const wxString& path, const cv::Mat& bgr, int quality);

// Removes `path` when it is a regular file; links, devices and folders stay.
void RemoveFileIfPresent(const wxString& path);
