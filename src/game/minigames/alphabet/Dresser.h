#pragma once
// Puts a letter's look on the rig: its skin, then its eyes and mouth attachments.
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine::anim {
class Skeleton;
}

class Dresser : public engine::Component {
 public:
  engine::anim::Skeleton* skeleton = nullptr;

  // Skin `letter`; "Eyes/" + eye on slot "Eyes" and "Mouth/" + teeth on slot "Mouths" ("" clears a
  // slot). False when the rig is not ready or refuses any of them (what it accepted stays).
  bool DressItem(std::string_view letter, std::string_view eye, std::string_view teeth);
};
