#pragma once
// One parsed chart note, the record both chart readers produce (SongReader.h).
// Battle notes carry milliseconds in `time` and `length`; playground notes carry seconds.
#include <cstdint>
#include <string>

struct Note {
  float time = 0;              // start: ms from the chart's start (battle) or seconds (playground)
  int32_t direct = 0;          // lane 0 left, 1 down, 2 up, 3 right (4: an extra playground note)
  float length = 0;            // sustain: ms as written (battle, 0 = tap) or seconds (playground, never 0)
  std::string charToSwap;      // "" or the key of the character that takes over the note's side
  bool isGfNote = false;       // sung by the side character instead of the side's main character
  int32_t indexInSection = 0;  // running number within its side, from 1 (playground reader only)
};

// Sort order of note lists: by time, earliest first.
inline bool NoteTimeLess(const Note& a, const Note& b) { return a.time < b.time; }
