// The disabled look of every picture of the control library: a flat grey silhouette.
#pragma once

class wxBitmap;

// Sets every red, green and blue byte of a valid `bitmap` to `level`, keeping its alpha (a mask
// becomes alpha first), and rebuilds it at the screen depth. An invalid bitmap stays as it is.
void GreyOutBitmap(wxBitmap& bitmap, unsigned char level);
