/*
 * Climbs from the window at the pointer through its parents, looking for `window`.
 */
#include "pointer_in_window.h"

#include <wx/utils.h>
#include <wx/window.h>

bool IsPointerInWindow(const wxWindow* window) {
  if (window == nullptr || !window->IsShownOnScreen()) return false;
  for (const wxWindow* hit = wxFindWindowAtPoint(wxGetMousePosition()); hit != nullptr;
       hit = hit->GetParent()) {
    if (hit == window) return true;
    // A dialog's parent does not count as under the pointer.
    if (hit->IsTopLevel()) break;
  }
  return false;
}
