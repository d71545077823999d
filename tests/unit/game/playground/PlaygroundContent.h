#pragma once
// Small real content for the playground's tests, written as built-in resources: the characters
// "Rush" and "BF" (poses "idle" and "0".."3"), the icons, note skin 0 and hit effect 0, a stage
// background "Background/Week0" (and Week1), the song "demise" (chart and both tracks, 8 s each).
// The chart's opponent has notes left, down (one held), up, left, up and none right; the player has
// one of each direction.
#include <filesystem>
#include <string>

namespace playground_test {

// Writes the content under `builtin` (a folder to give Resources::SetRoot).
void WriteContent(const std::filesystem::path& builtin);

// Opponent notes of the chart, seconds: left 1.0, down 1.5 (held 0.6), up 2.0, left 2.5, up 3.0.
inline constexpr double kFirstDadNoteSec = 1.0;
inline constexpr double kHeldDownNoteSec = 1.5;
inline constexpr double kHeldDownLengthSec = 0.6;
inline constexpr double kTapLengthSec = 0.5;  // a beat at 120 bpm

}  // namespace playground_test
