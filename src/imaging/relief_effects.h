// Effects built from an image's gradients and edges: a normal map, a directional emboss, an edge
// image, and two mosaics on a Delaunay triangulation of edge points (low-poly triangles and
// Voronoi crystals). Sources are 8-bit BGR and only read.
#pragma once

#include <opencv2/core.hpp>

// Writes the normal map of src's grey relief into `dst` (CV_8UC3 of src's size, the caller's
// pixels): bytes 0, 1, 2 are the x, y and z components mapped to 0..255 (a flat area gives
// (127, 127, 255)), the border pixels (255, 128, 128). amount > 0 sharpens the relief first
// (mixing a 3 x 3 sharpening filter by `amount`), amount < 0 smooths it with a Gaussian of
// 2 x trunc(-20 x amount) + 1 pixels. invertX, invertY flip the x and y components. A slope too
// steep for a unit normal gives z = 0 (byte 2 = 127).
void MakeNormalMap(const cv::Mat& src, cv::Mat dst, double amount, bool invertX, bool invertY);

// Embosses src along one of eight directions (direction modulo 8, negative ones included) with a
// size x size kernel of +1 and -1 on either side of the centre; negative responses become 0.
// `grey` gives a mid-grey relief instead (0.5 x grey + 127 in three equal channels). dst is
// (re)allocated. A size below 1, or a kernel too large to allocate, gives a copy of src.
void DirectionalEmboss(const cv::Mat& src, cv::Mat& dst, int size, int direction, bool grey);

// The one-channel edge image of src: half the sum of the positive Sobel x and y responses of
// the 3 x 3 Gaussian-blurred grey image. dst is (re)allocated.
void ComputeEdgeImage(const cv::Mat& src, cv::Mat& dst);

// Draws src as flat-coloured Delaunay triangles into `dst` (the caller's matrix of src's size
// and type): the points are edge pixels of strength at least `spacing`, no two within `spacing`
// of each other, plus the border every `spacing` pixels; each triangle takes the source colour
// at its centroid. With edgeThickness != 0 every triangle is outlined in (16, 16, 16). A spacing
// below 1 draws nothing.
void LowPolyImage(const cv::Mat& src, cv::Mat& dst, int spacing, int edgeThickness);

// Draws src as Voronoi crystals into `dst` (as for LowPolyImage): the cells around the centroids
// of the edge points' Delaunay triangles, each in the source colour at its centre, outlined in
// (16, 16, 16) when edgeThickness != 0. A spacing below 1 draws nothing.
void CrystallizeImage(const cv::Mat& src, cv::Mat& dst, int spacing, int edgeThickness);
