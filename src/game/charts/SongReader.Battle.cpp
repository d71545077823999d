// The battle reader: sides and lanes by layout, tags, the "phantasm" move and the opponent windows.
#include "game/charts/ChartLayout.h"
#include "game/charts/ContentCases.h"
#include "game/charts/SongReader.h"

#include <algorithm>
#include <new>

namespace {

// A note before sorting: small, so that sorting a large chart moves 16 bytes per note, not a Note.
struct PendingNote {
  float time;
  float length;
  uint32_t entry;  // its entry in the chart
  int8_t direct;
  bool isGfNote;
  bool swaps;  // its tag is one of the swap characters
};

bool Earlier(const PendingNote& a, const PendingNote& b) {
  // Equal times keep the chart's order (the entry index breaks the tie), so every sort here is stable.
  return a.time < b.time || (!(b.time < a.time) && a.entry < b.entry);
}

// One side's notes as read, and where each section's run of them starts.
struct PendingSide {
  std::vector<PendingNote> notes;
  std::vector<std::size_t> runStarts;
};

// Sorts one side by time and makes its notes. Sections come in song order, so sorting each
// section's run usually leaves the whole side sorted; only a side that is not gets a full sort.
std::vector<Note> MakeNotes(PendingSide& side, const ChartDocument& chart) {
  std::vector<PendingNote>& pending = side.notes;
  side.runStarts.push_back(pending.size());
  for (std::size_t r = 0; r + 1 < side.runStarts.size(); ++r) {
    std::sort(pending.begin() + static_cast<std::ptrdiff_t>(side.runStarts[r]),
              pending.begin() + static_cast<std::ptrdiff_t>(side.runStarts[r + 1]), Earlier);
  }
  if (!std::is_sorted(pending.begin(), pending.end(), Earlier)) std::sort(pending.begin(), pending.end(), Earlier);
  std::vector<Note> notes(pending.size());
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const PendingNote& p = pending[i];
    Note& note = notes[i];
    note.time = p.time;
    note.direct = p.direct;
    note.length = p.length;
    note.isGfNote = p.isGfNote;
    if (p.swaps) note.charToSwap = chart.Tag(chart.entries[p.entry]);
  }
  return notes;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Index of the first note tagged with `key`, or -1.
int FirstTagged(const std::vector<Note>& notes, std::string_view key) {
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (notes[i].charToSwap == key) return static_cast<int>(i);
  }
  return -1;
}

// Index of the first note at or after `timeMs`, or -1.
int FirstAtOrAfter(const std::vector<Note>& notes, float timeMs) {
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (notes[i].time >= timeMs) return static_cast<int>(i);
  }
  return -1;
}

// Index of the last note at or before `timeMs`, or -1.
int LastAtOrBefore(const std::vector<Note>& notes, float timeMs) {
  for (std::size_t i = notes.size(); i-- > 0;) {
    if (notes[i].time <= timeMs) return static_cast<int>(i);
  }
  return -1;
}

// Keeps the notes from index `first` on; none when first is -1.
void KeepFrom(std::vector<Note>& notes, int first) {
  if (first < 0) {
    notes.clear();
    return;
  }
  notes.erase(notes.begin(), notes.begin() + first);
}

// "phantasm": the opponent's runs that start at a "Fleetway" note (up to a "SonicFW" note) are sung
// by the player character; they follow the player's own notes, unsorted.
void MoveFleetwayNotes(SongForBattle& song) {
  std::vector<Note> kept;
  bool moving = false;
  for (Note& note : song.dadNotes) {
    if (note.charToSwap == "Fleetway" || (moving && note.charToSwap != "SonicFW")) {
      song.bfNotes.push_back(std::move(note));
      moving = true;
    } else {
      kept.push_back(std::move(note));
      moving = false;
    }
  }
  song.dadNotes = std::move(kept);
}

// The selected opponent takes over at its first tagged note and sings to the end (OpponentTurns::TakeOver).
// A chart that does not tag the opponent is played whole.
void KeepFromOpponentEntry(SongForBattle& song, std::string_view dadKey) {
  const int start = FirstTagged(song.dadNotes, dadKey);
  if (start < 0) return;
  KeepFrom(song.dadNotes, start);
  KeepFrom(song.bfNotes, FirstAtOrAfter(song.bfNotes, song.dadNotes.front().time));
}

// Songs in which several opponents take turns: only the selected opponent's turn is played, from
// its first tagged note (or the song's start for the first opponent) to the next opponent's first
// note, which also ends the battle early.
void CutOpponentWindow(SongForBattle& song, const content::SongFamily& family, std::string_view d) {
  std::vector<Note>& dad = song.dadNotes;
  std::vector<Note>& bf = song.bfNotes;
  const bool rainbow = family.rainbow;
  // The 2D variants share the 3D variants' notes.
  const std::string key =
      rainbow ? ReplaceAll(std::string(d), content::kRainbow2D, content::kRainbow3D) : std::string(d);
  const bool firstOpponent = rainbow ? Contains(d, family.opponent) : d == family.opponent;
  const int start = firstOpponent ? 0 : FirstTagged(dad, key);
  if (start < 0 || dad.empty()) return;  // the opponent has no turn in this chart: play it whole
  KeepFrom(dad, start);
  const float startMs = dad.front().time;

  int end = -1;  // the next opponent's first note
  for (std::size_t i = 0; i < dad.size(); ++i) {
    if (!dad[i].charToSwap.empty() && dad[i].charToSwap != key) {
      end = static_cast<int>(i);
      break;
    }
  }
  if (rainbow && Contains(d, content::kRainbow2D)) {
    dad.front().charToSwap = ReplaceAll(std::move(dad.front().charToSwap), content::kRainbow3D, content::kRainbow2D);
  }
  if (end < 0) {
    KeepFrom(bf, FirstAtOrAfter(bf, startMs));
    return;
  }
  song.timeFinishSong = dad[end].time / 1000.0f;
  // The note just before the next opponent's first note goes too, and the last two player notes
  // at or before the end time.
  dad.resize(static_cast<std::size_t>(std::max(end - 1, 0)));
  const int first = FirstAtOrAfter(bf, startMs);
  const int last = LastAtOrBefore(bf, song.timeFinishSong * 1000.0f);
  const int count = last - first - 1;
  if (first < 0 || last < 0 || count < 1) {
    bf.clear();
    return;
  }
  bf.erase(bf.begin() + first + count, bf.end());
  bf.erase(bf.begin(), bf.begin() + first);
}

}  // namespace

SongForBattle SongReader::ParseSongDataForBattle(const ChartDocument& chart, const BattleChartInput& input) {
  const ChartLayout layout = LayoutOf(chart.songName);
  std::vector<std::string_view> swaps(input.listCharToSwap.begin(), input.listCharToSwap.end());
  std::sort(swaps.begin(), swaps.end());
  PendingSide dad;
  PendingSide bf;
  for (const ChartSection& section : chart.sections) {
    if (!section.hasNotes) continue;
    const bool mustHit = section.mustHitSection;
    dad.runStarts.push_back(dad.notes.size());
    bf.runStarts.push_back(bf.notes.size());
    for (uint32_t k = 0; k < section.entryCount; ++k) {
      const uint32_t index = section.firstEntry + k;
      const ChartEntry& entry = chart.entries[index];
      const int32_t lane = entry.lane;
      if (lane < 0 || lane > 20) continue;
      const std::string_view tag = chart.Tag(entry);
      if (tag == "Hurt Note") continue;
      PendingNote note{static_cast<float>(entry.timeMs),
                       static_cast<float>(entry.sustainMs),
                       index,
                       static_cast<int8_t>(lane % 4),
                       section.gfSection || tag == "GF Sing",
                       entry.hasTag && std::binary_search(swaps.begin(), swaps.end(), tag)};
      bool toDad = false;
      switch (layout) {
        case ChartLayout::TugOfWar:
          toDad = tag == "Alt Animation";
          break;
        case ChartLayout::Mirrored:
          toDad = InBandA(lane) == mustHit;
          break;
        case ChartLayout::FiveLane:
          note.direct = static_cast<int8_t>(FiveLaneArrow(lane));
          if (note.direct < 0) continue;
          toDad = (lane < 5) != mustHit;
          break;
        case ChartLayout::SevenLane:
          note.direct = static_cast<int8_t>(SevenLaneArrow(lane));
          toDad = (lane < 7) != mustHit;
          break;
        case ChartLayout::Standard:
          toDad = InBandA(lane) != mustHit;
          break;
      }
      (toDad ? dad : bf).notes.push_back(note);
    }
  }

  SongForBattle song;
  song.dadNotes = MakeNotes(dad, chart);
  song.bfNotes = MakeNotes(bf, chart);

  if (chart.songName == "phantasm") {
    MoveFleetwayNotes(song);
    return song;
  }
  const std::string_view d = input.dadKey;
  const content::SongFamily* family = content::FamilyOf(input.songName);
  if (!family) return song;
  if (family->turns == content::OpponentTurns::TakeOver && d != family->opponent) {
    KeepFromOpponentEntry(song, d);
  } else if (family->turns == content::OpponentTurns::Window) {
    CutOpponentWindow(song, *family, d);
  }
  return song;
}

ChartResult<SongForBattle> SongReader::ParseSongDataForBattle(std::string_view chartText,
                                                              const BattleChartInput& input) {
  auto chart = ChartDocument::Parse(chartText);
  if (!chart) return ChartResult<SongForBattle>::Fail(std::move(chart.error));
  try {
    return ChartResult<SongForBattle>::Ok(ParseSongDataForBattle(*chart.value, input));
  } catch (const std::bad_alloc&) { return ChartResult<SongForBattle>::Fail("not enough memory to read the chart"); }
}
