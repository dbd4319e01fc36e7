/*
 * Derives a normal map, an emboss, an edge image and two mosaics from local differences in an
 * 8-bit BGR image. The normal map works on a grey relief prepared beforehand, the emboss through a
 * single filter kernel. Both mosaics start from the edge image: its strong pixels become points of
 * a Delaunay subdivision, and each resulting cell is filled with one source colour. The low-poly
 * mosaic draws the triangles themselves, while the crystal mosaic puts their centroids into a
 * second subdivision and draws its Voronoi cells.
 */
#include "relief_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace {

// The relief whose gradients make the normal map: sharpened, smoothed or as it is, in grey.
cv::Mat NormalMapRelief(const cv::Mat& src, double amount) {
  cv::Mat t;
  if (amount > 0) {
    // The weights add up to 1 (9 - 8), so flat areas keep their value and only differences from
    // the eight neighbours are amplified. The blend below can extrapolate: amount 2 gives 2 x
    // sharpened - src, saturated to 0..255.
    const signed char k[9] = {-1, -1, -1, -1, 9, -1, -1, -1, -1};
    const cv::Mat kernel(3, 3, CV_8S, const_cast<signed char*>(k));
    cv::filter2D(src, t, -1, kernel);
    cv::addWeighted(t, amount, src, 1 - amount, 0, t);
  } else if (amount < 0) {
    // GaussianBlur needs an odd size, which 2n + 1 gives: amount -0.5 makes 21, while -0.04
    // truncates to n = 0 and size 1, which changes nothing.
    const int size = 2 * static_cast<int>(-20 * amount) + 1;
    cv::GaussianBlur(src, t, cv::Size(size, size), 0);
  } else {
    t = src.clone();
  }
  cv::cvtColor(t, t, cv::COLOR_BGR2GRAY);
  return t;
}

// Truncates, so -1 gives 0, 0 gives 127 and 1 gives 255. A value outside -1..1 would not fit the
// byte.
unsigned char NormalByte(float f) {
  return static_cast<unsigned char>(f * 127.5f + 127.5f);
}

}  // namespace

void MakeNormalMap(const cv::Mat& src, cv::Mat dst, double amount, bool invertX, bool invertY) {
  if (src.empty() && dst.empty()) return;
  // dst is a header passed by value, so a reallocation here would not reach the caller; size and
  // type have to match beforehand.
  CV_Assert(dst.size() == src.size() && dst.type() == CV_8UC3);
  // The relief is a separate matrix, finished before the first write, so dst may share src's
  // pixels.
  const cv::Mat t = NormalMapRelief(src, amount);
  const int w = src.cols;
  const int h = src.rows;
  for (int y = 0; y < h; ++y) {
    cv::Vec3b* out = dst.ptr<cv::Vec3b>(y);
    for (int x = 0; x < w; ++x) {
      if (y == 0 || x == 0 || y == h - 1 || x == w - 1) {
        out[x] = cv::Vec3b(255, 128, 128);
        continue;
      }
      const unsigned char* row = t.ptr(y);
      // With 200 on the left, 100 on the right and equal pixels above and below, fx = 0.392 gives
      // byte 177, fy = 0 gives 127, and z = sqrt(1 - 0.154) = 0.92 gives 244.
      const float fx = static_cast<float>(row[x - 1] - row[x + 1]) / 255.0f;
      const float fy = static_cast<float>(t.ptr(y - 1)[x] - t.ptr(y + 1)[x]) / 255.0f;
      unsigned char bx = NormalByte(fx);
      unsigned char by = NormalByte(fy);
      // The byte is flipped, not the slope, so a flat 127 turns into 128.
      if (invertX) bx = 255 - bx;
      if (invertY) by = 255 - by;
      const float zz = 1.0f - fx * fx - fy * fy;
      out[x] = cv::Vec3b(bx, by, NormalByte(zz > 0.0f ? std::sqrt(zz) : 0.0f));
    }
  }
}

namespace {

// The emboss kernel: +e and f (= -e) on the two halves of one line through the centre.
void FillEmbossKernel(signed char* k, int size, int direction) {
  // The second modulo lifts negative remainders: -1 becomes 7. Directions d and d + 4 share a line
  // with the signs swapped, so the +1 half moves clockwise from the top left (0) in steps of 45
  // degrees.
  const int d = ((direction % 8) + 8) % 8;
  const int h = size / 2;
  const signed char e = d < 4 ? 1 : -1;
  const signed char f = static_cast<signed char>(-e);
  const auto at = [&](int row, int col) -> signed char& { return k[row * size + col]; };
  // Only cells on the line are written, so k must arrive zeroed. Equal numbers of +1 and -1 sum to
  // 0, hence a flat area gives 0; size 1 has no pair and gives a black image.
  for (int i = 0; i < h; ++i) {
    const int j = size - 1 - i;
    switch (d) {
      case 1:
      case 5:
        at(i, h) = e, at(j, h) = f;
        break;
      case 3:
      case 7:
        at(h, i) = f, at(h, j) = e;
        break;
      case 2:
      case 6:
        at(i, j) = e, at(j, i) = f;
        break;
      default:
        at(i, i) = e, at(j, j) = f;
        break;
    }
  }
}

}  // namespace

void DirectionalEmboss(const cv::Mat& src, cv::Mat& dst, int size, int direction, bool grey) {
  if (src.empty()) {
    dst = cv::Mat();
    return;
  }
  // A kernel of size x size bytes could be too large for memory; then the image stays as it is.
  std::unique_ptr<signed char, decltype(&std::free)> kernel(
      size >= 1 ? static_cast<signed char*>(std::calloc(static_cast<size_t>(size), size)) : nullptr,
      &std::free);
  // calloc reports failure as null instead of throwing, and supplies the zeros that
  // FillEmbossKernel relies on.
  if (!kernel) {
    src.copyTo(dst);
    return;
  }
  FillEmbossKernel(kernel.get(), size, direction);
  // The kernel matrix only borrows the buffer, which has to outlive this call.
  cv::filter2D(src, dst, -1, cv::Mat(size, size, CV_8S, kernel.get()), cv::Point(-1, -1), 0);
  if (!grey) return;
  cv::Mat g;
  cv::cvtColor(dst, g, cv::COLOR_RGB2GRAY);
  g.convertTo(g, -1, 0.5, 127);
  cv::cvtColor(g, dst, cv::COLOR_GRAY2RGB);
}

void ComputeEdgeImage(const cv::Mat& src, cv::Mat& dst) {
  if (src.empty()) {
    dst = cv::Mat();
    return;
  }
  cv::Mat blurred, g, gx, gy;
  cv::GaussianBlur(src, blurred, cv::Size(3, 3), 0);
  cv::cvtColor(blurred, g, cv::COLOR_BGR2GRAY);
  // The 8-bit output cuts negative derivatives to 0, so only brightness rising to the right or
  // downwards counts as an edge.
  cv::Sobel(g, gx, CV_8U, 1, 0, 3, 1);
  cv::Sobel(g, gy, CV_8U, 0, 1, 3, 1);
  cv::addWeighted(gx, 0.5, gy, 0.5, 0, dst);
}

namespace {

// Inserts the edge points of src, strongest first in raster order, each clearing a circle of
// radius `spacing` in the edge image so that no later point falls within it.
void InsertEdgePoints(const cv::Mat& src, cv::Subdiv2D& subdiv, int spacing) {
  cv::Mat edges;
  ComputeEdgeImage(src, edges);
  for (int y = spacing; y < edges.rows; ++y) {
    for (int x = spacing; x < edges.cols; ++x) {
      // spacing is also the strength threshold. It must be at least 1, or pixels cleared to 0
      // would pass again; above 255 no pixel passes. The first pixel in scan order that reaches it
      // is taken, even if a stronger one follows nearby.
      if (edges.at<unsigned char>(y, x) < spacing) continue;
      subdiv.insert(cv::Point2f(static_cast<float>(x), static_cast<float>(y)));
      cv::circle(edges, cv::Point(x, y), spacing, cv::Scalar(0), cv::FILLED, cv::LINE_8);
    }
  }
}

// Needs spacing >= 1, or the loops would not end. A corner reached by both loops is inserted
// twice, which Subdiv2D answers with the existing vertex.
void InsertBorderPoints(cv::Subdiv2D& subdiv, int cols, int rows, int spacing) {
  const auto add = [&](long long x, long long y) {
    subdiv.insert(cv::Point2f(static_cast<float>(x), static_cast<float>(y)));
  };
  // 64-bit steps: a huge spacing cannot wrap around.
  for (long long x = 0; x < cols; x += spacing) {
    add(x, 0);
    add(x, rows - 1);
  }
  for (long long y = 0; y < rows; y += spacing) {
    add(0, y);
    add(cols - 1, y);
  }
}

const cv::Scalar kOutline(16, 16, 16);

void DrawCell(cv::Mat& dst, const std::vector<cv::Point>& cell, const cv::Vec3b& colour,
              int edgeThickness) {
  // fillConvexPoly needs a convex shape, which triangles and Voronoi cells are. The outline
  // follows the fill, though a neighbour drawn later may cover part of it.
  cv::fillConvexPoly(dst, cell, cv::Scalar(colour[0], colour[1], colour[2]), cv::LINE_8);
  if (edgeThickness != 0) cv::polylines(dst, cell, true, kOutline, edgeThickness, cv::LINE_8);
}

// dst is drawn over without being cleared, and colours are read from src while drawing, so the two
// must not share pixels.
bool PrepareMosaic(const cv::Mat& src, const cv::Mat& dst, int spacing) {
  if (src.empty() || spacing < 1) return false;
  CV_Assert(src.type() == CV_8UC3 && dst.size() == src.size() && dst.type() == src.type());
  return true;
}

// The truncated vertices of every triangle of the subdivision that lies inside its rectangle.
std::vector<std::vector<cv::Point>> Triangles(cv::Subdiv2D& subdiv) {
  std::vector<cv::Vec6f> list;
  subdiv.getTriangleList(list);
  std::vector<std::vector<cv::Point>> triangles;
  triangles.reserve(list.size());
  for (const cv::Vec6f& t : list) {
    // The inserted points have whole, non-negative coordinates, so truncation loses nothing.
    triangles.push_back({cv::Point(static_cast<int>(t[0]), static_cast<int>(t[1])),
                         cv::Point(static_cast<int>(t[2]), static_cast<int>(t[3])),
                         cv::Point(static_cast<int>(t[4]), static_cast<int>(t[5]))});
  }
  return triangles;
}

// The mean of three points inside the image stays inside it, so LowPolyImage can index src without
// clamping: (0, 0), (30, 0), (7, 20) give (12, 6).
cv::Point Centroid(const std::vector<cv::Point>& t) {
  return cv::Point((t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3);
}

}  // namespace

void LowPolyImage(const cv::Mat& src, cv::Mat& dst, int spacing, int edgeThickness) {
  if (!PrepareMosaic(src, dst, spacing)) return;
  cv::Subdiv2D subdiv(cv::Rect(0, 0, src.cols, src.rows));
  InsertEdgePoints(src, subdiv, spacing);
  // Without border points, the area beyond the outermost edge points would get no triangles and
  // keep dst's old pixels.
  InsertBorderPoints(subdiv, src.cols, src.rows, spacing);
  for (const std::vector<cv::Point>& t : Triangles(subdiv)) {
    const cv::Point c = Centroid(t);
    DrawCell(dst, t, src.at<cv::Vec3b>(c.y, c.x), edgeThickness);
  }
}

void CrystallizeImage(const cv::Mat& src, cv::Mat& dst, int spacing, int edgeThickness) {
  if (!PrepareMosaic(src, dst, spacing)) return;
  const cv::Rect area(0, 0, src.cols, src.rows);
  cv::Subdiv2D points(area);
  InsertEdgePoints(src, points, spacing);
  cv::Subdiv2D centres(area);
  for (const std::vector<cv::Point>& t : Triangles(points)) {
    const cv::Point c = Centroid(t);
    // Centroids that fall on the same pixel merge into one centre. Without triangles there are no
    // centres, and dst stays unchanged.
    centres.insert(cv::Point2f(static_cast<float>(c.x), static_cast<float>(c.y)));
  }
  std::vector<std::vector<cv::Point2f>> facets;
  std::vector<cv::Point2f> facetCentres;
  centres.getVoronoiFacetList(std::vector<int>(), facets, facetCentres);
  for (size_t i = 0; i < facets.size(); ++i) {
    std::vector<cv::Point> cell;
    cell.reserve(facets[i].size());
    // Outer cells can have vertices outside the image; the drawing clips them.
    for (const cv::Point2f& v : facets[i]) cell.emplace_back(cvRound(v.x), cvRound(v.y));
    const int cx = std::clamp(cvRound(facetCentres[i].x), 0, src.cols - 1);
    const int cy = std::clamp(cvRound(facetCentres[i].y), 0, src.rows - 1);
    DrawCell(dst, cell, src.at<cv::Vec3b>(cy, cx), edgeThickness);
  }
}
