// The main window's menu command ids and the ids of the player's controls it handles.
#pragma once

enum FrameId {
  kIdOpenImage = 104,
  kIdRecentVideos = 105,
  kIdRecentImages = 106,
  kIdOpenVideo = 110,
  kIdCopyImage = 124,
  kIdPasteImage = 125,
  kIdCheckVersion = 152,
  kIdLanguage = 156,
  kIdLicense = 161,
  kIdOtherLicenses = 162,
  kIdExportImage = 176,
  kIdExportVideo = 177,
  kFirstRecentVideoId = 271,
  kFirstRecentImageId = 291,
};

// The player container's buttons that the frame keys press.
enum PanelButtonId {
  kPanelPlayPause = 140,
  kPanelFirstFrame = 141,
  kPanelPreviousFrame = 142,
  kPanelNextFrame = 143,
  kPanelLastFrame = 144,
};

// Dispatcher commands.
enum CommandId {
  kCommandShowFrame = 0,
  kCommandPlaybackStep = 2,
  kCommandPlayPause = 12,
  kCommandStopped = 54,
  kCommandEffectChanged = 57,
};

constexpr int kMenuBarHeight = 25;
constexpr int kRecentListSize = 10;
