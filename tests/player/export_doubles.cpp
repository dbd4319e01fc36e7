/*
 * Plays the main window's part in an export by feeding a Player with real decoded frames and real
 * detections. Opening a video splits it with ffmpeg where it has sound, opens the decoder on the
 * silent part and prepares the Player's buffers before frame 0 is shown. From then on each command
 * 0 decodes one frame, hands it over and detects faces, and during an export it also starts
 * decoding ahead. That background work uses the same decoder, guarded by decodeLock, and must be
 * waited for before the decoder is closed.
 */
#include "export_doubles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/progdlg.h>

#include <cstring>
#include <filesystem>

#include "codec/decode.h"
#include "face_fixture.h"
#include "face_mask.h"
#include "player.h"
#include "run_program.h"
#include "semaphore_guard.h"
#include "test_paths.h"

namespace {

bool Run(const std::vector<std::string>& argv) {
  return testsupport::RunProgram(argv).exitCode == 0;
}

// Has ffprobe decode the whole stream and count, instead of relying on the number in the
// container. The csv option leaves a bare number such as "125". A failed run gives 0, which
// OpenVideo() treats as a failure.
int CountFrames(const std::string& path) {
  const auto r =
      testsupport::RunProgram({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                               "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", path});
  return r.exitCode == 0 ? std::atoi(r.output.c_str()) : 0;
}

// ffprobe prints one index for each audio stream, so empty output means there is no sound.
bool HasAudio(const std::string& path) {
  const auto r = testsupport::RunProgram({"ffprobe", "-v", "error", "-select_streams", "a",
                                          "-show_entries", "stream=index", "-of", "csv=p=0", path});
  return r.exitCode == 0 && !r.output.empty();
}

// "clip.mp4" gives "mp4". Without a dot, npos + 1 wraps to 0 and the whole path comes back.
std::string Extension(const std::string& path) {
  return path.substr(path.rfind('.') + 1);
}

}  // namespace

ExportTestHost::ExportTestHost(const std::string& name) {
  const std::string folder = testpaths::ScratchDir() + "/" + name;
  std::filesystem::create_directories(folder);
  media.settingsFolder = folder;
  media.programFolder = testpaths::ScratchDir() + "/no-programs-here/";
}

ExportTestHost::~ExportTestHost() {
  // The background decoding uses the decoder, so it has to finish before the decoder is closed.
  decodingAhead.Wait();
  if (decoder != nullptr) decodeClose(&decoder);
}

// The player is stored first because DispatchCommand() ignores frames without one. A false return
// can leave the host partly set up.
bool ExportTestHost::OpenVideo(Player& p, const std::string& path) {
  player = &p;
  const std::string folder = std::string(media.settingsFolder.utf8_str());
  media.sourcePath = path;
  media.baseName = std::filesystem::path(path).stem().string();
  media.audioPath.clear();
  // A video without sound is used as it is, and the audio path stays empty.
  std::string prepared = path;
  if (HasAudio(path)) {
    const std::string audio = folder + "/_tarnel_video_2.mka";
    prepared = folder + "/_tarnel_video_1." + Extension(path);
    // Both runs copy the streams without encoding them again, so the frames stay identical to the
    // source. -y replaces files left by an earlier opening.
    if (!Run({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", path, "-vn", "-acodec", "copy",
              audio}) ||
        !Run({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", path, "-vcodec", "copy", "-an",
              prepared})) {
      return false;
    }
    media.audioPath = audio;
  }
  media.preparedVideoPath = prepared;
  const int count = CountFrames(prepared);
  if (count < 1 || decodeOpen(&decoder, prepared.c_str(), 0, nullptr, count) < 0) return false;
  const VideoProps& props = *decoder->props;
  p.frameWidth = props.width;
  p.frameHeight = props.height;
  p.fps = props.fps > 0 ? props.fps : 15.0f;
  p.mediumKind = 3;
  // This pointer, like rgbPlane below, leads into the decoder's own data and is valid only until
  // the decoder is closed.
  p.videoProps = decoder->props;
  p.exportSettings.outputWidth = props.width;
  p.exportSettings.outputHeight = props.height;
  p.exportSettings.sourceFps = p.fps;
  // faces owns the mask, and faceMask is the plain pointer the rest of the host reads.
  faces = facefixture::NewFaceMask(cv::Size(props.width, props.height));
  faceMask = faces.get();
  // Comes after the frame size is set and before workingBuffer is filled.
  if (!p.AllocateBuffers()) return false;
  p.rgbPlane = props.rgb;
  std::memcpy(p.workingBuffer, props.rgb, size_t(props.width) * props.height * 3);
  // The last argument tells wxImage that the pixels are not its own: it neither copies nor frees
  // them, so workingBuffer must outlive the image.
  p.loadedImage = new wxImage(props.width, props.height, p.workingBuffer, true);
  p.SetFrameCount(count);
  p.hasVideo = true;
  p.ShowFrameAndDetect(0);
  return true;
}

bool ExportTestHost::OpenImage(Player& p, const std::string& path) {
  player = &p;
  media.sourcePath = path;
  media.preparedVideoPath.clear();
  media.audioPath.clear();
  media.baseName = std::filesystem::path(path).stem().string();
  if (!p.LoadImageFile(path)) return false;
  // The mask needs the image's size, which the Player has only after loading.
  faces = facefixture::NewFaceMask(cv::Size(p.frameWidth, p.frameHeight));
  faceMask = faces.get();
  p.mediumKind = 1;
  p.DetectFaces();
  return true;
}

void ExportTestHost::Close(Player& p) {
  // Same order as in the destructor, and the decoder goes before the Player's buffers. faceMask is
  // cleared before faces frees the mask, so it never points at freed memory.
  decodingAhead.Wait();
  if (decoder != nullptr) decodeClose(&decoder);
  p.ReleaseBuffers();
  faceMask = nullptr;
  faces.reset();
  for (const std::string& file : SettingsFiles("_tarnel_video_")) unlink(file.c_str());
}

void ExportTestHost::DispatchCommand(wxCommandEvent& event) {
  TestHost::DispatchCommand(event);
  if (event.GetId() != 0 || player == nullptr || !player->HasMedium()) return;
  const auto* params = static_cast<CommandParams*>(event.GetClientData());
  int index = params->frameIndex;
  if (decoder != nullptr) {
    // Keeps the index inside the video: with 125 frames a request for 130 shows 124, and -3 shows
    // 0.
    index = std::max(0, std::min(index, int(decoder->props->frameCount) - 1));
    // Waits before taking decodeLock, because the background decoding is given the same lock. The
    // block below releases it again before StartAfter().
    decodingAhead.WaitBeforeShowing(index, player->exporting);
    {
      SemaphoreGuard lock(decodeLock);
      decodeFrame(decoder, index);
    }
    if (player->exporting) {
      decodingAhead.StartAfter(decoder, decodeLock, index, facefixture::Detector());
    }
  }
  shownFrames.push_back(index);
  player->SetFrame(index);
  // Read before detection, so the whole step counts as part of the export or not, whatever happens
  // meanwhile.
  const bool exporting = player->exporting;
  wxStopWatch watch;
  player->DetectFaces();
  if (exporting) {
    exportDetectSeconds += watch.TimeInMicro().ToDouble() / 1e6;
    ++exportDetections;
    if (onExportFrame) onExportFrame(index);
  }
}

// Returns full paths ready for unlink(), in no particular order.
std::vector<std::string> ExportTestHost::SettingsFiles(const std::string& part) const {
  std::vector<std::string> found;
  const std::string folder = std::string(media.settingsFolder.utf8_str());
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(part) != std::string::npos) found.push_back(entry.path().string());
  }
  return found;
}

void ExportTestHost::DeleteExportTempFiles() {
  std::vector<std::string> files = SettingsFiles("_tarnel_image_");
  const std::string png = std::string(media.settingsFolder.utf8_str()) + "/tmp.png";
  if (std::filesystem::exists(png)) files.push_back(png);
  for (const std::string& file : files) {
    struct stat st;
    // lstat() does not follow links, so only regular files are deleted, and links or folders of
    // that name stay.
    if (lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(file.c_str());
  }
}

wxWindow* FindExportProgressDialog() {
  for (wxWindow* w : wxTopLevelWindows) {
    // The type check picks the progress dialog out of all top-level windows, and a hidden one does
    // not count.
    if (dynamic_cast<wxGenericProgressDialog*>(w) != nullptr && w->IsShown()) return w;
  }
  return nullptr;
}

void PressProgressCancel() {
  wxWindow* dialog = FindExportProgressDialog();
  if (dialog == nullptr) return;
  // Sends the event a real click would cause, with the button as its source, straight to the
  // dialog's handler. Without a dialog nothing happens.
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  click.SetEventObject(dialog->FindWindow(wxID_CANCEL));
  dialog->GetEventHandler()->ProcessEvent(click);
}
