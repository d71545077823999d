#pragma once
// Small real content for the selection hub's tests, made in a temporary folder with the loader
// tests' helpers (TinyContent.h): built-in characters, tracks, charts and icons, and a remote pack.
//   built in:  characters F, Rush, BF; songs "coward" and "demise" (chart and both tracks); icons
//   remote:    characters N, A, tabi, bf_tabi and Sonic; "friend", "my battle" and "too slow" (chart and
//              tracks); "cabby" (a
//              chart whose opening phrase has no opponent note, and tracks); "hide" (a chart that
//              is not a chart, and tracks)
//   nothing:   "coward vs a" (its files are in no pack: the preload fails)
// Every chart's opening phrase: opponent notes at 0.5 s (lane 0), 1.0 s (lane 2, held 0.4 s) and
// 1.5 s (lane 3), answered by the player at 2.5 s; tracks last 3 s.
#include <filesystem>
#include <string>

namespace hub_test {

namespace fs = std::filesystem;

// The chart text used for every song with an opening phrase.
std::string PhraseChart(const std::string& song);
// A chart whose only sections are the player's.
std::string PlayerOnlyChart(const std::string& song);

struct HubContent {
  fs::path root;  // holds builtin/ and pack/
  fs::path Builtin() const { return root / "builtin"; }
  fs::path PackDir() const { return root / "pack"; }
  // Writes everything listed above.
  void Make();
};

}  // namespace hub_test
