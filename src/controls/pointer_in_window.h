// Whether the mouse pointer is over a window, asked of the pointer's current screen position
// (the toolkit answers this only on Windows).
#pragma once

class wxWindow;

// True when the pointer is over `window` or one of its children and no other window covers it
// there; false for a null or hidden window.
bool IsPointerInWindow(const wxWindow* window);
