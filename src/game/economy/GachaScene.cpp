// The gacha scene's tree: the claw-crane cabinet in the middle of the screen (marquee, glass box with
// the claw and the prize pile, the control panel with the lever, the cost label and the big button, the
// prize tray), the top bar (menu or back, the coin chip), the reward window and the dismantle popup.
// Sizes are canvas units; the cabinet is centred and the top bar hangs from the top edge. Pictures come
// from the content where it has them ("Gacha/...") and are drawn in code otherwise; so are the sounds.
#include "game/economy/GachaScene.h"
#include "game/framework/Audio.h"

#include "engine/assets/Resources.h"
#include "engine/audio/Clip.h"
#include "engine/flow/Ease.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"
#include "game/minigames/ClawCrane.h"
#include "game/minigames/Flare.h"
#include "game/minigames/RewardWindow.h"
#include "game/minigames/Rotator.h"
#include "game/minigames/Smoke.h"
#include "game/minigames/Spawner.h"
#include "game/popups/DismantlePopupController.h"
#include "game/popups/PopupManager.h"
#include "game/selection/MenuButtonController.h"
#include "game/ui/ImageAnimator.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace engine;
using namespace gameui;
namespace names = gachanames;

constexpr Color kInk{0.12f, 0.07f, 0.24f, 1};
constexpr float kPi = 3.14159265f;

// Cabinet layout, from the cabinet's centre (it is 960 x 1600).
constexpr Vec2 kCabinet{960, 1600};
constexpr float kMarqueeY = 700;   // centre of the marquee
constexpr Vec2 kGlass{840, 820};
constexpr float kGlassY = 170;     // centre of the glass box
constexpr float kPanelY = -390;    // centre of the control panel
constexpr float kTrayY = -640;     // centre of the prize tray
constexpr Vec2 kCard{300, 380};  // drawn at half size in the machine, 1.5 x in the window

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Over(Color top, Color under) {
  const float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto ch = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// Signed distance to a rounded box centred at (cx, cy) with half sizes hx, hy.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::abs(x - cx) - (hx - r), qy = std::abs(y - cy) - (hy - r);
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

// --- pictures drawn in code ---

SpritePtr BackdropPicture() {
  return PaintedPicture("gacha-backdrop", 270, 480, [](float x, float y) {
    const float t = y / 480.f;
    Color c = Mix({0.36f, 0.10f, 0.52f, 1}, {0.08f, 0.03f, 0.20f, 1}, t);
    // Soft diagonal stripes.
    const float stripe = std::sin((x + y) * 0.09f) * 0.5f + 0.5f;
    return Mix(c, {0.55f, 0.20f, 0.70f, 1}, stripe * 0.12f * (1 - t));
  });
}

SpritePtr GlassBackPicture() {
  return PaintedPicture("gacha-glass-back", 420, 410, [](float x, float y) {
    const float t = y / 410.f;
    Color c = Mix({0.55f, 0.85f, 1.0f, 1}, {0.25f, 0.45f, 0.85f, 1}, t);
    const float dots = (std::fmod(x, 28.f) < 3 || std::fmod(y, 28.f) < 3) ? 0.06f : 0.f;  // a faint grid
    return Mix(c, {1, 1, 1, 1}, dots);
  });
}

SpritePtr GlassShinePicture() {
  return PaintedPicture("gacha-glass-shine", 420, 410, [](float x, float y) {
    // Two diagonal reflections across the glass.
    const float d = x - (410 - y) * 0.55f;
    const float a = (std::abs(d - 70) < 22 ? 0.16f : 0.f) + (std::abs(d - 120) < 8 ? 0.12f : 0.f);
    return Color{1, 1, 1, a};
  });
}

// A heap of two-coloured capsules and little boxes (seeded, so it is the same every run).
SpritePtr PrizePilePicture() {
  return PaintedPicture("gacha-prize-pile", 840, 300, [](float x, float y) {
    static const std::vector<std::array<float, 6>> capsules = [] {
      std::vector<std::array<float, 6>> out;
      std::mt19937 rng(17);
      std::uniform_real_distribution<float> u(0, 1);
      const Color palette[] = {{1, 0.35f, 0.5f, 1}, {0.3f, 0.8f, 1, 1}, {1, 0.82f, 0.2f, 1},
                               {0.45f, 0.9f, 0.45f, 1}, {0.75f, 0.45f, 1, 1}, {1, 0.55f, 0.2f, 1}};
      for (int i = 0; i < 46; ++i) {
        const float cx = 30 + u(rng) * 780;
        const float top = 300 - 150 * (0.55f + 0.45f * std::sin(cx / 840 * kPi));  // a mound
        const float cy = top + u(rng) * (300 - top) + 20;
        const float r = 34 + u(rng) * 16;
        out.push_back({cx, cy, r, static_cast<float>(i % 6), u(rng) * kPi, 0});
      }
      std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a[1] < b[1]; });  // back ones first
      (void)palette;
      return out;
    }();
    static const Color palette[] = {{1, 0.35f, 0.5f, 1}, {0.3f, 0.8f, 1, 1}, {1, 0.82f, 0.2f, 1},
                                    {0.45f, 0.9f, 0.45f, 1}, {0.75f, 0.45f, 1, 1}, {1, 0.55f, 0.2f, 1}};
    Color out{0, 0, 0, 0};
    for (const auto& c : capsules) {
      const float d = Circle(x, y, c[0], c[1], c[2]);
      if (d > 2) continue;
      // The capsule's seam at angle c[4]: one half coloured, one half white.
      const float side = std::cos(c[4]) * (x - c[0]) + std::sin(c[4]) * (y - c[1]);
      Color fill = side > 0 ? palette[static_cast<int>(c[3])] : Color{0.97f, 0.97f, 1, 1};
      const float light = std::clamp(1 - std::hypot(x - (c[0] - c[2] * 0.35f), y - (c[1] - c[2] * 0.35f)) / (c[2] * 1.6f), 0.f, 1.f);
      fill = Mix(Mix(fill, {0.2f, 0.1f, 0.3f, 1}, 0.25f), {1, 1, 1, 1}, light * 0.5f);
      if (std::abs(side) < 2.5f) fill = Mix(fill, kInk, 0.5f);
      Color ring = Over(Color{kInk.r, kInk.g, kInk.b, Coverage(std::abs(d + 2) - 2)}, fill);
      ring.a = Coverage(d);
      out = Over(ring, out);
    }
    return out;
  });
}

SpritePtr ClawHeadPicture() {
  return PaintedPicture("gacha-claw-head", 150, 110, [](float x, float y) {
    const float d = Box(x, y, 75, 60, 62, 40, 26);
    Color c = Mix({0.92f, 0.92f, 1, 1}, {0.55f, 0.58f, 0.72f, 1}, y / 110.f);
    c = Over(Color{kInk.r, kInk.g, kInk.b, Coverage(std::abs(d + 3) - 3)}, c);
    c = Over(Color{1, 0.3f, 0.45f, Coverage(Circle(x, y, 75, 60, 16))}, c);  // the lamp on its face
    c.a = Coverage(d);
    // The cable's clamp on top.
    const float clamp = Box(x, y, 75, 14, 16, 14, 4);
    if (clamp < 1) c = Over(Color{0.4f, 0.42f, 0.55f, Coverage(clamp)}, c);
    return c;
  });
}

SpritePtr FingerPicture(bool left) {
  return PaintedPicture(left ? "gacha-finger-l" : "gacha-finger-r", 70, 170, [left](float px, float y) {
    const float x = left ? px : 70 - px;
    // A bar down from the hinge that hooks inwards at its tip.
    float d = Box(x, y, 35, 70, 14, 66, 12);
    d = std::min(d, Box(x, y, 48, 148, 22, 12, 10));
    d = std::min(d, Circle(x, y, 35, 14, 16));
    Color c = Mix({0.85f, 0.86f, 0.95f, 1}, {0.5f, 0.52f, 0.66f, 1}, y / 170.f);
    c = Over(Color{kInk.r, kInk.g, kInk.b, Coverage(std::abs(d + 3) - 3)}, c);
    c = Over(Color{0.95f, 0.75f, 0.2f, Coverage(Circle(x, y, 35, 14, 7))}, c);  // the hinge pin
    c.a = Coverage(d);
    return c;
  });
}

SpritePtr CablePicture() {
  return PaintedPicture("gacha-cable", 16, 64, [](float x, float y) {
    const float twist = std::fmod(y + x * 1.5f, 16.f) < 8 ? 0.1f : 0.f;
    Color c = Mix({0.35f, 0.36f, 0.45f, 1}, {0.8f, 0.8f, 0.9f, 1}, 1 - std::abs(x - 8) / 8.f - twist);
    c.a = Coverage(std::abs(x - 8) - 6);
    return c;
  });
}

SpritePtr MarqueePicture() {
  return PaintedPicture("gacha-marquee", 480, 110, [](float x, float y) {
    const float d = Box(x, y, 240, 55, 236, 52, 40);
    Color c = Mix({1, 0.45f, 0.72f, 1}, {0.78f, 0.12f, 0.55f, 1}, y / 110.f);
    const float stripes = std::fmod(x + y * 0.6f, 40.f) < 20 ? 0.08f : 0.f;
    c = Mix(c, {1, 1, 1, 1}, stripes);
    c = Over(Color{1, 0.85f, 0.3f, Coverage(std::abs(d + 7) - 4)}, c);
    c = Over(Color{kInk.r, kInk.g, kInk.b, Coverage(std::abs(d + 2) - 2)}, c);
    c.a = Coverage(d);
    return c;
  });
}

// A round button with a little house on it (back to the song list).
SpritePtr HomeButtonPicture() {
  return PaintedPicture("gacha-home", 140, 140, [](float x, float y) {
    const float d = Circle(x, y, 70, 70, 64);
    const float light = std::clamp(1 - Circle(x, y, 50, 40, 0) / 120.f, 0.f, 1.f);
    Color c = Mix({0.25f, 0.6f, 1, 1}, {0.75f, 0.9f, 1, 1}, light * 0.5f);
    // The house: a roof triangle over a body with a door.
    const float roof = std::max(std::abs(x - 70) * 0.8f + (y - 66) * 1.0f - 0.f, -(y - 36)) ;
    const float roofD = std::max(std::abs(x - 70) + (y - 70) * 1.15f, 38.f - y) - 4;
    const float body = Box(x, y, 70, 86, 26, 22, 3);
    const float door = Box(x, y, 70, 96, 8, 12, 2);
    (void)roof;
    c = Over(Color{1, 1, 1, Coverage(std::min(roofD, body))}, c);
    c = Over(Color{0.25f, 0.5f, 0.95f, Coverage(door)}, c);
    c = Over(Color{kInk.r, kInk.g, kInk.b, Coverage(std::abs(d + 4) - 4)}, c);
    c.a = Coverage(d);
    return c;
  });
}

SpritePtr BulbPicture() { return Disc(40, {1, 0.95f, 0.6f, 1}, {0.85f, 0.45f, 0.1f, 1}, 4); }

SpritePtr BigButtonPicture(bool pressed) {
  return PaintedPicture(pressed ? "gacha-button-pressed" : "gacha-button", 300, 300, [pressed](float x, float y) {
    const float rim = Circle(x, y, 150, 158, 138);
    const float cap = Circle(x, y, 150, pressed ? 160 : 140, 110);
    Color c{0, 0, 0, 0};
    Color rimC = Mix({0.35f, 0.36f, 0.48f, 1}, {0.18f, 0.18f, 0.28f, 1}, y / 300.f);
    rimC.a = Coverage(rim);
    c = Over(rimC, c);
    c = Over(Color{kInk.r, kInk.g, kInk.b, Coverage(std::abs(rim + 3) - 3)}, c);
    // The cap: red, lit from the top left; pressed it sits lower and darker.
    const float light = std::clamp(1 - Circle(x, y, 115, pressed ? 125 : 100, 0) / 180.f, 0.f, 1.f);
    Color capC = Mix(pressed ? Color{0.72f, 0.06f, 0.12f, 1} : Color{0.95f, 0.12f, 0.2f, 1}, {1, 0.7f, 0.7f, 1},
                     light * (pressed ? 0.25f : 0.45f));
    capC.a = Coverage(cap);
    c = Over(capC, c);
    c = Over(Color{0.3f, 0.02f, 0.08f, Coverage(std::abs(cap + 3) - 3)}, c);
    return c;
  });
}

SpritePtr LeverBasePicture() {
  return PaintedPicture("gacha-lever-base", 220, 120, [](float x, float y) {
    const float d = Box(x, y, 110, 60, 104, 54, 54);
    Color c = Mix({0.35f, 0.36f, 0.48f, 1}, {0.15f, 0.15f, 0.24f, 1}, y / 120.f);
    c = Over(Color{0.05f, 0.05f, 0.1f, Coverage(Circle(x, y, 110, 56, 26))}, c);  // the stick's slot
    c = Over(Color{kInk.r, kInk.g, kInk.b, Coverage(std::abs(d + 3) - 3)}, c);
    c.a = Coverage(d);
    return c;
  });
}

SpritePtr LeverStickPicture() {
  return PaintedPicture("gacha-lever-stick", 120, 300, [](float x, float y) {
    float stick = Box(x, y, 60, 190, 11, 110, 10);
    Color c{0, 0, 0, 0};
    Color s = Mix({0.9f, 0.9f, 0.98f, 1}, {0.5f, 0.5f, 0.62f, 1}, std::abs(x - 56) / 12.f);
    s.a = Coverage(stick);
    c = Over(s, c);
    const float ball = Circle(x, y, 60, 58, 54);
    const float light = std::clamp(1 - Circle(x, y, 42, 40, 0) / 80.f, 0.f, 1.f);
    Color b = Mix({1, 0.25f, 0.45f, 1}, {1, 0.8f, 0.85f, 1}, light * 0.6f);
    b.a = Coverage(ball);
    c = Over(b, c);
    c = Over(Color{kInk.r, kInk.g, kInk.b, Coverage(std::abs(ball + 3) - 3)}, c);
    return c;
  });
}

SpritePtr TrayPicture() {
  return PaintedPicture("gacha-tray", 420, 200, [](float x, float y) {
    const float outer = Box(x, y, 210, 100, 204, 94, 40);
    const float hole = Box(x, y, 210, 108, 170, 66, 30);
    Color c = Mix({0.35f, 0.36f, 0.48f, 1}, {0.2f, 0.2f, 0.3f, 1}, y / 200.f);
    Color h = Mix({0.03f, 0.02f, 0.08f, 1}, {0.16f, 0.1f, 0.3f, 1}, y / 200.f);
    h.a = Coverage(hole);
    c = Over(h, c);
    c = Over(Color{kInk.r, kInk.g, kInk.b, Coverage(std::abs(outer + 3) - 3)}, c);
    c.a = Coverage(outer);
    return c;
  });
}

SpritePtr ShadowPicture() {
  return PaintedPicture("gacha-shadow", 200, 60, [](float x, float y) {
    const float r = std::hypot((x - 100) / 100.f, (y - 30) / 30.f);
    return Color{0, 0, 0, std::clamp(1 - r, 0.f, 1.f) * 0.6f};
  });
}

SpritePtr HintPicture() { return gameui::RoundedPanel(300, 100, 50, {1, 1, 1, 1}, {0.9f, 0.88f, 1, 1}, kInk, 6); }

SpritePtr SparklePicture() {
  return PaintedPicture("gacha-sparkle", 64, 64, [](float x, float y) {
    const float dx = std::abs(x - 32), dy = std::abs(y - 32);
    const float star = std::min(dx * 0.25f + dy, dx + dy * 0.25f);  // a four-pointed star
    return Color{1, 0.97f, 0.8f, Coverage(star - 6) * std::clamp(1 - std::hypot(dx, dy) / 32.f, 0.f, 1.f) * 1.6f};
  });
}

SpritePtr PuffPicture() {
  return PaintedPicture("gacha-puff", 64, 64, [](float x, float y) {
    const float r = std::hypot(x - 32, y - 32) / 32.f;
    return Color{1, 1, 1, std::clamp(1 - r, 0.f, 1.f)};
  });
}

// Card frames per line of prizes: background, effect, note, Test1 line, Test2 line.
SpritePtr CardPicture(int kind) {
  static const std::array<std::pair<Color, Color>, 5> looks = {{{{1, 0.84f, 0.3f, 1}, {0.95f, 0.55f, 0.1f, 1}},
                                                                {{0.85f, 0.5f, 1, 1}, {0.55f, 0.2f, 0.9f, 1}},
                                                                {{0.4f, 0.9f, 1, 1}, {0.15f, 0.55f, 0.95f, 1}},
                                                                {{0.55f, 0.95f, 0.5f, 1}, {0.2f, 0.7f, 0.3f, 1}},
                                                                {{1, 0.55f, 0.65f, 1}, {0.9f, 0.25f, 0.4f, 1}}}};
  const auto& [top, bottom] = looks[static_cast<size_t>(kind)];
  return gameui::RoundedPanel(300, 380, 48, top, bottom, {1, 1, 1, 1}, 10);
}

SpritePtr PlayPicture(bool test2) {
  return PaintedPicture(test2 ? "gacha-play2" : "gacha-play1", 120, 120, [test2](float x, float y) {
    Color c = Mix(test2 ? Color{1, 0.35f, 0.5f, 1} : Color{0.3f, 0.75f, 0.35f, 1}, {0.1f, 0.05f, 0.2f, 1}, y / 240.f);
    const float d = Circle(x, y, 60, 60, 56);
    // A play triangle, with "2" lines for the second route.
    const float tri = std::max({-(x - 44), (x - 44) * 0.5f + std::abs(y - 60) - 28.f});
    c = Over(Color{1, 1, 1, Coverage(tri)}, c);
    if (test2) c = Over(Color{1, 1, 1, Coverage(Box(x, y, 92, 60, 6, 24, 3))}, c);
    c = Over(Color{kInk.r, kInk.g, kInk.b, Coverage(std::abs(d + 3) - 3)}, c);
    c.a = Coverage(d);
    return c;
  });
}

// --- sounds synthesised in code ---

audio::ClipPtr ClipOr(const char* path, audio::ClipPtr (*make)()) {
  auto& res = assets::Resources::Instance();
  if (!res.Root().empty() && res.Exists(path, assets::ResourceKind::Audio))
    if (auto clip = res.LoadClip(path)) return clip;
  return make();
}

audio::ClipPtr Stereo(const char* name, int rate, std::vector<float> mono) {
  std::vector<float> stereo(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
  return audio::Clip::FromSamples(name, rate, std::move(stereo));
}

// A bouncy arcade loop: bass on the beat, a bell arpeggio over C, Am, F, G (8 bars at 120 bpm).
audio::ClipPtr SynthMusic() {
  const int rate = 32000;
  const double beat = 0.5;
  const int bars = 8;
  const size_t n = static_cast<size_t>(bars * 4 * beat * rate);
  std::vector<float> out(n, 0.f);
  static const int roots[] = {48, 45, 41, 43};
  static const int chord[][3] = {{0, 4, 7}, {0, 3, 7}, {0, 4, 7}, {0, 4, 7}};
  auto note = [&](double start, double len, int midi, double vol, int harmonics) {
    const double f = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    const size_t s0 = static_cast<size_t>(start * rate);
    for (size_t i = 0; i < static_cast<size_t>(len * rate) && s0 + i < n; ++i) {
      const double t = static_cast<double>(i) / rate;
      const double env = std::exp(-t * 6) * std::min(1.0, t * 400);
      double v = 0;
      for (int h = 1; h <= harmonics; ++h) v += std::sin(2 * M_PI * f * h * t) / (h * h);
      out[s0 + i] += static_cast<float>(vol * env * v);
    }
  };
  for (int bar = 0; bar < bars; ++bar) {
    const int root = roots[bar % 4];
    const double t0 = bar * 4 * beat;
    for (int b = 0; b < 4; ++b) note(t0 + b * beat, beat * 0.9, root - 12 + (b % 2 ? 7 : 0), 0.28, 3);
    for (int k = 0; k < 8; ++k) {
      const int step = chord[bar % 4][k % 3] + (k >= 4 ? 12 : 0);
      note(t0 + k * beat / 2, beat, root + 24 + step, 0.09, 2);
    }
  }
  return Stereo("gacha music", rate, std::move(out));
}

// The claw's motor hum (a loop of a whole number of cycles).
audio::ClipPtr SynthHum() {
  const int rate = 32000;
  std::vector<float> out(static_cast<size_t>(rate));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(0.05 * std::sin(2 * M_PI * 110 * t) + 0.025 * std::sin(2 * M_PI * 220 * t) +
                                0.012 * std::sin(2 * M_PI * 330 * t) * (1 + std::sin(2 * M_PI * 4 * t)));
  }
  return Stereo("claw hum", rate, std::move(out));
}

// The gantry's whirr while the claw travels (a loop; played at volume 0 when idle).
audio::ClipPtr SynthMove() {
  const int rate = 32000;
  std::vector<float> out(static_cast<size_t>(rate / 2));
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> noise(-1, 1);
  float lp = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    lp += (noise(rng) - lp) * 0.08f;
    out[i] = static_cast<float>(0.5 * lp + 0.3 * std::sin(2 * M_PI * 180 * t) * (0.6 + 0.4 * std::sin(2 * M_PI * 30 * t)));
  }
  return Stereo("claw move", rate, std::move(out));
}

// The prize landing in the tray: a thump and a bright chime.
audio::ClipPtr SynthLand() {
  const int rate = 32000;
  std::vector<float> out(static_cast<size_t>(rate * 0.9));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double thump = 0.5 * std::exp(-t * 30) * std::sin(2 * M_PI * (90 - 40 * t) * t);
    const double chime = t > 0.05 ? 0.18 * std::exp(-(t - 0.05) * 5) *
                                        (std::sin(2 * M_PI * 1318.5 * t) + 0.6 * std::sin(2 * M_PI * 1975.5 * t))
                                  : 0.0;
    out[i] = static_cast<float>(thump + chime);
  }
  return Stereo("prize land", rate, std::move(out));
}

// A lamp of the marquee strip: placed after the lamps before it, blinking in turn.
class MarqueeBulb : public Cloneable<MarqueeBulb> {
 public:
  void Start() override {
    const int index = node().SiblingIndex();
    node().localPosition.x = -420 + 60.f * static_cast<float>(index - 1);  // the prototype is first
    phase_ = static_cast<float>(index % 2);
  }
  void Update() override {
    if (auto* img = node().GetComponent<ui::Image>()) {
      const float t = static_cast<float>(Time().timeSinceSceneLoad) * 3 + phase_;
      img->color.a = std::fmod(t, 2.f) < 1 ? 1.f : 0.35f;
    }
  }

 private:
  float phase_ = 0;
};

// --- parts ---

ui::Image* Centered(Node* parent, std::string name, Vec2 size, Vec2 pos, SpritePtr sprite, Color color = Color::White()) {
  return AddImage(parent, std::move(name), {0.5f, 0.5f}, size, pos, std::move(sprite), color);
}

ui::CanvasGroup* Hint(Node* parent, const char* name, Vec2 pos, const char* text) {
  Node* n = AddRect(parent, name, {0.5f, 0.5f}, {300, 100}, pos);
  auto* group = n->AddComponent<ui::CanvasGroup>();
  Centered(n, std::string(name) + "Bubble", {300, 100}, {0, 0}, HintPicture());
  auto* t = AddText(n, std::string(name) + "Text", {0.5f, 0.5f}, {290, 90}, {0, 2}, text, 46, kInk);
  t->outlineWidth = 0;
  // A gentle bob draws the eye.
  ui::DOLocalMove(n, {pos.x, pos.y + 18, 0}, 0.6).SetEase(flow::Ease::InOutSine).SetLoops(-1, flow::LoopType::Yoyo);
  return group;
}

Option BuildCard(Node* parent, int kind) {
  Option o;
  Node* card = AddRect(parent, fmt::format("PrizeCard{}", kind), {0.5f, 0.5f}, kCard, {0, 0});
  o.Visualization = card;
  Centered(card, "CardFrame", kCard, {0, 0}, CardPicture(kind));
  Centered(card, "CardWindow", {250, 250}, {0, 40}, gameui::RoundedPanel(250, 250, 34, {1, 1, 1, 0.9f}, {0.9f, 0.9f, 1, 0.9f}, {0, 0, 0, 0}, 0));
  if (kind == 0) {
    auto* bg = Centered(card, "BgReward", {236, 236}, {0, 40}, nullptr);
    bg->preserveAspect = true;
    o.bgReward = bg;
  } else if (kind == 1 || kind == 2) {
    auto* img = Centered(card, kind == 1 ? "EffectReward" : "NoteReward", {240, 240}, {0, 40}, nullptr);
    img->preserveAspect = true;
    auto* anim = img->node().AddComponent<ImageAnimator>();
    (kind == 1 ? o.effectReward : o.noteReward) = anim;
  } else {
    auto* song = Centered(card, "SongReward", {230, 230}, {0, 40}, nullptr);
    song->preserveAspect = true;
    o.songReward = song;
    auto* name = AddText(card, "SongName", {0.5f, 0.5f}, {284, 100}, {0, -134}, "", 38);
    o.songName = name;
  }
  return o;
}

void BuildRewardWindow(Node* canvas, RewardWindow*& window) {
  Node* root = AddStretched(canvas, names::kRewardWindow);
  window = root->AddComponent<RewardWindow>();
  window->group = root->AddComponent<ui::CanvasGroup>();
  auto* dim = AddImage(root, "GachaRewardDim", {0.5f, 0.5f}, {0, 0}, {0, 0}, nullptr, {0.03f, 0.01f, 0.08f, 0.82f});
  dim->node().GetComponent<ui::RectTransform>()->Stretch();
  dim->raycastTarget = true;

  Node* shine = AddRect(root, "GachaRewardShine", {0.5f, 0.55f}, {1000, 1000}, {0, 0});
  window->shineGroup = shine->AddComponent<ui::CanvasGroup>();
  auto* rays = Centered(shine, "GachaRewardRays", {1000, 1000}, {0, 0}, LightRays(500, 14), {1, 0.85f, 0.4f, 0.85f});
  rays->node().AddComponent<Rotator>()->rotationSpeed = 18;
  auto* rays2 = Centered(shine, "GachaRewardRays2", {760, 760}, {0, 0}, LightRays(380, 9), {1, 0.5f, 0.8f, 0.6f});
  rays2->node().AddComponent<Rotator>()->rotationSpeed = -26;
  Centered(shine, "GachaRewardGlow", {560, 560}, {0, 0}, PuffPicture(), {1, 0.95f, 0.7f, 0.7f});
  // Soft puffs rising behind the prize.
  Node* smokeRoot = AddRect(shine, "GachaRewardSmoke", {0.5f, 0.5f}, {10, 10}, {0, -260});
  auto* puff = Centered(smokeRoot, "Puff", {100, 100}, {0, 0}, PuffPicture(), {1, 0.8f, 0.95f, 0.5f});
  auto* smoke = smokeRoot->AddComponent<Smoke>();
  smoke->prototype = &puff->node();
  smoke->smokeParticlesCount = 7;
  smoke->spawnShift = 220;
  smoke->minSize = 120;
  smoke->maxSize = 260;
  smoke->minHeight = 200;
  smoke->maxHeight = 520;
  smoke->colorOverRatio = [](float k) { return Color{1, 0.8f, 0.95f, 0.45f * std::sin(k * kPi)}; };

  auto* title = AddText(root, "GachaRewardTitle", {0.5f, 0.55f}, {1000, 130}, {0, 470}, "YOU GOT IT!", 96, {1, 0.9f, 0.35f, 1});
  (void)title;
  Node* target = AddRect(root, "GachaRewardTarget", {0.5f, 0.55f}, kCard, {0, 0});
  target->localScale = {1.5f, 1.5f, 1};
  window->rewardTargetPosition = target;

  Node* flares = AddRect(root, "GachaRewardFlares", {0.5f, 0.55f}, {10, 10}, {0, 0});
  const SpritePtr sparkle = SparklePicture();
  for (int i = 0; i < 10; ++i) {
    auto* img = Centered(flares, fmt::format("Flare{}", i), {70, 70}, {0, 0}, sparkle);
    auto* flare = img->node().AddComponent<Flare>();
    flare->maxPositionRadiusVectorLength = 430;
    flare->alphaOverLifeTime = [](float t) { return 0.5f + 0.5f * std::sin(t * 1.7f); };
  }
  window->flares = flares;

  window->greenBtn = gameui::RoundedPanel(460, 150, 70, {0.45f, 0.92f, 0.45f, 1}, {0.15f, 0.65f, 0.25f, 1}, kInk);
  window->yellowBtn = gameui::RoundedPanel(460, 150, 70, {1, 0.88f, 0.3f, 1}, {0.95f, 0.6f, 0.05f, 1}, kInk);
  window->blueBtn = gameui::RoundedPanel(460, 150, 70, {0.45f, 0.8f, 1, 1}, {0.15f, 0.45f, 0.95f, 1}, kInk);
  auto* claim = AddButton(root, names::kClaim, {0.5f, 0.55f}, {460, 150}, {0, -560}, window->greenBtn);
  window->btnClaim = claim;
  window->btnClaimImg = claim->node().GetComponent<ui::Image>();
  window->txtBtnClaim = AddText(&claim->node(), names::kClaimLabel, {0.5f, 0.5f}, {440, 130}, {0, 4}, "claim", 72);

  // The equip switch: a box with a tick and its caption.
  auto* box = AddImage(root, names::kEquip, {0.5f, 0.55f}, {90, 90}, {-170, -410},
                       gameui::RoundedPanel(90, 90, 22, {1, 1, 1, 1}, {0.85f, 0.85f, 0.92f, 1}, kInk, 6));
  box->raycastTarget = true;
  auto* toggle = box->node().AddComponent<ui::Toggle>();
  toggle->targetGraphic = box;
  toggle->checkmark = Centered(&box->node(), "RewardEquipTick", {70, 70}, {0, 0},
                               PictureOr("UI/Check", [] { return Disc(70, {0.3f, 0.85f, 0.3f, 1}, kInk, 6); }));
  toggle->SetIsOn(true, false);
  auto* caption = AddText(&box->node(), "RewardEquipText", {0.5f, 0.5f}, {360, 80}, {240, 0}, "EQUIP", 54);
  caption->style.wrap = false;
  caption->style.halign = render::HAlign::Left;
  window->tglEquipt = toggle;
  window->txtEquipt = caption;
  root->SetActive(false);
}

}  // namespace

void BuildGachaScene(Scene& scene) {
  PopupManager::Ensure();
  auto* camera = scene.CreateRoot("Main Camera")->AddComponent<ui::CameraComponent>();
  camera->background = {0.08f, 0.03f, 0.20f, 1};

  Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  auto* backdrop = AddImage(canvas, "GachaBackdrop", {0.5f, 0.5f}, {0, 0}, {0, 0}, PictureOr("Gacha/Backdrop", BackdropPicture));
  backdrop->node().GetComponent<ui::RectTransform>()->Stretch();

  // --- the cabinet ---
  Node* cabinet = AddRect(canvas, "GachaMachine", {0.5f, 0.5f}, kCabinet, {0, -30});
  Centered(cabinet, "CabinetBody", {920, 1420}, {0, -60},
           PictureOr("Gacha/Box", [] { return gameui::RoundedPanel(920, 1420, 70, {1, 0.5f, 0.75f, 1}, {0.62f, 0.16f, 0.55f, 1}, kInk, 10); }));
  Centered(cabinet, "CabinetInset", {880, 860}, {0, kGlassY},
           gameui::RoundedPanel(880, 860, 44, {0.24f, 0.12f, 0.4f, 1}, {0.16f, 0.08f, 0.3f, 1}, kInk, 8));

  // The glass box: its back wall, the pile, the claw, then the glass itself; clipped to the box.
  Node* glass = AddRect(cabinet, "GlassBox", {0.5f, 0.5f}, kGlass, {0, kGlassY});
  glass->AddComponent<ui::RectMask>();
  Centered(glass, "GlassBack", kGlass, {0, 0}, PictureOr("Gacha/GlassBack", GlassBackPicture));
  Centered(glass, "PrizePile", {840, 300}, {0, -kGlass.y / 2 + 150}, PictureOr("Gacha/Prizes", PrizePilePicture));
  Node* optionsRoot = AddRect(glass, "PrizeCards", {0.5f, 0.5f}, kCard, {0, -300});
  // The two ends of the claw's travel: home on the right (over the chute), the far end on the left.
  Node* first = AddRect(glass, "ClawHome", {0.5f, 0.5f}, {10, 10}, {300, 300});
  Node* second = AddRect(glass, "ClawFar", {0.5f, 0.5f}, {10, 10}, {-300, 300});
  Node* claw = AddRect(glass, "Claw", {0.5f, 0.5f}, {160, 120}, {300, 300});
  Node* extension = AddRect(claw, "ClawExtention", {0.5f, 0.5f}, {160, 120}, {0, 0});
  auto* cable = Centered(extension, "ClawCable", {16, 1000}, {0, 0}, PictureOr("Gacha/Cable", CablePicture));
  cable->node().GetComponent<ui::RectTransform>()->pivot = {0.5f, 0};
  cable->node().localPosition = {0, 40, 0};
  Node* hand = AddRect(extension, "ClawHand", {0.5f, 0.5f}, kCard, {0, -130});
  hand->localScale = {0.4f, 0.4f, 1};
  auto finger = [&](bool left) {
    auto* f = Centered(extension, left ? "ClawLeft" : "ClawRight", {70, 170}, {0, 0},
                       PictureOr(left ? "Gacha/FingerLeft" : "Gacha/FingerRight", [left] { return FingerPicture(left); }));
    f->node().GetComponent<ui::RectTransform>()->pivot = {0.5f, 1};
    f->node().localPosition = {left ? -48.f : 48.f, -20, 0};
    f->node().localEulerDegrees.z = left ? -24.f : 24.f;
    return &f->node();
  };
  Node* leftClaw = finger(true);
  Node* rightClaw = finger(false);
  Centered(extension, "ClawHead", {150, 110}, {0, 0}, PictureOr("Gacha/Claw", ClawHeadPicture));
  Centered(glass, "GlassShine", kGlass, {0, 0}, PictureOr("Gacha/Glass", GlassShinePicture));
  // The gantry rail across the top of the box.
  Centered(glass, "ClawRail", {kGlass.x, 36}, {0, kGlass.y / 2 - 18},
           gameui::RoundedPanel(840, 36, 14, {0.75f, 0.76f, 0.88f, 1}, {0.45f, 0.46f, 0.6f, 1}, kInk, 5));

  // The marquee with its running lamps.
  Centered(cabinet, "Marquee", {960, 220}, {0, kMarqueeY}, PictureOr("Gacha/Marquee", MarqueePicture));
  AddText(cabinet, "MarqueeTitle", {0.5f, 0.5f}, {900, 150}, {0, kMarqueeY + 4}, "CLAW CRANE", 104, {1, 0.95f, 0.6f, 1});
  Node* lamps = AddRect(cabinet, "MarqueeLamps", {0.5f, 0.5f}, {880, 40}, {0, kMarqueeY - 88});
  auto* bulb = Centered(lamps, "Bulb", {34, 34}, {-420, 0}, BulbPicture());
  auto* spawner = lamps->AddComponent<Spawner>();
  spawner->prototype = &bulb->node();
  spawner->spawnCount = 15;
  spawner->spawnDelay = 0.05f;
  // Each copy takes the next place along the strip and blinks out of step with its neighbours.
  bulb->node().AddComponent<MarqueeBulb>();

  // The control panel: the lever on the left, the cost in the middle, the big button on the right.
  Centered(cabinet, "ControlPanel", {880, 300}, {0, kPanelY},
           gameui::RoundedPanel(880, 300, 50, {0.3f, 0.2f, 0.5f, 1}, {0.18f, 0.1f, 0.34f, 1}, kInk, 8));
  Centered(cabinet, "LeverBase", {220, 120}, {-270, kPanelY - 80}, PictureOr("Gacha/LeverBase", LeverBasePicture));
  auto* stick = Centered(cabinet, names::kLever, {120, 300}, {-270, kPanelY - 80},
                         PictureOr("Gacha/Lever", LeverStickPicture));
  stick->node().GetComponent<ui::RectTransform>()->pivot = {0.5f, 0.12f};
  stick->node().localPosition = {-270, kPanelY - 80, 0};
  stick->raycastTarget = true;
  auto* lever = stick->node().AddComponent<Lever>();
  auto* tilt = stick->node().AddComponent<LeverTilt>();
  tilt->lever = lever;

  auto* costPlate = Centered(cabinet, "CostPlate", {250, 96}, {-10, kPanelY + 90},
                             gameui::RoundedPanel(250, 96, 40, {0.1f, 0.05f, 0.2f, 1}, {0.05f, 0.02f, 0.12f, 1}, {1, 0.8f, 0.3f, 1}, 5));
  auto* cost = AddText(&costPlate->node(), names::kCost, {0.5f, 0.5f}, {240, 80}, {0, 2}, "", 44);

  const SpritePtr buttonUp = PictureOr("Gacha/Button", [] { return BigButtonPicture(false); });
  const SpritePtr buttonDown = PictureOr("Gacha/ButtonPressed", [] { return BigButtonPicture(true); });
  auto* buttonImg = Centered(cabinet, names::kPressButton, {260, 260}, {250, kPanelY - 10}, buttonUp);
  buttonImg->raycastTarget = true;
  auto* press = buttonImg->node().AddComponent<ClawCraneButton>();
  press->image = buttonImg;
  press->normalSprite = buttonUp;
  press->pressedSprite = buttonDown;
  AddText(&buttonImg->node(), "ClawButtonLabel", {0.5f, 0.5f}, {220, 80}, {0, 14}, "GO!", 64);

  // The tray and the prize's shadow in it.
  Centered(cabinet, "PrizeTray", {420, 200}, {230, kTrayY}, PictureOr("Gacha/Tray", TrayPicture));
  auto* shadow = Centered(cabinet, "PrizeShadow", {200, 60}, {230, kTrayY - 40}, PictureOr("Gacha/Shadow", ShadowPicture));
  Node* trayTarget = AddRect(cabinet, "PrizeTrayTarget", {0.5f, 0.5f}, kCard, {230, kTrayY + 10});
  trayTarget->localScale = {0.45f, 0.45f, 1};
  AddText(cabinet, "TrayLabel", {0.5f, 0.5f}, {300, 70}, {-230, kTrayY}, "PRIZE", 58, {1, 0.85f, 0.4f, 1});

  ui::CanvasGroup* moveHint = Hint(cabinet, "MoveHint", {-270, kPanelY + 190}, "MOVE ME!");
  ui::CanvasGroup* pressHint = Hint(cabinet, "PressHint", {250, kPanelY + 190}, "PRESS!");

  // --- the top bar ---
  auto* controller = scene.CreateRoot("GachaSceneController")->AddComponent<GachaSceneController>();
  const SpritePtr backLook = PictureOr("UI/ButtonBack", [] { return Disc(140, {1, 0.45f, 0.25f, 1}, kInk, 8); });
  auto* menu = AddButton(canvas, names::kMenuButton, {0, 1}, {140, 140}, {100, -100},
                         PictureOr("UI/ButtonHome", HomeButtonPicture));
  menu->onClick.AddListener([controller] { controller->OnMenuClick(); });
  AddNewSongBadge(menu);  // songs won here wait in the hub's lists
  auto* back = AddButton(canvas, names::kBackButton, {0, 1}, {140, 140}, {100, -100}, backLook);
  back->onClick.AddListener([controller] { controller->OnBackClick(); });
  controller->btnMenu = menu;
  controller->btnBack = back;

  auto* chip = AddImage(canvas, "GachaCoinChip", {1, 1}, {290, 96}, {-180, -100},
                        gameui::RoundedPanel(290, 96, 48, {0.22f, 0.14f, 0.40f, 1}, {0.12f, 0.07f, 0.24f, 1}, {1, 0.8f, 0.2f, 1}, 5));
  AddImage(&chip->node(), "CoinIcon", {0, 0.5f}, {80, 80}, {48, 0}, PictureOr("UI/Coin", [] { return CoinPicture(80); }));
  auto* coinText = AddText(&chip->node(), names::kCoinText, {0.5f, 0.5f}, {130, 80}, {-5, 0}, "0", 52, {1, 0.92f, 0.5f, 1});
  auto* more = AddButton(&chip->node(), names::kCoinButton, {1, 0.5f}, {80, 80}, {-46, 0},
                         Disc(80, {0.35f, 0.9f, 0.4f, 1}, kInk, 6), "+", 64);
  auto* tokens = chip->node().AddComponent<GachaTokenController>();
  tokens->txtCoin = coinText;
  more->onClick.AddListener([tokens] { tokens->OnGetCoinClick(); });

  // --- the reward window and the dismantle popup, over everything ---
  RewardWindow* window = nullptr;
  BuildRewardWindow(canvas, window);
  DismantlePopupController* dismantle = BuildDismantlePopup(canvas);

  // --- the sounds ---
  Node* audioRoot = scene.CreateRoot("GachaAudio");
  auto source = [&](const char* name, audio::ClipPtr clip, bool loop, float volume, const char* output = "") {
    auto* s = audioRoot->AddChild(Node::Create(name))->AddComponent<sound::AudioSource>(output);
    s->SetClip(std::move(clip));
    s->SetLoop(loop);
    s->SetVolume(volume);
    return s;
  };

  // --- the machine ---
  auto* machine = cabinet->AddComponent<ClawCrane>();
  machine->claw = claw;
  machine->clawExtention = extension;
  machine->leftClaw = leftClaw;
  machine->rightClaw = rightClaw;
  machine->firstPosition = first;
  machine->secondPosition = second;
  machine->rewardHandPosition = hand;
  machine->rewardTargetPosition = trayTarget;
  machine->optionsRoot = optionsRoot;
  for (int k = 0; k < 5; ++k) machine->options.push_back(BuildCard(optionsRoot, k));
  optionsRoot->SetActive(false);  // the cards rest out of sight until the claw takes one
  // Tuned for this screen: a calmer claw than the defaults, lowering into the pile.
  machine->moveSpeed = 0.8f;
  machine->speedOverDepth = 0.8f;
  machine->rotationScaler = 14;
  machine->grabShift = 400;
  machine->scaleOverZ = [](float z) { return 1.f - 0.28f * z; };
  machine->shadowTransparencyOverRatio = [](float k) { return k * k; };
  machine->lever = lever;
  machine->moveDownButton = press;
  machine->rewardWindow = window;
  machine->rewardShadow = shadow;
  machine->moveTutorialGroup = moveHint;
  machine->pressTutorialGroup = pressHint;
  machine->bgmSound = source("GachaMusic", ClipOr("Musics/gacha", &SynthMusic), true, 0.5f, Vask::Audio::kMusicOutput);
  machine->handSound = source("ClawHum", ClipOr("Sounds/claw-hum", &SynthHum), true, 0.3f);
  machine->clawMoveSound = source("ClawMove", ClipOr("Sounds/claw-move", &SynthMove), true, 0);
  machine->rewardFallSound = source("PrizeLand", ClipOr("Sounds/prize-land", &SynthLand), false, 0.8f);
  machine->bgm = PictureOr("UI/Music", [] { return MusicPicture(120); });
  machine->play1 = PictureOr("UI/PlayTest1", [] { return PlayPicture(false); });
  machine->play2 = PictureOr("UI/PlayTest2", [] { return PlayPicture(true); });
  machine->txtCost = cost;
  machine->dismanPopup = dismantle;
  machine->clawMoveSound->Play();
}

void RegisterGachaScene() { SceneManager::Instance().Register(names::kScene, BuildGachaScene); }
