/*
 * Checks parsed chart notes and answers with text instead of failing, so each caller decides how
 * to react. CheckNote holds the limits of a single note; CheckBattle, CheckTest and CheckFirst add
 * the ordering, grouping and numbering rules of their own result shape. Nothing here changes a
 * song or keeps state between calls.
 */
#pragma once
// What every reader result must satisfy whatever the chart text held. Shared by the fuzz targets
// (which trap on a violation) and the unit tests (which report it). Answers "" or the first violation.
#include "game/charts/SongReader.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace chart_invariants {

// maxDirect is inclusive, so 3 admits 0 to 3. With seconds set, a zero or negative length is
// refused; without it any finite length passes.
inline std::string CheckNote(const Note& n, int maxDirect, bool seconds) {
  if (n.direct < 0 || n.direct > maxDirect) return "direct " + std::to_string(n.direct) + " out of range";
  if (!std::isfinite(n.time) || !std::isfinite(n.length)) return "time or length not finite";
  if (seconds && !(n.length > 0)) return "a playground note without length";
  return "";
}

// Neighbours that compare equal pass, and so does an empty list.
inline bool Sorted(const std::vector<Note>& notes) { return std::is_sorted(notes.begin(), notes.end(), NoteTimeLess); }

inline std::string CheckBattle(const SongForBattle& song, bool phantasm) {
  if (!std::isfinite(song.timeFinishSong)) return "timeFinishSong not finite";
  if (!Sorted(song.dadNotes)) return "dadNotes not sorted";
  // phantasm waives the order of bfNotes alone; dadNotes must be sorted even then.
  if (!phantasm && !Sorted(song.bfNotes)) return "bfNotes not sorted";
  for (const auto* side : {&song.dadNotes, &song.bfNotes}) {
    for (const Note& n : *side) {
      if (auto why = CheckNote(n, 3, false); !why.empty()) return why;
      if (n.indexInSection != 0) return "a battle note with a number";
    }
  }
  return "";
}

// `counted`: after GetSongDataForTest (numbers 1..count per side).
inline std::string CheckTest(const SongForTest& song, bool counted, int maxDirect) {
  for (const auto* side : {&song.dadNotes, &song.bfNotes}) {
    int32_t index = 0;
    for (const auto& group : *side) {
      if (group.empty() || group.size() > static_cast<size_t>(SongReader::NOTE_PER_SECTION))
        return "group size " + std::to_string(group.size());
      if (!Sorted(group)) return "group not sorted";
      for (const Note& n : group) {
        if (auto why = CheckNote(n, maxDirect, true); !why.empty()) return why;
        if (!n.charToSwap.empty() || n.isGfNote) return "a playground note with a tag";
        // The index runs on across the groups of one side and restarts for the other: groups of 3
        // and 2 notes must carry 1 to 3, then 4 and 5. Uncounted notes must hold 0.
        if (n.indexInSection != (counted ? ++index : 0)) return "numbering broken";
      }
    }
    if (counted && index != (side == &song.dadNotes ? song.dadNoteCount : song.bfNoteCount))
      return "count differs from the notes";
  }
  if (!counted && (song.dadNoteCount != 0 || song.bfNoteCount != 0)) return "basic read counted";
  return "";
}

inline std::string CheckFirst(const std::vector<Note>& phrase, int maxDirect) {
  for (size_t i = 0; i < phrase.size(); ++i) {
    if (auto why = CheckNote(phrase[i], maxDirect, true); !why.empty()) return why;
    if (phrase[i].indexInSection != static_cast<int32_t>(i + 1)) return "preview not numbered from 1";
  }
  return "";
}

}  // namespace chart_invariants
