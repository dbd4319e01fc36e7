/*
 * Builds the toolkit's scrolled window with the vertical style only and declines its scrolling to
 * focused children.
 */
#include "my_scrolled_window.h"

MyScrolledWindow::MyScrolledWindow(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxScrolledWindow(parent, wxID_ANY, pos, size, wxVSCROLL, "panel") {
  wxASSERT(parent != 0);
}

bool MyScrolledWindow::ShouldScrollToChildOnFocus(wxWindow*) {
  return false;
}
