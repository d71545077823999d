/*
 * Builds the sound and music buttons and keeps their look in step with the audio state. A tap only
 * asks Audio to toggle; the icon tint and the slash change in OnStateChanged, which is subscribed
 * to Audio's signals. OnEnable also calls that method once with the stored value, so a switch that
 * was hidden during a change is right when shown again.
 */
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

// The prefix keeps node names apart when both sets exist: "Settings" gives "SettingsSoundSwitch"
// and its slash "SettingsSoundSwitchOff".
void AddSwitch(engine::Node* parent, AudioSwitch::Kind kind, engine::Vec2 pos, engine::Vec2 anchor = {1, 1},
               const std::string& prefix = "") {
  const bool sound = kind == AudioSwitch::Kind::Sound;
  const std::string name = prefix + (sound ? "SoundSwitch" : "MusicSwitch");
  auto* button = AddButton(parent, name, anchor, {104, 104}, pos,
                           Picture(sound ? "UI/Settings/SoundSwitch" : "UI/Settings/MusicSwitch"));
  auto* slash =
      AddImage(&button->node(), name + "Off", {0.5f, 0.5f}, {104, 104}, {0, 0}, Picture("UI/Settings/SwitchOff"));
  slash->node().SetActive(false);
  // Set up before it wakes: in a panel built while shown it would wake at once, knowing nothing.
  const bool shown = button->node().ActiveSelf();
  button->node().SetActive(false);
  auto* sw = button->node().AddComponent<AudioSwitch>();
  sw->kind = kind;
  sw->button = button;
  sw->icon = button->node().GetComponent<engine::ui::Image>();
  sw->offMark = &slash->node();
  // Back to the state found above; if that was shown, the component wakes here with its fields
  // filled.
  button->node().SetActive(shown);
}

}  // namespace

void AudioSwitch::Awake() {
  if (button)
    button->onClick.AddListener([this] {
      Vask::Audio& audio = Vask::Audio::instance();
      if (kind == Kind::Sound) audio.ToggleSound();
      else audio.ToggleMusic();
    });
}

void AudioSwitch::OnEnable() {
  // The subscription ends when the switch is disabled, so each OnEnable has to make it again.
  if (kind == Kind::Sound)
    Vask::Audio::onSoundStateChanged.Listen(this, &AudioSwitch::OnStateChanged, engine::Until::Disabled);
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
  // Centres 116 apart leave 12 units between two buttons of 104.
  AddSwitch(parent, AudioSwitch::Kind::Music, {pos.x, pos.y - 116});
}

void AddAudioSwitchRow(engine::Node* parent) {
  if (!parent) return;
  // Centres at -70 and 70 make the pair 244 units wide, from -122 to 122, with 36 between the
  // buttons.
  AddSwitch(parent, AudioSwitch::Kind::Sound, {-70, 0}, {0.5f, 0.5f}, "Settings");
  AddSwitch(parent, AudioSwitch::Kind::Music, {70, 0}, {0.5f, 0.5f}, "Settings");
}
