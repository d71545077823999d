/*
 * Turns the playground's counters into unlocks and progress texts, and stored note choices into
 * list positions and store keys. The counting functions find the first step still locked, advance
 * its counter in the caller's struct and report the new text and whether the threshold is reached.
 * They do not change the unlock flags, so the caller has to record an unlock before the next note
 * is counted.
 */
#include "game/playground/PlaygroundRules.h"

#include "game/battle/NoteSkins.h"

#include <fmt/format.h>

#include <cmath>

namespace playground {

// Rounds to one decimal and then trims: 66.67 gives "66.7", 12 gives "12", 0.67 gives ".7". The
// sign is set aside first so that the tests for zero and for a leading zero also work on negative
// values; -0.04 ends as an empty text, without a sign.
std::string FormatHashDotHash(double value) {
  std::string s = fmt::format("{:.1f}", value);
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  if (s == "0") return "";  // "#" shows no digit for a zero
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  return negative ? "-" + s : s;
}

std::string FormatOneDecimal(double value) { return fmt::format("{:.1f}", value); }

namespace {
// The counts are cut to whole numbers the way a cast does (towards zero).
double Cut(double v) { return std::trunc(v); }
}  // namespace

std::string BgmSetupText(int progress) { return FormatOneDecimal(progress) + "%"; }
// Cut before formatting: a count of 100 is 66.67, shown as "66.0%", while BfStepText shows "66.7%"
// for it.
std::string BfSetupText(int progressBf) { return FormatOneDecimal(Cut(progressBf / 1.5)) + "%"; }
std::string BattleSetupText(int progressBattle, bool rainbow) {
  return FormatOneDecimal(Cut(rainbow ? progressBattle / 1.5 : progressBattle * 0.5)) + "%";
}

std::string BgmStepText(int progress) { return std::to_string(progress) + "%"; }
std::string BfStepText(int progressBf) { return FormatHashDotHash(progressBf / 1.5) + "%"; }
std::string BattleStepText(int progressBattle, bool rainbow) {
  return FormatHashDotHash(rainbow ? progressBattle / 1.5 : progressBattle * 0.5) + "%";
}

// The music comes first, then the swap, then the battle; rainbow songs skip the swap. The 100th
// note takes progress from 99 to 100 and returns "100%" with unlocks set. Thresholds are tested
// with >=, so a counter already past its limit still unlocks on the next note.
SungNote CountSungNote(bool rainbow, const Test1Unlocks& u, Test1Counters& c) {
  SungNote r;
  if (!u.bgm) {
    r.counted = Test1Step::Bgm;
    r.text = BgmStepText(++c.progress);
    r.unlocks = c.progress >= kBgmNotes;
  } else if (rainbow || u.bf) {
    // Every step is open: no counter moves, and the result keeps None and an empty text.
    if (u.play) return r;
    r.counted = Test1Step::Battle;
    ++c.progressBattle;
    r.text = BattleStepText(c.progressBattle, rainbow);
    r.unlocks = c.progressBattle >= (rainbow ? kRainbowBattleNotes : kBattleNotes);
  } else {
    r.counted = Test1Step::Bf;
    r.text = BfStepText(++c.progressBf);
    r.unlocks = c.progressBf >= kBfNotes;
  }
  return r;
}

// The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
// again: -1 gives 3, 4 gives 0, 5 gives 1.
int NoteLane(int direct) { return ((direct % 4) + 4) % 4; }

// Keeps the order of groups and of notes within them. Stored choices and unlocks refer to
// positions in these lists, so another order would attach them to different notes.
std::array<std::vector<Note>, 4> NotesByDirection(const std::vector<std::vector<Note>>& groups) {
  std::array<std::vector<Note>, 4> lists;
  for (const auto& group : groups)
    for (const Note& n : group) lists[static_cast<size_t>(NoteLane(n.direct))].push_back(n);
  return lists;
}

int ChosenNoteIndex(int stored, int count) {
  if (count <= 0) return -1;
  return stored >= 0 && stored < count ? stored : 0;
}

// Part of the saved data's keys, for example "True_2_" followed by the song; a changed format
// would no longer find earlier choices.
std::string NoteTestParam(bool bfShown, int direction, std::string_view song) {
  return fmt::format("{}_{}_{}", bfShown ? "True" : "False", direction, song);
}

std::string UnlockNoteTestParam(bool bfShown, int direction, std::string_view song, int noteIndex) {
  return fmt::format("{}_{}_{}_{}", bfShown ? "True" : "False", direction, song, noteIndex);
}

float NoteSkinDisplayScale(int skin) { return battle::ArrowScale(skin); }

// 1 of 3 notes is 33.33, cut and shown as "33.0%". The early return avoids dividing by zero.
std::string Test2BgmSetupText(int lastestDadNote, int dadNoteCount) {
  if (dadNoteCount <= 0) return FormatOneDecimal(0) + "%";
  return FormatOneDecimal(Cut(lastestDadNote * 100.0 / dadNoteCount)) + "%";
}

std::string Test2BgmStepText(int lastestDadNote, int dadNoteCount) {
  if (dadNoteCount <= 0) return "0.00%";
  return fmt::format("{:.2f}%", lastestDadNote * 100.0 / dadNoteCount);
}

std::string Test2BfSetupText(int progressBf) { return FormatOneDecimal(progressBf / 1.5) + "%"; }
std::string Test2BattleSetupText(int progressBattle, bool rainbow) {
  return FormatOneDecimal(rainbow ? progressBattle / 1.5 : progressBattle * 0.5) + "%";
}

SungNote CountTest2Tap(bool rainbow, const Test1Unlocks& u, Test1Counters& c) {
  SungNote r;
  // The swap flag counts here too: on a normal song with play set but the swap still locked, taps
  // go on counting towards the swap.
  if (!u.bgm || (u.play && (rainbow || u.bf))) return r;
  if (rainbow || u.bf) {
    r.counted = Test1Step::Battle;
    ++c.progressBattle;
    r.text = BattleStepText(c.progressBattle, rainbow);
    r.unlocks = c.progressBattle >= (rainbow ? kTest2RainbowBattleTaps : kTest2BattleTaps);
  } else {
    r.counted = Test1Step::Bf;
    r.text = BfStepText(++c.progressBf);
    r.unlocks = c.progressBf >= kTest2BfTaps;
  }
  return r;
}

// With three sections, 3 and -1 both give 0. An empty chart gives 0 as well, which is then not a
// valid index.
int WrapSection(int section, int sectionCount) { return section >= 0 && section < sectionCount ? section : 0; }

NotePop Test2NotePop(int skin) {
  switch (skin) {
    case 4:
    case 12:
    case 13:
    case 21:
      return {1.6f, 1.4f};
    case 11:
      return {1.8f, 1.6f};
    case 20:
    case 24:
      return {1.5f, 1.3f};
    // Other skins make no extra jump and settle at their normal size.
    default:
      return {0, 1};
  }
}

}  // namespace playground
