#pragma once
// Where a player's note is along its lane, and what that means. Depth s is how far the note has moved
// below its lane's spawn anchor; it grows at v units per millisecond from the moment the note was due
// (its chart time on the spawn clock), so a note's place depends only on its time and the clock.
//
//   depth 0          spawn anchor
//   H - 520          the note becomes hittable (raw units, not scaled)
//   H - c(305)       the hit line, where a press is perfect
//   l + H - 280      a long note's tail has fully passed while held (l + 120 + H - 400)
//   a + H - 280      a hittable note that was never pressed is missed (a = l + 120, or 240 for a tap)
//   2H               the end of the lane
#include "game/rules/BattleTypes.h"
#include "game/rules/ScreenMetrics.h"

namespace battle {

// Tail length l in layout units of a chart sustain (ms): what lies beyond c(120) at speed v, capped
// at H; 0 (a tap note) for sustains up to c(120) / v.
float TailLength(float sustainMs, const ScreenMetrics& m);
// Depth after elapsedMs on the lane: 2H x clamp(elapsed / travel time, 0, 1).
float DepthAt(double elapsedMs, const ScreenMetrics& m);
// Depth of the hit line, H - c(305).
float HitLineDepth(const ScreenMetrics& m);
// Depth at which a moving note becomes hittable, H - 520.
float ZoneDepth(const ScreenMetrics& m);
// Depth at which a hittable note is missed; tail = l (0 for a tap).
float MissDepth(float tail, const ScreenMetrics& m);
// Depth at which a held long note's tail has fully passed.
float HoldEndDepth(float tail, const ScreenMetrics& m);
// Distance of a note at `depth` from the hit line, |H - c(305) - depth|.
float DistanceFromHitLine(float depth, const ScreenMetrics& m);
// Where a note at `depth` is drawn when the player scrolls at `speed` times the travel speed: the
// distance to the hit line scaled, the hit line itself in place. Only drawing uses it; judging keeps
// the depth.
float ShownDepth(float depth, const ScreenMetrics& m, float speed);
// Lead-in from the start of spawning to the start of the music, (H - c(290)) / v milliseconds.
float LeadInMs(const ScreenMetrics& m);

// What a note at `depth` with `status` must do now (one transition; mutually exclusive by status).
enum class NoteCheck { None, Miss, HoldEnd, EnterZone };
NoteCheck CheckNote(NoteItemStatus status, float depth, float tail, const ScreenMetrics& m);

}  // namespace battle
