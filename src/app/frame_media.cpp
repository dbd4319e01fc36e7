// Opening and closing a medium: the file-type test, the probing of a video, the decoder, the
// medium's face region map, the player's buffers, the open dialogs and the temporary files.
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cmath>
#include <cstring>

#include "busy_pointer.h"
#include "codec/decode.h"
#include "face_mask.h"
#include "file_name_bytes.h"
#include "frame_ids.h"
#include "media_probe.h"
#include "my_bitmap_button1.h"
#include "my_file_history.h"
#include "my_frame.h"
#include "my_menu_popup.h"
#include "my_message_box.h"
#include "my_static_text.h"
#include "player.h"
#include "player_container.h"
#include "semaphore_guard.h"
#include "settings_folder.h"
#include "video_toolbar.h"

namespace {

// Only the pattern half of a dialog filter, so that OnOpenMedia can join both lists with ";" into
// one entry.
const char* const kVideoPatterns =
    "*.avi;*.divx;*.flv;*.m4v;*.mkv;*.mov;*.mp4;*.mpg;*.mpeg;*.mts;*.ogg;*.ogv;*.vob;*.webm";
const char* const kImagePatterns = "*.bmp;*.gif;*.jpg;*.png;*.tif;*.pgm";
// On Linux a name without a dot is a file too.
const char* const kAllFiles = "|All files (*)|*";

// Deletes every file of `folder` whose name contains `part`.
void DeleteFilesContaining(const wxString& folder, const wxString& part) {
  if (folder.empty() || !wxDirExists(folder)) return;
  wxArrayString files;
  // Without wxDIR_DIRS the search stays out of subfolders. The names come back with their path, so
  // the file name is cut out below; otherwise a folder name containing `part` would match every
  // file in it.
  wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
  for (const wxString& file : files) {
    if (wxFileName(file).GetFullName().Contains(part)) wxRemoveFile(file);
  }
}

}  // namespace

// Returns true only once FinishOpening has run to its end; after a failure FailOpening has already
// closed the medium. An undecided kind is tried as an image first and goes to OpenVideo if it is
// not one, while kMediaVideo skips the image test.
bool MyFrame::OpenMedia(const wxString& path, int kind) {
  // The progress dialogs let a close in; the opening still uses the window to its end.
  CloseDeferral closeDeferral(*this);
  // FailOpening deletes this dialog, so it must be null on the paths that never create one.
  progressDialog = nullptr;
  mediaKind = kind;
  frameCount = 0;
  preparedVideoPath.clear();
  ResetMedia();
  if (kind == kMediaUndecided || kind == kMediaImage) {
    const bool readable = player->IsReadableImage(path);
    // An image too large to hold is still an image: it is not tried as a video.
    if (!readable && (kind == kMediaImage || player->imageTooLarge)) return FailOpening(1);
    if (readable) mediaKind = kMediaImage;
  }
  BusyPointer busyPointer(this);
  if (!MediaTools::Find(FileNameBytes(exeFolder)).Complete()) {
    ShowMessageBox(_("A component of the application is missing. Please re-install Quiverly"));
    return FailOpening(0);
  }
  const bool opened = mediaKind == kMediaImage ? OpenImage(path) : OpenVideo(path);
  return opened && FinishOpening(path);
}

// Records only size and length; FinishOpening loads the pixels and can still fail there. With a
// single frame GoToFrame returns before it reaches the decoder.
bool MyFrame::OpenImage(const wxString& path) {
  player->GetImageFileSize(path, mediaWidth, mediaHeight);
  frameCount = 1;
  fps = 1.0f;
  return true;
}

// Prepares the video with the media tools, then opens the decoder on the prepared file, not on
// `path`, and takes the size, rate and final frame count from the decoder.
bool MyFrame::OpenVideo(const wxString& path) {
  progressDialog = new wxProgressDialog(" ", _("Scanning file..."), 100, nullptr, wxPD_AUTO_HIDE);
  progressDialog->Show();
  // The callback uses progressDialog, so the dialog may be deleted only after PrepareVideo has
  // returned.
  const PreparedVideo prepared = PrepareVideo(
      MediaTools::Find(FileNameBytes(exeFolder)), FileNameBytes(path),
      FileNameBytes(GetSettingsDir()), [this](int percent) { progressDialog->Update(percent); });
  delete progressDialog;
  progressDialog = nullptr;
  audioTrackPath = FileNameFromBytes(prepared.audioTrackPath);
  preparedVideoPath = FileNameFromBytes(prepared.preparedVideoPath);
  // Here a code of 0 or more means failure and a negative one success.
  if (prepared.errorCode >= 0) return FailOpening(prepared.errorCode);
  frameCount = prepared.frameCount;
  const std::string decoded = FileNameBytes(preparedVideoPath);
  if (decodeOpen(&decodeContext, decoded.c_str(), 0, nullptr, frameCount) < 0)
    return FailOpening(8);
  VideoProps* props = decodeContext->props;
  mediaWidth = props->width;
  mediaHeight = props->height;
  // A NaN compares false with everything, so `<= 0` alone would let it through. A rate of 0 or NaN
  // becomes 15, and 29.97 stays as it is.
  fps = (std::isnan(props->fps) || props->fps <= 0.0f) ? 15.0f : props->fps;
  frameCount = static_cast<int>(props->frameCount);
  player->fps = fps;
  player->exportSettings.sourceFps = fps;
  playerContainer->videoToolbar->SetFps(fps);
  player->videoProps = props;
  mediaKind = kMediaVideo;
  return true;
}

// The second half of opening, shared by both kinds. It relies on mediaKind, the size, the frame
// count and, for a video, the open decoder having been set beforehand.
bool MyFrame::FinishOpening(const wxString& path) {
  player->mediumKind = mediaKind;
  faceMask = new FaceMask(mediaWidth, mediaHeight, detector);
  Refresh();
  Update();
  currentFrame = 0;
  // For "/clips/trip.day1.mp4" the folder is "/clips", the file name "trip.day1.mp4" and the base
  // name "trip.day1"; GetExportMediaFiles uses all three.
  const wxFileName name(path);
  mediaFolder = name.GetPath();
  mediaFileName = name.GetFullName();
  mediaBaseName = name.GetName();
  // openingPastedPicture is true only while OpenMedia runs, so the fact is copied here and kept
  // until CloseMedium.
  pastedMedium = openingPastedPicture;
  SetTitle(title + " - " + (pastedMedium ? _("Pasted image") : mediaFileName));

  VideoToolbar* toolbar = playerContainer->videoToolbar;
  toolbar->SetFps(fps);
  toolbar->SetFrameCount(frameCount);
  playerContainer->frameCount = frameCount;
  toolbar->SetFrame(0);
  player->SetFrameCount(frameCount);
  // The address of the pointer, not the thread itself, because each start of playback creates a
  // new thread object.
  player->displayThreadRef = &displayThread;
  player->SetFilePath(mediaKind == kMediaVideo ? preparedVideoPath : path);
  playerContainer->EnableVideoToolbar(true);

  if (mediaKind == kMediaVideo) {
    {
      // The same lock as in GoToFrame, which also hands it to the decoding ahead on this decoder.
      SemaphoreGuard lock(*decodeLock);
      decodeFrame(decodeContext, 0);
    }
    player->frameWidth = player->exportSettings.outputWidth = mediaWidth;
    player->frameHeight = player->exportSettings.outputHeight = mediaHeight;
    player->exportSettings.sourceFps = fps;
    if (!player->AllocateBuffers()) return FailOpening(-1);
    player->rgbPlane = decodeContext->props->rgb;
    // Three bytes a pixel. The cast comes first so that the product is computed in size_t: 30000 x
    // 30000 x 3 is 2.7 billion, too much for a 32-bit int.
    std::memcpy(player->workingBuffer, player->rgbPlane, size_t(mediaWidth) * mediaHeight * 3);
    // The last argument makes wxImage use the buffer without copying or freeing it, so
    // workingBuffer must outlive the image.
    player->loadedImage = new wxImage(mediaWidth, mediaHeight, player->workingBuffer, true);
    playerContainer->ShowSelectionPanel(false);
    player->hasVideo = true;
    recentVideos->AddFile(path);
    videoLoaded = true;
    imageLoaded = false;
  } else {
    if (!player->LoadImageFile(path)) return FailOpening(-1);
    // OnPasteImage removes the pasted file right after the opening, so a recent entry would lead
    // nowhere.
    if (!pastedMedium) recentImages->AddFile(path);
    imageLoaded = true;
    videoLoaded = false;
  }
  wxSizeEvent resized(GetSize());
  OnSize(resized);
  if (mediaKind == kMediaImage) {
    playerContainer->ShowVideoToolbar(false);
    player->DetectFaces();
  } else {
    playerContainer->ShowVideoToolbar(true);
    GoToFrame(0);
  }
  SaveConfigFile();
  Layout();
  SetFocus();
  SetStatusText(0, wxEmptyString);
  toolbar->ShowCounters();
  lastOpeningError = -1;
  return true;
}

// The common way out of a failed opening, at whatever stage: it undoes what was set up and returns
// false for callers to pass on. Codes from 0 up are shown to the user, negative ones are silent.
bool MyFrame::FailOpening(int code) {
  lastOpeningError = code;
  delete progressDialog;
  progressDialog = nullptr;
  if (code >= 0) {
    wxString text = wxString::Format("%s %d", _("Error code when opening file:"), code);
    if (code == 8) {
      text = wxString::Format("%s %d. ", _("Error code when opening file:"), code) +
             _("Perhaps because of an invalid character in the file name");
    }
    MyMessageBox box(text);
    box.ShowModal();
  }
  // The order matters: CloseMedium leaves the title with " - " at its end, and ShowNoMediumState
  // then sets the bare one.
  CloseMedium();
  ShowNoMediumState();
  return false;
}

// Playback stops before the decoder closes, since a tick would decode from it. The temporary files
// go last, after the decoder has closed and before OpenVideo prepares new ones.
void MyFrame::ResetMedia() {
  if (!HasMedium()) return;
  StopDisplayThread();
  // Read first because CloseMedium clears videoLoaded.
  const bool wasVideo = videoLoaded;
  CloseMedium();
  if (wasVideo) DeleteVideoTempFiles();
}

void MyFrame::CloseMedium() {
  // The work running ahead uses the decoder, so it must end before the decoder is closed.
  decodingAhead.Wait();
  if (decodeContext != nullptr) decodeClose(&decodeContext);
  frameCount = 0;
  delete faceMask;
  faceMask = nullptr;
  // The player must not keep pointers into the closed decoder.
  player->videoProps = nullptr;
  player->rgbPlane = nullptr;
  player->ReleaseBuffers();
  SetTitle(title + " - ");
  imageLoaded = false;
  videoLoaded = false;
  pastedMedium = false;
  SetStatusText(0, wxEmptyString);
  SetStatusText(1, wxEmptyString);
}

// The window as it first showed: its bare title, no panels of a medium, nothing to export.
void MyFrame::ShowNoMediumState() {
  SetTitle(title);
  playerContainer->ShowSelectionPanel(false);
  fileMenu->EnableItem(kIdExportVideo, false);
  fileMenu->EnableItem(kIdExportImage, false);
  playerContainer->exportButton->Enable(false);
  playerContainer->EnableVideoToolbar(false);
  playerContainer->ShowVideoToolbar(false);
  SetStatusText(2, wxEmptyString);
}

int MyFrame::CountFrames(const wxString& path) {
  // The leading :: picks the free function; the plain name would find this one-argument method and
  // not compile.
  return ::CountFrames(MediaTools::Find(FileNameBytes(exeFolder)), FileNameBytes(path));
}

void MyFrame::DeleteVideoTempFiles() {
  DeleteFilesContaining(GetSettingsDir(), "_tarnel_video_");
}

ExportMediaFiles MyFrame::GetExportMediaFiles() {
  ExportMediaFiles files;
  files.programFolder = exeFolder;
  files.settingsFolder = GetSettingsDir();
  files.sourcePath = mediaFolder + wxFileName::GetPathSeparator() + mediaFileName;
  // An image has no prepared files, whatever the last video left in these fields.
  if (videoLoaded) {
    files.preparedVideoPath = preparedVideoPath;
    files.audioPath = audioTrackPath;
  }
  files.baseName = mediaBaseName;
  return files;
}

void MyFrame::DeleteExportTempFiles() {
  const wxString folder = GetSettingsDir();
  DeleteFilesContaining(folder, "_tarnel_image_");
  if (!folder.empty() && wxFileExists(folder + "/tmp.png")) wxRemoveFile(folder + "/tmp.png");
}

void MyFrame::RunOpenDialog(const wxString& caption, const wxString& filter, int kind,
                            const wxString& failure) {
  player->hideDropHint = true;
  player->Refresh();
  player->Update();
  const wxString path =
      wxFileSelector(caption, player->exportSettings.defaultOpenFolder, wxEmptyString,
                     wxEmptyString, filter + kAllFiles, wxFD_OPEN, nullptr);
  if (!path.empty()) {
    chosenPath = path;
    Update();
    player->exportSettings.defaultOpenFolder = wxPathOnly(path);
    if (OpenMedia(path, kind == kMediaUndecided ? MediaKindFromExtension(path) : kind)) {
      // FinishOpening sets the output size only for a video; here an image gets its full size too.
      player->exportSettings.outputWidth = mediaWidth;
      player->exportSettings.outputHeight = mediaHeight;
    } else {
      ShowMessageBox(failure);
    }
  }
  if (player != nullptr) {
    player->hideDropHint = false;
    player->Refresh();
    player->Update();
  }
}

void MyFrame::OnOpenMedia(wxCommandEvent&) {
  RunOpenDialog(_("Select an image or a video"),
                _("All formats (.bmp, .gif, .jpg, .png, .tif, .pgm, .avi, .divx, .flv, .m4v, "
                  ".mkv, .mov, .mp4, .mpg, .mpeg, .mts, .ogg, .ogv, .vob, .webm)") +
                    "|" + kImagePatterns + ";" + kVideoPatterns,
                kMediaUndecided, _("Cannot open the image file"));
}

void MyFrame::OnOpenImage(wxCommandEvent&) {
  RunOpenDialog(_("Select an image"),
                _("Image files (.bmp, .gif, .jpg, .png, .tif, .pgm)") + "|" + kImagePatterns,
                kMediaImage, _("Cannot open the image file"));
}

void MyFrame::OnOpenVideo(wxCommandEvent&) {
  RunOpenDialog(_("Select a video"),
                _("Video files (.avi, .divx, .flv, .m4v, .mkv, .mov, .mp4, .mpg, .mpeg, .mts, "
                  ".ogg, .ogv, .vob, .webm)") +
                    "|" + kVideoPatterns,
                kMediaVideo, _("Cannot open the video file"));
}
