#pragma once
// The timing calibration screen: a metronome counts in four beats and then plays 16 more; the
// player taps along (any key, or anywhere on the screen). Each tap is placed against the beat it is
// nearest to, at the moment it was made, on the metronome's heard position (by the audio device's
// own account, as the battle judges); the median of those offsets, outliers dropped, is proposed as
// the audio offset, and the player accepts it (stored at once) or tries again.
// It opens over whatever scene is showing, on a canvas of its own that takes every touch, and goes
// when it is closed:
//   OpenCalibration();                        // from the pause screen, a settings panel, ...
//   OpenCalibration([] { /* closed */ });
// Nodes for scripts: CalibrationTapArea, CalibrationText, CalibrationAccept, CalibrationRetry,
// CalibrationClose.
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <vector>

class PopupKeys;
namespace engine::sound {
class AudioSource;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace battle {

class CalibrationScreen : public engine::Component {
 public:
  static constexpr double kBeatSec = 0.5;  // 120 beats a minute
  static constexpr int kCountIn = 4;

  engine::sound::AudioSource* metronome = nullptr;
  engine::ui::Text* text = nullptr;
  engine::ui::Button* accept = nullptr;
  engine::ui::Button* retry = nullptr;
  // Escape closes; once the taps are in, the arrows move between the buttons and Enter presses one
  // (while tapping, every other key is a tap).
  PopupKeys* keys = nullptr;
  std::function<void()> onClose;

  // Starts (or restarts) the tap-along.
  void Begin();
  // A tap stamped at `stamp` on the runtime clock.
  void Tap(double stamp);
  void Close();
  std::optional<double> Proposed() const { return proposed_; }
  const std::vector<double>& Taps() const { return taps_; }

  void Start() override;
  void Update() override;

 private:
  void Finish();
  std::vector<double> taps_;
  std::optional<double> proposed_;
  bool running_ = false;
};

// Opens the calibration screen over the current scene; answers it (nullptr without a scene).
CalibrationScreen* OpenCalibration(std::function<void()> onClose = {});

}  // namespace battle
