// Loads a face model as the program does at start and exits: 0 when it loaded, 1 when not.
// The detector session tests run it in an environment of their own and look at what it wrote.
#include <cstdio>

#include "yolov8_face.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s MODEL\n", argv[0]);
    return 2;
  }
  Yolov8Face detector;
  return detector.LoadModel(argv[1]) ? 0 : 1;
}
