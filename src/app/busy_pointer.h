// The main window's busy pointer for the length of one scope.
#pragma once

#include <wx/cursor.h>
#include <wx/window.h>

class BusyPointer {
 public:
  explicit BusyPointer(wxWindow* window) : m_window(window) {
    m_window->SetCursor(wxCursor(wxCURSOR_WAIT));
  }
  ~BusyPointer() { m_window->SetCursor(wxCursor(wxCURSOR_ARROW)); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  wxWindow* m_window;
};
