// bench_png_diff A.png B.png [TOLERANCE]: pixels whose channels differ by more than TOLERANCE
// (default 0), the largest channel difference and where the first differing pixel is. Exit 0 when
// no pixel differs beyond the tolerance, 1 when some do, 2 when a file cannot be read or the
// sizes differ.
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using engine::render::Bitmap;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_png_diff A.png B.png [TOLERANCE]\n");
    return 2;
  }
  const int tolerance = argc > 3 ? std::atoi(argv[3]) : 0;
  auto a = Bitmap::Load(argv[1]), b = Bitmap::Load(argv[2]);
  if (!a || !b) {
    std::fprintf(stderr, "bench_png_diff: cannot read %s\n", !a ? argv[1] : argv[2]);
    return 2;
  }
  if (a->width != b->width || a->height != b->height) {
    std::printf("sizes differ: %dx%d and %dx%d\n", a->width, a->height, b->width, b->height);
    return 2;
  }
  long differing = 0;
  int maxDiff = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < a->height; ++y)
    for (int x = 0; x < a->width; ++x) {
      auto p = a->At(x, y), q = b->At(x, y);
      int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      maxDiff = std::max(maxDiff, d);
      if (d > tolerance) {
        if (differing++ == 0) firstX = x, firstY = y;
      }
    }
  std::printf("%ld of %ld pixels differ by more than %d (largest channel difference %d", differing,
              long(a->width) * a->height, tolerance, maxDiff);
  if (differing) std::printf(", first at %d,%d", firstX, firstY);
  std::printf(")\n");
  return differing ? 1 : 0;
}
