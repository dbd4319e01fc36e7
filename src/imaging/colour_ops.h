// Per-pixel colour and tone operations, and the conversions of single colours they rest on.
// Three-channel images are 8-bit; bytes 0, 1, 2 of a pixel are blue, green, red for the HSV
// and CMYK operations. Operations taking a cv::Mat by value write into the caller's pixels.
#pragma once

#include <opencv2/core.hpp>

// HSV of a colour with components in [0, 1]: hue in degrees [0, 360), saturation and value in
// [0, 1]. A grey colour (all three equal) has hue 0 and saturation 0.
void RgbFloatToHsv(float r, float g, float b, float& h, float& s, float& v);

// The colour of hue `h` (degrees), saturation `s` and value `v`. Hues outside [0, 360) are
// taken modulo 360.
void HsvToRgbFloat(float& r, float& g, float& b, float h, float s, float v);

// Shifts the hue of every pixel of the BGR image by `hueShift` degrees and moves saturation and
// value by `saturationDelta` and `valueDelta` percent (clamped to 0..100 %). Grey pixels have no
// hue to strengthen, so they keep a saturation of 0 and only their value moves.
void AdjustHsv(cv::Mat image, int hueShift, int saturationDelta, int valueDelta);

// Adds d0, d1, d2 to bytes 0, 1, 2 of every pixel of the three-channel image, clamped to 0..255.
void AddToChannels(cv::Mat image, int d0, int d1, int d2);

// Contrast about mid-grey 128 on every byte of the 8-bit image: x > 0 raises it (x maps to 0,
// 128 stays), x < 0 lowers it (0 maps to -x). At x = 128 the contrast is infinite: bytes below
// 128 become 0, above 128 become 255, and 128 stays.
void AdjustContrast(cv::Mat image, float x);

// Sepia tone of the three-channel image (byte 0 taken as red for the grey level g): the pixel
// becomes (g, 0.9 g, 0.7 g).
void ApplySepia(cv::Mat image);

// Bytes 1 and 2 of every pixel of the three-channel image become the low bytes of a and b.
void SetLastTwoChannels(cv::Mat image, int a, int b);

// Error diffusion of each channel of the three-channel image to the levels 0 and 255
// (Floyd-Steinberg weights 7/16 right, 5/16 below, 3/16 below right, 1/16 below left).
void DitherImage(cv::Mat image);

// Draws anti-aliased filled circles over the BGR image, one per grid point of pitch `spacing`
// inside a margin of max(maxRadius, 10, spacing), in a random order, each moved by up to the
// margin and of a radius from 1 to maxRadius. `colour` packs red in bits 0-7, green 8-15, blue
// 16-23; non-zero jitters vary the hue (steps of 3.6 degrees), saturation and value (percent)
// per circle, hue and saturation only for a colour that is not grey. Draws with the C library's
// rand(). A spacing below 1 draws nothing; a maxRadius below 1 draws circles of radius 1.
void DrawRandomCircles(cv::Mat image, int colour, int maxRadius, int hueJitter,
                       int saturationJitter, int valueJitter, int spacing);

// Writes `n` in green at the image's centre (its bottom-left corner there).
void DrawNumber(cv::Mat image, int n);

// The K, C, M, Y components (0..255) of the BGR pixel at `bgr`, stored in this order in
// `kcmy`. Pure black gives K = 254 and C = M = Y = 255, so that the other inks stay defined.
void BgrToKcmy(const unsigned char* bgr, int kcmy[4]);

// A new w x h buffer (from std::malloc; the caller frees it) holding the mean of the three bytes
// of each pixel of the packed buffer `rgb`, truncated. Returns nullptr when memory runs out.
unsigned char* RgbBufferToGray(const unsigned char* rgb, int w, int h);

// A value from lo to hi drawn with the C library's rand(); never outside [lo, hi].
int RandomInt(int lo, int hi);
