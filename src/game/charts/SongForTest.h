#pragma once
// The playground reader's result: each side's phrases (groups of at most 15 notes, times in seconds).
#include "game/charts/Note.h"

#include <cstdint>
#include <vector>

struct SongForTest {
  std::vector<std::vector<Note>> dadNotes;  // the opponent's groups, in song order
  std::vector<std::vector<Note>> bfNotes;   // the player's groups, in song order
  int32_t dadNoteCount = 0;                 // opponent notes after the cuts (0 until counted)
  int32_t bfNoteCount = 0;                  // player notes after the cuts (0 until counted)
};
