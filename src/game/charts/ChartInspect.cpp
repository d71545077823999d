/*
 * Turns a chart file into one line of JSON showing what a chosen reader makes of it. The file is
 * size-checked, loaded and parsed once into a ChartDocument, which the reader then takes with the
 * inputs in the arguments. Small converters build the JSON from the resulting notes. Failures end
 * with 2 and one line on the error stream before anything is printed on the output stream.
 */
#include "game/charts/ChartInspect.h"

#include "engine/core/Paths.h"
#include "game/charts/SongReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ostream>
#include <system_error>

namespace {

using nlohmann::json;

// The shortest decimal that reads back as the same float (74.807, not 74.80699920654297).
double Decimal(float value) { return std::strtod(fmt::format("{}", value).c_str(), nullptr); }

json NoteJson(const Note& note, bool withIndex) {
  json out = {{"time", Decimal(note.time)},
              {"direct", note.direct},
              {"length", Decimal(note.length)},
              {"charToSwap", note.charToSwap},
              {"isGfNote", note.isGfNote}};
  // The battle reader leaves this field at 0, so its notes are printed without it.
  if (withIndex) out["indexInSection"] = note.indexInSection;
  return out;
}

json NotesJson(const std::vector<Note>& notes, bool withIndex) {
  // Starting from an array makes an empty list print as [] where a default json value would print
  // null.
  json out = json::array();
  for (const Note& note : notes) out.push_back(NoteJson(note, withIndex));
  return out;
}

json GroupsJson(const std::vector<std::vector<Note>>& groups) {
  json out = json::array();
  for (const auto& group : groups) out.push_back(NotesJson(group, true));
  return out;
}

}  // namespace

std::optional<ChartReaderKind> ChartReaderKindOf(std::string_view word) {
  if (word == "battle") return ChartReaderKind::Battle;
  if (word == "test") return ChartReaderKind::Test;
  if (word == "first") return ChartReaderKind::First;
  return std::nullopt;
}

int RunChartInspect(const ChartInspectArgs& args, std::ostream& out, std::ostream& err) {
  const std::string file = args.file.string();
  std::error_code ec;
  const auto size = std::filesystem::file_size(args.file, ec);
  // Tested before reading, so an oversized file is never loaded into memory. The size means
  // nothing when ec is set; that case falls through to the "cannot read" answer below.
  if (!ec && size > kMaxChartBytes) {
    err << "chart inspect: " << file << ": chart is too large (" << size << " bytes; the limit is " << kMaxChartBytes
        << ")\n";
    return 2;
  }
  std::string text;
  if (ec || !engine::paths::ReadFile(args.file, text)) {
    err << "chart inspect: cannot read " << file << "\n";
    return 2;
  }
  const auto chart = ChartDocument::Parse(text);
  if (!chart) {
    err << "chart inspect: " << file << ": " << chart.error << "\n";
    return 2;
  }
  json result;
  switch (args.reader) {
    case ChartReaderKind::Battle: {
      const BattleChartInput input{args.songName, args.dadKey, args.listCharToSwap};
      const SongForBattle song = SongReader::ParseSongDataForBattle(*chart.value, input);
      // Units differ here: note times and lengths are milliseconds, timeFinishSong is seconds, and
      // 0 there means no early end.
      result = {{"dadNotes", NotesJson(song.dadNotes, false)},
                {"bfNotes", NotesJson(song.bfNotes, false)},
                {"timeFinishSong", Decimal(song.timeFinishSong)}};
      break;
    }
    case ChartReaderKind::Test: {
      const SongForTest song = SongReader::GetSongDataForTest(*chart.value, args.song);
      result = {{"dadNotes", GroupsJson(song.dadNotes)},
                {"bfNotes", GroupsJson(song.bfNotes)},
                {"dadNoteCount", song.dadNoteCount},
                {"bfNoteCount", song.bfNoteCount}};
      break;
    }
    case ChartReaderKind::First:
      // One flat array, unlike the grouped test output.
      result = NotesJson(SongReader::GetFirstSection(*chart.value, args.song), true);
      break;
  }
  // Tags are valid UTF-8 (the parser checks), but a writer must never throw on what it prints.
  out << result.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
  return 0;
}
