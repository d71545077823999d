#pragma once
// The lane geometry of one screen: H, the screen height in layout units (never below 1920), c(x), a
// length drawn for a 1920-unit-high screen scaled to this one, and v, the note speed in units per
// millisecond (a note covers 2H in GameUtils::TimeToMove seconds). Values come from GameUtils so the
// battle and every other screen agree on them; ForHeight exists for tests and tools.
namespace battle {

struct ScreenMetrics {
  float H = 1920.f;  // screen height, layout units
  float v = 1.92f;   // note speed, layout units per millisecond

  // x scaled from the 1920-unit reference height to this screen.
  float C(float x) const { return x / 1920.f * H; }
  // Milliseconds a note needs to travel the full lane (2H).
  float TravelMs() const;

  // A screen of widthPx x heightPx pixels.
  static ScreenMetrics ForScreen(int widthPx, int heightPx);
  // The current window, from the canvas (1080 units wide).
  static ScreenMetrics ForWindow();
  // A screen whose height in layout units is H (at least 1920).
  static ScreenMetrics ForHeight(float H);
};

}  // namespace battle
