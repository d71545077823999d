#pragma once
// The battle reader's result: both sides' notes in milliseconds, and an optional early end.
#include "game/charts/Note.h"

#include <vector>

struct SongForBattle {
  std::vector<Note> dadNotes;  // the opponent's notes, earliest first
  std::vector<Note> bfNotes;   // the player's notes, earliest first (for "phantasm" the opponent's moved notes follow)
  float timeFinishSong = 0;    // seconds; 0 = the battle plays to the end of the song audio
};
