/*
 * Builds the settings panel from code and carries each change straight to the running game and the
 * preference store. A control's callback changes PlayerSettings, the timing offsets or the window,
 * the change is stored, and Refresh repaints the widgets from the values now in force. Rebinding
 * spans frames: BeginRebind marks a lane and slot as waiting, and Update takes the next fitting
 * key event for it. While that wait lasts, the panel's ordinary key navigation is held back.
 * OnEnable and OnDisable keep the count behind IsOpen, which MenuKeys uses to leave the keys
 * alone.
 */
#include "game/settings/SettingsPanel.h"

#include "engine/input/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/core/PlayerSettings.h"
#include "game/core/SettingsKeys.h"
#include "game/core/TimingSettings.h"
#include "game/framework/Audio.h"
#include "game/settings/AudioSwitches.h"
#include "game/ui/KeyFocus.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <fmt/format.h>

#include <cmath>

namespace {

using namespace gameui;
using engine::Color;
using engine::Node;
using engine::Vec2;

// Raised in OnEnable and lowered in OnDisable, so the two must stay paired; a missed decrement
// would leave IsOpen true and the menu keys dead.
int openPanels = 0;

// The panel's buttons, one picture per size (the content has the sizes used here).
SpritePtr BoxPicture(Vec2 size) {
  // The size is part of the picture's name: {390, 90} asks for "UI/Settings/Button390x90". A
  // button of a new size therefore needs a picture of that size in the content.
  return Picture(fmt::format("UI/Settings/Button{}x{}", static_cast<int>(size.x), static_cast<int>(size.y)));
}

engine::ui::Button* BoxButton(Node* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& label,
                              float em = 44) {
  return AddButton(parent, name, {0.5f, 0.5f}, size, pos, BoxPicture(size), label, em);
}

// A row's name on the left, clear of the panel's border and of the controls at x -110 and on.
engine::ui::Text* Label(Node* parent, const std::string& name, Vec2 pos, const std::string& text, float em = 40) {
  return AddText(parent, name, {0.5f, 0.5f}, {360, 70}, pos, text, em);
}

// A horizontal slider 0..1: a dark track, a bright fill and a round handle.
engine::ui::Slider* VolumeSlider(Node* parent, const std::string& name, Vec2 pos) {
  auto* track = AddImage(parent, name, {0.5f, 0.5f}, {520, 56}, pos, Picture("UI/Settings/Track"));
  // The track's node also carries the Slider, so it is the track that has to take the pointer.
  track->raycastTarget = true;
  auto* fill =
      AddImage(&track->node(), name + "Fill", {0.5f, 0.5f}, {500, 36}, {0, 0}, nullptr, {0.4f, 0.95f, 0.5f, 1});
  // The value is shown by how much of the 500 unit bar is drawn, from the left, rather than by
  // resizing it.
  fill->fill.method = engine::render::FillMethod::Horizontal;
  fill->fill.origin = engine::render::FillOrigin::Left;
  auto* handle =
      AddImage(&track->node(), name + "Handle", {0.5f, 0.5f}, {72, 72}, {0, 0}, Picture("UI/Settings/Handle"));
  auto* slider = track->node().AddComponent<engine::ui::Slider>();
  slider->minValue = 0;
  slider->maxValue = 1;
  slider->fill = fill;
  slider->handle = &handle->node();
  slider->targetGraphic = track;
  return slider;
}

void SetText(engine::ui::Text* t, const std::string& s) {
  if (t) t->text = s;
}

// A controller button as its box shows it (the stored names are long for the boxes).
std::string PadLabel(const std::string& button) {
  // rfind with position 0 is a prefix test. "DpadUp" loses its first four letters and becomes
  // "D-Up"; a name that matches no case is shown as stored.
  if (button.rfind("Dpad", 0) == 0) return "D-" + button.substr(4);
  if (button == "LeftShoulder") return "LB";
  if (button == "RightShoulder") return "RB";
  return button;
}

}  // namespace

// The one place here that saves PlayerSettings, so changes that have nothing to do with volume,
// such as the scroll direction, go through it too.
void ApplyPlayerSettings() {
  const PlayerSettings& s = PlayerSettings::Current();
  engine::sound::System().GetMixer().SetMasterVolume(s.masterVolume);
  engine::sound::SetOutputVolume(Vask::Audio::kMusicOutput, s.musicVolume);
  engine::sound::SetOutputVolume("", s.effectsVolume);
  s.Save(engine::store::Prefs());
}

// Sets the same three volumes as ApplyPlayerSettings but does not save, since the values have just
// been read from the store.
void LoadPlayerSettings() {
  PlayerSettings::Current().Load(engine::store::Prefs());
  const PlayerSettings& s = PlayerSettings::Current();
  engine::sound::System().GetMixer().SetMasterVolume(s.masterVolume);
  engine::sound::SetOutputVolume(Vask::Audio::kMusicOutput, s.musicVolume);
  engine::sound::SetOutputVolume("", s.effectsVolume);
}

bool SettingsPanel::IsOpen() { return openPanels > 0; }

namespace {
// A static inside the function is built on first use, so the opener can be set at any point of
// start-up, even before this file's own globals are ready.
std::function<void()>& CalibrationOpener() {
  static std::function<void()> open;
  return open;
}
}  // namespace

void SettingsPanel::SetCalibrationOpener(std::function<void()> open) { CalibrationOpener() = std::move(open); }

void SettingsPanel::OpenCalibration() {
  // Copied first, so the call below does not depend on what Close or anything it triggers does to
  // the stored opener. The panel is closed before the opener runs, so the two are not shown
  // together.
  const std::function<void()> open = CalibrationOpener();
  Close();
  if (open) open();
}

void SettingsPanel::OnEnable() {
  ++openPanels;
  Refresh();
}

void SettingsPanel::OnDisable() { --openPanels; }

// Only reads the settings and repaints. Widgets that are still null are skipped, so it may run
// while the panel is half built.
void SettingsPanel::Refresh() {
  refreshing_ = true;
  const PlayerSettings& s = PlayerSettings::Current();
  if (master) master->SetValue(s.masterVolume, false);
  if (music) music->SetValue(s.musicVolume, false);
  if (effects) effects->SetValue(s.effectsVolume, false);
  SetText(speedText, fmt::format("{:.2f}x", s.scrollSpeed));
  SetText(directionText, s.scrollUp ? "UP" : "DOWN");
  SetText(comboText, s.showCombo ? "SHOWN" : "HIDDEN");
  // Asks the window itself, not the stored preference, so the label shows the state really in
  // force.
  SetText(fullscreenText, engine::platform::Runtime::Instance().GetBackend().IsFullscreen() ? "FULLSCREEN" : "WINDOW");
  // The plus flag prints the sign for positive numbers and zero too: 5 gives "AUDIO +5 ms" and 0
  // gives "AUDIO +0 ms".
  SetText(audioOffsetText, fmt::format("AUDIO {:+d} ms", timing::AudioOffsetMs()));
  SetText(visualOffsetText, fmt::format("VISUAL {:+d} ms", timing::VisualOffsetMs()));
  for (int lane = 0; lane < 4; ++lane)
    for (int slot = 0; slot < 2; ++slot) {
      // With no rebind running both members are -1, which matches no lane or slot. A waiting box
      // shows "..." even if it has a binding; an empty binding shows "-".
      const bool waiting = lane == rebindLane_ && slot == rebindSlot_;
      const std::string key = pad_ ? PadLabel(s.padButtons[lane][slot]) : s.laneKeys[lane][slot];
      SetText(keyTexts[lane][slot], waiting ? "..." : key.empty() ? "-" : key);
    }
  if (keysTabMark) keysTabMark->SetActive(!pad_);
  if (padTabMark) padTabMark->SetActive(pad_);
  refreshing_ = false;
}

// A stored 1.1 stepped by 0.25 gives 1.35, times 4 is 5.4, rounded to 5, so 1.25 is handed to
// SetScrollSpeed.
void SettingsPanel::StepSpeed(float delta) {
  PlayerSettings& s = PlayerSettings::Current();
  // Steps of a quarter, kept on the grid whatever was stored.
  s.SetScrollSpeed(std::round((s.scrollSpeed + delta) * 4.f) / 4.f);
  ApplyPlayerSettings();
  Refresh();
}

// The offsets are read and set through the timing functions, not PlayerSettings, so
// ApplyPlayerSettings has no part here.
void SettingsPanel::StepOffset(bool audio, int deltaMs) {
  if (audio) timing::SetAudioOffsetMs(timing::AudioOffsetMs() + deltaMs);
  else timing::SetVisualOffsetMs(timing::VisualOffsetMs() + deltaMs);
  Refresh();
}

void SettingsPanel::ToggleDirection() {
  PlayerSettings::Current().scrollUp = !PlayerSettings::Current().scrollUp;
  ApplyPlayerSettings();
  Refresh();
}

void SettingsPanel::ToggleCombo() {
  PlayerSettings::Current().showCombo = !PlayerSettings::Current().showCombo;
  ApplyPlayerSettings();
  Refresh();
}

void SettingsPanel::ToggleFullscreen() {
  auto& backend = engine::platform::Runtime::Instance().GetBackend();
  const bool on = !backend.IsFullscreen();
  backend.SetFullscreen(on);
  // The state is asked for again after the switch, so a change the window did not carry out is not
  // stored as if it had happened.
  engine::store::Prefs().SetInt(SettingsKeys::kFullscreen, backend.IsFullscreen() ? 1 : 0);
  Refresh();
}

// The offsets and the fullscreen flag are handled outside PlayerSettings, so each is reset by its
// own call. A running rebind is dropped as well, or the next key would change the fresh defaults.
void SettingsPanel::ResetToDefaults() {
  PlayerSettings::Current().ResetToDefaults();
  timing::SetAudioOffsetMs(0);
  timing::SetVisualOffsetMs(0);
  rebindLane_ = rebindSlot_ = -1;
  ApplyPlayerSettings();
  engine::platform::Runtime::Instance().GetBackend().SetFullscreen(false);
  engine::store::Prefs().SetInt(SettingsKeys::kFullscreen, 0);
  SetText(message, "Settings reset");
  Refresh();
}

// A waiting rebind is cancelled with the tab change; otherwise the wait begun for a key would go
// on and take a controller button, or the reverse.
void SettingsPanel::ShowPadBindings(bool pad) {
  pad_ = pad;
  rebindLane_ = rebindSlot_ = -1;
  SetText(message, "");
  Refresh();
}

// Only marks the box as waiting; Update does the binding. Calling it again for another box moves
// the wait there, and Refresh gives the first box its binding back.
void SettingsPanel::BeginRebind(int lane, int slot) {
  rebindLane_ = lane;
  rebindSlot_ = slot;
  SetText(message, pad_ ? fmt::format("Press a button for the {} lane (Back cancels)", LaneName(lane))
                        : fmt::format("Press a key for the {} lane (Escape cancels)", LaneName(lane)));
  Refresh();
}

// The node is hidden as well as destroyed, so OpenSettingsPanel, which accepts only an active
// panel, cannot hand this one out again.
void SettingsPanel::Close() {
  rebindLane_ = rebindSlot_ = -1;
  engine::Destroy(&node());
  node().SetActive(false);
}

void SettingsPanel::Update() {
  auto& input = engine::input::Input::Instance();
  if (rebindLane_ >= 0) {
    // Events that do not fit are skipped and the wait goes on. The first one that cancels or is
    // tried as a binding ends it, and later events of the same frame are not looked at.
    for (const auto& e : input.Events()) {
      if (e.type != engine::input::EventType::KeyDown) continue;
      const bool padKey = e.key.rfind("Pad", 0) == 0;
      // Escape and the controller's Back cancel; so does B while a keyboard key is awaited.
      const bool cancel = e.key == "Escape" || e.key == "PadBack" || (!pad_ && e.key == "PadB");
      // Only a key of the family shown counts (the stick's directions are no buttons).
      if (!cancel && (pad_ ? !padKey || e.key.rfind("PadStick", 0) == 0 : padKey)) continue;
      // On the keyboard tab "PadA" never gets here, while "PadB" arrives as a cancel. On the
      // gamepad tab "PadB" is an ordinary button to bind, and keyboard keys other than Escape are
      // passed over.
      if (cancel) {
        SetText(message, "");
      } else {
        std::string why;
        PlayerSettings& s = PlayerSettings::Current();
        // Controller buttons are stored without their prefix, so the event "PadA" is bound as "A".
        const std::string name = pad_ ? e.key.substr(3) : e.key;
        const auto result = pad_ ? s.BindPadButton(rebindLane_, rebindSlot_, name, &why)
                                 : s.BindKey(rebindLane_, rebindSlot_, name, &why);
        // Only a successful binding is saved; otherwise the player is shown the reason that the
        // bind call wrote into why.
        if (result == PlayerSettings::Bind::Bound) {
          SetText(message, fmt::format("{} lane: {}", LaneName(rebindLane_), pad_ ? PadLabel(name) : name));
          ApplyPlayerSettings();
        } else {
          SetText(message, why);
        }
      }
      // The wait ends after a refusal too. It is cleared after the messages, which still need the
      // lane, and before Refresh, which would otherwise go on showing "...".
      rebindLane_ = rebindSlot_ = -1;
      Refresh();
      return;
    }
    return;
  }
  // Arrows between the controls, Enter, Escape (the close button): the keys are the panel's own
  // while it waits for a key to bind.
  if (auto* keys = node().GetComponent<PopupKeys>()) keys->Step();
}

SettingsPanel* OpenSettingsPanel(Node* canvas) {
  if (!canvas) return nullptr;
  // A panel already showing is returned as it is, so a second tap on the cog does not stack
  // another on top.
  if (Node* open = canvas->Find("SettingsPanel"); open && open->ActiveInHierarchy())
    return open->GetComponent<SettingsPanel>();
  Node* root = AddStretched(canvas, "SettingsPanel");
  auto* dim = root->AddComponent<engine::ui::Image>();
  dim->color = {0, 0, 0, 0.7f};
  root->AddComponent<engine::ui::Blocker>();
  auto* box = AddImage(root, "SettingsBox", {0.5f, 0.5f}, {1000, 1800}, {0, 0}, Picture("UI/Settings/Box"));
  Node* b = &box->node();
  auto* panel = root->AddComponent<SettingsPanel>();
  auto* keys = root->AddComponent<PopupKeys>();
  // Update calls Step itself, after the rebind check. Were the component to run on its own, the
  // Escape that cancels a rebind could close the panel too.
  keys->selfUpdate = false;

  AddText(b, "SettingsTitle", {0.5f, 0.5f}, {800, 110}, {0, 790}, "SETTINGS", 80);
  const char* names[] = {"MasterVolume", "MusicVolume", "EffectsVolume"};
  const char* labels[] = {"MASTER", "MUSIC", "EFFECTS"};
  // Addresses of the panel's own fields, so the loop fills master, music and effects in turn, on
  // rows at y 670, 580 and 490.
  engine::ui::Slider** sliders[] = {&panel->master, &panel->music, &panel->effects};
  for (int i = 0; i < 3; ++i) {
    const float y = 670.f - 90.f * static_cast<float>(i);
    Label(b, std::string(names[i]) + "Label", {-290, y}, labels[i]);
    *sliders[i] = VolumeSlider(b, names[i], {160, y});
    (*sliders[i])->onValueChanged.AddListener([panel, i](float v) {
      // The value is applied and saved on each change, so a drag is heard at once and closing the
      // panel has nothing left to store.
      PlayerSettings& s = PlayerSettings::Current();
      (i == 0 ? s.masterVolume : i == 1 ? s.musicVolume : s.effectsVolume) = v;
      ApplyPlayerSettings();
      (void)panel;
    });
  }

  Label(b, "SwitchesLabel", {-290, 380}, "SOUND / MUSIC");
  Node* switches = AddRect(b, "Switches", {0.5f, 0.5f}, {260, 110}, {160, 380});
  AddAudioSwitchRow(switches);

  Label(b, "ScrollSpeedLabel", {-290, 265}, "SCROLL SPEED");
  BoxButton(b, "ScrollSpeedDown", {10, 265}, {110, 90}, "-", 60)->onClick.AddListener([panel] {
    panel->StepSpeed(-0.25f);
  });
  panel->speedText = AddText(b, "ScrollSpeedText", {0.5f, 0.5f}, {180, 80}, {160, 265}, "", 48);
  BoxButton(b, "ScrollSpeedUp", {310, 265}, {110, 90}, "+", 60)->onClick.AddListener([panel] {
    panel->StepSpeed(0.25f);
  });

  Label(b, "ScrollDirectionLabel", {-290, 160}, "DIRECTION");
  auto* dir = BoxButton(b, "ScrollDirection", {160, 160}, {390, 90}, "");
  // The button's own label stays empty; this separate text is the one Refresh rewrites.
  panel->directionText = AddText(&dir->node(), "ScrollDirectionText", {0.5f, 0.5f}, {380, 80}, {0, 0}, "", 44);
  dir->onClick.AddListener([panel] { panel->ToggleDirection(); });

  Label(b, "FullscreenLabel", {-290, 55}, "DISPLAY");
  auto* full = BoxButton(b, "FullscreenToggle", {160, 55}, {390, 90}, "");
  panel->fullscreenText = AddText(&full->node(), "FullscreenText", {0.5f, 0.5f}, {380, 80}, {0, 0}, "", 44);
  full->onClick.AddListener([panel] { panel->ToggleFullscreen(); });

  Label(b, "ComboLabel", {-290, -45}, "COMBO MARKS");
  auto* comboBox = BoxButton(b, "ComboToggle", {160, -45}, {390, 90}, "");
  panel->comboText = AddText(&comboBox->node(), "ComboToggleText", {0.5f, 0.5f}, {380, 80}, {0, 0}, "", 44);
  comboBox->onClick.AddListener([panel] { panel->ToggleCombo(); });

  // The lanes' bindings, the keyboard's or the controller's: two tabs, the one shown underlined.
  for (int k = 0; k < 2; ++k) {
    const bool pad = k == 1;
    auto* tab = BoxButton(b, pad ? "BindPadTab" : "BindKeysTab", {pad ? 200.f : -200.f, -130}, {360, 80},
                          pad ? "GAMEPAD" : "KEYBOARD", 44);
    tab->onClick.AddListener([panel, pad] { panel->ShowPadBindings(pad); });
    (pad ? panel->padTabMark : panel->keysTabMark) =
        &AddImage(&tab->node(), pad ? "BindPadTabMark" : "BindKeysTabMark", {0.5f, 0}, {300, 10}, {0, -4}, nullptr,
                  {1, 0.95f, 0.3f, 1})
             ->node();
  }
  for (int lane = 0; lane < 4; ++lane) {
    // Rows fall at -220, -315, -410 and -505. The last boxes end at -545, just above the message
    // line, whose top is at -555.
    const float y = -220.f - 95.f * static_cast<float>(lane);
    Label(b, fmt::format("KeyLaneLabel{}", lane), {-290, y}, fmt::format("{}", LaneName(lane)));
    for (int slot = 0; slot < 2; ++slot) {
      auto* key = BoxButton(b, fmt::format("KeyLane{}_{}", lane, slot), {20.f + 280.f * static_cast<float>(slot), y},
                            {250, 80}, "");
      panel->keyTexts[lane][slot] =
          AddText(&key->node(), fmt::format("KeyLane{}_{}Text", lane, slot), {0.5f, 0.5f}, {240, 70}, {0, 0}, "", 40);
      // Lane and slot are captured by value, as the loop variables are gone by the time the box is
      // tapped.
      key->onClick.AddListener([panel, lane, slot] { panel->BeginRebind(lane, slot); });
    }
  }
  panel->message = AddText(b, "SettingsMessage", {0.5f, 0.5f}, {940, 70}, {0, -590}, "", 36, {1, 0.9f, 0.4f, 1});

  // The timing offsets (sound heard late, picture seen late), 5 ms a step.
  for (int k = 0; k < 2; ++k) {
    const bool audio = k == 0;
    // Each group reaches 175 + 45 = 220 to either side of its centre, so the outer edges lie at
    // 465, inside the box's half width of 500.
    const float cx = audio ? -245.f : 245.f;
    const std::string name = audio ? "AudioOffset" : "VisualOffset";
    // [-] text [+], the text 15 clear of each button, the outer button clear of the border; the
    // text shrinks on one line.
    BoxButton(b, name + "Down", {cx - 175, -680}, {90, 80}, "-", 56)->onClick.AddListener([panel, audio] {
      panel->StepOffset(audio, -5);
    });
    auto* text = AddText(b, name + "Text", {0.5f, 0.5f}, {230, 70}, {cx, -680}, "", 34);
    text->style.wrap = false;
    (audio ? panel->audioOffsetText : panel->visualOffsetText) = text;
    BoxButton(b, name + "Up", {cx + 175, -680}, {90, 80}, "+", 56)->onClick.AddListener([panel, audio] {
      panel->StepOffset(audio, 5);
    });
  }

  // Decided while the panel is built: an opener set later shows up only in the next panel. Three
  // buttons of 270, 290 and 270 leave gaps of 20; without CALIBRATE two wider ones share the row.
  if (CalibrationOpener()) {
    BoxButton(b, "SettingsReset", {-300, -790}, {270, 110}, "RESET", 48)->onClick.AddListener([panel] {
      panel->ResetToDefaults();
    });
    BoxButton(b, "SettingsCalibrate", {0, -790}, {290, 110}, "CALIBRATE", 36)->onClick.AddListener([panel] {
      panel->OpenCalibration();
    });
    keys->back = BoxButton(b, "SettingsClose", {300, -790}, {270, 110}, "CLOSE", 48);
  } else {
    BoxButton(b, "SettingsReset", {-230, -790}, {380, 110}, "RESET", 52)->onClick.AddListener([panel] {
      panel->ResetToDefaults();
    });
    keys->back = BoxButton(b, "SettingsClose", {230, -790}, {380, 110}, "CLOSE", 52);
  }
  // Both branches above set keys->back, so the close action is attached once here and serves the
  // tap as well as the panel's Escape key.
  keys->back->onClick.AddListener([panel] { panel->Close(); });
  // Refresh runs again now because the texts and sliders were still null when the component was
  // added.
  panel->Refresh();
  PopIn(b);
  return panel;
}

// The canvas pointer is kept for the button's lifetime and must outlive it; with a null canvas a
// tap opens nothing.
engine::ui::Button* AddSettingsButton(Node* parent, Node* canvas, Vec2 anchor, Vec2 pos, float size) {
  if (!parent) return nullptr;
  // The fraction is cut off for the picture's name only; the button keeps the exact size.
  const int px = static_cast<int>(size);
  // A cog: the content has it at the sizes the scenes ask for.
  auto picture = Picture(fmt::format("UI/Settings/Cog{}", px));
  auto* button = AddButton(parent, "SettingsButton", anchor, {size, size}, pos, picture);
  button->onClick.AddListener([canvas] { OpenSettingsPanel(canvas); });
  return button;
}
