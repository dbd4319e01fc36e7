#include "my_app.h"

#include <wx/display.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdio>

#include "app_theme.h"
#include "application_resources.h"
#include "config_file.h"
#include "external_program.h"
#include "language_file.h"
#include "my_frame.h"
#include "my_message_box.h"
#include "my_splash_screen.h"
#include "player.h"
#include "program_folder.h"
#include "settings_folder.h"

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

bool IsEscapeKeyEvent(const wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type != wxEVT_CHAR_HOOK && type != wxEVT_KEY_DOWN && type != wxEVT_KEY_UP &&
      type != wxEVT_CHAR) {
    return false;
  }
  return static_cast<const wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE;
}

void ShowRefusal(const wxString& text) {
  wxMessageBox(text, "Message", wxOK | wxCENTRE);
}

// The toolkit's log, whose errors open a box, but whose warnings only go to the standard error:
// a decoder's warning (a PNG's colour profile that libpng finds odd) is no matter for the user.
class WarningsToStderrLog : public wxLogGui {
 protected:
  void DoLogRecord(wxLogLevel level, const wxString& message,
                   const wxLogRecordInfo& info) override {
    if (level == wxLOG_Warning) {
      std::fprintf(stderr, "%s\n", message.utf8_str().data());
      return;
    }
    wxLogGui::DoLogRecord(level, message, info);
  }
};

}  // namespace

MyApp::MyApp() : language(wxLANGUAGE_ENGLISH) {
  try {
    faceDetector.emplace();
  } catch (const std::exception&) {
    // Loading the model then fails too, which the start-up reports.
  }
}

MyApp::~MyApp() {
  delete instanceChecker;
  instanceChecker = nullptr;
  if (restartOnExit) platform::SpawnDetached({platform::ExecutablePath()});
}

wxString MyApp::GetSettingsDir() {
  return ::GetSettingsDir();
}

bool MyApp::OnInit() {
  delete wxLog::SetActiveTarget(new WarningsToStderrLog);
  if (IsSecondInstance()) {
    ShowRefusal("Another application instance is already running, cannot continue");
    return false;
  }
  wxString dataFolder;
  if (!CheckDataFolder(dataFolder)) {
    ShowRefusal("Some components of the application are missing. Please re-install Quiverly");
    return false;
  }
  wxInitAllImageHandlers();
  const wxString themeFile = SettingsFile("theme.txt");
  if (!themeFile.empty()) SetThemeFile(themeFile);
  const bool firstRun = ReadLanguage();
  SetUpTranslations();
  ShowSplash();

  SetSplashStatus(_("Loading resources..."));
  wxXmlResource::Get()->InitAllHandlers();
  InitApplicationResources();

  SetSplashStatus(_("Reading configuration file..."));
  if (!ReadWindowConfig()) {
    const wxSize display = wxGetDisplaySize();
    windowWidth = kDefaultWidth;
    windowHeight = kDefaultHeight;
    windowX = (display.x - kDefaultWidth) / 2;
    windowY = (display.y - kDefaultHeight) / 2;
    windowMaximized = false;
  }

  SetSplashStatus(_("Initializing main window..."));
  CreateMainFrame(dataFolder);
  if (!mainFrame->IsComplete()) {
    // Without a settings folder nothing could be kept: end here rather than run a window
    // without its menus and player.
    CloseSplash();
    mainFrame->Destroy();
    return false;
  }
  LoadFaceDetector();

  SetSplashStatus(_("Updating main window..."));
  mainFrame->Show();
  mainFrame->Update();
  KeepRequestedSize();
  if (splash != nullptr) {
    wxMilliSleep(1000);
    CloseSplash();
  }

  if (firstRun) {
    wxCommandEvent event(wxEVT_MENU, 0);
    mainFrame->ChooseLanguage(event);
    // The choice takes effect at once: the program starts again in the new language.
    if (restartOnExit) return false;
  }
  mainFrame->LoadConfigFile();
  return mainFrame->CheckLastVersion() != 0;
}

int MyApp::FilterEvent(wxEvent& event) {
  if (!IsEscapeKeyEvent(event)) return Event_Skip;
  Player* player = mainFrame != nullptr ? mainFrame->GetPlayer() : nullptr;
  if (player == nullptr) return Event_Skip;
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_UP) {
    player->keepPicture = false;
    player->Refresh(false);
    player->Update();
  }
  return Event_Processed;
}

bool MyApp::CheckDataFolder(wxString& dataFolder) {
  exeFolder = wxString::FromUTF8(platform::ProgramFolder());
  dataFolder = exeFolder + "data/";
  if (wxFileExists(dataFolder + "data6l.dat")) return true;
  dataFolder = "data/";
  return wxFileExists(dataFolder + "data6l.dat");
}

void MyApp::SetSplashStatus(const wxString& text) {
  if (splash == nullptr) return;
  splash->SetStatus(text);
  splash->Refresh(true);
  splash->Update();
  wxYield();
  if (splash != nullptr) wxMilliSleep(400);
}

bool MyApp::ReadWindowConfig() {
  const wxString path = SettingsFile(kConfigFileName);
  WindowPlacement placement;
  if (path.empty() || !ReadWindowPlacement(path, placement)) return false;
  const wxSize display = wxGetDisplaySize();
  windowX = placement.x > display.x ? 0 : placement.x;
  windowY = placement.y > display.y ? 0 : placement.y;
  // A window larger than the display never paints, and its size would be saved back.
  windowWidth = std::clamp(placement.width, 0, std::max(display.x, 0));
  windowHeight = std::clamp(placement.height, 0, std::max(display.y, 0));
  windowMaximized = placement.maximized;
  return true;
}

void MyApp::RequestRestart() {
  restartOnExit = true;
  if (mainFrame != nullptr) mainFrame->ShutDown();
}

bool MyApp::IsSecondInstance() {
  instanceChecker = new wxSingleInstanceChecker;
  const wxString name = wxString::Format("MyApp-%s", wxGetUserId());
  // The lock lives in the settings folder rather than in the home folder when there is one.
  const wxString folder = ::GetSettingsDir();
  if (!instanceChecker->Create(name, folder)) return false;
  return instanceChecker->IsAnotherRunning();
}

bool MyApp::ReadLanguage() {
  const wxString path = SettingsFile("language.txt");
  if (!path.empty()) {
    if (std::optional<int> read = ReadLanguageFile(path)) {
      language = *read;
      return false;
    }
  }
  const int system = wxLocale::GetSystemLanguage();
  language =
      (system == wxLANGUAGE_UNKNOWN || system == wxLANGUAGE_DEFAULT) ? wxLANGUAGE_ENGLISH : system;
  if (!path.empty() && !WriteLanguageFile(path, CodeForLanguage(language))) {
    ShowMessageBox("Cannot write the language file");
  }
  return true;
}

void MyApp::SetUpTranslations() {
  // Through wxTranslations alone: a language works without its system locale installed.
  auto* translations = new wxTranslations;
  wxTranslations::Set(translations);
  translations->SetLanguage(static_cast<wxLanguage>(language));
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(exeFolder + "Languages");
  // The texts are written in English: English needs no catalogue.
  if (wxLocale::GetLanguageCanonicalName(language).StartsWith("en")) return;
  if (translations->AddCatalog("quiverly")) return;
  const wxLanguageInfo* info = wxLocale::GetLanguageInfo(language);
  wxLogError("Couldn't find/load the 'quiverly' catalog for locale '%s'.",
             info != nullptr ? info->CanonicalName : wxString(_("unknown")));
}

void MyApp::ShowSplash() {
  const wxBitmap bitmap = LoadSplashBitmap();
  if (!bitmap.IsOk()) return;
  splash = new MySplashScreen(bitmap);
  splash->ClearOnDestroy(&splash);
  wxYield();
}

void MyApp::CloseSplash() {
  if (splash == nullptr) return;
  splash->Destroy();
  splash = nullptr;
}

void MyApp::CreateMainFrame(const wxString& dataFolder) {
  mainFrame = new MyFrame("Quiverly", wxPoint(windowX, windowY), wxSize(windowWidth, windowHeight),
                          exeFolder, dataFolder, faceDetector ? &*faceDetector : nullptr, language);
  mainFrame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == mainFrame) mainFrame = nullptr;
    event.Skip();
  });
  mainFrame->requestRestart = [this] { RequestRestart(); };
  if (windowMaximized) mainFrame->Maximize();
  mainFrame->SetMinSize(wxSize(400, 200));
  SetTopWindow(mainFrame);
}

// Under a window manager the toolkit gives the requested size to the outer frame only when it
// knows the decorations as the window shows; learnt later (the start-up keeps the event loop
// waiting meanwhile), the size goes to the client area and the window would grow by its
// decorations at every start. Until the start-up's events have run, another size is put back.
void MyApp::KeepRequestedSize() {
  if (windowMaximized) return;
  mainFrame->Bind(wxEVT_SIZE, &MyApp::OnStartUpSize, this);
  sizeWatchEnd.Bind(wxEVT_TIMER, &MyApp::StopKeepingSize, this);
  sizeWatchEnd.StartOnce(2000);
}

void MyApp::OnStartUpSize(wxSizeEvent& event) {
  event.Skip();
  if (mainFrame == nullptr || mainFrame->IsMaximized()) return;
  const wxSize requested(windowWidth, windowHeight);
  if (mainFrame->GetSize() == requested) return;
  mainFrame->Unbind(wxEVT_SIZE, &MyApp::OnStartUpSize, this);
  mainFrame->CallAfter([frame = mainFrame, requested] { frame->SetSize(requested); });
}

void MyApp::StopKeepingSize(wxTimerEvent&) {
  if (mainFrame != nullptr) mainFrame->Unbind(wxEVT_SIZE, &MyApp::OnStartUpSize, this);
}

void MyApp::LoadFaceDetector() {
  const std::string modelPath = (mainFrame->GetDataFolder() + "data6l.dat").utf8_string();
  SetSplashStatus(_("Initializing AI face detector..."));
  if (!faceDetector || !faceDetector->LoadModel(modelPath)) {
    ShowMessageBox(_("AI face detector initialization failed"));
  }
}
