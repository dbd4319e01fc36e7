/*
 * Arranges the tool panel, selection panel, toolbar and Player as panes of one wxAuiManager and
 * keeps their sizes in step with the window. The constructor builds the side panels and the
 * toolbar first, describes them as panes, then adds the Player and applies the layout. After that,
 * panes are found by name, and a change to a pane's description takes effect only with
 * manager.Update(). The effect settings are not stored here but read from the controls whenever
 * they are asked for.
 */
#include "player_container.h"

#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/tooltip.h>

#include "app_theme.h"
#include "container_host.h"
#include "my_bitmap_toggle_button1.h"
#include "my_radio_button.h"
#include "my_slider.h"
#include "player.h"
#include "video_toolbar.h"

namespace {

// Used for the pane and for the direct resize in FitVideoToolbar, which have to agree.
constexpr int kToolbarHeight = 27;
// The pane's best, minimum and maximum width alike; FitVideoToolbar gives the toolbar window the
// parent's client width instead.
constexpr int kToolbarPaneWidth = 9000;

}  // namespace

PlayerContainer::PlayerContainer(wxWindow* parent, ContainerHost* host)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER, "panel"),
      manager(nullptr,
              wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_TRANSPARENT_HINT | wxAUI_MGR_LIVE_RESIZE),
      mainFrame(host) {
  // The manager was constructed without a window and has to be attached before it can lay out
  // panes.
  manager.SetManagedWindow(this);
  SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  // AddPanes turns the widths and heights of the two panels into fixed pane sizes, so they must be
  // set before it runs. Without a host, language 0 picks the width.
  selectionPanelWidth = SelectionPanelWidth(host != nullptr ? host->GetLanguage() : 0);
  toolPanelWidth = 137;
  toolPanelHeight = 410;
  effectChoiceWidth = 130;
  selectionPanelHeight = 180;
  BuildToolPanel();
  BuildSelectionPanel();
  wxSizeEvent size(GetSize());
  OnSize(size);

  videoToolbar =
      new VideoToolbar(this, wxID_ANY, wxDefaultPosition, wxSize(parent->GetSize().x, -1), host);
  // Command events travel up the window tree, so binding on the toolbar catches Enter from a text
  // field inside it.
  videoToolbar->Bind(wxEVT_TEXT_ENTER, &PlayerContainer::OnFrameEntered, this);
  // Writing the field sends no toggle event, so OnButton does not run, and the button has to be
  // repainted by hand.
  videoToolbar->playPauseButton->m_toggled = false;
  videoToolbar->playPauseButton->Refresh();
  videoToolbar->playPauseButton->Update();
  // These settings are static, in milliseconds, and apply to the tooltips of the whole
  // application.
  wxToolTip::SetDelay(600);
  wxToolTip::SetAutoPop(2500);
  wxToolTip::SetReshow(600);
  FitVideoToolbar();

  AddPanes();
  player = new Player(this, host, wxID_ANY, wxPoint(0, 0), wxDefaultSize);
  // The centre pane gets the space that the docked panes leave over.
  manager.AddPane(player, wxAuiPaneInfo().Name("player").CenterPane());
  player->ZoomToFit();
  player->Show(true);

  StyleManager();
  manager.Update();
  EnableVideoToolbar(false);
  // Hide only changes the pane's description; the Update after it removes the panel from the
  // layout.
  manager.GetPane("selectionPanel").Hide();
  manager.Update();
}

PlayerContainer::~PlayerContainer() {
  // The manager sits among the panel's event handlers and must be taken out while the panel still
  // exists.
  manager.UnInit();
}

void PlayerContainer::AddPanes() {
  const wxSize toolbarSize(kToolbarPaneWidth, kToolbarHeight);
  // Equal best, minimum and maximum sizes keep the height at 27. Layer 2 lies outside the side
  // panes' layer 1, so the toolbar runs along the bottom beneath them. The pane starts hidden
  // until ShowVideoToolbar shows it.
  manager.AddPane(videoToolbar, wxAuiPaneInfo()
                                    .Name("videoTB")
                                    .ToolbarPane()
                                    .Bottom()
                                    .Layer(2)
                                    .Row(0)
                                    .CloseButton(false)
                                    .PaneBorder(false)
                                    .LeftDockable(false)
                                    .RightDockable(false)
                                    .TopDockable(true)
                                    .BottomDockable(true)
                                    .CaptionVisible(false)
                                    .Gripper(false)
                                    .Resizable(false)
                                    .Floatable(false)
                                    .BestSize(toolbarSize)
                                    .MinSize(toolbarSize)
                                    .MaxSize(toolbarSize)
                                    .Hide());
  // Both side panels share this description, and the caller adds the side. The equal sizes keep
  // them from being resized, while the gripper lets the user float them or dock them left or
  // right. The floating size is slightly larger than the content: the tool panel of 137 x 410
  // floats at 147 x 415.
  auto sidePane = [](const wxString& name, const wxSize& size) {
    return wxAuiPaneInfo()
        .Name(name)
        .Layer(1)
        .Row(0)
        .CloseButton(false)
        .PaneBorder(true)
        .LeftDockable(true)
        .RightDockable(true)
        .TopDockable(false)
        .BottomDockable(false)
        .CaptionVisible(false)
        .Gripper(true)
        .Resizable(false)
        .Floatable(true)
        .BestSize(size)
        .MinSize(size)
        .MaxSize(size)
        .FloatingSize(size.x + 10, size.y + 5);
  };
  manager.AddPane(toolPanel,
                  sidePane("toolPanel", wxSize(toolPanelWidth, toolPanelHeight)).Left().Show());
  manager.AddPane(
      selectionPanel,
      sidePane("selectionPanel", wxSize(selectionPanelWidth, selectionPanelHeight)).Right());
}

void PlayerContainer::StyleManager() {
  // Adds to the flags given in the constructor instead of replacing them.
  manager.SetFlags(manager.GetFlags() | wxAUI_MGR_TRANSPARENT_DRAG | wxAUI_MGR_RECTANGLE_HINT |
                   wxAUI_MGR_HINT_FADE);
  wxAuiDockArt* art = manager.GetArtProvider();
  art->SetMetric(wxAUI_DOCKART_GRIPPER_SIZE, 8);
  art->SetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE, 1);
  art->SetColour(wxAUI_DOCKART_GRIPPER_COLOUR, ThemeColor(WINDOW_BACKGROUND_COLOR));
  art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, ThemeColor(WINDOW_BACKGROUND_COLOR));
  art->SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, ThemeColor(WINDOW_BACKGROUND_COLOR));
  art->SetColour(wxAUI_DOCKART_SASH_COLOUR, ThemeColor(WINDOW_SASH_COLOR));
  art->SetColour(wxAUI_DOCKART_BORDER_COLOUR, ThemeColor(DARK_BACKGROUND_COLOR));
}

void PlayerContainer::ShowVideoToolbar(bool show) {
  manager.GetPane("videoTB").Show(show);
  // This enables the toolbar window only. A child disabled by EnableVideoToolbar(false), as the
  // constructor leaves them, stays disabled until EnableVideoToolbar(true) is called too.
  videoToolbar->Enable(show);
  manager.Update();
}

void PlayerContainer::EnableVideoToolbar(bool enable) {
  for (wxWindow* child : videoToolbar->GetChildren()) child->Enable(enable);
}

void PlayerContainer::FitVideoToolbar() {
  if (player == nullptr || videoToolbar == nullptr || GetParent() == nullptr) return;
  const wxSize client = GetParent()->GetClientSize();
  if (client.x == 1) return;
  // Sizes the window directly and leaves the pane's description as AddPanes made it.
  videoToolbar->SetSize(client.x, kToolbarHeight);
  videoToolbar->Refresh(false);
  videoToolbar->Update();
}

void PlayerContainer::ShowSelectionPanel(bool show) {
  manager.GetPane("selectionPanel").Show(show);
  manager.Update();
}

EffectSettings PlayerContainer::GetEffectSettings() const {
  // A snapshot: moving a slider later does not change a copy already returned.
  EffectSettings settings;
  settings.effect = effectChoice->GetSelection();
  settings.strength = strengthSlider->GetValue();
  settings.feather = featherSlider->GetValue();
  settings.padding = paddingSlider->GetValue();
  return settings;
}

void PlayerContainer::OnSize(wxSizeEvent&) {
  // For an unknown name GetPane returns a placeholder whose IsOk is false, so the reference can be
  // taken before the pane exists.
  wxAuiPaneInfo& pane = manager.GetPane("toolPanel");
  // Before the panes are added (the first call, from the constructor) there is no pane rectangle.
  if (pane.IsOk() && !pane.IsFloating()) toolPanel->SetSize(toolPanelWidth, pane.rect.height);
  // Size events can arrive before the constructor has made the toolbar.
  if (videoToolbar != nullptr) videoToolbar->FitSlider();
}

// The table stays as written.
// clang-format off
wxBEGIN_EVENT_TABLE(PlayerContainer, wxPanel)
  EVT_SIZE(PlayerContainer::OnSize)
  EVT_ERASE_BACKGROUND(PlayerContainer::OnEraseBackground)
  EVT_BUTTON(PlayerContainer::kOpenId, PlayerContainer::OnOpen)
  EVT_BUTTON(PlayerContainer::kExportId, PlayerContainer::OnExport)
  EVT_COMMAND_RANGE(113, 115, wxEVT_CHECKBOX, PlayerContainer::OnEffect)
  EVT_SLIDER(PlayerContainer::kStrengthId, PlayerContainer::OnSlider)
  EVT_SLIDER(PlayerContainer::kFeatherId, PlayerContainer::OnSlider)
  EVT_SLIDER(PlayerContainer::kPaddingId, PlayerContainer::OnSlider)
  EVT_BUTTON(PlayerContainer::kSelectAllId, PlayerContainer::OnButton)
  EVT_BUTTON(PlayerContainer::kSelectNoneId, PlayerContainer::OnButton)
  EVT_BUTTON(VideoToolbar::kFirstFrameId, PlayerContainer::OnButton)
  EVT_BUTTON(VideoToolbar::kPreviousFrameId, PlayerContainer::OnButton)
  EVT_BUTTON(VideoToolbar::kNextFrameId, PlayerContainer::OnButton)
  EVT_BUTTON(VideoToolbar::kLastFrameId, PlayerContainer::OnButton)
  EVT_TOGGLEBUTTON(VideoToolbar::kPlayPauseId, PlayerContainer::OnButton)
wxEND_EVENT_TABLE()
