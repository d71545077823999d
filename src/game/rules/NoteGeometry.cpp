/*
 * Converts time on the lane into a depth and compares it with the zone, miss and hold-end depths
 * to pick a note's next transition. The depth comes from the clock alone, so nothing is stored
 * between frames.
 */
#include "game/rules/NoteGeometry.h"

#include <algorithm>
#include <cmath>

namespace battle {

float TailLength(float sustainMs, const ScreenMetrics& m) {
  const float units = sustainMs * m.v;
  // At H 1920 and v 1.92, a 500 ms sustain is 960 units and leaves a tail of 840.
  const float tail = units > m.C(120) ? units - m.C(120) : 0.f;
  return std::min(tail, m.H);
}

float DepthAt(double elapsedMs, const ScreenMetrics& m) {
  // The clamp holds a note that is not yet due at depth 0 and a late one at 2H.
  const double k = std::clamp(elapsedMs / static_cast<double>(m.TravelMs()), 0.0, 1.0);
  return static_cast<float>(2.0 * m.H * k);
}

float ShownDepth(float depth, const ScreenMetrics& m, float speed) {
  const float line = HitLineDepth(m);
  return line - (line - depth) * speed;
}

float HitLineDepth(const ScreenMetrics& m) { return m.H - m.C(305); }
float ZoneDepth(const ScreenMetrics& m) { return m.H - 520.f; }

namespace {
// At H 1920 a tap is therefore missed at 240 + 1640 = 1880.
float Reach(float tail) { return tail > 0 ? tail + 120.f : 240.f; }
}  // namespace

float MissDepth(float tail, const ScreenMetrics& m) { return Reach(tail) + m.H - 280.f; }
float HoldEndDepth(float tail, const ScreenMetrics& m) { return Reach(tail) + m.H - 400.f; }

float DistanceFromHitLine(float depth, const ScreenMetrics& m) { return std::fabs(m.H - m.C(305) - depth); }

float LeadInMs(const ScreenMetrics& m) { return (m.H - m.C(290)) / m.v; }

// A moving note already past its miss depth still enters the zone first; the miss comes with a
// later check.
NoteCheck CheckNote(NoteItemStatus status, float depth, float tail, const ScreenMetrics& m) {
  if (status == NoteItemStatus::CANEAT && depth >= MissDepth(tail, m)) return NoteCheck::Miss;
  if (status == NoteItemStatus::EATING && depth >= HoldEndDepth(tail, m)) return NoteCheck::HoldEnd;
  if (status == NoteItemStatus::MOVING && depth >= ZoneDepth(m)) return NoteCheck::EnterZone;
  return NoteCheck::None;
}

}  // namespace battle
