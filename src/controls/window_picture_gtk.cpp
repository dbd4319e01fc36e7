/*
 * Draws a widget into an in-memory cairo surface and copies the pixels into a wxImage, from which
 * the bitmap is made.
 */
#include <cairo.h>
#include <gtk/gtk.h>

#include <wx/image.h>

#include <cstdint>

#include "window_picture.h"

wxBitmap WindowClientPicture(wxWindow* window) {
  // The inner drawing area is the client area; a native control without one is drawn whole.
  GtkWidget* widget = window->m_wxwindow != nullptr ? window->m_wxwindow : window->m_widget;
  if (widget == nullptr || !gtk_widget_get_realized(widget)) return wxBitmap();
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  if (width < 1 || height < 1) return wxBitmap();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* context = cairo_create(surface);
  // The widget paints itself and its children into the surface, the toolkit's paint handlers
  // included, as it would on the screen.
  gtk_widget_draw(widget, context);
  cairo_destroy(context);
  // Pending drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);
  wxImage image(width, height);
  const unsigned char* rows = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* out = image.GetData();
  for (int y = 0; y < height; ++y) {
    // Rows are `stride` bytes apart, which may exceed 4 * width; a pixel 0x00FF8000 gives 255,
    // 128, 0.
    const auto* row = reinterpret_cast<const uint32_t*>(rows + size_t(y) * stride);
    for (int x = 0; x < width; ++x, out += 3) {
      out[0] = (row[x] >> 16) & 0xff;
      out[1] = (row[x] >> 8) & 0xff;
      out[2] = row[x] & 0xff;
    }
  }
  cairo_surface_destroy(surface);
  return wxBitmap(image);
}
