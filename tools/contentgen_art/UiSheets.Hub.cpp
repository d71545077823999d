// The hub's pictures: the mod cards and song rows, the top bar's chips, the stage's plate and the
// play panel.
#include <algorithm>
#include <cmath>

#include "ArtGenerator.h"
#include "CatalogKeys.h"
#include "InterfaceArt.h"
#include "Palette.h"
#include "UiSheets.h"

namespace contentgen::art {
namespace {

using namespace ui;

constexpr Color kInk{0.12f, 0.07f, 0.24f, 1};

// A rounded ring of `thickness` pixels (the selection mark round a card).
Pixels Ring(int w, int h, float radius, float thickness, Color color) {
  return PaintedPicture(w, h, [=](float x, float y) {
    // Signed distance to the rounded rectangle's outline, inset by half the thickness.
    const float hx = w * 0.5f - thickness * 0.5f - 1, hy = h * 0.5f - thickness * 0.5f - 1;
    const float r = std::min(radius, std::min(hx, hy));
    const float qx = std::abs(x - w * 0.5f) - (hx - r), qy = std::abs(y - h * 0.5f) - (hy - r);
    const float outside = std::sqrt(std::max(qx, 0.f) * std::max(qx, 0.f) + std::max(qy, 0.f) * std::max(qy, 0.f));
    const float d = outside + std::min(std::max(qx, qy), 0.f) - r;
    Color c = color;
    c.a *= Coverage(std::abs(d) - thickness * 0.5f);
    return c;
  });
}

// The header's hint that it opens a list: a small white triangle pointing down.
Pixels DownArrow() {
  return PaintedPicture(30, 22, [](float x, float y) {
    // Inside the triangle (0,0)-(30,0)-(15,22) by its two slanted edges and the top one.
    const float left = (x - 15) * 22 / 15 + (22 - y), right = (15 - x) * 22 / 15 + (22 - y);
    const float d = -std::min({y - 1, left * 0.56f, right * 0.56f});
    Color c{1, 1, 1, 1};
    c.a *= Coverage(d);
    return c;
  });
}

}  // namespace

void AddCategoryPictures(std::vector<UiPicture>& out) {
  // The category banners (the header's and the category popup's).
  for (const std::string& name : InterfacePictureNames())
    if (name.rfind("UI/Category/", 0) == 0)
      out.push_back({name, [name] { return FromImage(PaintInterfacePicture(name, 1)); }});
  // The category popup's veil over a locked category (drawn with the banners it covers).
  out.push_back({"UI/Hub/CategoryVeil", [] {
                   return RoundedPanel({.width = 740,
                                        .height = 180,
                                        .radius = 60,
                                        .top = {0.06f, 0.03f, 0.14f, 0.48f},
                                        .bottom = {0.06f, 0.03f, 0.14f, 0.58f},
                                        .border = {0, 0, 0, 0},
                                        .borderWidth = 0,  // the banner's own border shows through
                                        .gloss = 0});
                 }});
  // The banner of a category without a picture of its own.
  out.push_back({"UI/Hub/CategoryOther", [] {
                   return RoundedPanel({.width = 740,
                                        .height = 180,
                                        .radius = 60,
                                        .top = {0.75f, 0.70f, 0.95f, 1},
                                        .bottom = {0.45f, 0.35f, 0.80f, 1},
                                        .border = {0.12f, 0.07f, 0.24f, 1},
                                        .borderWidth = 8,
                                        .gloss = 0.18f});
                 }});
}

void AddIconSheets(std::vector<UiSheet>& sheets, uint64_t seed) {
  // One small sheet per mod of its opponents' icons (a character in several mods is in the first's),
  // so the song rows of a mod draw from one texture.
  std::vector<std::string> placed;
  for (const auto& [mod, opponents] : CatalogModOpponents()) {
    UiSheet sheet{"Icons" + SafeName(mod), {}};
    for (const std::string& key : opponents) {
      if (std::find(placed.begin(), placed.end(), key) != placed.end()) continue;
      placed.push_back(key);
      sheet.pictures.push_back({"icon/" + SafeName(key), [key, seed] {
                                  // As the icon's own file has it: reduced to a palette.
                                  return FromImage(DecodePng(EncodePalettePng(PaintCharacterIcon(key, seed))));
                                }});
    }
    if (!sheet.pictures.empty()) sheets.push_back(std::move(sheet));
  }
}

void AddHubPictures(std::vector<UiPicture>& out, uint64_t seed) {
  // The mods' tiles of the strip (the icon library names them; the sheet's copy is the one drawn).
  for (const ModArt& mod : CatalogMods())
    out.push_back({"icon/" + SafeName("ModIcon_" + mod.key), [mod, seed] {
                     // As the icon's own file has it: reduced to a palette.
                     return FromImage(DecodePng(EncodePalettePng(PaintModIcon(mod.key, mod.firstOpponent, seed))));
                   }});
  out.push_back({"UI/Hub/ModCard", [] {
                   return RoundedPanel(200, 236, 34, {1, 1, 1, 1}, {0.84f, 0.82f, 0.95f, 1}, kInk, 7);
                 }});
  out.push_back({"UI/Hub/ModRing", [] { return Ring(216, 252, 42, 10, {1, 0.80f, 0.05f, 1}); }});
  out.push_back({"UI/Hub/SongRow", [] {
                   return RoundedPanel(980, 128, 40, {1, 1, 1, 1}, {0.86f, 0.86f, 0.9f, 1}, kInk, 6);
                 }});
  out.push_back({"UI/Hub/SongGlow", [] { return LightRays(256, 12); }});
  out.push_back({"UI/Hub/SongVeil", [] {
                   return RoundedPanel(980, 128, 40, {0.05f, 0.02f, 0.12f, 0.42f}, {0.05f, 0.02f, 0.12f, 0.42f},
                                       {0.05f, 0.02f, 0.12f, 0.42f}, 1);
                 }});
  out.push_back(
      {"UI/Hub/SongBest", [] {
         return RoundedPanel(130, 104, 28, {0.16f, 0.08f, 0.34f, 1}, {0.10f, 0.04f, 0.24f, 1}, {1, 0.82f, 0.25f, 1}, 4);
       }});
  out.push_back(
      {"UI/Hub/CoinChip", [] {
         return RoundedPanel(250, 84, 42, {0.20f, 0.12f, 0.38f, 1}, {0.12f, 0.06f, 0.26f, 1}, {1, 0.8f, 0.2f, 1}, 5);
       }});
  out.push_back({"UI/Hub/DownArrow", DownArrow});
  out.push_back({"UI/Hub/GachaBadge", [] { return Disc(52, {1, 0.2f, 0.3f, 1}, {1, 1, 1, 1}, 5); }});
  out.push_back({"UI/Hub/MiniGameButton", [] { return Disc(150, {0.55f, 0.95f, 0.55f, 1}, kInk, 8); }});
  out.push_back({"UI/Hub/SongNamePlate", [] {
                   return RoundedPanel(760, 96, 48, {0.16f, 0.08f, 0.34f, 0.86f}, {0.10f, 0.04f, 0.24f, 0.86f},
                                       {1, 1, 1, 0.9f}, 5);
                 }});
  out.push_back({"UI/Hub/CharLockBack", [] { return Disc(300, {0.05f, 0.02f, 0.12f, 0.55f}, {1, 1, 1, 0.85f}, 6); }});
  out.push_back({"UI/Hub/SongGlass", [] {
                   return RoundedPanel(1040, 620, 48, {0.08f, 0.04f, 0.2f, 0.62f}, {0.05f, 0.02f, 0.14f, 0.7f},
                                       {1, 1, 1, 0.35f}, 4);
                 }});
  out.push_back({"UI/Hub/PlayPanel", [] {
                   return RoundedPanel(940, 220, 60, {1, 1, 1, 1}, {0.80f, 0.80f, 0.84f, 1}, kInk, 8);
                 }});
}

}  // namespace contentgen::art
