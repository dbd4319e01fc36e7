#include "popup_grab.h"

#include <gtk/gtk.h>
#include <wx/window.h>

void RestorePopupGrab(wxWindow* popup) {
  if (popup == nullptr || !popup->IsShown()) return;
  GtkWidget* widget = popup->GetHandle();
  GdkWindow* window = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
  if (window == nullptr) return;
  // The same grab the toolkit takes when it shows a transient popup.
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
  gdk_seat_grab(seat, window, GDK_SEAT_CAPABILITY_POINTER, TRUE, nullptr, nullptr, nullptr,
                nullptr);
}
