// The frame of the container's side panels: a panel holding a vertically scrolled area with
// the thin themed scroll bar beside it.
#pragma once

#include <wx/gdicmn.h>

class MyScrolledWindow;
class wxPanel;
class wxWindow;

struct ScrolledPane {
  wxPanel* panel = nullptr;
  MyScrolledWindow* scroll = nullptr;  // the controls go in here
};

// A borderless panel of `size` in WINDOW_BACKGROUND_COLOR, child of `parent`, whose grid sizer
// holds a scrolled area (the width less 7 pixels, scrolling 1 pixel per unit over size.y
// units) and a 7-pixel scroll bar of `barHeight` with a 5-pixel SCROLLBAR_COLOR thumb.
ScrolledPane MakeScrolledPane(wxWindow* parent, const wxSize& size, int barHeight);
