// Renders the picture-producing image operations on a photo into one contact sheet, each tile
// labelled with its operation, for a person to look at:
//   imaging_contact_sheet OUTPUT.png [PHOTO]   (PHOTO defaults to opencv-doc's messi5.jpg)
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "artistic_effects.h"
#include "blend_ops.h"
#include "colour_ops.h"
#include "geometry_ops.h"
#include "halftone_effects.h"
#include "relief_effects.h"
#include "test_paths.h"

namespace {

using Effect = std::function<cv::Mat(const cv::Mat&)>;

// One entry of the sheet. The label is a string literal, so the pointer stays valid for the whole
// run; the effect receives the photo and returns a new image.
struct Tile {
  const char* label;
  Effect effect;
};

// Adapts an operation that changes its argument. The clone is essential: copying a cv::Mat shares
// the pixels, so without it each operation would alter the photo used by all later tiles.
template <typename F>
Effect InPlace(F f) {
  return [f](const cv::Mat& src) {
    cv::Mat m = src.clone();
    f(m);
    return m;
  };
}

// Adapts an operation that writes to a separate destination. It is handed an empty image, so an
// operation that expects an allocated destination needs it prepared in its own lambda, as some
// entries below do.
template <typename F>
Effect ToDst(F f) {
  return [f](const cv::Mat& src) {
    cv::Mat d;
    f(src, d);
    return d;
  };
}

// Lists the tiles in the order in which they appear, left to right and then down. Every effect
// must return an 8-bit image with three channels, because that is the type of the tile it is
// copied into.
std::vector<Tile> Tiles() {
  return {
      {"source", [](const cv::Mat& s) { return s.clone(); }},
      {"WaveWarp 12, 6", ToDst([](const cv::Mat& s, cv::Mat& d) { WaveWarp(s, d, 12, 6); })},
      {"LensWarp 2 mode 0",
       ToDst([](const cv::Mat& s, cv::Mat& d) { LensWarp(s, d, 2, 0, 0, 0); })},
      {"LensWarp 1.5 mode 1",
       ToDst([](const cv::Mat& s, cv::Mat& d) { LensWarp(s, d, 1.5f, 40, 0, 1); })},
      {"SwirlWarp 40", ToDst([](const cv::Mat& s, cv::Mat& d) { SwirlWarp(s, d, 40); })},
      {"AddNoise", ToDst([](const cv::Mat& s, cv::Mat& d) { AddNoise(s, d); })},
      {"UnsharpMask", ToDst([](const cv::Mat& s, cv::Mat& d) { UnsharpMask(s, d); })},
      {"BrightenImage", ToDst([](const cv::Mat& s, cv::Mat& d) { BrightenImage(s, d); })},
      {"AddSideBars 0.3", ToDst([](const cv::Mat& s, cv::Mat& d) { AddSideBars(s, d, 0.3f); })},
      {"BlurOuterChannels", ToDst([](const cv::Mat& s, cv::Mat& d) { BlurOuterChannels(s, d); })},
      {"ApplyVintageLook", ToDst([](const cv::Mat& s, cv::Mat& d) { ApplyVintageLook(s, d); })},
      {"InkHalftone 45/8/5", ToDst([](const cv::Mat& s, cv::Mat& d) {
         InkHalftone(s, d, 45, 8, 5, 0x102040, 0xF0F0E8);
       })},
      {"HalftoneImage 0 black",
       ToDst([](const cv::Mat& s, cv::Mat& d) { HalftoneImage(s, d, 0, 8, 5, 0); })},
      {"HalftoneImage 30 grey",
       ToDst([](const cv::Mat& s, cv::Mat& d) { HalftoneImage(s, d, 30, 8, 5, 1); })},
      {"HalftoneImage 45 colour",
       ToDst([](const cv::Mat& s, cv::Mat& d) { HalftoneImage(s, d, 45, 6, 4, 2); })},
      {"CmykHalftone 8/5", ToDst([](const cv::Mat& s, cv::Mat& d) { CmykHalftone(s, d, 8, 5); })},
      {"MakeNormalMap 0.5", ToDst([](const cv::Mat& s, cv::Mat& d) {
         // The destination gets its size and type before the call, since the adapter supplies an
         // empty image.
         d.create(s.size(), CV_8UC3);
         MakeNormalMap(s, d, 0.5, false, false);
       })},
      {"MakeNormalMap -0.1", ToDst([](const cv::Mat& s, cv::Mat& d) {
         d.create(s.size(), CV_8UC3);
         MakeNormalMap(s, d, -0.1, false, false);
       })},
      {"DirectionalEmboss 3/1",
       ToDst([](const cv::Mat& s, cv::Mat& d) { DirectionalEmboss(s, d, 3, 1, false); })},
      {"DirectionalEmboss 5/6 grey",
       ToDst([](const cv::Mat& s, cv::Mat& d) { DirectionalEmboss(s, d, 5, 6, true); })},
      {"ComputeEdgeImage", ToDst([](const cv::Mat& s, cv::Mat& d) {
         ComputeEdgeImage(s, d);
         // The edge image is converted from one channel to three so that it can be copied into a
         // colour tile.
         cv::cvtColor(d, d, cv::COLOR_GRAY2BGR);
       })},
      {"LowPolyImage 12/1", ToDst([](const cv::Mat& s, cv::Mat& d) {
         // A deep copy keeps the destination separate from the source, which the call still reads.
         d = s.clone();
         LowPolyImage(s, d, 12, 1);
       })},
      {"LowPolyImage 20/0", ToDst([](const cv::Mat& s, cv::Mat& d) {
         d = s.clone();
         LowPolyImage(s, d, 20, 0);
       })},
      {"CrystallizeImage 12/1", ToDst([](const cv::Mat& s, cv::Mat& d) {
         d = s.clone();
         CrystallizeImage(s, d, 12, 1);
       })},
      {"AdjustHsv 120/30/0", InPlace([](cv::Mat& m) { AdjustHsv(m, 120, 30, 0); })},
      {"AdjustContrast 50", InPlace([](cv::Mat& m) { AdjustContrast(m, 50); })},
      {"AdjustContrast -60", InPlace([](cv::Mat& m) { AdjustContrast(m, -60); })},
      {"ApplySepia", InPlace([](cv::Mat& m) { ApplySepia(m); })},
      {"DitherImage", InPlace([](cv::Mat& m) { DitherImage(m); })},
      {"DrawRandomCircles", InPlace([](cv::Mat& m) {
         // A fixed seed gives the same circles on each run with the same C library, so two sheets
         // can be compared.
         std::srand(5);
         DrawRandomCircles(m, 0x2080E0, 9, 20, 20, 20, 14);
       })},
      {"TintThroughMask", InPlace([](cv::Mat& m) {
         cv::Mat mask(m.size(), CV_8UC3, cv::Scalar::all(0));
         cv::circle(mask, {m.cols / 2, m.rows / 2}, m.rows / 3, cv::Scalar::all(255), cv::FILLED);
         // Blurring the white disc makes its edge fade out, so the tile shows partial tinting as
         // well as full and none.
         cv::GaussianBlur(mask, mask, cv::Size(31, 31), 0);
         TintThroughMask(m, mask, cv::Scalar(0, 0, 255));
       })},
      {"RotateImageExpand 25",
       ToDst([](const cv::Mat& s, cv::Mat& d) { RotateImageExpand(s, d, 25); })},
      {"FitToCanvas wrap", InPlace([](cv::Mat& m) {
         const int w = m.cols, h = m.rows;
         FitToCanvas(m, w, h, 0.6f);
       })},
  };
}

// Scales a result into a tile of the given size (keeping its aspect ratio) and labels it.
cv::Mat MakeTile(const cv::Mat& image, const std::string& label, cv::Size size) {
  // The extra 22 rows at the top hold the label; the picture starts below them.
  cv::Mat tile(size.height + 22, size.width, CV_8UC3, cv::Scalar::all(40));
  // The smaller ratio makes both sides fit. A 600 x 400 image in a 360 x 200 area gets min(0.6,
  // 0.5) = 0.5 and becomes 300 x 200, with 30 columns left free on each side.
  const double f = std::min(size.width / static_cast<double>(image.cols),
                            size.height / static_cast<double>(image.rows));
  cv::Mat scaled;
  // A very long, thin result could truncate to a side of 0, which resize rejects, so each side is
  // at least one pixel.
  cv::resize(image, scaled,
             cv::Size(std::max(1, static_cast<int>(image.cols * f)),
                      std::max(1, static_cast<int>(image.rows * f))),
             0, 0, cv::INTER_AREA);
  scaled.copyTo(tile(cv::Rect((size.width - scaled.cols) / 2, 22, scaled.cols, scaled.rows)));
  cv::putText(tile, label, {6, 16}, cv::FONT_HERSHEY_SIMPLEX, 0.5, cv::Scalar(230, 230, 230), 1,
              cv::LINE_AA);
  return tile;
}

}  // namespace

// Returns 2 for missing arguments, 1 if the photo cannot be read or the sheet cannot be written,
// and 0 on success.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [PHOTO]\n", argv[0]);
    return 2;
  }
  const std::string photo = argc > 2 ? argv[2] : testpaths::OpenCvSample("messi5.jpg");
  // Colour mode delivers three 8-bit channels whatever the file holds. A failed read gives an
  // empty image, not an exception, hence the check that follows.
  const cv::Mat src = cv::imread(photo, cv::IMREAD_COLOR);
  if (src.empty()) {
    std::fprintf(stderr, "cannot read %s\n", photo.c_str());
    return 1;
  }
  const cv::Size tileSize(360, 200);
  const int columns = 4;
  std::vector<cv::Mat> rows, row;
  for (const Tile& t : Tiles()) {
    row.push_back(MakeTile(t.effect(src), t.label, tileSize));
    if (static_cast<int>(row.size()) == columns) {
      // A new image for each row is required: the vector stores headers that share pixels, so
      // reusing one buffer would overwrite the rows already collected.
      cv::Mat joined;
      cv::hconcat(row, joined);
      rows.push_back(joined);
      row.clear();
    }
  }
  // Stacking rows needs equal widths, so a short last row is filled with blank tiles. The 33 tiles
  // make eight full rows and one row with a single tile and three blanks, a sheet of 1440 x 1998
  // pixels.
  if (!row.empty()) {
    while (static_cast<int>(row.size()) < columns) {
      row.push_back(cv::Mat(row[0].size(), CV_8UC3, cv::Scalar::all(40)));
    }
    cv::Mat joined;
    cv::hconcat(row, joined);
    rows.push_back(joined);
  }
  cv::Mat sheet;
  cv::vconcat(rows, sheet);
  if (!cv::imwrite(argv[1], sheet)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  // Building the list again just to count it is cheap, because no effect runs until it is called.
  std::printf("%s: %d tiles, %d x %d\n", argv[1], static_cast<int>(Tiles().size()), sheet.cols,
              sheet.rows);
  return 0;
}
