// The main window's menus, keyboard shortcuts, enabling of entries and buttons, status texts
// and export commands.
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/xrc/xmlres.h>

#include "face_mask.h"
#include "frame_ids.h"
#include "media_probe.h"
#include "my_bitmap_button1.h"
#include "my_bitmap_toggle_button1.h"
#include "my_file_history.h"
#include "my_frame.h"
#include "my_menu_bar.h"
#include "my_menu_popup.h"
#include "my_menu_popup_item.h"
#include "my_message_dialog.h"
#include "my_radio_button.h"
#include "player.h"
#include "player_container.h"
#include "video_toolbar.h"

namespace {

wxBitmap Picture(const char* name) {
  if (name == nullptr) return wxNullBitmap;
  return wxXmlResource::Get()->LoadBitmap(name);
}

// Labels are held untranslated: wxTRANSLATE only marks them for the catalogue, and AppendEntries
// looks them up when the menu is built.
struct Entry {
  int id;  // 0 for a separator
  const char* bitmap;
  const char* label;
  const char* shortcut;
};

void AppendEntries(MyMenuPopup* menu, std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) {
    // Separator entries carry null pointers, so this test must come before the label and shortcut
    // are used.
    if (e.id == 0) {
      menu->AppendSeparator();
      continue;
    }
    menu->AppendItem(e.id, Picture(e.bitmap), wxGetTranslation(e.label), e.shortcut, nullptr);
  }
}

}  // namespace

// Builds the bar, the panel below it and the menus. The two recent submenus must exist before the
// file histories that are given them, and the bar is laid out once all its menus are appended.
void MyFrame::CreateMenus(int width) {
  // A window id of its own: a random one could collide with an id the frame dispatches on.
  menuBar = new MyMenuBar(this, wxID_ANY, wxPoint(0, 0), wxSize(width, kMenuBarHeight));
  const wxSize client = GetClientSize();
  // Starts below the bar and is shorter by its height: a client height of 780 leaves 755.
  mainPanel = new wxPanel(this, wxID_ANY, wxPoint(0, kMenuBarHeight),
                          wxSize(client.x, client.y - kMenuBarHeight),
                          wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
  // The panel, not the frame, is managed, so docked panes stay clear of the menu bar.
  manager.SetManagedWindow(mainPanel);
  manager.SetDockSizeConstraint(1.0, 0.5);

  fileMenu = new MyMenuPopup(this);
  recentVideosMenu = new MyMenuPopup(fileMenu);
  recentImagesMenu = new MyMenuPopup(fileMenu);
  AppendEntries(fileMenu, {{kIdOpenVideo, "bitmapOpenVideo", wxTRANSLATE("Open video..."), ""},
                           {kIdOpenImage, "bitmapOpenImage", wxTRANSLATE("Open image..."), ""},
                           {0, nullptr, nullptr, nullptr}});
  recentVideosItemId =
      fileMenu
          ->AppendItem(kIdRecentVideos, wxNullBitmap, _("Recent videos..."), "", recentVideosMenu)
          ->GetId();
  recentImagesItemId =
      fileMenu
          ->AppendItem(kIdRecentImages, wxNullBitmap, _("Recent images..."), "", recentImagesMenu)
          ->GetId();
  AppendEntries(fileMenu, {{0, nullptr, nullptr, nullptr},
                           {kIdExportVideo, nullptr, wxTRANSLATE("Export video..."), ""},
                           {kIdExportImage, nullptr, wxTRANSLATE("Export image..."), ""},
                           {0, nullptr, nullptr, nullptr},
                           {wxID_EXIT, "bitmapExit", wxTRANSLATE("Exit"), ""}});
  settingsMenu = new MyMenuPopup(this);
  AppendEntries(settingsMenu, {{kIdLanguage, nullptr, wxTRANSLATE("Language..."), ""}});
  editMenu = new MyMenuPopup(this);
  AppendEntries(
      editMenu,
      {{kIdCopyImage, "bitmapCopyToClipboard", wxTRANSLATE("Copy image"), "Ctrl-C"},
       {kIdPasteImage, "bitmapPasteFromClipboard", wxTRANSLATE("Paste image"), "Ctrl-V"}});
  helpMenu = new MyMenuPopup(this);
  AppendEntries(helpMenu, {{wxID_ABOUT, "bitmapAbout", wxTRANSLATE("About..."), ""},
                           {kIdLicense, nullptr, wxTRANSLATE("License..."), ""},
                           {kIdOtherLicenses, nullptr, wxTRANSLATE("Other licenses..."), ""}});
  // Loaded as the menus are built, though no entry shows it.
  Picture("bitmapHelp");

  menuBar->Append(_("File"), fileMenu);
  menuBar->Append(_("Edit"), editMenu);
  menuBar->Append(_("Settings"), settingsMenu);
  menuBar->Append("?", helpMenu);
  // Ten ids each: 271 to 280 for videos and 291 to 300 for images. The ranges must not overlap, as
  // OnRecentFile tells the list from the id.
  recentVideos = new MyFileHistory(kRecentListSize, kFirstRecentVideoId, recentVideosMenu);
  recentImages = new MyFileHistory(kRecentListSize, kFirstRecentImageId, recentImagesMenu);
  menuBar->LayoutItems();
}

void MyFrame::OnUpdateUI(wxUpdateUIEvent&) {
  // An export shows the window as it was before it; the frames it goes through change nothing.
  if (playerContainer == nullptr || player->exporting) return;
  fileMenu->EnableItem(recentVideosItemId, recentVideos->GetCount() > 0);
  fileMenu->EnableItem(recentImagesItemId, recentImages->GetCount() > 0);
  // Without a medium only the two recent entries are updated; the others keep their state.
  if (!HasMedium()) return;
  const bool playing = IsPlaying();
  for (int id :
       std::initializer_list<int>{kIdOpenVideo, kIdOpenImage, int(wxID_EXIT), recentVideosItemId,
                                  recentImagesItemId, kIdExportImage}) {
    fileMenu->EnableItem(id, !playing);
  }
  fileMenu->EnableItem(kIdExportVideo, videoLoaded && !playing);
  playerContainer->openButton->Enable(!playing);
  playerContainer->exportButton->Enable(!playing);
  if (videoLoaded) EnableVideoToolbarButtons(playing);
  UpdateStatusTexts();
}

// Indexes start at 0, so of 100 frames the last is 99. With a single frame both ends are true and
// all five buttons are off. Play and pause is off on the last frame even during playback, where
// the next step stops the thread by itself.
void MyFrame::EnableVideoToolbarButtons(bool playing) {
  VideoToolbar* toolbar = playerContainer->videoToolbar;
  const bool atFirst = currentFrame == 0;
  const bool atLast = currentFrame == frameCount - 1;
  toolbar->firstButton->Enable(!playing && !atFirst);
  toolbar->previousButton->Enable(!playing && !atFirst);
  toolbar->playPauseButton->Enable(!atLast);
  toolbar->nextButton->Enable(!playing && !atLast);
  toolbar->lastButton->Enable(!playing && !atLast);
}

// A video gives, for example, "1920x1080  -  25.00fps" and "2 faces in this frame"; an image shows
// no rate. The plural starts at two, so zero faces takes the singular.
void MyFrame::UpdateStatusTexts() {
  if (imageLoaded || frameCount == 1) {
    SetStatusText(1, wxString::Format("%dx%d", mediaWidth, mediaHeight));
  } else {
    SetStatusText(1, wxString::Format("%dx%d  -  %.2ffps", mediaWidth, mediaHeight, double(fps)));
  }
  const int faces = faceMask != nullptr ? faceMask->GetFaceCount() : 0;
  SetStatusText(2, wxString::Format("%d ", faces) +
                       (faces > 1 ? _("faces in this") : _("face in this")) + " " +
                       (imageLoaded ? _("image") : _("frame")));
}

// A char hook travels from the focused control up to this window, and a control may keep it
// (a slider steps with the arrows): the frame keys are taken from every char hook first, as
// the application's filters see it, before any window does.
class MyFrame::KeyHook : public wxEventFilter {
 public:
  // Registered for exactly the object's lifetime: wxWidgets keeps a plain pointer to the filter,
  // which must not be left behind when the object goes.
  explicit KeyHook(MyFrame& frame) : frame_(frame) { wxEvtHandler::AddFilter(this); }
  ~KeyHook() override { wxEvtHandler::RemoveFilter(this); }

  // Event_Skip lets the event go its normal way; Event_Processed ends it here, so that no window
  // gets the key.
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_CHAR_HOOK) return Event_Skip;
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    // A text field keeps its editing keys; dialogs and menus are windows of their own.
    if (window == nullptr || wxGetTopLevelParent(window) != &frame_ ||
        dynamic_cast<wxTextEntry*>(window) != nullptr) {
      return Event_Skip;
    }
    // The cast holds because the type test above leaves only char hooks, which are key events.
    return frame_.ActOnFrameKey(static_cast<wxKeyEvent&>(event)) ? Event_Processed : Event_Skip;
  }

 private:
  MyFrame& frame_;
};

void MyFrame::InstallKeyHook() {
  // From here on the hook sees the events of the whole application. It refers to this frame, so
  // the frame owns it and must not be outlived by it.
  keyHook = std::make_unique<KeyHook>(*this);
}

// Acts only on Ctrl-C and Ctrl-V; the frame keys were taken earlier by KeyHook.
void MyFrame::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  // GTK hands one key press to the hook again while it travels on (as a key and as a
  // character): act on it once.
  if (key == lastHookKey && event.GetTimestamp() == lastHookTimestamp) {
    event.Skip();
    return;
  }
  lastHookKey = key;
  lastHookTimestamp = event.GetTimestamp();
  if (event.ControlDown()) {
    wxCommandEvent command(wxEVT_MENU);
    if (key == 'C' || key == 'c') OnCopyImage(command);
    if (key == 'V' || key == 'v') OnPasteImage(command);
  }
  // Passed on after a copy or paste too, so that the focused control still gets the key.
  event.Skip();
}

// True means the key is used up and reaches no window. Keys with Ctrl are left alone, for
// OnCharHook to handle.
bool MyFrame::ActOnFrameKey(const wxKeyEvent& event) {
  if (event.ControlDown() || !HasMedium() || playerContainer == nullptr) return false;
  const int key = event.GetKeyCode();
  const wxMouseState mouse = wxGetMouseState();
  const bool buttonDown = mouse.LeftIsDown() || mouse.RightIsDown();
  if (key == WXK_SPACE) {
    // Matches the play button, which is disabled on the last frame. An image has one frame, so
    // index 0 is already the last and the space key never starts playback for it.
    if (buttonDown || currentFrame == frameCount - 1) return false;
    TogglePlayByKey();
    return true;
  }
  // During playback only the space key acts; the others go on to the focused control.
  if (IsPlaying()) return false;
  if ((key == WXK_END || key == WXK_HOME) && !buttonDown) {
    SendPanelButton(key == WXK_END ? kPanelLastFrame : kPanelFirstFrame);
    return true;
  }
  if ((key == WXK_LEFT || key == WXK_RIGHT) && videoLoaded) {
    SendPanelButton(key == WXK_LEFT ? kPanelPreviousFrame : kPanelNextFrame);
    return true;
  }
  return false;
}

// ProcessEvent runs the container's handler before it returns, as if the button had been clicked,
// so the event can live on the stack.
void MyFrame::SendPanelButton(int id) {
  if (!HasMedium() || playerContainer == nullptr) return;
  wxCommandEvent button(wxEVT_BUTTON, id);
  button.SetEventObject(this);
  playerContainer->GetEventHandler()->ProcessEvent(button);
}

// Changes the toggle first and sends the event afterwards, so that the container's handler finds
// the button in its new state.
void MyFrame::TogglePlayByKey() {
  if (!HasMedium() || playerContainer == nullptr) return;
  MyBitmapToggleButton1* toggle = playerContainer->videoToolbar->playPauseButton;
  if (toggle->HasGroup()) {
    toggle->SetToggled(true);
  } else {
    toggle->m_toggled = !toggle->m_toggled;
  }
  toggle->Refresh();
  toggle->Update();
  wxCommandEvent event(wxEVT_TOGGLEBUTTON, kPanelPlayPause);
  event.SetEventObject(toggle);
  playerContainer->GetEventHandler()->ProcessEvent(event);
}

// Selection 0 is the highlight mode and the only one that asks; with another effect the export
// goes ahead without a question.
bool MyFrame::ConfirmExport() {
  if (playerContainer->effectChoice->GetSelection() != 0) return true;
  MyMessageDialog question(this, _("Do you really want to export in highlight mode?"), wxYES_NO);
  return question.ShowModal() == wxID_YES;
}

void MyFrame::ExportMedia() {
  if (!HasMedium() || !ConfirmExport()) return;
  if (mediaKind == kMediaImage) {
    player->ExportImage();
  } else {
    player->ExportVideo();
  }
  playerContainer->Refresh(true);
}

void MyFrame::OnExportVideo(wxCommandEvent&) {
  ExportMedia();
}

// Unlike ExportMedia it does not look at the medium's kind: ExportImage runs even when a video is
// open.
void MyFrame::OnExportImage(wxCommandEvent&) {
  if (!HasMedium() || !ConfirmExport()) return;
  player->ExportImage();
  playerContainer->Refresh(true);
}
