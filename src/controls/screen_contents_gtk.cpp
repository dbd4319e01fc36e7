/*
 * Marks the cairo surface behind the context as changed outside cairo.
 */
#include "screen_contents.h"

#include <cairo.h>
#include <wx/dc.h>

void ForgetScreenContents(wxDC& screen) {
  auto* context = static_cast<cairo_t*>(screen.GetHandle());
  if (context != nullptr) cairo_surface_mark_dirty(cairo_get_target(context));
}
