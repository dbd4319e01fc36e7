// Reading what the screen shows through a screen drawing context.
#pragma once

class wxDC;

// Makes the next read of `screen` (a wxScreenDC) fetch the screen anew. GTK keeps one drawing
// surface per window, the screen's included, and the surface keeps a copy of what was read
// from it last: without this a second pick would see the screen as it was at the first.
void ForgetScreenContents(wxDC& screen);
