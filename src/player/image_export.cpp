// The Player's image export command and run, and its copy of the rendered frame to the
// clipboard. Pictures are written by OpenCV's codecs chosen by the file's extension, XPM by the
// toolkit's handler, and GIF by ffmpeg from a temporary PNG file.
#include <wx/busyinfo.h>
#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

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

wxPoint lastImageDialogPosition = wxDefaultPosition;

// Why a picture could not be written: empty for success.
using Failure = wxString;

bool ChooseImageExport(Player& player) {
  ExportSettings& s = player.exportSettings;
  s.sourceWidth = player.frameWidth;
  s.sourceHeight = player.frameHeight;
  const wxSize frameSize(player.frameWidth, player.frameHeight);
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
  lastImageDialogPosition = dialog.GetPosition();
  return ok;
}

wxString ExtensionOf(const wxString& path) {
  const wxString name = path.AfterLast(wxFileName::GetPathSeparator());
  return name.Find('.') == wxNOT_FOUND ? wxString() : name.AfterLast('.').Lower();
}

Failure WriteWithOpenCv(const wxString& path, const wxString& extension, const cv::Mat& bgr) {
  std::vector<unsigned char> bytes;
  const std::string codec = "." + std::string(extension.utf8_str());
  if (extension.empty() || !cv::haveImageWriter(codec)) {
    return _("Pictures cannot be written in the format of this file name.");
  }
  if (!cv::imencode(codec, bgr, bytes) || !WriteFileBytes(path, bytes)) {
    return _("The file cannot be written.");
  }
  return Failure();
}

Failure WriteXpm(const wxString& path, const cv::Mat& rgb) {
  wxImage image(rgb.cols, rgb.rows);
  MatToBuffer(rgb, image.GetData());
  wxLogNull quiet;
  return image.SaveFile(path, wxBITMAP_TYPE_XPM) ? Failure() : _("The file cannot be written.");
}

Failure WriteGif(const wxString& path, const cv::Mat& bgr, const ExportMediaFiles& media) {
  const wxString png = media.settingsFolder + wxFileName::GetPathSeparator() + "tmp.png";
  std::vector<unsigned char> bytes;
  if (!cv::imencode(".png", bgr, bytes) || !WriteFileBytes(png, bytes)) {
    return _("The file cannot be written.");
  }
  const int code =
      RunExternal(media.programFolder, {"-y", "-i", png, "-preset", "ultrafast", path});
  if (code < 0) return _("The ffmpeg program cannot be found or started.");
  if (code > 0) return wxString::Format(_("The GIF encoder failed (exit code %d)."), code);
  return Failure();
}

Failure WritePicture(const wxString& path, const cv::Mat& rgb, const ExportMediaFiles& media) {
  const wxString extension = ExtensionOf(path);
  if (extension == "xpm") return WriteXpm(path, rgb);
  cv::Mat bgr;
  cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
  if (extension == "gif") return WriteGif(path, bgr, media);
  return WriteWithOpenCv(path, extension, bgr);
}

}  // namespace

void Player::ExportImage() {
  ExportHost* host = ExportHostOf(*this);
  if (host == nullptr || !HasMedium() || !ChooseImageExport(*this)) return;
  const ExportMediaFiles media = host->GetExportMediaFiles();
  const wxString path = TheExportPrompts().chooseOutputFile(
      _("Export image as"), SaveDialogFolder(exportSettings.defaultSaveFolder, media),
      media.baseName + "_blurred.jpg", "*.jpg",
      _("BMP files (*.bmp)|*.bmp|GIF files (*gif)|*.gif|JPEG files (*jpg)|*.jpg|PNG files "
        "(*png)|*.png|TIFF files (*tif)|*.tif|XPM files (*xpm)|*.xpm|All files (*)|*"));
  if (path.empty()) return;
  if (GetParent() != nullptr) GetParent()->Update();
  RunImageExport(path);
  SetSaveFolder(FolderOf(path));
}

bool Player::RunImageExport(const wxString& path) {
  ExportHost* host = ExportHostOf(*this);
  if (host == nullptr || displayBuffer == nullptr) return false;
  exporting = true;
  wxWindow* top = wxGetTopLevelParent(this);
  top->SetCursor(wxCursor(wxCURSOR_WAIT));
  Failure failure;
  {
    wxBusyInfo busy(wxBusyInfoFlags()
                        .Parent(top)
                        .Title("<b>" + _("Exporting image...") + "</b>")
                        .Text(_("Please wait..."))
                        .Foreground(ThemeColor(TEXT_ENABLED_COLOR))
                        .Background(ThemeColor(WINDOW_BACKGROUND_COLOR))
                        .Transparency(wxALPHA_OPAQUE));
    try {
      RenderEffect();
      cv::Mat frame(frameHeight, frameWidth, CV_8UC3);
      BufferToMat(displayBuffer, frame);
      failure = WritePicture(path, ExportPicture(frame, exportSettings, false),
                             host->GetExportMediaFiles());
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
    copied = image.IsOk() && wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
  }
  if (copied) wxTheClipboard->Flush();
  wxTheClipboard->Close();
  if (!copied) TheExportPrompts().showMessage(_("Copy to clipboard failed"));
}
