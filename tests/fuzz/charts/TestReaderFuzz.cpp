// libFuzzer target: the playground reader (basic read, every cut-table variant, the opening phrase)
// over arbitrary chart text. Traps when a result breaks an invariant (ChartInvariants.h).
#include "fuzz/charts/ChartInvariants.h"
#include "fuzz/charts/ReaderInputs.h"

#include <cstdio>

namespace {

void Check(const std::string& why, const std::string& song) {
  if (why.empty()) return;
  std::fprintf(stderr, "%s: %s\n", song.c_str(), why.c_str());
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> songs = reader_inputs::VariantSongs();
  const auto chart = ChartDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!chart) {
    if (chart.error.empty() || chart.error.find('\n') != std::string::npos) __builtin_trap();
    return 0;
  }
  const ChartDocument& doc = *chart.value;
  const int maxDirect = doc.songName == "WellWellWell" ? 4 : 3;
  Check(chart_invariants::CheckTest(SongReader::ParseSongDataForTest(doc), false, maxDirect), "basic read");
  for (const std::string& song : songs) {
    Check(chart_invariants::CheckTest(SongReader::GetSongDataForTest(doc, song), true, maxDirect), song);
    Check(chart_invariants::CheckFirst(SongReader::GetFirstSection(doc, song), maxDirect), song);
  }
  return 0;
}
