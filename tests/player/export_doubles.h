// A main window for the export tests: it opens a video as the application's media opening does
// (the audio extracted into Matroska audio and the video re-muxed without it, in a settings
// folder of its own), serves frames through the decoding library, detects faces with the real
// detector, and handles command 0 as the dispatcher does. It also opens still images.
#pragma once

#include <wx/stopwatch.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "decode_ahead.h"
#include "export_host.h"
#include "player_doubles.h"

struct DecodeContext;
class FaceMask;

class ExportTestHost : public TestHost, public ExportHost {
 public:
  // `name` names the settings folder inside the test's scratch folder.
  explicit ExportTestHost(const std::string& name);
  ~ExportTestHost() override;

  // Opens `path` into `player` (frames, audio, frame 0 shown and detected); false on failure.
  bool OpenVideo(Player& player, const std::string& path);
  // Loads a still image into `player` and detects its faces.
  bool OpenImage(Player& player, const std::string& path);
  // Closes the medium and deletes its temporary video files.
  void Close(Player& player);

  // Command 0: decode frame `frameIndex`, hand it to the Player, detect its faces.
  void DispatchCommand(wxCommandEvent& event) override;
  ExportMediaFiles GetExportMediaFiles() override { return media; }
  void DeleteExportTempFiles() override;

  // The settings folder's file names that contain `part`.
  std::vector<std::string> SettingsFiles(const std::string& part) const;

  ExportMediaFiles media;
  std::unique_ptr<FaceMask> faces;
  DecodeContext* decoder = nullptr;
  DecodeAhead decodingAhead;  // during exports, as the main window does
  Player* player = nullptr;
  std::vector<int> shownFrames;  // the frame of every command 0, in order
  // Called after each frame shown during an export, with its index.
  std::function<void(int)> onExportFrame;
  // Time spent in face detection during exports, and the frames detected.
  double exportDetectSeconds = 0.0;
  int exportDetections = 0;
};

// The progress dialog of a running export, or null.
wxWindow* FindExportProgressDialog();
// Presses the progress dialog's Cancel button as the user would.
void PressProgressCancel();
