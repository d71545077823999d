#pragma once
// The art half of the content generator. PlanArtJobs lists every item to draw (one job per
// character, note skin, hit effect, stage, mod picture and interface picture) with the files it
// writes; GenerateArt runs them on a thread pool, skipping jobs whose outputs exist and whose
// recorded input hash (seed + generator version + job id) matches, then writes the icon library
// and the manifest of the remote character files. Output is byte-identical for any thread count.
//
// Layout under the output folder: builtin/<resource path>.<ext> for built-in resources,
// raw/characters/<name>.{char.json,png,xml} + raw/art-manifest.json for the remote pack,
// .stamps/art/ for the incremental records.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace contentgen::art {

// Bump when drawing code changes, so incremental runs redraw everything.
inline constexpr uint64_t kArtGeneratorVersion = 2;

struct OutputFile {
  std::string path;  // relative to the output folder, '/' separated
  std::string bytes;
};

struct ArtJob {
  std::string id;                    // "character:BF", "notes:7", "ui:UI/Coin" ...
  std::string kind;                  // progress group: "characters", "note skins", ...
  std::vector<std::string> outputs;  // the paths run() returns, known before running
  std::function<std::vector<OutputFile>()> run;
  std::string iconLabel;  // set on icon jobs: the label in the "icon" library
  std::string remoteKey;  // set on remote character jobs: the pack key of the outputs
};

struct ArtOptions {
  std::filesystem::path outDir = "content";
  uint64_t seed = 1;
  int threads = 0;                    // 0: one per hardware thread
  bool subsetTest = false;            // only what the tests need
  bool force = false;                 // ignore the incremental records
  bool progress = true;               // "contentgen: characters 120/282" lines on stdout
  std::vector<std::string> onlyJobs;  // when not empty, run only the jobs with these ids
};

struct ArtReport {
  int jobs = 0, generated = 0, skipped = 0, failed = 0;
  uint64_t bytes = 0;  // total size of every output file of the plan
};

// Characters of the test subset (the built-in mods' casts and a few well-known swaps).
const std::vector<std::string>& TestSubsetCharacters();
// Resource path of a character: "Prefabs/Characters/" + name built in, else the remote key.
std::string CharacterResourceKey(const std::string& key);
// A file-name-safe form of a key (never used as a path as-is).
std::string SafeName(const std::string& key);

std::vector<ArtJob> PlanArtJobs(const ArtOptions& options);
// The icon library document ({"categories": {"Icon": {label: picture path}}}) of a plan.
std::string IconLibraryJson(const std::vector<ArtJob>& plan);
// The manifest of remote files ({"version", "entries": {key: {"files", "dependencies"}}}) of a plan.
std::string RemoteManifestJson(const std::vector<ArtJob>& plan);
// builtin/category.lib.json: the category banners ("UI/Category/<name>") under category "category".
std::string CategoryLibraryJson();
ArtReport GenerateArt(const ArtOptions& options);

}  // namespace contentgen::art
