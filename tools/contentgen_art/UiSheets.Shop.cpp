// The shop's pictures: its card and board, the tabs, the round buttons, buy / equip / equipped and
// the background's frame.
#include "UiSheets.h"

namespace contentgen::art {

// Appends the shop's recipes, which InterfaceSheets gathers into one sheet; painting waits until
// the sheet job invokes each callable. The two tab states share one size and radius, and so do the
// buy, equip and equipped buttons, so one can replace another without shifting the layout. A
// radius of half the height, 50 for the 100-high tabs and 44 for the 88-high chip, turns the short
// ends into half circles.
void AddShopPictures(std::vector<UiPicture>& out) {
  using namespace ui;
  // Separate from the slightly lighter constant of the same name among the popups' pictures, so
  // changing this one recolours shop outlines only.
  constexpr Color kInk{0.12f, 0.07f, 0.24f, 1};
  out.push_back({"UI/Shop/Tab", [] {
                   return RoundedPanel(300, 100, 50, {0.30f, 0.20f, 0.52f, 1}, {0.20f, 0.12f, 0.38f, 1}, kInk, 6);
                 }});
  out.push_back({"UI/Shop/TabOn", [] {
                   return RoundedPanel(300, 100, 50, {1, 0.78f, 0.25f, 1}, {0.98f, 0.52f, 0.08f, 1}, kInk, 6);
                 }});
  out.push_back({"UI/Shop/Board", [] {
                   return RoundedPanel(900, 1000, 48, {0.10f, 0.06f, 0.22f, 0.92f}, {0.06f, 0.03f, 0.15f, 0.92f},
                                       {1, 1, 1, 0.35f}, 4, 0);
                 }});
  out.push_back({"UI/Shop/RoundBlue", [] { return Disc(150, {0.55f, 0.85f, 1, 1}, kInk, 7); }});
  out.push_back({"UI/Shop/RoundRed", [] { return Disc(120, {1, 0.4f, 0.35f, 1}, kInk, 7); }});
  out.push_back({"UI/Shop/Buy", [] {
                   return RoundedPanel(400, 150, 60, {0.45f, 0.9f, 0.45f, 1}, {0.16f, 0.66f, 0.24f, 1}, kInk, 8);
                 }});
  out.push_back({"UI/Shop/Equip", [] {
                   return RoundedPanel(400, 150, 60, {1, 0.82f, 0.3f, 1}, {0.95f, 0.6f, 0.05f, 1}, kInk, 8);
                 }});
  out.push_back(
      {"UI/Shop/Equipped", [] {
         return RoundedPanel(400, 150, 60, {0.30f, 0.22f, 0.50f, 1}, {0.20f, 0.14f, 0.36f, 1}, {1, 1, 1, 0.6f}, 5);
       }});
  out.push_back({"UI/Shop/Card", [] {
                   return RoundedPanel(1000, 1660, 64, {0.22f, 0.13f, 0.42f, 0.90f}, {0.12f, 0.06f, 0.26f, 0.94f},
                                       {1, 0.8f, 0.2f, 1}, 8, 0);
                 }});
  out.push_back(
      {"UI/Shop/CoinChip", [] {
         return RoundedPanel(250, 88, 44, {0.20f, 0.12f, 0.38f, 1}, {0.12f, 0.06f, 0.26f, 1}, {1, 0.8f, 0.2f, 1}, 5);
       }});
  out.push_back({"UI/Shop/BgFrame", [] { return RoundedPanel(486, 846, 24, {1, 1, 1, 1}, {1, 1, 1, 1}, kInk, 6); }});
}

}  // namespace contentgen::art
