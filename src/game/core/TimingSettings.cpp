/*
 * Reads and writes the two timing offsets through the same clamp, so a stored 900 is read as 500
 * and a setter given -700 stores -500; an offset never stored reads as 0.
 */
#include "game/core/TimingSettings.h"

#include "engine/store/PreferenceStore.h"

#include <algorithm>

namespace timing {

namespace {
int Clamp(int ms) { return std::clamp(ms, -kMaxOffsetMs, kMaxOffsetMs); }
}  // namespace

int AudioOffsetMs() { return Clamp(engine::store::Prefs().GetInt(kAudioOffsetKey, 0)); }
int VisualOffsetMs() { return Clamp(engine::store::Prefs().GetInt(kVisualOffsetKey, 0)); }
Offsets LoadOffsets() { return {AudioOffsetMs(), VisualOffsetMs()}; }
void SetAudioOffsetMs(int ms) { engine::store::Prefs().SetInt(kAudioOffsetKey, Clamp(ms)); }
void SetVisualOffsetMs(int ms) { engine::store::Prefs().SetInt(kVisualOffsetKey, Clamp(ms)); }

}  // namespace timing
