// The mapping between pointer positions, thumb positions and values that both sliders share.
// The usable track runs from x = 9 to x = width - 9.
#pragma once

// Left and right margin of the track, in pixels.
constexpr int kSliderMargin = 9;

// The value nearest to pointer `x` on a slider `width` pixels wide over [min, max]: the pointer
// is clamped to the track, so a point left of it gives `min` and one right of it `max`. A
// slider 18 pixels wide or narrower has no track and gives 0.
int SliderValueFromX(int x, int width, int min, int max);

// The x of the thumb's centre for `value` over a track of `span` pixels starting at x = 9. An
// empty range (max equal to min, or below it) puts the thumb at the start of the track.
int SliderThumbX(int value, int min, int max, int span);

// `value` raised to `min`, then lowered to `max`. Safe when a maximum set unchecked lies below
// the minimum (then the result is `max`).
int ClampToRange(int value, int min, int max);
