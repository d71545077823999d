/*
 * Turns counts, skins, note groups and areas into plain values for the scene controllers. The
 * generator behind Random is the only state kept between calls, so the order in which callers draw
 * decides what they get. Odd input falls to a default branch or is clamped instead of failing.
 * Chart lanes pass through one local helper that reduces them to 0..3 before they name an icon
 * state or are compared with a key.
 */
#include "game/capture/CaptureRules.h"

#include "game/battle/NoteSkins.h"

#include <algorithm>
#include <cmath>

namespace capture {

std::mt19937& Random() {
  static std::mt19937 rng(0x5eed1);
  return rng;
}

float RandomRange(float lo, float hi) {
  // Written as a negation so that a NaN bound also returns lo; the distribution below requires lo
  // <= hi.
  if (!(hi > lo)) return lo;
  const float v = std::uniform_real_distribution<float>(lo, hi)(Random());
  return v < hi ? v : lo;  // the distribution may round up to hi
}

int RandomIndex(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(Random()); }

int NextCountXX(int number) {
  switch (number) {
    case 1:
      return 2;
    case 2:
      return 5;
    case 5:
      return 20;
    case 20:
      return 100;
    case 100:
      return 1;
    default:
      return 100;
  }
}

int NextCountDelay(int number) {
  switch (number) {
    case 1:
      return 2;
    case 2:
      return 20;
    case 20:
      return 100;
    case 100:
      return 400;
    case 400:
      return 1600;
    default:
      return 1;
  }
}

float VolumeXX(int number) {
  switch (number) {
    case 1:
    case 2:
      return 1.f;
    case 5:
    case 20:
      return 0.5f;
    default:
      return 0.15f;
  }
}

double SpreadDelaySec(int number, double clipLengthSec) {
  if (number <= 1) return std::max(clipLengthSec, 0.5);
  if (number <= 20) return 1.0;
  if (number <= 100) return 1.5;
  if (number <= 400) return 2.0;
  return 3.0;
}

CrowdLayout LayoutCrowd(int count, engine::Rect area) {
  CrowdLayout layout;
  if (count <= 0 || area.w <= 0 || area.h <= 0) return layout;
  // The column count whose square-ish cells use the area best.
  int columns = 1;
  float best = 0;
  // Five copies in a 16 x 9 area: 1 to 5 columns give square cells of 1.8, 3, 4.5, 4 and 3.2, so 3
  // columns and 2 rows win. The small margin keeps the fewer columns on a tie.
  for (int c = 1; c <= count; ++c) {
    const int rows = (count + c - 1) / c;
    const float cell = std::min(area.w / c, area.h / rows);
    if (cell > best + 1e-6f) {
      best = cell;
      columns = c;
    }
  }
  const int rows = (count + columns - 1) / columns;
  const float cellW = area.w / columns, cellH = area.h / rows;
  layout.cell = {cellW, cellH};
  for (int i = 0; i < count; ++i) {
    const int row = i / columns;
    // Only the last row can be short. In the five-copy example it holds 2, which stand half a cell
    // left and right of the middle.
    const int inRow = std::min(columns, count - row * columns);
    const int col = i % columns;
    const float x = area.x + area.w * 0.5f + (col - (inRow - 1) * 0.5f) * cellW;
    // World y grows upwards, so row 0 is measured down from the area's top edge.
    const float y = area.y + area.h - (row + 0.5f) * cellH;
    layout.anchors.push_back({x, y});
  }
  return layout;
}

int WrapSection(int section, int groups) { return section >= groups || section < 0 ? 0 : section; }

std::vector<Note> Flatten(const std::vector<std::vector<Note>>& groups, int maxGroups) {
  std::vector<Note> notes;
  // A negative limit is clamped before the cast, which would otherwise turn it into a huge size.
  const size_t n = std::min(groups.size(), static_cast<size_t>(std::max(0, maxGroups)));
  for (size_t g = 0; g < n; ++g) notes.insert(notes.end(), groups[g].begin(), groups[g].end());
  return notes;
}

double ShiftedStart(double firstNoteSec, double shift) { return std::max(0.0, firstNoteSec + shift); }

std::vector<Note> OpeningPhrase(const std::vector<std::vector<Note>>& groups, double maxSec) {
  std::vector<Note> phrase;
  for (const auto& group : groups) {
    if (group.empty()) continue;
    const float first = group.front().time;
    for (const Note& n : group)
      if (phrase.empty() || n.time - first < maxSec) phrase.push_back(n);
    break;
  }
  return phrase;
}

Span PhraseSpan(const std::vector<Note>& phrase) {
  Span s;
  if (phrase.empty()) return s;
  s.start = phrase.front().time;
  s.end = s.start;
  // Takes the latest end, not the last note's: a note at 1 s lasting 2 s outlasts one at 2 s with
  // no length, and the span ends at 3 s.
  for (const Note& n : phrase) s.end = std::max(s.end, static_cast<double>(n.time) + n.length);
  return s;
}

namespace {
// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1, then
// 3.
int Lane(int lane) { return ((lane % 4) + 4) % 4; }
}  // namespace

std::string IconState(int skin, int lane) { return battle::ReceptorState(skin, Lane(lane)); }
std::string IconClickState(int skin, int lane) { return battle::ArrowState(skin, Lane(lane)); }
std::string IconEffectState(int effect, int lane) { return battle::EffectState(effect, Lane(lane)); }

IconSettle SettleOf(int skin) { return {battle::ReceptorPressScale(skin), battle::ArrowScale(skin)}; }

bool LaneMatches(int pressedLane, const Note& note) { return pressedLane == Lane(note.direct); }

double NextGroupDelaySec(const Note& lastNote) { return std::max(static_cast<double>(lastNote.length), 0.5); }

std::vector<AutoStep> AutoSequence(int number, double clipLengthSec) {
  std::vector<AutoStep> steps;
  if (number <= 1) {
    steps = {{0, true}, {3, false}};
    return steps;
  }
  steps = {{0, true}, {3, true}, {3, true}};
  if (number >= 20) {
    // The floor of 0.1 s keeps a missing or empty clip from firing all six plays at once. At count
    // 20 with a 3 s clip the waits are 0, 3, 3, six times 1.5, then 3: 18 s in all.
    const double half = std::max(clipLengthSec * 0.5, 0.1);
    for (int i = 0; i < 6; ++i) steps.push_back({half, true});
  }
  steps.push_back({3, false});
  return steps;
}

AutoNext AfterSequence(int number, bool cycleJustEnded, const std::string& canonicalSong) {
  // The flag tells the return to one copy from the first visit, which goes on to the next count.
  if (number == 1 && cycleJustEnded) return AutoNext::NextSong;
  if (number >= 100 && canonicalSong == "z") return AutoNext::Stop;
  return AutoNext::NextCount;
}

}  // namespace capture
