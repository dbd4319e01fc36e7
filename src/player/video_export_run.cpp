/*
 * Turns a range of a Player's frames into a video by writing numbered JPEG files and running
 * outside programs on them. Run fixes the order: paths, output check, audio cut, frames, encode,
 * mux and then CleanUp. The steps share their results through members: CutAudio decides what
 * audio_ names, which in turn decides how Mux goes about it, and CheckOutput has to create
 * replacement_ before any mux can use its path. A step that fails shows its own message and
 * returns a code other than kSuccess, which stops the steps after it.
 */
#include "video_export_run.h"

#include <wx/busyinfo.h>
#include <wx/intl.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <exception>

#include "app_theme.h"
#include "export_file_io.h"
#include "export_prompts.h"
#include "export_support.h"
#include "file_name_bytes.h"
#include "frame_file_writer.h"
#include "frame_buffers.h"
#include "player.h"
#include "run_external.h"
#include "window_picture.h"

namespace {

constexpr int kMinimumFrames = 16;
constexpr int kJpegQuality = 95;

wxString Sorry() {
  return _("Cannot export the video, sorry. \n");
}

// A negative code stands for a program that never ran, so the step's own text is not used.
// Otherwise step is a format string and must hold one %d for the exit code.
wxString ProgramFailure(int code, const wxString& step) {
  if (code < 0) return _("The ffmpeg program cannot be found or started.");
  return wxString::Format(step, code);
}

wxString WrittenIncompletely(const wxString& reason) {
  return wxString::Format(_("The video could not be written completely: %s"), reason);
}

// A wxBusyInfo is visible from its construction to its destruction, so the caller keeps the
// pointer for as long as the notice should stay. The title is set inside markup, so special
// characters in it would have to be escaped.
std::unique_ptr<wxBusyInfo> ShowBusyNotice(wxWindow* over, const wxString& title) {
  return std::make_unique<wxBusyInfo>(wxBusyInfoFlags()
                                          .Parent(over)
                                          .Title("<b>" + title + "</b>")
                                          .Text(_("Please wait..."))
                                          .Foreground(ThemeColor(TEXT_ENABLED_COLOR))
                                          .Background(ThemeColor(WINDOW_BACKGROUND_COLOR))
                                          .Transparency(wxALPHA_OPAQUE));
}

}  // namespace

VideoExportRun::VideoExportRun(Player& player, ExportHost& host) : player_(player), host_(host) {}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the full definitions included above.
VideoExportRun::~VideoExportRun() = default;

void VideoExportRun::Fail(const wxString& reason) {
  TheExportPrompts().showMessage(reason);
}

int VideoExportRun::Run(const wxString& output) {
  const ExportSettings& s = player_.exportSettings;
  output_ = output;
  media_ = host_.GetExportMediaFiles();
  extension_ = OutputExtension(output, s.formatName);
  // With an extension in the name, muxer_ is not set here and stays empty in a fresh object.
  if (!HasOwnExtension(output)) muxer_ = MuxerForExtension(extension_);
  files_ = MakeVideoExportFiles(media_.settingsFolder, media_.audioPath, extension_);
  // Writing the frames moves the Player along the range; CleanUp uses this index to bring back the
  // frame the user was looking at.
  returnFrame_ = player_.currentFrame;
  // Done before any frame is written: a numbered file left by a longer run could match
  // framePattern and end up in the new video.
  host_.DeleteExportTempFiles();
  // Both ends belong to the range, so 1 to 16 gives a difference of 15 and passes, while 1 to 15
  // gives 14 and is refused.
  if (s.rangeEnd - s.rangeStart < kMinimumFrames - 1) {
    Fail(Sorry() + _("A video needs at least 16 frames to be exported."));
    return kFailed;
  }
  const int checked = CheckOutput();
  if (checked != kSuccess) return checked;
  audio_ = media_.audioPath;
  CutAudio();
  int result = kFailed;
  // An exception leaves result at kFailed and is shown as a message, so CleanUp still runs and the
  // window does not stay frozen with a wait cursor.
  try {
    result = RunFrames();
  } catch (const std::exception& e) {
    Fail(Sorry() + wxString::FromUTF8(e.what()));
  }
  CleanUp(result);
  return result;
}

// Neither the output nor a file the run writes on its way may be one the open medium is read
// from: on Linux an open file is not locked, so the decoder would read the new one.
int VideoExportRun::CheckOutput() {
  for (const wxString& target : {output_, files_.encodedVideo, files_.cutAudio}) {
    if (IsOpenMediumFile(target, media_)) {
      Fail(
          _("The video cannot be exported into the file it is made from. Please choose another "
            "name."));
      return kNotCreatedOrCancelled;
    }
  }
  // createdOutput_ is filled in here and read by CleanUp, which removes the output of an
  // unsuccessful run when it is set. A path refused by the loop above never gets this far.
  if (!PrepareOutputFile(output_, createdOutput_)) {
    Fail(_("Cannot create the file. It may be already open in another program"));
    return kNotCreatedOrCancelled;
  }
  replacement_ = std::make_unique<ReplacementFile>(output_);
  return kSuccess;
}

void VideoExportRun::CutAudio() {
  const ExportSettings& s = player_.exportSettings;
  // Range numbers count from 1, so 1 to frameCount is the whole video and its audio can be muxed
  // from the medium uncut.
  const bool partial = s.rangeStart != 1 || s.rangeEnd != player_.frameCount;
  if (audio_.empty() || !partial) return;
  const ArgumentList cut =
      AudioCutArguments(audio_, files_.cutAudio, s.rangeStart, s.rangeEnd, player_.fps);
  wxString errors;
  // Exit code 0 is not enough: text in errors also counts as a failed cut. The export then goes on
  // without sound, since an empty audio_ sends Mux to MuxWithoutAudio.
  if (RunExternal(media_.programFolder, cut, &errors) == 0 && errors.empty()) {
    audio_ = files_.cutAudio;
    return;
  }
  Fail(_("The audio codec is not supported. The output video will have no audio"));
  audio_.clear();
}

int VideoExportRun::RunFrames() {
  player_.exporting = true;
  player_.exportFaceTotal = 0;
  const wxString title = _("Exporting video...");
  progress_ = std::make_unique<wxProgressDialog>(
      " ", title, 100, player_.GetParent(),
      wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_REMAINING_TIME);
  progress_->SetTitle(title);
  topWindow_ = wxGetTopLevelParent(&player_);
  // GTK keeps nothing of a frozen window, which then shows black: its picture is kept instead.
  frozen_ = std::make_unique<FrozenWindowPicture>(topWindow_);
  topWindow_->SetCursor(wxCursor(wxCURSOR_WAIT));
  const int written = WriteFrames();
  // The picture is only for the frame phase and goes before the busy notice comes up. If
  // WriteFrames throws, this line is skipped and CleanUp releases it.
  frozen_.reset();
  if (written != kSuccess) return written;
  // Held until this method returns, so the notice covers both the encode and the mux.
  std::unique_ptr<wxBusyInfo> busy = ShowBusyNotice(topWindow_, _("Finishing export"));
  const int encoded = Encode();
  if (encoded != kSuccess) return encoded;
  return Mux();
}

int VideoExportRun::WriteFrames() {
  const ExportSettings& s = player_.exportSettings;
  FrameFileWriter writer(s, kJpegQuality);
  // Here i is the Player's index from 0 and n the file number from 1: for the range 11 to 30, i
  // runs from 10 to 29 and n from 1 to 20.
  for (int i = s.rangeStart - 1, n = 1; i <= s.rangeEnd - 1; ++i, ++n) {
    if (!WriteFrame(writer, i, n)) return FrameFileFailure();
    if (!UpdateProgress(i)) return kNotCreatedOrCancelled;
  }
  return writer.Finish() ? kSuccess : FrameFileFailure();
}

bool VideoExportRun::WriteFrame(FrameFileWriter& writer, int index, int number) {
  player_.ShowFrameAndDetect(index);
  player_.RenderEffect();
  // The copy has to follow the two calls above, which bring the frame and its effect up to date,
  // and precede Write, which stores the frame that NextFrame handed out.
  BufferToMat(player_.displayBuffer, writer.NextFrame(player_.frameWidth, player_.frameHeight));
  return writer.Write(FileNameBytes(files_.FrameFile(number)));
}

int VideoExportRun::FrameFileFailure() {
  Fail(Sorry() + _("A frame file cannot be written. The disk may be full."));
  return kFailed;
}

// False when the user cancelled and confirmed it.
bool VideoExportRun::UpdateProgress(int index) {
  const ExportSettings& s = player_.exportSettings;
  const int count = s.rangeEnd - s.rangeStart + 1;
  // The index counts from 0 and rangeStart from 1, so index - rangeStart + 2 is the number of
  // frames done. For the range 11 to 30, index 19 gives 10 of 20, or 50, and index 29 gives 100,
  // the dialog's maximum.
  const int value = static_cast<int>(static_cast<float>(index - s.rangeStart + 2) / count * 100.0f);
  const wxString message =
      wxString::Format("%d", player_.exportFaceTotal) + " " + _("faces detected");
  if (progress_->Update(value, message)) return true;
  if (TheExportPrompts().confirmCancel()) return false;
  // After a cancel the dialog stays in its cancelled state until Resume is called, so an export
  // that goes on needs this.
  progress_->Resume();
  return true;
}

int VideoExportRun::Encode() {
  const ExportSettings& s = player_.exportSettings;
  wxString errors;
  const int code = RunExternal(
      media_.programFolder,
      EncodeArguments(player_.fps, files_.framePattern, s.quality, extension_, files_.encodedVideo),
      &errors);
  if (code != 0) {
    Fail(Sorry() + ProgramFailure(code, _("The video encoder failed (exit code %d).")));
    return code;
  }
  if (errors.empty()) return kSuccess;
  Fail(Sorry() + WrittenIncompletely(ErrorReason(errors)));
  return kFailed;
}

int VideoExportRun::RunMux(MuxAudio mode) {
  // Set before the program starts, because even a failed mux may have left data behind; CleanUp
  // relies on it.
  muxTouchedOutput_ = true;
  return RunExternal(media_.programFolder,
                     MuxArguments(files_.encodedVideo, audio_, mode, replacement_->Path(), muxer_),
                     &muxErrors_);
}

int VideoExportRun::Mux() {
  const int code = audio_.empty() ? MuxWithoutAudio() : MuxWithAudio();
  if (code == 0) return FinishOutput();
  Fail(Sorry() + ProgramFailure(code, _("The video cannot be written into the output file "
                                        "(exit code %d).")));
  return kFailed;
}

// The mux said it succeeded; the video counts as exported once the file holds every frame,
// and only then does it replace the output.
int VideoExportRun::FinishOutput() {
  if (!muxErrors_.empty()) {
    Fail(Sorry() + WrittenIncompletely(ErrorReason(muxErrors_)));
    return kFailed;
  }
  const ExportSettings& s = player_.exportSettings;
  const int expected = s.rangeEnd - s.rangeStart + 1;
  const int frames = CountWrittenFrames(media_.programFolder, replacement_->Path());
  if (frames < 0) {
    Fail(Sorry() + _("The ffprobe program cannot be found or started."));
    return kFailed;
  }
  if (frames != expected) {
    Fail(Sorry() + wxString::Format(_("The exported video holds %d of its %d frames. The disk "
                                      "may be full."),
                                    frames, expected));
    return kFailed;
  }
  wxString reason;
  if (replacement_->Commit(reason)) return kSuccess;
  Fail(Sorry() + WrittenIncompletely(reason));
  return kFailed;
}

// The audio as it is; for a container that cannot take it, encoded as AAC; and only when that
// fails too, no audio, which the user is told.
int VideoExportRun::MuxWithAudio() {
  int code = RunMux(MuxAudio::kCopy);
  // Only a positive code, from a program that ran and failed, is worth another try with other
  // audio. A negative one means it could not start, and is returned at once.
  if (code > 0) code = RunMux(MuxAudio::kAac);
  if (code <= 0) return code;
  code = RunMux(MuxAudio::kNone);
  if (code == 0) Fail(_("The audio codec is not supported. The output video will have no audio"));
  return code;
}

int VideoExportRun::MuxWithoutAudio() {
  const int code = RunMux(MuxAudio::kNone);
  return code > 0 ? RunMux(MuxAudio::kNone) : code;
}

void VideoExportRun::CleanUp(int result) {
  frozen_.reset();
  progress_.reset();
  host_.DeleteExportTempFiles();
  // topWindow_ is still null when RunFrames threw before looking the window up.
  if (topWindow_ != nullptr) topWindow_->SetCursor(wxCursor(wxCURSOR_ARROW));
  player_.ShowFrameAndDetect(returnFrame_);
  player_.exporting = false;
  // A replaced output was never touched: only what the mux wrote into the output itself, and
  // the empty file made to test the name, go.
  const bool wroteInPlace = muxTouchedOutput_ && replacement_ != nullptr && replacement_->InPlace();
  // InPlace had to be read while the object existed; the object then goes before the output path
  // is removed below.
  replacement_.reset();
  if (result != kSuccess && (createdOutput_ || wroteInPlace)) RemoveFileIfPresent(output_);
  if (topWindow_ != nullptr) {
    topWindow_->Refresh(true);
    topWindow_->Update();
  }
}
