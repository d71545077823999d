#pragma once
// Reads the shop's art before the frame that shows it: the files of an item (a background's stage
// layers, a note skin's or an effect's animation set) are read and decoded on a worker thread and
// handed to the built-in resources' cache, so that the shop finds them there; a background's flat
// picture is kept here at half size (the shop shows it small: a quarter of the pixels to upload). At start it
// fetches the three equipped items (what the shop shows when it opens); the shop asks for the items
// next to the one it shows. Items already cached or already asked for are skipped; a file that fails
// is left for the shop's own load to report. Lives on the shop's canvas (always active).
#include "engine/scene/Component.h"
#include "game/economy/Cosmetics.h"

#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class ShopArtLoader : public engine::Component {
 public:
  void Prefetch(cosmetics::Family family, int index);
  void Start() override;
  // Items asked for so far (for tests and figures).
  size_t Requested() const { return requested_.size(); }
  // The half-size flat picture of a background once it is read; nullptr before (or when it failed).
  std::shared_ptr<const engine::render::Sprite> SmallPicture(int index) const;

 private:
  std::set<std::string> requested_;
  std::shared_ptr<std::map<int, std::shared_ptr<const engine::render::Sprite>>> small_ =
      std::make_shared<std::map<int, std::shared_ptr<const engine::render::Sprite>>>();
};
