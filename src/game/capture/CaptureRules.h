#pragma once
// The rules of the recording scenes, free of nodes: copy counts and how keys cycle them, the
// volume and spread of each count, where copies stand, the note icons' states and scales, how
// phrases are picked, and the automatic sequence of the sound scene. The scene controllers
// (VideoCap.h, VideoCapCrowd.h, VideoCapXXDelay.h) call these and show the result.
#include "engine/core/Math.h"
#include "game/charts/Note.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace capture {

// The generator every choice of the scenes draws from: seeded once per process, so a headless run
// with the same steps makes the same choices.
std::mt19937& Random();
// A uniform draw in [lo, hi).
float RandomRange(float lo, float hi);
// A uniform integer in [0, n); 0 when n <= 0.
int RandomIndex(int n);

// --- copy counts ---
// VideoCapXX and VideoCapXXWithSound: 1 -> 2 -> 5 -> 20 -> 100 -> 1 (any other count: 100).
int NextCountXX(int number);
// VideoCapXXDelay: 1 -> 2 -> 20 -> 100 -> 400 -> 1600 -> 1 (any other count: 1).
int NextCountDelay(int number);
// Source volume of each copy at a VideoCapXX count: 1, 1, 0.5, 0.5, 0.15 (others: 0.15).
float VolumeXX(int number);
// VideoCapXXDelay's spread T: max(clip, 0.5 s) for one copy, 1 s for 2 and 20, 1.5 s for 100,
// 2 s for 400, 3 s for 1600 (and for any larger count).
double SpreadDelaySec(int number, double clipLengthSec);

// Where `count` copies stand inside `area` (world units): the column count that gives the largest
// cells, rows filled from the top, the last row centred; one copy stands at the centre. Anchors are
// cell centres; `cell` is a cell's size.
struct CrowdLayout {
  std::vector<engine::Vec2> anchors;
  engine::Vec2 cell{0, 0};
};
CrowdLayout LayoutCrowd(int count, engine::Rect area);

// --- phrases ---
// Group index after `section` with `groups` groups: wraps to 0 at the end (and for an empty chart).
int WrapSection(int section, int groups);
// The first `maxGroups` groups (all when fewer) joined into one list, in order.
std::vector<Note> Flatten(const std::vector<std::vector<Note>>& groups, int maxGroups);
// A copy's start in the song: the first note's time shifted by `shift`, never before 0.
double ShiftedStart(double firstNoteSec, double shift);
// The phrase a crowd member sings: the notes of the opponent's first group that start within
// `maxSec` of its first note (at least that note). Empty without groups.
std::vector<Note> OpeningPhrase(const std::vector<std::vector<Note>>& groups, double maxSec);
// Start and end (seconds of the song) of a phrase: first note's time to the last note's end.
struct Span {
  double start = 0, end = 0;
  double Length() const { return end - start; }
};
Span PhraseSpan(const std::vector<Note>& phrase);

// --- note icons ---
// "Note<skin> <lane mod 4>", "Note<skin> <lane mod 4> click", "effect<effect> <lane mod 4>".
std::string IconState(int skin, int lane);
std::string IconClickState(int skin, int lane);
std::string IconEffectState(int effect, int lane);
// A played icon grows to 1.2 over 0.1 s, then jumps to `jump` and settles to `settle` over 0.1 s:
// skins 4, 12, 13, 21: 1.6 -> 1.4; 20, 24: 1.5 -> 1.3; 11: 1.8 -> 1.6; every other: 1.2 -> 1.0.
struct IconSettle {
  float jump = 1.2f;
  float settle = 1.0f;
};
IconSettle SettleOf(int skin);
// Whether a pressed lane (0..3) plays the note: its lane mod 4 equals it.
bool LaneMatches(int pressedLane, const Note& note);
// When a played group is over: after max(last note's length, 0.5) s.
double NextGroupDelaySec(const Note& lastNote);

// --- the sound scene's automatic sequence ---
// One step of a count's sequence: wait, then (with `play`) every copy plays.
struct AutoStep {
  double waitSec = 0;
  bool play = false;
};
// The steps at a count after the first wait of 3 s: 1 plays once and waits 3 s; 2 and 5 play three
// times 3 s apart and wait 3 s; 20 and 100 play three times 3 s apart, six more times half a clip
// apart, and wait 3 s. The count moves on when the steps are done.
std::vector<AutoStep> AutoSequence(int number, double clipLengthSec);
// What follows the sequence of a count: the next count; at count 1 right after a full cycle the
// next song; after count 100 the cycle ends there, for the song "z" the sequence stops.
enum class AutoNext { NextCount, NextSong, Stop };
AutoNext AfterSequence(int number, bool cycleJustEnded, const std::string& canonicalSong);

}  // namespace capture
