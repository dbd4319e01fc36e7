// How the colour chooser's sliders and wheel ask their owner for what they show: they know no
// colour model themselves.
#pragma once

class wxDC;
class myColorPickerDialog;

// The colour at `t` in [0, 1) along a gradient track; writes three values 0..255 (only the
// low byte counts).
using ColorPickerColourAt = void (myColorPickerDialog::*)(float t, int& red, int& green, int& blue);
// Draws everything under the wheel's handle on the wheel's drawing context.
using ColorPickerPaintBackground = void (myColorPickerDialog::*)(wxDC& dc);
