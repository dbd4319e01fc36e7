#include "my_scrolled_window.h"

MyScrolledWindow::MyScrolledWindow(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxScrolledWindow(parent, wxID_ANY, pos, size, wxVSCROLL, "panel") {}

bool MyScrolledWindow::ShouldScrollToChildOnFocus(wxWindow*) {
  return false;
}
