// The pointer grab of a transient popup, which lets it see a click outside itself and close.
#pragma once

class wxWindow;

// Gives the pointer back to the shown popup `popup` after a child of it held the mouse
// capture (which took the popup's grab away). Nothing for a hidden popup.
void RestorePopupGrab(wxWindow* popup);
