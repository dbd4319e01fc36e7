// The export choices the Player keeps between exports and hands to the export dialogs.
#pragma once

#include <wx/string.h>

struct ExportSettings {
  int format = 0;      // index of the chosen video format
  int rangeStart = 1;  // exported frames, 1-based inclusive range
  int rangeEnd = 1;
  int rangeMax = 0;     // frame count of the open medium
  int outputWidth = 0;  // size of the exported picture (the crop size when cropping)
  int outputHeight = 0;
  float sourceFps = 0.0f;  // the video's frame rate as the dialogs show it
  int sourceWidth = 0;     // the frame size, written by each export before its dialog
  int sourceHeight = 0;
  int quality = 7;  // 1..10
  bool cropEnabled = false;
  int cropRatio = 0;           // index into the dialogs' ratio table
  int cropPosition = 0;        // -100..100
  float scale = 1.0f;          // source side divided by output side
  wxString formatName;         // the chosen format's text, e.g. "MP4"
  wxString defaultOpenFolder;  // where the open dialogs start
  wxString defaultSaveFolder;  // where the export file dialogs start
};
