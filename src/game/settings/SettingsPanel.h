#pragma once
// The player's settings panel, opened over the current screen from its "SettingsButton": master,
// music and effects volume (sliders, heard at once), the sound and music switches, scroll speed and
// direction, the combo counter and early / late marks shown or hidden, the audio and visual offsets,
// the lanes' keyboard keys or, on the GAMEPAD tab, controller buttons (tap a box, then press the new
// key or button; one bound elsewhere is refused with a message, Escape or the controller's Back
// cancels), fullscreen or window, and a reset to the defaults.
// Every change is stored at once. Escape (or the close button) closes it; the arrows move between
// its controls (Left / Right move a slider) and Enter presses the one marked.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class SettingsPanel : public engine::Component {
 public:
  engine::ui::Slider* master = nullptr;
  engine::ui::Slider* music = nullptr;
  engine::ui::Slider* effects = nullptr;
  engine::ui::Text* speedText = nullptr;
  engine::ui::Text* directionText = nullptr;
  engine::ui::Text* fullscreenText = nullptr;
  engine::ui::Text* comboText = nullptr;  // the combo and early / late marks during play: "SHOWN" / "HIDDEN"
  engine::ui::Text* message = nullptr;
  engine::ui::Text* audioOffsetText = nullptr;  // the timing offsets, whole milliseconds
  engine::ui::Text* visualOffsetText = nullptr;
  std::array<std::array<engine::ui::Text*, 2>, 4> keyTexts{};
  engine::Node* keysTabMark = nullptr;  // under the tab shown: KEYBOARD or GAMEPAD
  engine::Node* padTabMark = nullptr;

  // Whether a settings panel is open (screens leave Escape to it meanwhile).
  static bool IsOpen();
  // What the panel's CALIBRATE button opens over the current scene (the timing calibration; set
  // where the scenes are registered, so this folder needs no battle header). Without one, no button.
  static void SetCalibrationOpener(std::function<void()> open);
  // Closes the panel and opens the calibration.
  void OpenCalibration();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void StepSpeed(float delta);
  void StepOffset(bool audio, int deltaMs);
  void ToggleDirection();
  void ToggleFullscreen();
  void ToggleCombo();
  void ResetToDefaults();
  // Shows (and rebinds) the controller's lane buttons instead of the keyboard's keys, or back.
  void ShowPadBindings(bool pad);
  bool ShowsPadBindings() const { return pad_; }
  void BeginRebind(int lane, int slot);
  void Close();
  // Shows every value as stored.
  void Refresh();

 private:
  int rebindLane_ = -1, rebindSlot_ = -1;
  bool pad_ = false;
  bool refreshing_ = false;
};

// Stores the current settings and makes them heard and seen (volumes through the mixer).
void ApplyPlayerSettings();
// Reads the stored settings (at start) and applies them.
void LoadPlayerSettings();
// Builds the panel over `canvas` (once: a panel already open stays).
SettingsPanel* OpenSettingsPanel(engine::Node* canvas);
// Adds the round "SettingsButton" to `parent`, centred at `pos` from the anchor, opening the panel
// over `canvas`.
engine::ui::Button* AddSettingsButton(engine::Node* parent, engine::Node* canvas, engine::Vec2 anchor, engine::Vec2 pos,
                                      float size = 104);
