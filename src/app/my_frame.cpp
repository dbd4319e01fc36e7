// The main window's construction, destruction, event table, placement tracking and closing.
#include "my_frame.h"

#include <wx/app.h>
#include <wx/dnd.h>

#include <algorithm>

#include "app_theme.h"
#include "application_resources.h"
#include "codec/decode.h"
#include "codec/progress_dialog.h"
#include "face_mask.h"
#include "frame_ids.h"
#include "my_file_history.h"
#include "my_menu_bar.h"
#include "my_menu_popup.h"
#include "my_message_box.h"
#include "my_static_text.h"
#include "player.h"
#include "player_container.h"
#include "settings_folder.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MyManager, wxAuiManager)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
  EVT_MENU(kIdOpenImage, MyFrame::OnOpenImage)
  EVT_MENU(kIdOpenVideo, MyFrame::OnOpenVideo)
  EVT_MENU(kIdExportImage, MyFrame::OnExportImage)
  EVT_MENU(kIdExportVideo, MyFrame::OnExportVideo)
  EVT_MENU(wxID_EXIT, MyFrame::OnExit)
  EVT_MENU(wxID_ABOUT, MyFrame::OnAbout)
  EVT_MENU(kIdLicense, MyFrame::OnLicense)
  EVT_MENU(kIdOtherLicenses, MyFrame::OnLicense)
  EVT_MENU(kIdLanguage, MyFrame::ChooseLanguage)
  EVT_MENU(kIdCheckVersion, MyFrame::OnCheckVersion)
  EVT_MENU(kIdCopyImage, MyFrame::OnCopyImage)
  EVT_MENU(kIdPasteImage, MyFrame::OnPasteImage)
  EVT_MENU_RANGE(kFirstRecentVideoId, kFirstRecentVideoId + 9, MyFrame::OnRecentFile)
  EVT_MENU_RANGE(kFirstRecentImageId, kFirstRecentImageId + 9, MyFrame::OnRecentFile)
  EVT_CLOSE(MyFrame::OnClose)
  EVT_SIZE(MyFrame::OnSize)
  EVT_MOVE(MyFrame::OnMove)
  EVT_CHAR_HOOK(MyFrame::OnCharHook)
  EVT_KEY_UP(MyFrame::OnKeyUp)
  EVT_DROP_FILES(MyFrame::OnDropFiles)
  EVT_UPDATE_UI(kIdPasteImage, MyFrame::OnUpdatePaste)
  EVT_UPDATE_UI_RANGE(129, 147, MyFrame::OnUpdateUI)
  EVT_ERASE_BACKGROUND(MyFrame::OnEraseBackground)
wxEND_EVENT_TABLE()
    // clang-format on

    MyManager::MyManager()
    : wxAuiManager(nullptr,
                   wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_TRANSPARENT_HINT | wxAUI_MGR_LIVE_RESIZE) {}

// The members get their values first, and the window itself is made in the body. The early return
// leaves the locks and `playerContainer` null, so the handlers and the destructor must cope with a
// half-built window.
MyFrame::MyFrame(const wxString& title, const wxPoint& pos, const wxSize& size,
                 const wxString& exeFolder, const wxString& dataFolder, Yolov8Face* detector,
                 int language)
    : title(title),
      dataFolder(dataFolder),
      exeFolder(exeFolder),
      detector(detector),
      language(language) {
  // Creating the native window can already send size and move events. They find `playerContainer`
  // still null, and OnSize then leaves the children alone.
  Create(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame");
  CreateStatusLine(size.x);
  if (GetSettingsDir().empty()) {
    MyMessageBox box("Temporary project cannot be saved");
    box.ShowModal();
    return;
  }
  // Each semaphore starts at 1 with a maximum of 1, so it acts as a lock for one holder. Both must
  // exist before CreatePlayerPane, because the container gets this frame as its host and the
  // host's getters dereference them.
  decodeLock = new wxSemaphore(1, 1);
  faceLock = new wxSemaphore(1, 1);
  CreateMenus(size.x);
  CreatePlayerPane();
  currentFrame = 0;
  decodeInit();
  decodeSetProgressHook(decodeProgressDialog());
  fileMenu->EnableItem(kIdExportVideo, false);
  fileMenu->EnableItem(kIdExportImage, false);
  playerContainer->EnableVideoToolbar(false);
  SetFocus();
  DragAcceptFiles(true);
  SetIcons(LoadApplicationIcons());
  Bind(EVT_DISPLAY_THREAD, &MyFrame::OnDisplayThreadEvent, this);
  InstallKeyHook();
}

// The order matters: the docking manager lets go of the frame while the frame still exists, and
// the tick thread and the decoding ahead end before the decoder context and the locks they may use
// are freed. After a ShutDown, or for a half-built window, the null pointers make the matching
// steps do nothing.
MyFrame::~MyFrame() {
  keyHook.reset();
  manager.UnInit();
  StopTickThread();
  decodingAhead.Wait();
  if (decodeContext != nullptr) decodeClose(&decodeContext);
  delete decodeLock;
  delete faceLock;
  delete recentVideos;
  delete recentImages;
  delete faceMask;
}

// Three text controls placed on a one-field status bar serve as its columns. A width of 900 gives
// thirds of 300: the texts start at 10, 310 and 610 and are 290 wide.
void MyFrame::CreateStatusLine(int width) {
  statusBar = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, "status_line");
  statusBar->SetStatusText(wxEmptyString);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  statusBar->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  statusBar->SetForegroundColour(ThemeColor(TEXT_ENABLED_COLOR));
  const int third = width / 3;
  for (int i = 0; i < 3; ++i) {
    statusTexts[i] = new MyStaticText(statusBar, 0, wxEmptyString, wxPoint(10 + i * third, 5),
                                      wxSize(third - 10, 30));
    statusTexts[i]->Show();
  }
  SetStatusText(0, wxEmptyString);
}

void MyFrame::CreatePlayerPane() {
  playerContainer = new PlayerContainer(mainPanel, this);
  // Borrowed from the container, which is why ShutDown clears both pointers together.
  player = playerContainer->player;
  manager.AddPane(
      playerContainer,
      wxAuiPaneInfo().Name("Player").CenterPane().PaneBorder(false).Resizable().BestSize(350, 500));
  wxAuiDockArt* art = manager.GetArtProvider();
  art->SetMetric(wxAUI_DOCKART_GRIPPER_SIZE, 8);
  art->SetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE, 1);
  art->SetColour(wxAUI_DOCKART_GRIPPER_COLOUR, ThemeColor(WINDOW_BACKGROUND_COLOR));
  art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, ThemeColor(WINDOW_BACKGROUND_COLOR));
  art->SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, ThemeColor(WINDOW_BACKGROUND_COLOR));
  art->SetColour(wxAUI_DOCKART_SASH_COLOUR, ThemeColor(WINDOW_SASH_COLOR));
  art->SetColour(wxAUI_DOCKART_BORDER_COLOUR, ThemeColor(DARK_BACKGROUND_COLOR));
  // Keeps the manager's other flags but clears the active-pane one, so no pane is marked as
  // active.
  unsigned flags = manager.GetFlags() & ~unsigned(wxAUI_MGR_ALLOW_ACTIVE_PANE);
  flags |= wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_TRANSPARENT_DRAG | wxAUI_MGR_TRANSPARENT_HINT |
           wxAUI_MGR_RECTANGLE_HINT | wxAUI_MGR_HINT_FADE | wxAUI_MGR_LIVE_RESIZE;
  manager.SetFlags(flags);
  // The pane and the settings above take effect only with this call.
  manager.Update();
}

// An unchanged text is not set again, which spares a repaint. An empty text is always passed on,
// so clearing works even when the remembered text is already empty.
void MyFrame::SetStatusText(int index, const wxString& text) {
  if (statusShown[index] == text && !text.empty()) return;
  statusShown[index] = text;
  statusTexts[index]->SetLabel(text);
}

void MyFrame::OnSize(wxSizeEvent& event) {
  Layout();
  Refresh(true);
  Update();
  const wxSize size = GetSize();
  lastWidth = size.x;
  lastHeight = size.y;
  // A maximized or minimized window leaves the saved values as they were, so they keep the last
  // normal placement, while `lastWidth` and `lastHeight` follow every size.
  if (!IsMaximized() && !IsIconized()) {
    const wxPoint position = GetPosition();
    savedX = position.x;
    savedY = position.y;
    if (lastWidth > 0 && lastHeight > 0) {
      savedWidth = lastWidth;
      savedHeight = lastHeight;
    }
  }
  if (playerContainer != nullptr) {
    const wxSize client = GetClientSize();
    menuBar->SetSize(client.x, kMenuBarHeight);
    // The first size event of a new window can come with a client area smaller than the menu
    // bar; GTK refuses negative sizes.
    mainPanel->SetSize(0, kMenuBarHeight, client.x, std::max(0, client.y - kMenuBarHeight));
    playerContainer->FitVideoToolbar();
    // The player's handler is called directly, so it adapts to its present size even when that did
    // not change.
    wxSizeEvent madeUp(player->GetSize());
    player->OnSize(madeUp);
    if (!IsPlaying()) playerContainer->Refresh(true);
    const int third = client.x / 3;
    // For a client width of 900 the widths are 290, 290 and 270. For 20, a third is 6 and the
    // subtractions would go negative, so 0 is used.
    const int widths[3] = {std::max(0, third - 10), std::max(0, third - 10),
                           std::max(0, third - 30)};
    for (int i = 0; i < 3; ++i) {
      statusTexts[i]->SetSize(i * third + 10, 5, widths[i], 30);
    }
  }
  event.Skip();
}

void MyFrame::OnMove(wxMoveEvent& event) {
  if (!IsMaximized() && !IsIconized()) {
    const wxPoint position = GetPosition();
    savedX = position.x;
    savedY = position.y;
  }
  event.Skip();
}

// A close held back by a CloseDeferral is vetoed where the event permits it; `closePending` then
// brings it back later.
void MyFrame::OnClose(wxCloseEvent& event) {
  if (!ShutDown()) {
    if (event.CanVeto()) event.Veto();
    return;
  }
  event.Skip();
}

void MyFrame::OnExit(wxCommandEvent&) {
  // Unlike the close box, the menu's exit does nothing during playback.
  if (IsPlaying()) return;
  ShutDown();
}

void MyFrame::OnKeyUp(wxKeyEvent& event) {
  event.Skip();
}

bool MyFrame::ShutDown() {
  if (closeDeferrals > 0) {
    closePending = true;
    return false;
  }
  // Reached by a window that was never completed or has already been shut down: there is nothing
  // to save or close, only the window to destroy.
  if (playerContainer == nullptr) {
    Destroy();
    return true;
  }
  // The close box is only a hint to the window manager: playback may still run here. Its
  // thread is joined; the rest of a playback stop (a face detection) would only delay the end.
  StopTickThread();
  // Saved while the player and the open medium still exist, since the next steps take them away.
  SaveConfigFile();
  Freeze();
  ResetMedia();
  // The manager must forget the pane before it is deleted, or it would keep a dangling pointer.
  manager.DetachPane(playerContainer);
  delete playerContainer;
  // From here on IsComplete is false, and OnSize no longer touches the children.
  playerContainer = nullptr;
  player = nullptr;
  wxTheApp->ExitMainLoop();
  Thaw();
  Destroy();
  return true;
}

// Deferrals may nest. With two alive, the first to end takes the count from 2 to 1 and nothing
// happens; the second takes it to 0 and lets a noted close through.
MyFrame::CloseDeferral::CloseDeferral(MyFrame& frame) : m_frame(frame) {
  ++m_frame.closeDeferrals;
}

MyFrame::CloseDeferral::~CloseDeferral() {
  // Taken from the event loop, where nothing of the window is in use any more.
  if (--m_frame.closeDeferrals == 0 && m_frame.closePending) {
    m_frame.CallAfter(&MyFrame::TakePendingClose);
  }
}

void MyFrame::TakePendingClose() {
  // Cleared before the attempt: if a new deferral is alive by now, ShutDown sets it again and the
  // close waits for that one's end.
  closePending = false;
  ShutDown();
}

// Wait returns only once the thread has ended, so deleting it afterwards is sound. The null
// pointer makes IsPlaying false and a repeated call harmless.
void MyFrame::StopTickThread() {
  if (displayThread == nullptr) return;
  displayThread->RequestStop();
  displayThread->Wait();
  delete displayThread;
  displayThread = nullptr;
}
