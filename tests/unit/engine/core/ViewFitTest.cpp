// The portrait canvas in windows of every shape, and window points mapped back through the same fit.
#include "engine/core/ViewFit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ViewFit, WideAndSquareWindowsAreBoxedTallOnesFilled) {
  struct Case {
    int w, h;
    PixelRect view;
  } cases[] = {
      {1280, 720, {437, 0, 405, 720}},    // landscape: bars left and right
      {1024, 1024, {224, 0, 576, 1024}},  // square
      {1080, 1920, {0, 0, 1080, 1920}},   // exactly 9:16: no bars
      {1081, 1920, {0, 0, 1080, 1920}},   // a pixel wider: a bar of less than a pixel rounds away
      {1080, 2400, {0, 0, 1080, 2400}},   // taller phones keep the full width
      {540, 960, {0, 0, 540, 960}},
  };
  for (const Case& c : cases) {
    const PixelRect v = FitPortrait(c.w, c.h);
    EXPECT_EQ(v, c.view) << c.w << "x" << c.h;
  }
}

TEST(ViewFit, PointsMapThroughTheFit) {
  const PixelRect view = FitPortrait(1280, 720);
  EXPECT_EQ(WindowToCanvas(view, 437, 720), (Vec2{0, 0}));         // the view's bottom-left corner
  EXPECT_EQ(WindowToCanvas(view, 842, 0), (Vec2{1080, 1920}));     // its top-right
  EXPECT_EQ(WindowToCanvas(view, 639.5f, 360), (Vec2{540, 960}));  // the window's centre
  EXPECT_LT(WindowToCanvas(view, 100, 360).x, 0.f);                // a bar: outside the canvas
  const PixelRect tall = FitPortrait(540, 960);
  EXPECT_EQ(WindowToCanvas(tall, 270, 480), (Vec2{540, 960}));
}

}  // namespace
}  // namespace engine
