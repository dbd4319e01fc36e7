// The native single-line text field of the toolkit, made to fit the small owner-drawn layouts.
#pragma once

class wxWindow;

// Lets the native text field `field` take any height down to its text: the desktop theme's
// minimum height, padding and frame are dropped for this widget alone.
void ShrinkNativeTextField(wxWindow* field);
