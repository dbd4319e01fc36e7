#include "fit_layout.h"

#include <algorithm>

namespace {

// The margin keeps 15 pixels free on each side of the tighter axis.
constexpr int kFitMargin = 30;

// A size that comes from rounding is at least 1, so an elongated frame never gives an empty
// picture to scale.
int ScaledSide(int side, double zoom) {
  return std::max(1, static_cast<int>(side * zoom + 0.5));
}

}  // namespace

FitLayout ComputeFitLayout(int clientWidth, int clientHeight, int frameWidth, int frameHeight) {
  FitLayout l;
  l.clientWidth = std::max(clientWidth, kMinLayoutSize);
  l.clientHeight = std::max(clientHeight, kMinLayoutSize);
  const float zoomX = static_cast<float>(l.clientWidth - kFitMargin) / frameWidth;
  const float zoomY = static_cast<float>(l.clientHeight - kFitMargin) / frameHeight;
  l.zoom = std::min(zoomX, zoomY);
  l.scaledWidth = ScaledSide(frameWidth, l.zoom);
  l.scaledHeight = ScaledSide(frameHeight, l.zoom);
  l.shownWidth = std::min(l.scaledWidth, l.clientWidth);
  l.shownHeight = std::min(l.scaledHeight, l.clientHeight);
  l.imageOffsetX = (l.clientWidth - l.shownWidth) / 2;
  l.imageOffsetY = (l.clientHeight - l.shownHeight) / 2;
  l.rightMarginWidth = l.clientWidth - l.imageOffsetX - l.shownWidth;
  l.bottomMarginHeight = l.clientHeight - l.imageOffsetY - l.shownHeight;
  return l;
}

wxPoint FramePointAt(const wxPoint& p, int offsetX, int offsetY, double zoom) {
  const float dx = static_cast<float>(p.x) - static_cast<float>(offsetX);
  const float dy = static_cast<float>(p.y) - static_cast<float>(offsetY);
  return wxPoint(static_cast<int>((dx - zoom * 0.5) / zoom + 0.5),
                 static_cast<int>((dy - zoom * 0.5) / zoom + 0.5));
}
