// Reading a 1 MB chart: the battle reader and the playground reader (parse and read) against
// simdjson's bare DOM parse of the same bytes, side by side in one run.
// Interleave the repetitions so that all of them see the same machine load:
//   build/bench/tests/bench/charts/bench_charts --benchmark_repetitions=30
//     --benchmark_enable_random_interleaving=true --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true
//   (one command line)
#include "engine/core/Paths.h"
#include "game/charts/SongReader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// A real chart ("bite", 161 KB: floats, tags, events, side-character sections) repeated, later
// copies following each other in time, until the text passes 1 MB.
const std::string& Chart1MB() {
  static const std::string text = [] {
    std::string source;
    const auto path = std::filesystem::path(BEATBOUT_CORPUS_DIR) / "charts/bite-normal.json";
    if (!engine::paths::ReadFile(path, source)) std::abort();
    nlohmann::json chart = nlohmann::json::parse(source);
    const nlohmann::json sections = chart["song"]["notes"];
    double lengthMs = 0;
    for (const auto& section : sections) {
      for (const auto& entry : section["sectionNotes"]) lengthMs = std::max(lengthMs, entry[0].get<double>());
    }
    double offsetMs = 0;
    std::string out = chart.dump();
    while (out.size() < (1u << 20)) {
      offsetMs += lengthMs + 1000;
      for (nlohmann::json section : sections) {
        for (auto& entry : section["sectionNotes"]) {
          if (entry.is_array() && !entry.empty() && entry[0].is_number()) entry[0] = entry[0].get<double>() + offsetMs;
        }
        chart["song"]["notes"].push_back(section);
      }
      out = chart.dump();
    }
    return out;
  }();
  return text;
}

const BattleChartInput kInput{
    "bite", "Jumbo_Josh", {"Golden_Jumbo_Josh", "Jumbo_Josh", "Opila_Bird", "Knuckles", "Tails"}};

void BM_SimdjsonDomParse(benchmark::State& state) {
  const simdjson::padded_string padded(Chart1MB());
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) != simdjson::SUCCESS) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Chart1MB().size()));
}

// The same with a new parser each time: what a one-off read pays for its buffers.
void BM_SimdjsonDomParseNewParser(benchmark::State& state) {
  for (auto _ : state) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(Chart1MB()).get(root) != simdjson::SUCCESS) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Chart1MB().size()));
}

void BM_ParseSongDataForBattle(benchmark::State& state) {
  for (auto _ : state) {
    auto song = SongReader::ParseSongDataForBattle(Chart1MB(), kInput);
    if (!song) state.SkipWithError(song.error.c_str());
    benchmark::DoNotOptimize(song);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Chart1MB().size()));
}

void BM_GetSongDataForTest(benchmark::State& state) {
  for (auto _ : state) {
    auto song = SongReader::GetSongDataForTest(Chart1MB(), "bite Jumbo Josh");
    if (!song) state.SkipWithError(song.error.c_str());
    benchmark::DoNotOptimize(song);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Chart1MB().size()));
}

BENCHMARK(BM_SimdjsonDomParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimdjsonDomParseNewParser)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseSongDataForBattle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetSongDataForTest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
