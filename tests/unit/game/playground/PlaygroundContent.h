#pragma once
// Small real content for the playground's tests, written as built-in resources: the characters
// "Rush" and "BF" (poses "idle" and "0".."3"), the icons, note skin 0 and hit effect 0, a stage
// background "Background/Week0" (and Week1), the song "demise" (chart and both tracks, 8 s each).
// The chart's opponent has notes left, down (one held), up, left, up and none right; the player has
// one of each direction. A second song, "rushing" (Rush against BF too), is cut into sections for
// Test2, and its vocal is silent but for a short tone starting on each note's time, so that sung
// notes can be found in the mixed audio.
#include <filesystem>
#include <string>

namespace playground_test {

// Writes the content under `builtin` (a folder to give Resources::SetRoot).
void WriteContent(const std::filesystem::path& builtin);
// Tells the song loaders (once they exist) that "rushing" ships with the application, as "demise" does.
void ShipSecondSong();

// Opponent notes of the chart, seconds: left 1.0, down 1.5 (held 0.6), up 2.0, left 2.5, up 3.0.
inline constexpr double kFirstDadNoteSec = 1.0;
inline constexpr double kHeldDownNoteSec = 1.5;
inline constexpr double kHeldDownLengthSec = 0.6;
inline constexpr double kTapLengthSec = 0.5;  // a beat at 120 bpm

// "rushing": opponent sections {left 1.0, right 1.5, down 2.0 (held 0.4)} and {up 4.5, left 5.0};
// player sections {left 3.0, up 3.5} and {right 6.0, down 6.5}. The tones last kToneSec.
inline constexpr double kRushingDadNotesSec[] = {1.0, 1.5, 2.0, 4.5, 5.0};
inline constexpr double kRushingBfNotesSec[] = {3.0, 3.5, 6.0, 6.5};
inline constexpr double kToneSec = 0.03;
inline constexpr int kTrackRate = 44100;
}  // namespace playground_test
