// The playground reader: one-sided sections cut into groups, the per-song cuts (ChartCuts.cpp),
// numbering, and the opening phrase for previews.
#include "game/charts/ChartCuts.h"
#include "game/charts/ChartLayout.h"
#include "game/charts/SongReader.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// Beat length in seconds: 60 / bpm, within [1 ms, the longest chart time]; 0.5 s without a usable bpm.
float BeatSeconds(const ChartDocument& chart) {
  if (!chart.bpm || !(*chart.bpm > 0)) return 0.5f;
  return static_cast<float>(std::clamp(60.0 / *chart.bpm, 0.001, kMaxChartMs / 1000.0));
}

// Sorts one side of a section by time and cuts it into groups of at most NOTE_PER_SECTION notes.
void AppendGroups(std::vector<Note>& notes, std::vector<std::vector<Note>>& groups) {
  if (notes.size() <= 32) {
    // A section holds a few notes, often nearly in order: a stable insertion sort needs no buffer.
    for (std::size_t i = 1; i < notes.size(); ++i) {
      for (std::size_t j = i; j > 0 && NoteTimeLess(notes[j], notes[j - 1]); --j) std::swap(notes[j], notes[j - 1]);
    }
  } else {
    std::stable_sort(notes.begin(), notes.end(), NoteTimeLess);
  }
  const std::size_t size = static_cast<std::size_t>(SongReader::NOTE_PER_SECTION);
  std::size_t at = 0;
  while (notes.size() - at > size) {
    groups.emplace_back(std::make_move_iterator(notes.begin() + at),
                        std::make_move_iterator(notes.begin() + at + size));
    at += size;
  }
  groups.emplace_back(std::make_move_iterator(notes.begin() + at), std::make_move_iterator(notes.end()));
}

int32_t Number(std::vector<std::vector<Note>>& groups) {
  int32_t index = 0;
  for (auto& group : groups) {
    for (Note& note : group) note.indexInSection = ++index;
  }
  return index;
}

void NumberAndCount(SongForTest& song) {
  song.dadNoteCount = Number(song.dadNotes);
  song.bfNoteCount = Number(song.bfNotes);
}

SongForTest ReadCutAndCount(const ChartDocument& chart, std::string_view songName, CutTable table) {
  SongForTest song = SongReader::ParseSongDataForTest(chart);
  ApplyCutTable(song, chart.songName, songName, table);
  NumberAndCount(song);
  return song;
}

template <typename T, typename Read>
ChartResult<T> ReadText(std::string_view chartText, Read read) {
  auto chart = ChartDocument::Parse(chartText);
  if (!chart) return ChartResult<T>::Fail(std::move(chart.error));
  try {
    return ChartResult<T>::Ok(read(*chart.value));
  } catch (const std::bad_alloc&) { return ChartResult<T>::Fail("not enough memory to read the chart"); }
}

}  // namespace

SongForTest SongReader::ParseSongDataForTest(const ChartDocument& chart) {
  SongForTest song;
  const ChartLayout layout = LayoutOf(chart.songName);
  const bool lastReel = chart.songName == "Last-Reel";
  std::vector<Note> dad;
  std::vector<Note> bf;
  for (const ChartSection& section : chart.sections) {
    if (!section.hasNotes) continue;
    MIN_LENGTH = BeatSeconds(chart);
    dad.clear();
    bf.clear();
    const bool mustHit = section.mustHitSection;
    for (uint32_t k = 0; k < section.entryCount && !section.gfSection; ++k) {
      const ChartEntry& entry = chart.entries[section.firstEntry + k];
      const int32_t lane = entry.lane;
      if (lane < 0) continue;
      const std::string_view tag = chart.Tag(entry);
      if (tag == "Hurt Note" || tag == "GF Sing") continue;
      Note note;
      note.time = static_cast<float>(entry.timeMs / 1000.0);
      note.direct = lane % 4;
      note.length = entry.sustainMs < 1 ? MIN_LENGTH : static_cast<float>(entry.sustainMs / 1000.0);

      bool toDad = false;
      switch (layout) {
        case ChartLayout::TugOfWar:
          toDad = tag == "Alt Animation";
          break;
        case ChartLayout::Mirrored:
          toDad = InBandA(lane) == mustHit;
          break;
        case ChartLayout::FiveLane:
          if (lane == 2 || lane == 7) continue;
          note.direct = FiveLaneArrow(lane);
          if (note.direct < 0) continue;
          toDad = (lane < 5) != mustHit;
          break;
        case ChartLayout::SevenLane:
          note.direct = SevenLaneArrow(lane);
          toDad = (lane < 7) != mustHit;
          break;
        case ChartLayout::Standard:
          if (lastReel && lane >= 12) continue;
          toDad = InBandA(lane) != mustHit;
          // The player's part of long charts ends before the audio does.
          if (!toDad && note.time >= 598.973f) continue;
          break;
      }
      (toDad ? dad : bf).push_back(std::move(note));
    }
    // A section in which both sides sing is not a phrase.
    if (!dad.empty() && !bf.empty()) continue;
    if (!dad.empty()) AppendGroups(dad, song.dadNotes);
    if (!bf.empty()) AppendGroups(bf, song.bfNotes);
  }
  return song;
}

SongForTest SongReader::GetSongDataForTest(const ChartDocument& chart, std::string_view currentSong) {
  return ReadCutAndCount(chart, currentSong, CutTable::SongData);
}

std::vector<Note> SongReader::GetFirstSection(const ChartDocument& chart, std::string_view songName) {
  SongForTest song = ReadCutAndCount(chart, songName, CutTable::FirstSection);
  std::vector<Note> phrase;
  if (song.dadNotes.empty() || song.dadNotes.front().empty() || song.dadNotes.back().empty()) return phrase;
  // The opening phrase ends where the player first answers: at the player's first note after the
  // opponent's first group (or, when the player never answers, before the opponent's last group).
  const float firstGroupEnd = song.dadNotes.front().back().time;
  float answer = song.dadNotes.back().back().time;
  for (const auto& group : song.bfNotes) {
    const auto later = std::find_if(group.begin(), group.end(), [&](const Note& n) { return n.time > firstGroupEnd; });
    if (later != group.end()) {
      answer = later->time;
      break;
    }
  }
  for (auto& group : song.dadNotes) {
    if (group.empty() || group.back().time >= answer) break;
    phrase.insert(phrase.end(), std::make_move_iterator(group.begin()), std::make_move_iterator(group.end()));
  }
  return phrase;
}

ChartResult<SongForTest> SongReader::ParseSongDataForTest(std::string_view chartText) {
  return ReadText<SongForTest>(chartText, [](const ChartDocument& chart) { return ParseSongDataForTest(chart); });
}

ChartResult<SongForTest> SongReader::GetSongDataForTest(std::string_view chartText, std::string_view currentSong) {
  return ReadText<SongForTest>(chartText,
                               [&](const ChartDocument& chart) { return GetSongDataForTest(chart, currentSong); });
}

ChartResult<std::vector<Note>> SongReader::GetFirstSection(std::string_view chartText, std::string_view songName) {
  return ReadText<std::vector<Note>>(chartText,
                                     [&](const ChartDocument& chart) { return GetFirstSection(chart, songName); });
}
