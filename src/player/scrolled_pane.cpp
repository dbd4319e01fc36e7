/*
 * Builds a themed panel with a scrolled area and a narrow custom bar side by side. The bar is
 * given the scrolled window it serves, and a grid sizer keeps the two together when the panel is
 * resized.
 */
#include "scrolled_pane.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

#include "app_theme.h"
#include "my_scroll_bar.h"
#include "my_scrolled_window.h"

namespace {

constexpr int kBarWidth = 7;
constexpr int kThumbThickness = 5;

}  // namespace

ScrolledPane MakeScrolledPane(wxWindow* parent, const wxSize& size, int barHeight) {
  ScrolledPane pane;
  pane.panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxNO_BORDER,
                           "panel");
  pane.panel->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  pane.scroll = new MyScrolledWindow(pane.panel, wxPoint(0, 0), wxSize(size.x - kBarWidth, size.y));
  pane.scroll->SetBackgroundColour(ThemeColor(WINDOW_BACKGROUND_COLOR));
  // The height is raised to at least 1, because a caller may pass a client height that is still 0.
  auto* bar = new MyScrollBar<wxPanel>(pane.panel, pane.scroll, wxPoint(size.x - kBarWidth, 0),
                                       wxSize(kBarWidth, std::max(barHeight, 1)));
  // The zero horizontal step turns sideways scrolling off.
  pane.scroll->SetScrollbars(0, 1, 0, size.y, 0, 0);

  auto* sizer = new wxFlexGridSizer(2, 2, 0, 0);
  // Only the first column grows, so extra width goes to the scrolled area and the bar keeps its
  // own.
  sizer->AddGrowableRow(0);
  sizer->AddGrowableCol(0);
  sizer->Add(pane.scroll, 1, wxEXPAND | wxALL, 0);
  sizer->Add(bar, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 0);
  pane.panel->SetSizer(sizer);

  bar->m_thumbColour = ThemeColor(SCROLLBAR_COLOR);
  bar->SetThickness(kThumbThickness);
  bar->UpdateThumb();
  bar->Refresh();
  return pane;
}
