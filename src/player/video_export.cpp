// The Player's video export command: the export dialog, the choice of the output file, the run
// and the opening of the result.
#include <wx/combobox.h>
#include <wx/intl.h>

#include "export_host.h"
#include "export_prompts.h"
#include "export_support.h"
#include "export_video_dialog.h"
#include "my_slider.h"
#include "player.h"
#include "video_export_run.h"

namespace {

// Where the dialog was last closed, for the life of the process.
wxPoint lastVideoDialogPosition = wxDefaultPosition;

void TakeVideoChoices(const ExportVideoDialog& dialog, ExportSettings& s) {
  s.format = dialog.formatChoice->GetSelection();
  s.formatName = dialog.formatChoice->GetStringSelection();
  s.outputWidth = dialog.outputWidth;
  s.outputHeight = dialog.outputHeight;
  s.quality = dialog.qualitySlider->GetValue();
  s.scale = dialog.scale;
  s.cropEnabled = dialog.cropEnabled;
  s.cropRatio = dialog.cropRatioSlider->GetValue();
  s.cropPosition = dialog.cropPositionSlider->GetValue();
}

// Runs the export dialog on a copy of the settings, the whole video as the range; true, with
// the choices taken, after OK.
bool ChooseVideoExport(Player& player) {
  ExportSettings& s = player.exportSettings;
  s.sourceWidth = player.frameWidth;
  s.sourceHeight = player.frameHeight;
  s.rangeStart = 1;
  s.rangeEnd = player.frameCount;
  const wxSize frameSize(player.frameWidth, player.frameHeight);
  wxImage frame(frameSize.x, frameSize.y, player.displayBuffer, true);
  ExportVideoDialog dialog(wxGetTopLevelParent(&player), &frame, s, -1, frameSize,
                           _("Export video"), lastVideoDialogPosition, wxSize(240, 400));
  if (lastVideoDialogPosition == wxDefaultPosition) dialog.CentreOnParent();
  const bool ok = dialog.ShowModal() == wxID_OK;
  RepaintExportButton(player);
  if (ok) TakeVideoChoices(dialog, s);
  lastVideoDialogPosition = dialog.GetPosition();
  return ok;
}

}  // namespace

void Player::ExportVideo() {
  ExportHost* host = ExportHostOf(*this);
  if (host == nullptr || !hasVideo || !ChooseVideoExport(*this)) return;
  const wxString& format = exportSettings.formatName;
  const ExportMediaFiles media = host->GetExportMediaFiles();
  const wxString path = TheExportPrompts().chooseOutputFile(
      _("Export video as"), SaveDialogFolder(exportSettings.defaultSaveFolder, media),
      media.baseName + "_blurred." + format, "*." + format,
      format + " files (*" + format + ")|*." + format + "|All files (*)|*");
  if (path.empty()) return;
  if (GetParent() != nullptr) GetParent()->Update();
  SetSaveFolder(FolderOf(path));
  if (RunVideoExport(path) == VideoExportRun::kSuccess && !TheExportPrompts().openFile(path)) {
    TheExportPrompts().showMessage(
        _("The video was exported, but no program could be started to show it."));
  }
}

int Player::RunVideoExport(const wxString& path) {
  ExportHost* host = ExportHostOf(*this);
  if (host == nullptr || displayBuffer == nullptr) return VideoExportRun::kFailed;
  VideoExportRun run(*this, *host);
  return run.Run(path);
}
