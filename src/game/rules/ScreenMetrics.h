#pragma once
// The lane geometry of one screen: H, the screen height in layout units (never below 1920), c(x), a
// length drawn for a 1920-unit-high screen scaled to this one, and v, the note speed in units per
// millisecond (a note covers 2H in travelSec seconds). Layout units: the canvas is 1080 units wide.
//   H(w, h) = 1080 / w * h when h / w > 1.7777778 (taller than 16:9), else 1920 (32-bit floats)
//   v       = 2 * H / (travelSec * 1000)
// GameUtils answers the same for every other screen; the current window's are battle::WindowMetrics().
namespace battle {

// Seconds a note takes to cover twice the screen height.
inline constexpr float kNoteTravelSec = 2.f;

struct ScreenMetrics {
  float H = 1920.f;                  // screen height, layout units
  float v = 1.92f;                   // note speed, layout units per millisecond
  float travelSec = kNoteTravelSec;  // seconds a note needs to travel the full lane (2H)

  // x scaled from the 1920-unit reference height to this screen.
  float C(float x) const { return x / 1920.f * H; }
  // Milliseconds a note needs to travel the full lane (2H).
  float TravelMs() const { return travelSec * 1000.f; }

  // H of a screen `width` x `height` (pixels, or layout units of a canvas 1080 wide: the ratio decides).
  static float HeightOf(float width, float height);
  // A screen of widthPx x heightPx pixels.
  static ScreenMetrics ForScreen(int widthPx, int heightPx, float travelSec = kNoteTravelSec);
  // A screen whose height in layout units is H (at least 1920).
  static ScreenMetrics ForHeight(float H, float travelSec = kNoteTravelSec);
};

}  // namespace battle
