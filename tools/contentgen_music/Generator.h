#pragma once
// The charts-and-music half of the content generator. PlanJobs lists what a run makes: one job
// per content name (its chart, its vocal track and, unless the song has none, its instrumental)
// and one per effect sound, each with the resource keys and files it writes. Generate runs the
// jobs on a thread pool, skips a job whose files exist and whose recorded input hash (seed,
// generator version, job and catalog entry) matches, and writes the manifest of the remote files.
//
// Layout under the output folder: built-in resources at builtin/<resource path>.json|.mp3
// ("Prefabs/Data/coward", "Prefabs/Musics/coward bg", "Sounds/countdown3"); remote files at
// raw/charts/<song>.json and raw/music/<file>.mp3 for the keys "Assets/_Resources_online/Data/"
// + song + ".json" and "Assets/_Resources_online/Musics/" + file + ".mp3"; their manifest at
// raw/music-manifest.json ({"version", "entries": {key: {"files": [path under raw/], "dependencies"}}});
// input hashes at raw/music/stamps/.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "MusicCatalog.h"

namespace contentgen::music {

// Bumped whenever a change of the generator changes its output.
constexpr int kGeneratorVersion = 2;
// Bit rates: vocal tracks that carry only voices, and everything else.
constexpr int kVocalKbps = 64;
constexpr int kMusicKbps = 80;

struct GeneratorOptions {
  std::filesystem::path outDir = "content";
  uint64_t seed = 1;
  bool testSubset = false;      // only the songs of TestSubsetSongs() and the effect sounds
  int threads = 0;              // 0: one per hardware thread
  bool force = false;           // regenerate even when the recorded input hash matches
  double songSecondsLimit = 0;  // above 0: songs end after about this many seconds (tiny test packs)
  bool progress = true;         // print "contentgen: music N/M" lines
};

enum class OutputKind { Chart, Audio };

struct PlannedFile {
  OutputKind kind = OutputKind::Chart;
  std::string key;  // remote key, or built-in resource path
  bool builtin = false;
  std::string file;  // relative to the output folder, '/' separated
};

struct PlannedJob {
  std::string id;     // "song:" + content name, or "sound:" + resource path
  std::string song;   // content name ("" for an effect sound)
  std::string sound;  // resource path of an effect sound ("" for a song)
  std::vector<PlannedFile> files;
  double cost = 0;  // estimated work, for scheduling the longest jobs first
};

struct GenerationReport {
  int jobs = 0;
  int generated = 0;
  int skipped = 0;  // up to date from an earlier run
  int failed = 0;
  uint64_t bytes = 0;  // size of every file of the run, generated or kept (manifest and stamps aside)
};

// The songs a --subset test run makes: the three built-in songs and three remote ones.
const std::vector<std::string>& TestSubsetSongs();
// The jobs of a run, in catalog order (songs) followed by the effect sounds.
std::vector<PlannedJob> PlanJobs(const MusicCatalog& catalog, const GeneratorOptions& options);
// Runs every job; answers true when none failed (each failure is one error log line).
bool Generate(const MusicCatalog& catalog, const GeneratorOptions& options, GenerationReport& report);
// Whether `name` can be used as a file name as it is (no separators, no dot names, no control characters).
bool IsSafeFileName(const std::string& name);

}  // namespace contentgen::music
