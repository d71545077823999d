/*
 * Counts each tap while enabled and passes it to the device, if set.
 */
#include "engine/input/Haptics.h"

namespace engine::input {

Haptics& Haptics::Instance() {
  static Haptics haptics;
  return haptics;
}

void Haptics::LightImpact() {
  if (!enabled_) return;
  ++taps_;
  if (device_) device_(0.3f, 20);
}

}  // namespace engine::input
