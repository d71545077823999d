// Pictures several screens share: the interface pictures drawn with Cairo (coin, lock, buttons,
// frames), the settings panel and its cog, and the sound and music switches.
#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "InterfaceArt.h"
#include "UiSheets.h"

namespace contentgen::art {
namespace {

using namespace ui;

constexpr Color kInk{0.12f, 0.07f, 0.24f, 1};

// A loudspeaker on a round badge: a box, its cone and two sound arcs.
Pixels SpeakerPicture(int size) {
  return PaintedPicture(size, size, [size](float x, float y) {
    const float s = static_cast<float>(size), cx = s / 2, cy = s / 2, r = s / 2 - 1;
    const float dc = std::hypot(x - cx, y - cy);
    Color c{0.35f, 0.78f, 0.95f, 1};
    if (dc > r - s * 0.05f) c = kInk;  // the rim
    c.a = Coverage(dc - r);
    // Normalised coordinates from the centre.
    const float u = (x - cx) / s, v = (y - cy) / s;
    const bool box = u > -0.28f && u < -0.14f && std::abs(v) < 0.1f;
    const bool cone = u >= -0.14f && u < 0.04f && std::abs(v) < 0.1f + (u + 0.14f) * 1.2f;
    const float ring = std::hypot(u - 0.0f, v);
    const bool arcs =
        u > 0.08f && std::abs(v) < u * 1.1f && ((ring > 0.13f && ring < 0.18f) || (ring > 0.24f && ring < 0.29f));
    if (dc < r - s * 0.05f && (box || cone || arcs)) c = {1, 1, 1, 1};
    return c;
  });
}

// A red bar from top left to bottom right across a badge.
Pixels SlashPicture(int size) {
  return PaintedPicture(size, size, [size](float x, float y) {
    const float s = static_cast<float>(size);
    const float d = std::abs(x - y) / std::sqrt(2.f) - s * 0.05f;                 // distance to the diagonal
    const float along = std::abs((x + y) / std::sqrt(2.f) - s / std::sqrt(2.f));  // from the centre along it
    Color c{0.95f, 0.2f, 0.25f, 1};
    c.a = Coverage(std::max(d, along - s * 0.42f));
    return c;
  });
}

// A cog: a disc with eight teeth and a hole.
Pixels CogPicture(int px) {
  return PaintedPicture(px, px, [px](float x, float y) {
    const float s = static_cast<float>(px), cx = s / 2, cy = s / 2, r = s / 2 - 1;
    const float dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
    Color c{0.35f, 0.78f, 0.95f, 1};
    if (d > r - s * 0.05f) c = kInk;
    c.a = Coverage(d - r);
    const float a = std::atan2(dy, dx);
    const float teeth = std::cos(a * 8.f) > 0.3f ? 0.34f : 0.27f;
    if (d < r - s * 0.05f && d < s * teeth && d > s * 0.1f) c = {1, 1, 1, 1};
    return c;
  });
}

Pixels SettingsBox(int w, int h, Color top, Color bottom) {
  return RoundedPanel({.width = w, .height = h, .radius = 24, .top = top, .bottom = bottom, .borderWidth = 6});
}

}  // namespace

bool IsBattleInterfacePicture(const std::string& name) {
  for (const char* prefix : {"UI/Judgement/", "UI/Countdown/", "UI/BarFill", "UI/HealthBarFrame"})
    if (name.rfind(prefix, 0) == 0) return true;
  return name == "UI/PausePanel" || name == "UI/ButtonPause" || name == "UI/ButtonResume" || name == "UI/ButtonRetry";
}

void AddCommonPictures(std::vector<UiPicture>& out) {
  for (const std::string& name : InterfacePictureNames())
    if (name.rfind("UI/Category/", 0) != 0 && !IsBattleInterfacePicture(name))
      out.push_back({name, [name] { return FromImage(PaintInterfacePicture(name, 1)); }});
  AddCategoryPictures(out);
  // The hub's sound and music switches, and the cog at the sizes of the hub, the playground and the
  // battle's pause panel: here rather than with the settings panel, so those screens need not load
  // the panel's sheet for them.
  out.push_back({"UI/Settings/SoundSwitch", [] { return SpeakerPicture(104); }});
  out.push_back({"UI/Settings/MusicSwitch", [] { return MusicPicture(104); }});
  out.push_back({"UI/Settings/SwitchOff", [] { return SlashPicture(104); }});
  for (int size : {66, 96, 120})
    out.push_back({fmt::format("UI/Settings/Cog{}", size), [size] { return CogPicture(size); }});
}

void AddSettingsPictures(std::vector<UiPicture>& out) {
  out.push_back({"UI/Settings/Box", [] {
                   return RoundedPanel({.width = 1000,
                                        .height = 1800,
                                        .radius = 48,
                                        .top = {0.3f, 0.22f, 0.5f, 1},
                                        .bottom = {0.16f, 0.12f, 0.3f, 1},
                                        .gloss = 0});
                 }});
  out.push_back({"UI/Settings/Track", [] {
                   return SettingsBox(520, 56, {0.2f, 0.15f, 0.35f, 1}, {0.1f, 0.08f, 0.2f, 1});
                 }});
  out.push_back({"UI/Settings/Handle", [] { return Disc(72, {1, 1, 1, 1}, kInk, 6); }});
  // The panel's buttons at every size it lays out.
  const std::pair<int, int> sizes[] = {{110, 90}, {390, 90},  {250, 80},  {360, 80},
                                       {90, 80},  {270, 110}, {290, 110}, {380, 110}};
  for (const auto& [w, h] : sizes)
    out.push_back({fmt::format("UI/Settings/Button{}x{}", w, h), [w, h] {
                     return SettingsBox(w, h, {0.42f, 0.86f, 0.98f, 1}, {0.2f, 0.55f, 0.85f, 1});
                   }});
}

}  // namespace contentgen::art
