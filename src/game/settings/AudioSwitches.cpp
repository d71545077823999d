#include "game/settings/AudioSwitches.h"

#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/framework/Audio.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace gameui;
constexpr engine::Color kInk{0.12f, 0.07f, 0.24f, 1};

// A loudspeaker on a round badge: a box, its cone and two sound arcs.
SpritePtr SpeakerPicture(int size) {
  return PaintedPicture("audio-switch-speaker-" + std::to_string(size), size, size, [size](float x, float y) {
    const float s = static_cast<float>(size), cx = s / 2, cy = s / 2, r = s / 2 - 1;
    const float dc = std::hypot(x - cx, y - cy);
    engine::Color c{0.35f, 0.78f, 0.95f, 1};
    if (dc > r - s * 0.05f) c = kInk;  // the rim
    c.a = Coverage(dc - r);
    // Normalised coordinates from the centre.
    const float u = (x - cx) / s, v = (y - cy) / s;
    const bool box = u > -0.28f && u < -0.14f && std::abs(v) < 0.1f;
    const bool cone = u >= -0.14f && u < 0.04f && std::abs(v) < 0.1f + (u + 0.14f) * 1.2f;
    const float ring = std::hypot(u - 0.0f, v);
    const bool arcs = u > 0.08f && std::abs(v) < u * 1.1f &&
                      ((ring > 0.13f && ring < 0.18f) || (ring > 0.24f && ring < 0.29f));
    if (dc < r - s * 0.05f && (box || cone || arcs)) c = {1, 1, 1, 1};
    return c;
  });
}

// A red bar from top left to bottom right across a badge.
SpritePtr SlashPicture(int size) {
  return PaintedPicture("audio-switch-slash-" + std::to_string(size), size, size, [size](float x, float y) {
    const float s = static_cast<float>(size);
    const float d = std::abs(x - y) / std::sqrt(2.f) - s * 0.05f;                 // distance to the diagonal
    const float along = std::abs((x + y) / std::sqrt(2.f) - s / std::sqrt(2.f));  // from the centre along it
    engine::Color c{0.95f, 0.2f, 0.25f, 1};
    c.a = Coverage(std::max(d, along - s * 0.42f));
    return c;
  });
}

void AddSwitch(engine::Node* parent, AudioSwitch::Kind kind, engine::Vec2 pos, engine::Vec2 anchor = {1, 1}) {
  const bool sound = kind == AudioSwitch::Kind::Sound;
  const std::string name = sound ? "SoundSwitch" : "MusicSwitch";
  auto* button = AddButton(parent, name, anchor, {104, 104}, pos, sound ? SpeakerPicture(104) : MusicPicture(104));
  auto* slash = AddImage(&button->node(), name + "Off", {0.5f, 0.5f}, {104, 104}, {0, 0}, SlashPicture(104));
  slash->node().SetActive(false);
  auto* sw = button->node().AddComponent<AudioSwitch>();
  sw->kind = kind;
  sw->button = button;
  sw->icon = button->node().GetComponent<engine::ui::Image>();
  sw->offMark = &slash->node();
}

}  // namespace

void AudioSwitch::Awake() {
  if (button) button->onClick.AddListener([this] {
      Vask::Audio& audio = Vask::Audio::instance();
      if (kind == Kind::Sound) audio.ToggleSound();
      else audio.ToggleMusic();
    });
}

void AudioSwitch::OnEnable() {
  if (kind == Kind::Sound) Vask::Audio::onSoundStateChanged.Listen(this, &AudioSwitch::OnStateChanged, engine::Until::Disabled);
  else Vask::Audio::onMusicStateChanged.Listen(this, &AudioSwitch::OnStateChanged, engine::Until::Disabled);
  // The stored switches are read once the audio is set up (the first scene does it); before that
  // (a screen built alone) both show on.
  bool on = true;
  if (Vask::Audio::IsInitialized) {
    const auto& data = Vask::Audio::Data::instance();
    on = kind == Kind::Sound ? data.enableSound : data.enableMusic;
  }
  OnStateChanged(on);
}

void AudioSwitch::OnStateChanged(bool enabled) {
  if (offMark) offMark->SetActive(!enabled);
  if (icon) icon->color = enabled ? engine::Color{1, 1, 1, 1} : engine::Color{0.55f, 0.55f, 0.6f, 1};
}

void AddAudioSwitches(engine::Node* parent, engine::Vec2 pos) {
  if (!parent) return;
  AddSwitch(parent, AudioSwitch::Kind::Sound, pos);
  AddSwitch(parent, AudioSwitch::Kind::Music, {pos.x, pos.y - 116});
}

void AddAudioSwitchRow(engine::Node* parent) {
  if (!parent) return;
  AddSwitch(parent, AudioSwitch::Kind::Sound, {-70, 0}, {0.5f, 0.5f});
  AddSwitch(parent, AudioSwitch::Kind::Music, {70, 0}, {0.5f, 0.5f});
}
