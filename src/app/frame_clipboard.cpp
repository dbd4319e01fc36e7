// Media that reach the main window other than through the open dialogs: the clipboard, a
// dropped file and the recent-files lists; and the rendered picture copied to the clipboard.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <stdlib.h>
#include <unistd.h>

#include "busy_pointer.h"
#include "frame_ids.h"
#include "media_probe.h"
#include "my_file_history.h"
#include "my_frame.h"
#include "my_message_box.h"
#include "player.h"
#include "settings_folder.h"

namespace {

// Opens the toolkit clipboard for one scope and closes it again on every way out.
class ClipboardScope {
 public:
  ClipboardScope() : m_open(wxTheClipboard->Open()) {}
  ~ClipboardScope() { Close(); }
  bool IsOpen() const { return m_open; }
  void Close() {
    if (m_open) wxTheClipboard->Close();
    m_open = false;
  }

 private:
  bool m_open;
};

// A new empty file with a unique name for a pasted picture, in the settings folder (the
// user's own, unlike the shared temporary folder); empty when none can be made.
wxString NewPasteFile() {
  const wxString folder = GetSettingsDir();
  if (folder.empty()) return wxString();
  std::string pattern = (folder + "/tarnel_paste_XXXXXX.png").utf8_string();
  int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) return wxString();
  close(fd);
  return wxString::FromUTF8(pattern);
}

}  // namespace

void MyFrame::OnCopyImage(wxCommandEvent&) {
  // With nothing open there is no picture; the clipboard keeps what it has.
  if (!HasMedium() || player == nullptr || player->displayBuffer == nullptr) return;
  ClipboardScope clipboard;
  if (!clipboard.IsOpen()) return;
  wxImage picture(player->frameWidth, player->frameHeight, player->displayBuffer, true);
  if (!picture.IsOk()) {
    clipboard.Close();
    ShowMessageBox(_("Copy to clipboard failed"));
    return;
  }
  wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(picture)));
  // Leaves the picture with the desktop's clipboard keeper, so that it outlives the program.
  wxTheClipboard->Flush();
}

void MyFrame::OnPasteImage(wxCommandEvent&) {
  if (playerContainer == nullptr) return;
  ClipboardScope clipboard;
  if (!clipboard.IsOpen()) return;
  if (wxTheClipboard->IsSupported(wxDF_BITMAP)) {
    BusyPointer busyPointer(this);
    wxBitmapDataObject data;
    const bool fetched = wxTheClipboard->GetData(data);
    clipboard.Close();
    const wxString file = NewPasteFile();
    if (fetched && !file.empty() &&
        data.GetBitmap().ConvertToImage().SaveFile(file, wxBITMAP_TYPE_PNG)) {
      OpenPastedPicture(file);
    }
    if (!file.empty()) wxRemoveFile(file);
    return;
  }
  if (wxTheClipboard->IsSupported(wxDF_FILENAME)) {
    BusyPointer busyPointer(this);
    wxFileDataObject data;
    const bool fetched = wxTheClipboard->GetData(data);
    clipboard.Close();
    if (fetched && !data.GetFilenames().empty()) OpenMedia(data.GetFilenames()[0], kMediaImage);
    return;
  }
  clipboard.Close();
  ShowMessageBox(_("The object to be pasted is not an image"));
}

bool MyFrame::OpenPastedPicture(const wxString& file) {
  openingPastedPicture = true;
  const bool opened = OpenMedia(file, kMediaImage);
  openingPastedPicture = false;
  return opened;
}

void MyFrame::OnUpdatePaste(wxUpdateUIEvent&) {
  ClipboardScope clipboard;
}

void MyFrame::OnDropFiles(wxDropFilesEvent& event) {
  if (playerContainer != nullptr && event.GetNumberOfFiles() > 0) {
    chosenPath = event.GetFiles()[0];
    OpenMedia(chosenPath, MediaKindFromExtension(chosenPath));
  }
  event.Skip();
}

void MyFrame::OnRecentFile(wxCommandEvent& event) {
  if (playerContainer == nullptr) return;
  const int id = event.GetId();
  const bool video = id >= kFirstRecentVideoId && id < kFirstRecentVideoId + kRecentListSize;
  MyFileHistory* list = video ? recentVideos : recentImages;
  const size_t index = size_t(id - (video ? kFirstRecentVideoId : kFirstRecentImageId));
  chosenPath = list->GetFile(index);
  if (chosenPath.empty()) return;
  Update();
  if (OpenMedia(chosenPath, video ? kMediaVideo : kMediaImage)) return;
  ShowMessageBox(video ? _("The video will be removed from the recent video list")
                       : _("The image will be removed from the recent image list"));
  // Found again by its path: the list may have changed while the messages were shown.
  const int stale = list->IndexOf(chosenPath);
  if (stale >= 0) list->RemoveFile(size_t(stale));
}
