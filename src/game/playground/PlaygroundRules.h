#pragma once
// The playground's pure rules: which songs are the rainbow songs, the three Test1 unlock steps and
// what one sung note does to their counters, the progress texts in their two formats, and how an
// arrow picks the note it sings. No nodes, no store: the controllers read the store and call these.
//
// Unlock steps of a song, in order (Test1):
//   music   100 notes          text while counting: count + "%"           ("12%")
//   swap    150 further notes  count / 1.5 in the "#.#" format + "%"      ("66.7%", ".7%")
//   battle  200 further notes  count x 0.5 in the "#.#" format + "%"      ("0.5%", "100%")
//           (rainbow songs: 150 notes right after the music, count / 1.5, no swap step)
// A screen that is (re)built shows the counters with one decimal instead: the music count itself
// ("12.0%"), the swap and battle values cut to whole numbers first ("66.0%").
//
// Note choice, decided here (the chart and the stored choice may disagree):
//   - a stored choice outside the direction's list (fewer notes than the choice, or a damaged
//     value) sings note 0, the note every player owns from the start, and shows note 0 as chosen;
//   - a direction without notes sings nothing and counts nothing (the arrow still pops);
//   - notes of direction 4 (an extra opponent phrase of one chart) join direction 0, the arrow they
//     are drawn with in the section view; any direction is folded into 0..3 the same way.
#include "game/charts/Note.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace playground {

inline constexpr int kBgmNotes = 100;
inline constexpr int kBfNotes = 150;
inline constexpr int kBattleNotes = 200;
inline constexpr int kRainbowBattleNotes = 150;

// The number formats of the progress texts.
// "#.#": at most one decimal, no trailing ".0", no leading zero, nothing at all for 0 ("12", ".7", "").
std::string FormatHashDotHash(double value);
// Exactly one decimal ("12.0").
std::string FormatOneDecimal(double value);

// Texts of a screen being set up (one decimal).
std::string BgmSetupText(int progress);                         // "12.0%"
std::string BfSetupText(int progressBf);                        // (int)(count / 1.5): "66.0%"
std::string BattleSetupText(int progressBattle, bool rainbow);  // (int)(count / 1.5) or (int)(count x 0.5)
// Texts right after a sung note.
std::string BgmStepText(int progress);                         // "12%"
std::string BfStepText(int progressBf);                        // "#.#" of count / 1.5
std::string BattleStepText(int progressBattle, bool rainbow);  // "#.#" of count / 1.5 or count x 0.5

// The unlocks of a song's Test1 steps.
struct Test1Unlocks {
  bool bgm = false;   // UNLOCK_BGM_TEST1
  bool bf = false;    // UNLOCK_BF_TEST1
  bool play = false;  // UNLOCK_PLAY_TEST1
};

struct Test1Counters {
  int progress = 0;        // notes towards the music
  int progressBf = 0;      // towards the swap
  int progressBattle = 0;  // towards the battle
};

enum class Test1Step { None, Bgm, Bf, Battle };

// What one sung note did.
struct SungNote {
  Test1Step counted = Test1Step::None;  // the counter that grew (None: every step open already)
  bool unlocks = false;                 // that step's threshold is reached now
  std::string text;                     // the counter's new progress text
};

// Counts one sung note on the first step still locked (advancing `counters`).
SungNote CountSungNote(bool rainbow, const Test1Unlocks& unlocks, Test1Counters& counters);

// --- note choice ---

// Direction 0..3 of a note's `direct` (4 folds to 0, negatives fold up).
int NoteLane(int direct);
// A character's notes per direction, in chart order, from its groups.
std::array<std::vector<Note>, 4> NotesByDirection(const std::vector<std::vector<Note>>& groups);
// The index of the note an arrow sings: `stored` when it is in [0, count), else 0; -1 without notes.
int ChosenNoteIndex(int stored, int count);

// Store sub-keys of the note choice. C is "True" while the bf is shown, D the direction, S the full song.
std::string NoteTestParam(bool bfShown, int direction, std::string_view song);                       // C_D_S
std::string UnlockNoteTestParam(bool bfShown, int direction, std::string_view song, int noteIndex);  // C_D_S_I

// Scale the arrow buttons are shown at for a note skin (some skins' art is drawn smaller).
float NoteSkinDisplayScale(int skin);

// --- Test2 (section by section) ---
//
// Its own three steps per song: the music opens when the furthest opponent note reached is the
// opponent's last note; then 150 counted taps open the swap and 200 more the battle (rainbow songs:
// 150 taps from the music to the battle, no swap). Taps count only once the music is open, right or
// wrong; auto-play counts nothing. Texts of a screen being set up show one decimal of the values
// themselves (count / 1.5 = "66.7%", not cut to a whole number as in Test1).

inline constexpr int kTest2BfTaps = 150;
inline constexpr int kTest2BattleTaps = 200;
inline constexpr int kTest2RainbowBattleTaps = 150;

// The music's progress while it is locked: (int)(reached x 100 / count) with one decimal ("40.0%").
std::string Test2BgmSetupText(int lastestDadNote, int dadNoteCount);
// The same right after a note was reached: two decimals ("33.33%"). A song without opponent notes: "0.00%".
std::string Test2BgmStepText(int lastestDadNote, int dadNoteCount);
std::string Test2BfSetupText(int progressBf);                        // count / 1.5, one decimal
std::string Test2BattleSetupText(int progressBattle, bool rainbow);  // count / 1.5 or count x 0.5

// What one tap of Test2 did: the counter that grew (Bf or Battle; None while the music is locked or
// every step is open), whether its threshold is reached now, its new "#.#" text.
SungNote CountTest2Tap(bool rainbow, const Test1Unlocks& unlocks, Test1Counters& counters);

// The index of the section to lay out: a section index at or past the end (the last one was
// finished, or a remembered index the chart no longer has) starts over at 0.
int WrapSection(int section, int sectionCount);

// The pop of a tapped note button after the common 1.2 pop: the scale it jumps to at once (0: no
// jump) and the one it settles to in 0.1 s.
struct NotePop {
  float jump = 0;
  float settle = 1;
};
NotePop Test2NotePop(int skin);

}  // namespace playground
