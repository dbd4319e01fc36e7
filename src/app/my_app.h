// The application object: start-up with its splash screen, the one face detector, the Escape
// filter, and the restart after a language change.
#pragma once

#include <wx/app.h>
#include <wx/snglinst.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <optional>

#include "yolov8_face.h"

class MyFrame;
class MySplashScreen;

class MyApp : public wxApp {
 public:
  MyApp();
  // Frees the single-instance name first, then starts the program again when a restart was
  // requested.
  ~MyApp() override;

  // Single instance, data folder, theme, language and translations, then the splash with the
  // five announced steps (resources, window placement, main window, face detector, showing the
  // window), the first-run language choice, the other settings and the version check. False
  // ends the program before the main loop.
  bool OnInit() override;
  // Swallows every Escape key event once the main window and its player exist, so that no
  // window receives Escape; the press and the release of Escape make the player render anew.
  int FilterEvent(wxEvent& event) override;

  // The settings folder (see settings_folder.h).
  static wxString GetSettingsDir();
  // Sets exeFolder and finds the folder holding the model file: the program folder's "data/",
  // else "data/" under the working folder. False when neither holds it.
  bool CheckDataFolder(wxString& dataFolder);
  // Shows one start-up step on the splash and pauses 400 ms; nothing without a splash.
  void SetSplashStatus(const wxString& text);
  // Reads the window placement of the configuration file into windowX .. windowMaximized; a
  // position past the display's right or bottom edge becomes 0, a size is kept within 0 and
  // the display's. False without a file.
  bool ReadWindowConfig();
  // Ends the program to start it again: the main window closes as by its close box (playback
  // stopped, medium closed, configuration saved) and the program restarts afterwards.
  void RequestRestart();

  int language;
  wxString exeFolder;
  bool restartOnExit = false;
  int windowX = 0;
  int windowY = 0;
  int windowWidth = 0;
  int windowHeight = 0;
  bool windowMaximized = false;
  MySplashScreen* splash = nullptr;
  MyFrame* mainFrame = nullptr;
  wxSingleInstanceChecker* instanceChecker = nullptr;
  // Absent only when the runtime refused to start; the program then runs without detection.
  std::optional<Yolov8Face> faceDetector;

 private:
  bool IsSecondInstance();
  bool ReadLanguage();
  void SetUpTranslations();
  void ShowSplash();
  void CloseSplash();
  void CreateMainFrame(const wxString& dataFolder);
  void LoadFaceDetector();
  void KeepRequestedSize();
  void OnStartUpSize(wxSizeEvent& event);
  void StopKeepingSize(wxTimerEvent& event);

  // Ends the start-up's watch over the main window's size.
  wxTimer sizeWatchEnd;
};

wxDECLARE_APP(MyApp);
