// An image with a few pixel operations (the export dialogs dim the cropped part of their
// preview with DarkenRect), and a bitmap that can be recoloured into a flat silhouette.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

class MyImage : public wxImage {
 public:
  MyImage() = default;
  // Loads the first image of the file, of any known type; invalid when that fails.
  explicit MyImage(const wxString& fileName);
  // Shares `image`'s data.
  explicit MyImage(const wxImage& image);
  // A black image of `width` × `height`.
  MyImage(int width, int height);

  // Every red, green and blue byte set to `value` (alpha untouched).
  void FillGrey(int value);
  // Every pixel replaced by the rounded mean of its red, green and blue.
  void ToGrey();
  // A quarter of every colour byte (truncated) inside `rect`, clipped to the image.
  void DarkenRect(const wxRect& rect);
};

class MyBitmap : public wxBitmap {
 public:
  MyBitmap() = default;
  // `image` at the screen depth.
  explicit MyBitmap(const wxImage& image);

  // Sets the colour of every pixel of `bitmap` to `colour`, keeping its alpha; with `soften`
  // the colour's saturation is halved first.
  static void Recolour(wxBitmap& bitmap, wxColour colour, bool soften);
  // `colour` with half its saturation (value and hue kept).
  static wxColour Soften(const wxColour& colour);
};
