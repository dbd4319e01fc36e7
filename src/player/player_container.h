// The panel in the main window's centre: a docking manager with four panes, the tool panel on
// the left (open, effect choice, "Strength", "Feather", "Padding", export), the face-selection
// panel on the right, the Player in the centre and the VideoToolbar at the bottom. It turns the
// clicks of its controls and of the toolbar into calls of the main window and into commands for
// the main window's dispatcher, which it calls directly (nothing is queued).
//
// Everything runs on the GUI thread. Whether a display thread runs is read through the Player's
// displayThreadRef, which the main window writes on the GUI thread only.
#pragma once

#include <wx/aui/aui.h>
#include <wx/panel.h>

#include "player_host.h"

class ContainerHost;
struct CommandParams;
class MyBitmapButton1;
class MyRadioButton;
class MyScrolledWindow;
class MySlider;
class MyTextButton;
class Player;
class VideoToolbar;

class PlayerContainer : public wxPanel, public PlayerContainerLink {
 public:
  // The window ids of the container's own controls.
  static constexpr int kOpenId = 111;
  static constexpr int kExportId = 112;
  static constexpr int kEffectId = 113;
  static constexpr int kSelectAllId = 116;
  static constexpr int kSelectNoneId = 117;
  static constexpr int kStrengthId = 145;
  static constexpr int kFeatherId = 146;
  static constexpr int kPaddingId = 147;
  // The commands it sends: show a frame, play / pause, an effect setting changed.
  static constexpr int kShowFrameCommand = 0;
  static constexpr int kPlayPauseCommand = 12;
  static constexpr int kEffectChangedCommand = 57;

  // Builds the panes, the Player and the VideoToolbar as children of this panel, itself a
  // child of `parent`. `mainFrame` must outlive the container. Afterwards the tool panel and
  // the Player show, the toolbar and the selection panel are hidden, the toolbar's controls
  // and the export button are disabled.
  PlayerContainer(wxWindow* parent, ContainerHost* mainFrame);
  // Takes the docking manager off the panel before the panel goes.
  ~PlayerContainer() override;

  // Shows or hides the toolbar's pane and enables or disables the toolbar with it.
  void ShowVideoToolbar(bool show);
  // Enables or disables every child of the toolbar (buttons, counters, field, slider).
  void EnableVideoToolbar(bool enable);
  // Gives the toolbar the parent's client width and a height of 27, then repaints it; does
  // nothing before the Player exists or while the parent's width is 1.
  void FitVideoToolbar();
  // Shows or hides the face-selection panel's pane.
  void ShowSelectionPanel(bool show) override;
  // The effect choice and the three slider values as they stand.
  EffectSettings GetEffectSettings() const override;

  // Shows `index` on the toolbar, then sends command 0 for it.
  void GoToFrame(int index);
  // Sends command 12 (play or pause) without a record.
  void TogglePlay();
  // The selection buttons (116, 117) and the toolbar's frame buttons (140 to 144); the main
  // window's frame keys arrive here as button events too.
  void OnButton(wxCommandEvent& event);

  // The selection-panel width for a language (a wxLanguage identifier).
  static int SelectionPanelWidth(int language);

  Player* player = nullptr;
  MyRadioButton* effectChoice = nullptr;
  MySlider* strengthSlider = nullptr;
  MySlider* featherSlider = nullptr;
  MySlider* paddingSlider = nullptr;
  MyTextButton* selectAllButton = nullptr;
  MyTextButton* selectNoneButton = nullptr;
  wxPanel* toolPanel = nullptr;
  wxPanel* selectionPanel = nullptr;
  wxAuiManager manager;
  VideoToolbar* videoToolbar = nullptr;
  MyBitmapButton1* openButton = nullptr;
  MyBitmapButton1* exportButton = nullptr;
  int frameCount = 0;  // written by the main window when it opens a video or moves
  ContainerHost* mainFrame;
  int toolPanelHeight = 410;
  int toolPanelWidth = 137;
  int effectChoiceWidth = 130;
  int selectionPanelHeight = 180;
  int selectionPanelWidth = 140;
  MyScrolledWindow* toolScroll = nullptr;
  MyScrolledWindow* selectionScroll = nullptr;

 private:
  void BuildToolPanel();
  void BuildSelectionPanel();
  void AddPanes();
  void StyleManager();
  bool DisplayThreadRunning() const;
  void SendCommand(int id, CommandParams* params);
  void EffectChanged();
  void SelectAllFaces(bool select);
  void JumpToFirstFrame();
  void JumpToLastFrame();

  void OnSize(wxSizeEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}
  void OnOpen(wxCommandEvent& event);
  void OnExport(wxCommandEvent& event);
  void OnEffect(wxCommandEvent& event);
  void OnSlider(wxCommandEvent& event);
  void OnFrameEntered(wxCommandEvent& event);

  wxDECLARE_EVENT_TABLE();
};
