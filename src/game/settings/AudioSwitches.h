#pragma once
// The player's sound and music switches as two round buttons (on the hub and in the settings panel): a
// tap toggles the stored switch; each shows its state, with a red slash (node "SoundSwitchOff" or
// "MusicSwitchOff") while it is off, and follows changes made anywhere else.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

class AudioSwitch : public engine::Component {
 public:
  enum class Kind { Sound, Music };
  Kind kind = Kind::Sound;
  engine::ui::Button* button = nullptr;
  engine::ui::Image* icon = nullptr;
  engine::Node* offMark = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnStateChanged(bool enabled);
};

// Adds "SoundSwitch" and "MusicSwitch" (104 units round) to `parent`, one below the other, their
// first centre `pos` from the parent's top-right corner.
void AddAudioSwitches(engine::Node* parent, engine::Vec2 pos);
// The same two side by side, centred in `parent` (the settings panel's row: "SettingsSoundSwitch",
// "SettingsMusicSwitch").
void AddAudioSwitchRow(engine::Node* parent);
