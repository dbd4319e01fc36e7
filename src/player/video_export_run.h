// One run of the video export, step by step: the checks of the output path, the audio cut,
// every frame shown, detected, rendered and written as a numbered JPEG file under a progress
// dialog that can be cancelled, the encode and the mux by ffmpeg, and the clean-up that every
// way out of the run passes through.
#pragma once

#include <wx/string.h>

#include <memory>

#include "export_host.h"
#include "video_export_commands.h"

class FrameFileWriter;
class FrozenWindowPicture;
class Player;
class ReplacementFile;
class wxProgressDialog;
class wxWindow;

class VideoExportRun {
 public:
  // Results as Player::RunVideoExport gives them.
  static constexpr int kSuccess = 0;
  static constexpr int kNotCreatedOrCancelled = 1;
  static constexpr int kFailed = -1;

  VideoExportRun(Player& player, ExportHost& host);
  ~VideoExportRun();

  // Exports the Player's range into `output`; every failure has been shown to the user when
  // this returns.
  int Run(const wxString& output);

 private:
  int CheckOutput();
  void CutAudio();
  int RunFrames();
  int WriteFrames();
  bool WriteFrame(FrameFileWriter& writer, int index, int number);
  int FrameFileFailure();
  bool UpdateProgress(int index);
  int Encode();
  int Mux();
  int MuxWithAudio();
  int MuxWithoutAudio();
  int RunMux(MuxAudio mode);
  int FinishOutput();
  void CleanUp(int result);
  void Fail(const wxString& reason);

  Player& player_;
  ExportHost& host_;
  ExportMediaFiles media_;
  VideoExportFiles files_;
  wxString output_;
  wxString extension_;
  wxString muxer_;
  wxString audio_;  // the audio to mux; empty for none
  wxWindow* topWindow_ = nullptr;
  std::unique_ptr<wxProgressDialog> progress_;
  // The mux writes into it; it replaces the output once the result is checked.
  std::unique_ptr<ReplacementFile> replacement_;
  wxString muxErrors_;  // what the last mux reported
  int returnFrame_ = 0;
  bool createdOutput_ = false;
  bool muxTouchedOutput_ = false;
  // The window's last picture, shown over it while the frames are written.
  std::unique_ptr<FrozenWindowPicture> frozen_;
};
