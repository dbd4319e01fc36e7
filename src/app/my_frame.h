// The application's main window: the menu bar with its popups, the player container in a
// docking manager, the status line, the open medium, the command dispatcher with its display
// thread, the clipboard, dropped files, the recent files and the configuration file. Its
// behaviour is split by concern over the frame_*.cpp files. Everything runs on the GUI thread;
// the display thread only queues tick events.
#pragma once

#include <wx/aui/aui.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/progdlg.h>
#include <wx/statusbr.h>
#include <wx/thread.h>

#include <functional>
#include <memory>

#include "container_host.h"
#include "decode_ahead.h"
#include "display_thread.h"
#include "export_host.h"

struct DecodeContext;
class FaceMask;
class MyFileHistory;
class MyMenuBar;
class MyMenuPopup;
class MyStaticText;
class Player;
class PlayerContainer;
class Yolov8Face;

// The main window's docking manager.
class MyManager : public wxAuiManager {
 public:
  MyManager();

 private:
  wxDECLARE_EVENT_TABLE();
};

class MyFrame : public wxFrame, public ContainerHost, public ExportHost {
 public:
  // Builds the window at `pos` and `size`; `exeFolder` is the program folder (with a trailing
  // separator), `dataFolder` the folder of the model file, `detector` the program's face
  // detector (may be null or unloaded: nothing is then detected), `language` the wxLanguage in
  // use. Without a settings folder it only shows "Temporary project cannot be saved" and builds
  // nothing more (IsComplete is then false).
  MyFrame(const wxString& title, const wxPoint& pos, const wxSize& size, const wxString& exeFolder,
          const wxString& dataFolder, Yolov8Face* detector, int language);
  ~MyFrame() override;

  // Whether the menus, the player and the locks were built.
  bool IsComplete() const { return playerContainer != nullptr; }
  // The player, or null before it exists and after the window closed.
  Player* GetPlayer() const { return playerContainer != nullptr ? player : nullptr; }
  const wxString& GetDataFolder() const { return dataFolder; }
  // Closes as the close box does: playback stopped, configuration saved, medium closed, panels
  // destroyed, the main loop asked to end and the window destroyed. While a CloseDeferral lives
  // it only notes the close, which is then taken as soon as the last one ends, and returns
  // false.
  bool ShutDown();

  // Holds a close of the window back while it lives. Code that lets pending events run (a
  // command's yield) lets a close in; the window and its player must outlive that code.
  class CloseDeferral {
   public:
    explicit CloseDeferral(MyFrame& frame);
    ~CloseDeferral();
    CloseDeferral(const CloseDeferral&) = delete;
    CloseDeferral& operator=(const CloseDeferral&) = delete;

   private:
    MyFrame& m_frame;
  };
  // Asked for by a confirmed language change; the application sets it.
  std::function<void()> requestRestart;

  // ContainerHost
  wxSemaphore& GetDecodeLock() override { return *decodeLock; }
  wxSemaphore& GetFaceLock() override { return *faceLock; }
  FaceMask* GetFaceMask() override { return faceMask; }
  // Command 0 shows `frameIndex` of the event's CommandParams and detects faces; 2 is a
  // playback step (the last frame stops playback); 12 plays or pauses; any other id does
  // nothing. Nothing happens while no medium is open. Ticks that arrive while a command runs
  // are dropped.
  void DispatchCommand(wxCommandEvent& event) override;
  // The open dialog for an image or a video (the tool panel's open button).
  void OnOpenMedia(wxCommandEvent& event) override;
  // Exports the open image, or the open video, after asking when the effect is Highlight.
  void ExportMedia() override;
  int GetLanguage() const override { return language; }

  // Configuration file (frame_config.cpp). LoadConfigFile reads every key but the window's;
  // true when there was no file. SaveConfigFile writes the whole file; it writes nothing until
  // LoadConfigFile has run, so that the settings read at start-up are never lost.
  bool LoadConfigFile();
  void SaveConfigFile();

  // Media (frame_media.cpp). OpenMedia closes the open medium and opens `path` as `kind`
  // (kMediaUndecided, kMediaImage or kMediaVideo); false, with a message and no medium open,
  // when that fails.
  bool OpenMedia(const wxString& path, int kind);
  // Closes the open medium: playback stopped, decoder closed, temporary video files deleted.
  void ResetMedia();
  // The frame count of a video; 0 when it cannot be learnt.
  int CountFrames(const wxString& path);
  // Deletes the settings folder's files of an opening, or of an export.
  void DeleteVideoTempFiles();
  void DeleteExportTempFiles() override;
  // Where the open medium's files lie, for the export runs.
  ExportMediaFiles GetExportMediaFiles() override;
  void OnOpenImage(wxCommandEvent& event);
  void OnOpenVideo(wxCommandEvent& event);

  // Dispatcher (frame_dispatch.cpp). GoToFrame shows frame `index`, clamped to the medium.
  void GoToFrame(int index);
  void StartDisplayThread(int mode);
  // Stops playback: the tick thread is stopped and joined at once.
  void StopDisplayThread();
  void OnDisplayThreadEvent(wxCommandEvent& event);
  bool IsPlaying() const { return displayThread != nullptr; }

  // Clipboard, drop and recent files (frame_clipboard.cpp).
  void OnCopyImage(wxCommandEvent& event);
  void OnPasteImage(wxCommandEvent& event);
  void OnDropFiles(wxDropFilesEvent& event);
  void OnRecentFile(wxCommandEvent& event);
  void OnUpdatePaste(wxUpdateUIEvent& event);

  // Menus, keys and enabling (frame_menus.cpp).
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnCharHook(wxKeyEvent& event);
  // The frame keys (Space, Home, End, Left, Right) pressed anywhere in this window but in a
  // text field; true when one acted, and then no control receives it.
  bool ActOnFrameKey(const wxKeyEvent& event);
  void SendPanelButton(int id);
  void TogglePlayByKey();
  void OnExportVideo(wxCommandEvent& event);
  void OnExportImage(wxCommandEvent& event);

  // Dialogs and the version check (frame_dialogs.cpp).
  void OnAbout(wxCommandEvent& event);
  void OnLicense(wxCommandEvent& event);
  void ChooseLanguage(wxCommandEvent& event);
  // 0 when the user accepted the download of a newer version (the program then ends).
  int CheckLastVersion();
  // Runs the version check and tells its result in a message box (command id 152).
  void OnCheckVersion(wxCommandEvent& event);

  // Window (my_frame.cpp).
  void OnSize(wxSizeEvent& event);
  void OnMove(wxMoveEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnExit(wxCommandEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}

  DisplayThread* displayThread = nullptr;
  wxSemaphore* decodeLock = nullptr;
  // The next frames, decoded and detected while playback or an export shows the one before.
  DecodeAhead decodingAhead;
  wxSemaphore* faceLock = nullptr;
  MyMenuPopup* recentVideosMenu = nullptr;
  MyMenuPopup* recentImagesMenu = nullptr;
  PlayerContainer* playerContainer = nullptr;
  Player* player = nullptr;
  FaceMask* faceMask = nullptr;
  wxString title;
  wxString dataFolder;
  wxString exeFolder;
  MyManager manager;
  MyMenuBar* menuBar = nullptr;
  wxPanel* mainPanel = nullptr;
  MyMenuPopup* fileMenu = nullptr;
  MyMenuPopup* editMenu = nullptr;
  MyMenuPopup* helpMenu = nullptr;
  MyMenuPopup* settingsMenu = nullptr;
  wxProgressDialog* progressDialog = nullptr;
  wxStatusBar* statusBar = nullptr;
  MyStaticText* statusTexts[3] = {nullptr, nullptr, nullptr};
  MyFileHistory* recentVideos = nullptr;
  MyFileHistory* recentImages = nullptr;
  int recentVideosItemId = 105;
  int recentImagesItemId = 106;
  bool busy = false;
  DecodeContext* decodeContext = nullptr;
  float fps = 0.0f;
  int currentFrame = 0;
  int frameCount = 0;
  int mediaWidth = 0;
  int mediaHeight = 0;
  wxString lastVersionProposed;
  int mediaKind = 0;
  wxString chosenPath;
  wxString preparedVideoPath;
  wxString audioTrackPath;
  wxString mediaFileName;
  wxString mediaFolder;
  wxString mediaBaseName;
  int savedX = 0;
  int savedY = 0;
  int lastWidth = 0;
  int lastHeight = 0;
  int savedWidth = 0;
  int savedHeight = 0;
  bool imageLoaded = false;
  bool videoLoaded = false;
  // The error code the last failed opening reported (-1 when it reported none, or after a
  // successful opening).
  int lastOpeningError = -1;
  // Whether the open medium is a pasted picture, whose file is gone once it is open: it has
  // no name of its own and stays out of the recent images.
  bool pastedMedium = false;

 private:
  bool HasMedium() const { return imageLoaded || videoLoaded; }
  // Stops and joins the tick thread without the rest of a playback stop.
  void StopTickThread();
  void TakePendingClose();
  void CreateStatusLine(int width);
  void CreateMenus(int width);
  void CreatePlayerPane();
  void ApplyPlacement();
  void SetStatusText(int index, const wxString& text);
  void UpdateStatusTexts();
  void UpdateMenuStates();
  void EnableVideoToolbarButtons(bool playing);
  bool ConfirmExport();
  // Returns to the "no medium" state, whatever an opening had made so far.
  void CloseMedium();
  void ShowNoMediumState();
  bool FailOpening(int code);
  bool OpenVideo(const wxString& path);
  bool OpenImage(const wxString& path);
  bool FinishOpening(const wxString& path);
  // Opens the file a pasted bitmap was written to.
  bool OpenPastedPicture(const wxString& file);
  void RunOpenDialog(const wxString& caption, const wxString& filter, int kind,
                     const wxString& failure);

  Yolov8Face* detector;
  int language;
  bool configLoaded = false;
  bool openingPastedPicture = false;
  int closeDeferrals = 0;
  bool closePending = false;
  wxString statusShown[3];
  int lastHookKey = 0;
  long lastHookTimestamp = -1;
  // Sees the frame keys before the focused control does (frame_menus.cpp).
  class KeyHook;
  void InstallKeyHook();
  std::unique_ptr<wxEventFilter> keyHook;

  wxDECLARE_EVENT_TABLE();
};
