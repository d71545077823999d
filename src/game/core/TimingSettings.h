#pragma once
// The player's timing offsets, kept in the preference store under keys of our own:
//   "settings.audio_offset_ms"   how much later the sound is heard than the audio device reports
//                                (outputs and sound servers queue more than they tell); positive
//                                moves judging and the notes later
//   "settings.visual_offset_ms"  how much later the picture is seen than it is drawn (a display's
//                                own delay); positive draws the notes that much further ahead,
//                                judging unchanged
// Both are whole milliseconds within +-kMaxOffsetMs; a stored value outside is clamped on reading.
#include <string_view>

namespace timing {

inline constexpr std::string_view kAudioOffsetKey = "settings.audio_offset_ms";
inline constexpr std::string_view kVisualOffsetKey = "settings.visual_offset_ms";
inline constexpr int kMaxOffsetMs = 500;

struct Offsets {
  int audioMs = 0;
  int visualMs = 0;
};

Offsets LoadOffsets();
int AudioOffsetMs();
int VisualOffsetMs();
void SetAudioOffsetMs(int ms);
void SetVisualOffsetMs(int ms);

}  // namespace timing
