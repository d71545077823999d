// The popups' pictures: the reward window, the small panels, the loading bar, the category list's
// veil, the dismantle frames and the mini-game menu.
#include <fmt/format.h>

#include "UiSheets.h"

namespace contentgen::art {
namespace {

using namespace ui;

// Fills a list with recipes rather than pictures: each entry pairs a resource path with a callable
// that paints when it is invoked. The helpers in the unnamed namespace hold styles that several
// entries share, and the two exported functions append to whatever the caller's list already
// holds. Nothing is painted while a list is built. The sheet job calls the recipes just before
// packing, long after the locals here are gone, so a recipe must own copies of the locals it uses.
constexpr Color kInk{0.16f, 0.10f, 0.30f, 1};

// Radius and border are fixed in pixels, not scaled from the size, so panels of different heights
// keep matching corners.
Pixels LightPanel(int w, int h) {
  return RoundedPanel({.width = w,
                       .height = h,
                       .radius = 56,
                       .top = {1.0f, 1.0f, 1.0f, 1},
                       .bottom = {0.86f, 0.84f, 0.96f, 1},
                       .border = {0.16f, 0.10f, 0.30f, 1},
                       .borderWidth = 10});
}

// The radius follows the height and stays below half of it: height 160 gives 67.2 of a possible
// 80, and 110 gives 46.2 of 55. The outline stays 8 whatever the size.
Pixels ButtonPicture(int w, int h, Color top, Color bottom) {
  return RoundedPanel({.width = w,
                       .height = h,
                       .radius = h * 0.42f,
                       .top = top,
                       .bottom = bottom,
                       .border = {0.12f, 0.08f, 0.22f, 1},
                       .borderWidth = 8});
}

// Border colour, border width and gloss stay at the PanelLook defaults, so a change to those
// defaults reaches these buttons too.
Pixels MiniGameButton(Color top, Color bottom) {
  PanelLook look;
  look.width = 600;
  look.height = 150;
  look.radius = 60;
  look.top = top;
  look.bottom = bottom;
  return RoundedPanel(look);
}

}  // namespace

void AddPopupPictures(std::vector<UiPicture>& out) {
  // The wheel's recipes join this same list, so they are packed into one sheet with the popups.
  AddWheelPictures(out);
  out.push_back({"UI/Popups/RewardWindow", [] {
                   PanelLook inner;
                   inner.width = 760;
                   inner.height = 560;
                   inner.radius = 44;
                   inner.top = {0.10f, 0.06f, 0.22f, 0.78f};
                   inner.bottom = {0.22f, 0.10f, 0.36f, 0.78f};
                   inner.border = {1, 1, 1, 0.85f};
                   inner.borderWidth = 6;
                   inner.gloss = 0.04f;
                   return RoundedPanel(inner);
                 }});
  out.push_back({"UI/ButtonSpin", [] { return ButtonPicture(440, 160, {1, 0.80f, 0.25f, 1}, {1, 0.50f, 0.10f, 1}); }});
  out.push_back({"UI/ButtonSkip", [] {
                   return ButtonPicture(300, 110, {0.78f, 0.80f, 0.86f, 1}, {0.55f, 0.58f, 0.66f, 1});
                 }});
  out.push_back({"UI/Popups/Panel820x620", [] { return LightPanel(820, 620); }});
  out.push_back({"UI/Popups/Panel820x660", [] { return LightPanel(820, 660); }});
  out.push_back({"UI/Popups/Panel820x560", [] { return LightPanel(820, 560); }});
  out.push_back({"UI/Popups/LoadingIconBack", [] {
                   return Disc(230, {0.22f, 0.10f, 0.36f, 1}, {1.0f, 0.82f, 0.25f, 1}, 8);
                 }});
  PanelLook track;
  track.width = 700;
  track.height = 60;
  track.radius = 30;
  track.top = {0.20f, 0.12f, 0.34f, 1};
  track.bottom = {0.12f, 0.07f, 0.22f, 1};
  track.border = kInk;
  track.borderWidth = 4;
  // Captured by value, because this local is gone by the time the recipe runs.
  out.push_back({"UI/Popups/ProgressTrack", [track] { return RoundedPanel(track); }});
  // Copying the track carries over the fields not set below. The fill is 20 narrower and 18 lower,
  // which leaves 10 at each end and 9 above and below when centred. Its radius 21 is half of 42,
  // as the track's 30 is half of 60, so both bars have fully round ends.
  PanelLook fill = track;
  fill.width = 680;
  fill.height = 42;
  fill.radius = 21;
  fill.top = {0.55f, 0.95f, 0.45f, 1};
  fill.bottom = {0.20f, 0.72f, 0.25f, 1};
  fill.borderWidth = 0;
  out.push_back({"UI/Popups/ProgressFill", [fill] { return RoundedPanel(fill); }});

  out.push_back({"UI/Popups/MiniGameBack", [] {
                   PanelLook back;
                   back.width = 820;
                   back.height = 1000;
                   back.radius = 60;
                   back.top = {0.30f, 0.16f, 0.50f, 0.96f};
                   back.bottom = {0.14f, 0.08f, 0.28f, 0.96f};
                   back.border = {1, 0.82f, 0.25f, 1};
                   return RoundedPanel(back);
                 }});
  out.push_back({"UI/Popups/MiniGamePink", [] {
                   return MiniGameButton({1.0f, 0.55f, 0.75f, 1}, {0.90f, 0.25f, 0.50f, 1});
                 }});
  out.push_back({"UI/Popups/MiniGameBlue", [] {
                   return MiniGameButton({0.50f, 0.80f, 1.0f, 1}, {0.20f, 0.50f, 0.95f, 1});
                 }});
  out.push_back({"UI/Popups/MiniGameGreen", [] {
                   return MiniGameButton({0.55f, 0.95f, 0.55f, 1}, {0.20f, 0.70f, 0.30f, 1});
                 }});
  out.push_back({"UI/Popups/MiniGameGold", [] {
                   return MiniGameButton({1.0f, 0.85f, 0.40f, 1}, {1.0f, 0.55f, 0.10f, 1});
                 }});
}

void AddDismantlePictures(std::vector<UiPicture>& out) {
  // The dismantle popup: one frame colour per prize kind (skins in their shop colours, the Test1 line
  // pink, the Test2 line teal), and a night stage for a background the content has no picture of.
  static const Color kFrames[] = {{0.49f, 0.36f, 1.0f, 1},  {1.0f, 0.48f, 0.10f, 1},  {0.31f, 0.70f, 1.0f, 1},
                                  {0.98f, 0.33f, 0.55f, 1}, {0.98f, 0.33f, 0.55f, 1}, {0.98f, 0.33f, 0.55f, 1},
                                  {0.98f, 0.33f, 0.55f, 1}, {0.21f, 0.79f, 0.70f, 1}, {0.21f, 0.79f, 0.70f, 1},
                                  {0.21f, 0.79f, 0.70f, 1}, {0.21f, 0.79f, 0.70f, 1}};
  // The index becomes part of the resource path, DismantleFrame0 to DismantleFrame10, so the
  // table's order matters: inserting a colour in the middle shifts the picture behind each later
  // name.
  for (size_t kind = 0; kind < std::size(kFrames); ++kind) {
    const Color col = kFrames[kind];
    out.push_back({fmt::format("UI/Popups/DismantleFrame{}", kind), [col] {
                     PanelLook look;
                     look.width = 760;
                     look.height = 900;
                     look.radius = 60;
                     // Blends the frame colour 40% towards white. This maps 0..1 onto 0.4..1, so
                     // no clamp is needed: kind 0's red 0.49 becomes 0.694, while its blue 1.0
                     // stays 1.0.
                     look.top = {col.r * 0.6f + 0.4f, col.g * 0.6f + 0.4f, col.b * 0.6f + 0.4f, 1};
                     look.bottom = col;
                     look.border = {0.12f, 0.08f, 0.22f, 1};
                     look.borderWidth = 10;
                     return RoundedPanel(look);
                   }});
  }
  out.push_back({"UI/Popups/NightStage", [] {
                   PanelLook sky;
                   sky.width = 280;
                   sky.height = 380;
                   sky.radius = 24;
                   sky.top = {0.10f, 0.08f, 0.30f, 1};
                   sky.bottom = {0.55f, 0.25f, 0.55f, 1};
                   sky.borderWidth = 6;
                   return RoundedPanel(sky);
                 }});
}

}  // namespace contentgen::art
