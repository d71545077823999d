#pragma once
// How a press and a hold are judged. A press is judged by the note's distance from the hit line at the
// moment of the press; a long note's hold by how long it was held against the tail's duration.
//
//   distance d            press        held time h (of duration D)   hold
//   d <= c(65)            SICK         h >= 0.75 D                   SICK
//   c(65) < d <= c(130)   GOOD         0.5 D <= h < 0.75 D           GOOD
//   c(130) < d <= c(200)  BAD          0.25 D <= h < 0.5 D           BAD
//   d > c(200)            SHIT         h < 0.25 D                    SHIT
#include "game/rules/BattleTypes.h"
#include "game/rules/ScreenMetrics.h"

namespace battle {

// The press judgement for a note `distance` layout units from the hit line.
EatType JudgeByDistance(float distance, const ScreenMetrics& m);
// The hold judgement for a long note held heldMs of its durationMs.
EatType JudgeHold(double heldMs, float durationMs);

}  // namespace battle
