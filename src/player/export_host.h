// What the exports need of the main window beyond PlayerHost: where the files of the open
// medium lie and the clean-up of the export's temporary files. The main window implements it
// next to PlayerHost (the exports find it through the Player's main-window pointer); tests use
// a small double. Everything is called on the GUI thread.
#pragma once

#include <wx/string.h>

// The open medium's files as the main window prepared them.
struct ExportMediaFiles {
  wxString programFolder;      // with a trailing separator; ffmpeg is looked for there first
  wxString settingsFolder;     // without a trailing separator; the temporary files go there
  wxString sourcePath;         // the file the user opened
  wxString preparedVideoPath;  // the file the decoder reads (the source, or a re-muxed copy)
  wxString audioPath;          // the extracted audio track; empty when the video has none
  wxString baseName;           // the source's file name without folder and extension
};

class ExportHost {
 public:
  virtual ~ExportHost() = default;
  virtual ExportMediaFiles GetExportMediaFiles() = 0;
  // Deletes the settings folder's export frames ("_tarnel_image_" files) and "tmp.png".
  virtual void DeleteExportTempFiles() = 0;
};
