// Any text as a rig description (without an atlas) and as the dress-up configuration: refused with a
// reason or accepted, and an accepted rig can be dressed, animated and posed without faults.
#include "engine/anim/Rig.h"
#include "game/minigames/alphabet/AlphabetData.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto rig = engine::anim::RigData::Parse(text, nullptr, &error)) {
    engine::anim::RigPose pose(rig);
    for (const auto& [skin, slots] : rig->skins) {
      pose.SetSkin(skin);
      for (const auto& [slot, attachments] : slots)
        for (const auto& [name, attachment] : attachments)
          pose.SetAttachment(rig->slots[static_cast<size_t>(slot)].name, name);
    }
    for (const auto& animation : rig->animations)
      for (float t : {0.f, 0.37f, animation.duration, animation.duration * 2.5f + 1}) {
        pose.Apply(animation, t, true);
        if (pose.WorldTransforms().size() != rig->bones.size()) std::abort();
      }
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  error.clear();
  if (!AlphabetConfig::Parse(text, &error) && error.empty()) std::abort();
  return 0;
}
