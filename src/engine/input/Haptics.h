#pragma once
// Haptics: light-impact taps. On desktop a connected game controller rumbles briefly; headless runs
// (and machines without a controller) count the taps so tests can check them. The platform layer
// installs the device function; game code only calls LightImpact().
#include <functional>

namespace engine::input {

class Haptics {
 public:
  static Haptics& Instance();
  // One short, light tap.
  void LightImpact();
  int TapCount() const { return taps_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }
  // What a tap does on this machine (set by the platform backend).
  void SetDevice(std::function<void(float strength, int milliseconds)> device) { device_ = std::move(device); }

 private:
  std::function<void(float, int)> device_;
  int taps_ = 0;
  bool enabled_ = true;
};

}  // namespace engine::input
