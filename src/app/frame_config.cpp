// The main window's side of the configuration file: the settings mapped onto the player, the
// tool panel's controls and the recent lists, and back.
#include "config_file.h"
#include "frame_ids.h"
#include "my_file_history.h"
#include "my_frame.h"
#include "my_message_box.h"
#include "my_radio_button.h"
#include "my_slider.h"
#include "player.h"
#include "player_container.h"
#include "settings_folder.h"

namespace {

// The slider's value when the file names none: 4, kept inside the slider's range.
constexpr int kDefaultSliderValue = 4;

void SetSlider(MySlider* slider, int value) {
  slider->SetValue(value);  // clamps into the slider's range
  slider->Refresh();
  slider->Update();
}

std::vector<wxString> Entries(const MyFileHistory& history) {
  std::vector<wxString> entries;
  for (int64_t i = 0; i < history.GetCount(); ++i) entries.push_back(history.GetFile(size_t(i)));
  return entries;
}

}  // namespace

bool MyFrame::LoadConfigFile() {
  configLoaded = true;
  lastVersionProposed.clear();
  if (playerContainer == nullptr) return true;
  FrameSettings settings;
  const wxString path = SettingsFile(kConfigFileName);
  if (path.empty() || !ReadFrameSettings(path, settings, kRecentListSize)) {
    for (MySlider* slider : {playerContainer->strengthSlider, playerContainer->featherSlider,
                             playerContainer->paddingSlider}) {
      SetSlider(slider, kDefaultSliderValue);
    }
    return true;
  }
  player->exportSettings.defaultOpenFolder = settings.defaultOpenFolder;
  player->exportSettings.defaultSaveFolder = settings.defaultSaveFolder;
  lastVersionProposed = settings.lastVersionProposed;
  // Only what the lists keep was read: a file of a hundred thousand entries costs no more.
  for (const wxString& video : settings.recentVideos) recentVideos->AddFile(video);
  for (const wxString& image : settings.recentImages) recentImages->AddFile(image);
  if (settings.strength) SetSlider(playerContainer->strengthSlider, *settings.strength);
  if (settings.feather) SetSlider(playerContainer->featherSlider, *settings.feather);
  if (settings.padding) SetSlider(playerContainer->paddingSlider, *settings.padding);
  if (settings.effect) playerContainer->effectChoice->SetSelection(*settings.effect);
  return false;
}

void MyFrame::SaveConfigFile() {
  // Before the settings were read, writing would replace them with the defaults.
  if (!configLoaded || playerContainer == nullptr) return;
  const wxString folder = GetSettingsDir();
  if (folder.empty()) {
    ShowMessageBox(_("Quiverly configuration file cannot be saved. Cannot access the folder"));
    return;
  }
  if (savedWidth <= 0) savedWidth = 1280;
  if (savedHeight <= 0) savedHeight = 780;
  ConfigContents contents;
  contents.placement = {savedX, savedY, savedWidth, savedHeight, IsMaximized()};
  contents.defaultOpenFolder = player->exportSettings.defaultOpenFolder;
  contents.defaultSaveFolder = player->exportSettings.defaultSaveFolder;
  contents.lastVersionProposed = lastVersionProposed;
  contents.strength = playerContainer->strengthSlider->GetValue();
  contents.feather = playerContainer->featherSlider->GetValue();
  contents.padding = playerContainer->paddingSlider->GetValue();
  contents.effect = playerContainer->effectChoice->GetSelection();
  contents.recentVideos = Entries(*recentVideos);
  contents.recentImages = Entries(*recentImages);
  if (!WriteConfigFile(folder + "/" + kConfigFileName, contents)) {
    ShowMessageBox(
        _("Quiverly configuration file cannot be saved. It may be used by another application"));
  }
}
