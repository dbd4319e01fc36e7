/*
 * Connects the export commands to their surroundings: the main window and the player's parent are
 * reached by dynamic_cast, and the media paths decide where saving starts and which files must not
 * be overwritten. A parent of another type simply leaves the button unpainted.
 */
#include "export_support.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "export_file_io.h"
#include "export_host.h"
#include "my_bitmap_button1.h"
#include "player.h"
#include "player_container.h"

ExportHost* ExportHostOf(const Player& player) {
  auto* host = dynamic_cast<ExportHost*>(player.mainFrame);
  wxASSERT_MSG(host != nullptr, "the main window must implement ExportHost");
  return host;
}

void RepaintExportButton(Player& player) {
  auto* container = dynamic_cast<PlayerContainer*>(player.GetParent());
  if (container != nullptr && container->exportButton != nullptr) {
    container->exportButton->Refresh();
  }
}

wxString FolderOf(const wxString& path) {
  return path.BeforeLast(wxFileName::GetPathSeparator());
}

wxString SaveDialogFolder(const wxString& defaultSaveFolder, const ExportMediaFiles& media) {
  if (!defaultSaveFolder.empty()) return defaultSaveFolder;
  const wxString folder = FolderOf(media.sourcePath);
  // The folder is empty for a path without a separator and also for a file directly under the
  // root, so both start in the home folder.
  if (folder.empty() || folder == media.settingsFolder || !wxDirExists(folder)) {
    return wxGetHomeDir();
  }
  return folder;
}

bool IsOpenMediumFile(const wxString& path, const ExportMediaFiles& media) {
  return IsSameFile(path, media.sourcePath) || IsSameFile(path, media.preparedVideoPath) ||
         IsSameFile(path, media.audioPath);
}
