// The scrollable panel the application pairs with a MyScrollBar: a vertically scrolling
// wxScrolledWindow that does not jump to a child when the child takes the focus.
#pragma once

#include <wx/scrolwin.h>

class MyScrolledWindow : public wxScrolledWindow {
 public:
  // Scroll rate, virtual size and scrolling are the toolkit's; the owner sets them.
  MyScrolledWindow(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);

  // A child that takes the focus stays where it is: the view moves only when the user scrolls.
  bool ShouldScrollToChildOnFocus(wxWindow* child) override;
};
