#include "export_support.h"

#include <wx/filename.h>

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

bool IsOpenMediumFile(const wxString& path, const ExportMediaFiles& media) {
  return IsSameFile(path, media.sourcePath) || IsSameFile(path, media.preparedVideoPath) ||
         IsSameFile(path, media.audioPath);
}
