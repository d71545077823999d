#pragma once
// Draws a character of a given style in one pose frame. Every figure stands with its feet on
// the bottom centre of the frame (floating ones hover above it), so all frames of a sheet share
// one pivot. Poses: idle (a bob loop) and the four sing poses, each a strong first frame that
// settles over the following ones.
#include "CharacterStyle.h"
#include "Draw.h"

namespace contentgen::art {

enum class PoseKind { Idle = -1, Left = 0, Down = 1, Up = 2, Right = 3 };

// Untrimmed frame size shared by every character sheet.
inline constexpr int kCharFrameWidth = 600;
inline constexpr int kCharFrameHeight = 560;
// Feet stand this far above the frame's bottom edge (room for soles and outlines).
inline constexpr int kCharFootMargin = 12;
// Frames per state.
inline constexpr int kIdleFrames = 8;
inline constexpr int kSingFrames = 4;

// One frame of a pose, drawn into a new kCharFrameWidth x kCharFrameHeight image.
Image PaintCharacterFrame(const CharacterStyle& style, PoseKind pose, int frame);
// The character's head only, centred in a size x size image (health-bar and list icons).
Image PaintCharacterPortrait(const CharacterStyle& style, int size);

}  // namespace contentgen::art
