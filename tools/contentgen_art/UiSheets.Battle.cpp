// The battle's pictures: the Cairo-drawn countdown, judgements, bars and pause pictures, the plain
// buttons where the content has no picture of a button, the rating badge and the reward coin.
#include <fmt/format.h>

#include "InterfaceArt.h"
#include "UiSheets.h"

namespace contentgen::art {

void AddBattlePictures(std::vector<UiPicture>& out) {
  using namespace ui;
  for (const std::string& name : InterfacePictureNames())
    if (IsBattleInterfacePicture(name))
      out.push_back({name, [name] { return FromImage(PaintInterfacePicture(name, 1)); }});
  // Plain buttons at the sizes the battle and the calibration screen lay them out (the label is the game's).
  const std::pair<int, int> sizes[] = {{420, 130}, {300, 100}, {380, 140}, {380, 130}};
  for (const auto& [w, h] : sizes)
    out.push_back({fmt::format("UI/Battle/Button{}x{}", w, h), [w, h] {
                     return RoundedPanel(
                         {.width = w, .height = h, .top = {0.36f, 0.88f, 0.9f, 1}, .bottom = {0.2f, 0.6f, 0.75f, 1}});
                   }});
  out.push_back({"UI/Battle/RatingBadge", [] { return Disc(260, Color::White(), {0.1f, 0.07f, 0.2f, 1}, 10); }});
  out.push_back({"UI/Battle/RewardCoin", [] { return CoinPicture(100); }});
}

}  // namespace contentgen::art
