// The Player's image export command and run, and its copy of the rendered frame to the
// clipboard. Pictures are written by OpenCV's codecs chosen by the file's extension, XPM by the
// toolkit's handler, and GIF by ffmpeg from a temporary PNG file.
#include <wx/busyinfo.h>
#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>

#include <exception>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "app_theme.h"
#include "export_file_io.h"
#include "export_geometry.h"
#include "export_host.h"
#include "export_image_dialog.h"
#include "export_prompts.h"
#include "export_support.h"
#include "frame_buffers.h"
#include "my_slider.h"
#include "player.h"
#include "run_external.h"

namespace {

// Kept for the life of the process, so the next dialog opens where the last one was left.
// wxDefaultPosition means that none has been shown yet, and the dialog is then centred on its
// parent.
wxPoint lastImageDialogPosition = wxDefaultPosition;

// Why a picture could not be written: empty for success.
using Failure = wxString;

// Shows the export dialog for the rendered frame and returns whether it was confirmed. The source
// size goes into the player's settings before the dialog is built and stays there after a cancel;
// the output size, scale and crop are copied back only on OK.
bool ChooseImageExport(Player& player) {
  ExportSettings& s = player.exportSettings;
  s.sourceWidth = player.frameWidth;
  s.sourceHeight = player.frameHeight;
  const wxSize frameSize(player.frameWidth, player.frameHeight);
  // The last argument makes the image borrow displayBuffer instead of owning it: nothing is copied
  // and nothing freed, so the buffer must stay allocated while the dialog is open.
  wxImage frame(frameSize.x, frameSize.y, player.displayBuffer, true);
  ExportImageDialog dialog(wxGetTopLevelParent(&player), &frame, s, -1, frameSize,
                           _("Export image"), lastImageDialogPosition, wxSize(240, 353));
  if (lastImageDialogPosition == wxDefaultPosition) dialog.CentreOnParent();
  const bool ok = dialog.ShowModal() == wxID_OK;
  RepaintExportButton(player);
  if (ok) {
    s.outputWidth = dialog.outputWidth;
    s.outputHeight = dialog.outputHeight;
    s.scale = dialog.scale;
    s.cropEnabled = dialog.cropEnabled;
    s.cropRatio = dialog.cropRatioSlider->GetValue();
    s.cropPosition = dialog.cropPositionSlider->GetValue();
  }
  // Taken after a cancel too, so moving the dialog is remembered even when nothing is exported.
  lastImageDialogPosition = dialog.GetPosition();
  return ok;
}

// The folder is cut off first, so that a dot in a folder's name is not taken for the start of an
// extension: "/a.b/photo" gives an empty string, "/a.b/Photo.JPG" gives "jpg".
wxString ExtensionOf(const wxString& path) {
  const wxString name = path.AfterLast(wxFileName::GetPathSeparator());
  // AfterLast returns the whole string when the character is absent, so without this test a file
  // named "png" would pass as having the extension "png".
  return name.Find('.') == wxNOT_FOUND ? wxString() : name.AfterLast('.').Lower();
}

Failure WrittenIncompletely(const wxString& reason) {
  return wxString::Format(_("The image could not be written completely: %s"), reason);
}

// XPM and GIF are accepted without asking OpenCV, because WritePicture sends them to other
// writers. For the rest OpenCV is asked whether it has an encoder for the extension.
bool CanWrite(const wxString& extension) {
  if (extension == "xpm" || extension == "gif") return true;
  return !extension.empty() && cv::haveImageWriter("." + std::string(extension.utf8_str()));
}

// Encodes into memory and leaves the disk to WriteFileBytes, so that a failed write comes with a
// reason to show. An exception from the encoder passes through to RunImageExport, which reports
// its text.
Failure WriteWithOpenCv(const wxString& path, const wxString& extension, const cv::Mat& bgr) {
  std::vector<unsigned char> bytes;
  if (!cv::imencode("." + std::string(extension.utf8_str()), bgr, bytes)) {
    return _("The file cannot be written.");
  }
  wxString reason;
  return WriteFileBytes(path, bytes, &reason) ? Failure() : WrittenIncompletely(reason);
}

// The toolkit's handler writes into memory: it does not report a failed write to a file.
Failure WriteXpm(const wxString& path, const cv::Mat& rgb) {
  wxImage image(rgb.cols, rgb.rows);
  MatToBuffer(rgb, image.GetData());
  wxMemoryOutputStream memory;
  {
    // The handler writes a few bytes at a time; the memory grows in large steps only.
    wxBufferedOutputStream stream(memory, 1 << 20);
    // Silences the toolkit's own error log for this block; the caller shows the returned failure
    // instead.
    wxLogNull quiet;
    if (!image.SaveFile(stream, wxBITMAP_TYPE_XPM)) return _("The file cannot be written.");
  }
  // Must come after the block above: the buffered stream hands its last bytes to the memory stream
  // when it is destroyed, and a length taken earlier would miss them.
  std::vector<unsigned char> bytes(memory.GetLength());
  memory.CopyTo(bytes.data(), bytes.size());
  wxString reason;
  return WriteFileBytes(path, bytes, &reason) ? Failure() : WrittenIncompletely(reason);
}

// The temporary picture of a GIF export goes whatever happens: it is a full copy of the frame.
struct RemovedAtEnd {
  wxString path;
  ~RemovedAtEnd() { RemoveFileIfPresent(path); }
};

Failure WriteGif(const wxString& path, const cv::Mat& bgr, const ExportMediaFiles& media) {
  // Declared before anything is written, so that each return below, and an exception too, removes
  // the temporary file.
  const RemovedAtEnd png{media.settingsFolder + wxFileName::GetPathSeparator() + "tmp.png"};
  std::vector<unsigned char> bytes;
  wxString reason;
  if (!cv::imencode(".png", bgr, bytes)) return _("The file cannot be written.");
  if (!WriteFileBytes(png.path, bytes, &reason)) return WrittenIncompletely(reason);
  // A single picture, never a numbered sequence: the settings folder's name may hold a "%".
  wxString errors;
  const int code = RunExternal(
      media.programFolder,
      {"-y", "-f", "image2", "-pattern_type", "none", "-i", png.path, "-preset", "ultrafast", path},
      &errors);
  if (code < 0) return _("The ffmpeg program cannot be found or started.");
  if (code > 0) return wxString::Format(_("The GIF encoder failed (exit code %d)."), code);
  // An exit code of 0 is not enough: error text from ffmpeg also counts as an incomplete write.
  if (!errors.empty()) return WrittenIncompletely(ErrorReason(errors));
  // The result is read back as a last check. A negative count means that ffprobe did not run, and
  // only a count of exactly one picture is a success.
  const int frames = CountWrittenFrames(media.programFolder, path);
  if (frames < 0) return _("The ffprobe program cannot be found or started.");
  return frames == 1 ? Failure() : WrittenIncompletely(_("the file holds no picture"));
}

// Writes into a new file that replaces `path` only once it is complete, so that a failed write
// (a full disk) leaves an existing file as it was.
Failure WritePicture(const wxString& path, const cv::Mat& rgb, const ExportMediaFiles& media) {
  // Taken from the name the user chose, not from the replacement file's path, since it decides
  // both the format and the writer.
  const wxString extension = ExtensionOf(path);
  if (!CanWrite(extension)) return _("Pictures cannot be written in the format of this file name.");
  ReplacementFile file(path);
  Failure failure;
  if (extension == "xpm") {
    failure = WriteXpm(file.Path(), rgb);
  } else {
    cv::Mat bgr;
    // OpenCV's encoders expect the channels in BGR order, while the toolkit's XPM handler takes
    // RGB, so only this branch swaps them.
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    failure = extension == "gif" ? WriteGif(file.Path(), bgr, media)
                                 : WriteWithOpenCv(file.Path(), extension, bgr);
  }
  wxString reason;
  // Commit is reached only without an earlier failure; a failed commit is itself reported as an
  // incomplete write.
  if (failure.empty() && !file.Commit(reason)) failure = WrittenIncompletely(reason);
  return failure;
}

}  // namespace

void Player::ExportImage() {
  ExportHost* host = ExportHostOf(*this);
  // The order matters: the dialog is the last condition, so it does not appear without a host or
  // an open medium.
  if (host == nullptr || !HasMedium() || !ChooseImageExport(*this)) return;
  const ExportMediaFiles media = host->GetExportMediaFiles();
  const wxString path = TheExportPrompts().chooseOutputFile(
      _("Export image as"), SaveDialogFolder(exportSettings.defaultSaveFolder, media),
      media.baseName + "_blurred.jpg", "*.jpg",
      _("BMP files (*.bmp)|*.bmp|GIF files (*gif)|*.gif|JPEG files (*jpg)|*.jpg|PNG files "
        "(*png)|*.png|TIFF files (*tif)|*.tif|XPM files (*xpm)|*.xpm|All files (*)|*"));
  if (path.empty()) return;
  // Repaints the area the closed dialogs covered now, because the export that follows keeps the
  // event loop from doing it.
  if (GetParent() != nullptr) GetParent()->Update();
  RunImageExport(path);
  SetSaveFolder(FolderOf(path));
}

// Exports the current frame to `path` with the settings as they stand, without asking for any, and
// returns whether the file was written. ExportImage calls it once both dialogs are confirmed.
bool Player::RunImageExport(const wxString& path) {
  ExportHost* host = ExportHostOf(*this);
  if (host == nullptr || displayBuffer == nullptr) return false;
  const ExportMediaFiles media = host->GetExportMediaFiles();
  if (IsOpenMediumFile(path, media)) {
    TheExportPrompts().showMessage(
        _("The image cannot be exported into the file it is made from. Please choose another "
          "name."));
    return false;
  }
  exporting = true;
  wxWindow* top = wxGetTopLevelParent(this);
  top->SetCursor(wxCursor(wxCURSOR_WAIT));
  Failure failure;
  {
    // Lives in a block of its own so that the busy window is gone before a failure message opens.
    wxBusyInfo busy(wxBusyInfoFlags()
                        .Parent(top)
                        .Title("<b>" + _("Exporting image...") + "</b>")
                        .Text(_("Please wait..."))
                        .Foreground(ThemeColor(TEXT_ENABLED_COLOR))
                        .Background(ThemeColor(WINDOW_BACKGROUND_COLOR))
                        .Transparency(wxALPHA_OPAQUE));
    // Standard exceptions from rendering, scaling or encoding become a failure text here, so that
    // the cursor and the `exporting` flag are still reset below.
    try {
      RenderEffect();
      cv::Mat frame(frameHeight, frameWidth, CV_8UC3);
      BufferToMat(displayBuffer, frame);
      failure = WritePicture(path, ExportPicture(frame, exportSettings, false), media);
    } catch (const std::exception& e) {
      failure = wxString::FromUTF8(e.what());
    }
  }
  if (!failure.empty()) {
    TheExportPrompts().showMessage(_("A problem occured during saving") + "\n" + failure);
  }
  top->Refresh(true);
  top->Update();
  top->SetCursor(wxCursor(wxCURSOR_ARROW));
  exporting = false;
  return failure.empty();
}

void Player::CopyToClipboard() {
  if (!wxTheClipboard->Open()) return;
  bool copied = false;
  if (displayBuffer != nullptr && frameWidth > 0 && frameHeight > 0) {
    wxImage image(frameWidth, frameHeight, displayBuffer, true);
    // The bitmap is a copy of the borrowed pixels, so later changes to displayBuffer do not reach
    // the clipboard. The clipboard takes ownership of the data object, which must not be deleted
    // here.
    copied = image.IsOk() && wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
  }
  // Flushing asks the system to keep the data after the program exits; it has to happen while the
  // clipboard is still open.
  if (copied) wxTheClipboard->Flush();
  wxTheClipboard->Close();
  if (!copied) TheExportPrompts().showMessage(_("Copy to clipboard failed"));
}
