// libFuzzer target: the battle reader over arbitrary chart text, for every window song and opponent.
// Traps when a result breaks an invariant (ChartInvariants.h).
#include "fuzz/charts/ChartInvariants.h"
#include "fuzz/charts/ReaderInputs.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<BattleChartInput> inputs = reader_inputs::BattleInputs();
  const auto chart = ChartDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!chart) {
    if (chart.error.empty() || chart.error.find('\n') != std::string::npos) __builtin_trap();
    return 0;
  }
  for (const BattleChartInput& input : inputs) {
    const SongForBattle song = SongReader::ParseSongDataForBattle(*chart.value, input);
    const std::string why = chart_invariants::CheckBattle(song, chart.value->songName == "phantasm");
    if (!why.empty()) {
      std::fprintf(stderr, "%s / %s: %s\n", input.songName.c_str(), input.dadKey.c_str(), why.c_str());
      __builtin_trap();
    }
  }
  return 0;
}
