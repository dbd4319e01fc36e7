// The fit layout and the mapping of window pixels back to frame pixels.
#include <gtest/gtest.h>

#include "fit_layout.h"

namespace {

struct LayoutCase {
  int clientW, clientH, frameW, frameH;
  double zoom;
  int shownW, shownH, offsetX, offsetY, rightBand, bottomBand;
};

TEST(FitLayout, ScalesToFitWithAThirtyPixelMarginAndCentres) {
  const LayoutCase cases[] = {
      // 130 x 130 and a 100 x 50 frame: one to one, 15 pixels free left and right.
      {130, 130, 100, 50, 1.0, 100, 50, 15, 40, 15, 40},
      // A smaller client area counts as 100 x 100.
      {40, 20, 100, 50, 0.7, 70, 35, 15, 32, 15, 33},
      // A frame larger than the window is scaled down.
      {830, 630, 1600, 900, 0.5, 800, 450, 15, 90, 15, 90},
      // An odd pixel of free space goes to the band below.
      {831, 632, 1600, 900, 0.500625, 801, 451, 15, 90, 15, 91},
      // A smaller frame is scaled up, the height being the tighter side here.
      {1000, 330, 100, 50, 6.0, 600, 300, 200, 15, 200, 15},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.clientW << "x" << c.clientH << " " << c.frameW << "x" << c.frameH);
    const FitLayout l = ComputeFitLayout(c.clientW, c.clientH, c.frameW, c.frameH);
    EXPECT_NEAR(l.zoom, c.zoom, 1e-6);
    EXPECT_EQ(l.shownWidth, c.shownW);
    EXPECT_EQ(l.shownHeight, c.shownH);
    EXPECT_EQ(l.scaledWidth, l.shownWidth);
    EXPECT_EQ(l.scaledHeight, l.shownHeight);
    EXPECT_EQ(l.imageOffsetX, c.offsetX);
    EXPECT_EQ(l.imageOffsetY, c.offsetY);
    EXPECT_EQ(l.rightMarginWidth, c.rightBand);
    EXPECT_EQ(l.bottomMarginHeight, c.bottomBand);
    EXPECT_EQ(l.imageOffsetX + l.shownWidth + l.rightMarginWidth, l.clientWidth);
    EXPECT_EQ(l.imageOffsetY + l.shownHeight + l.bottomMarginHeight, l.clientHeight);
  }
}

TEST(FitLayout, TheZoomIsTakenInSinglePrecision) {
  // 970 / 1920 in float is 0.505208313...; the double quotient would differ in the 8th digit.
  const FitLayout l = ComputeFitLayout(1000, 1000, 1920, 1080);
  EXPECT_EQ(l.zoom, static_cast<double>(970.0f / 1920.0f));
  EXPECT_EQ(l.shownWidth, 970);
  EXPECT_EQ(l.shownHeight, static_cast<int>(1080 * l.zoom + 0.5));
}

TEST(FitLayout, AnElongatedFrameStillGetsAPictureOfAtLeastOnePixel) {
  const FitLayout wide = ComputeFitLayout(200, 200, 100000, 1);
  EXPECT_EQ(wide.shownWidth, 170);
  EXPECT_EQ(wide.shownHeight, 1);
  const FitLayout tall = ComputeFitLayout(200, 200, 1, 100000);
  EXPECT_EQ(tall.shownWidth, 1);
  EXPECT_EQ(tall.shownHeight, 170);
}

TEST(FitLayout, WindowPixelsMapBackToTheFramePixelsTheyShow) {
  // Zoom 4 with the picture at (15, 40): frame pixel x covers window columns 15 + 4x .. 18 + 4x.
  for (int x = 0; x < 10; ++x) {
    for (int dx = 0; dx < 4; ++dx) {
      EXPECT_EQ(FramePointAt(wxPoint(15 + 4 * x + dx, 40), 15, 40, 4.0).x, x) << x << " " << dx;
    }
  }
  // Zoom 0.5: two frame pixels per window pixel.
  EXPECT_EQ(FramePointAt(wxPoint(20, 47), 10, 40, 0.5), wxPoint(20, 14));
  // Less than one frame pixel left of or above the picture truncates toward zero: column 0.
  EXPECT_EQ(FramePointAt(wxPoint(14, 39), 15, 40, 4.0), wxPoint(0, 0));
  // Farther out the point lies outside the frame.
  EXPECT_LT(FramePointAt(wxPoint(9, 40), 15, 40, 4.0).x, 0);
}

}  // namespace
