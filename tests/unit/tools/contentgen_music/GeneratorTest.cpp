// The generator's plan covers every content name with its chart and tracks under the keys the
// loaders ask for; a run is byte-identical whatever the thread count, skips what is up to date,
// remakes what is missing, and refuses a song name that would leave its folder.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

#include "contentgen_music/AlphabetVoices.h"
#include "contentgen_music/EffectSounds.h"
#include "contentgen_music/GachaSounds.h"
#include "contentgen_music/Generator.h"
#include "engine/core/Log.h"

using namespace contentgen::music;
namespace fs = std::filesystem;

namespace {

// Checks the plan that PlanJobs makes, the files and manifest that Generate writes, and the names
// that IsSafeFileName accepts. The plan test works in memory; the others write into temporary
// folders, which ReadTree turns into maps of path to bytes for comparison. In the rerun test the
// order matters: every run into the first folder starts from what the run before it left there,
// and its report counts are checked against that state.
const MusicCatalog& Catalog() {
  static const MusicCatalog catalog = CatalogFromGame();
  return catalog;
}

fs::path TempDir(const std::string& name) {
  // The process id keeps test processes running at the same time out of each other's folders.
  // Leftovers are removed and the folder is not created, so the generator has to make it.
  const fs::path dir = fs::temp_directory_path() / ("beatbout_music_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  return dir;
}

std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Paths are kept relative to the root and with forward slashes, so the trees of two different
    // folders can compare equal.
    files[fs::relative(entry.path(), root).generic_string()] = bytes.str();
  }
  return files;
}

GeneratorOptions TinyPack(const fs::path& out, int threads) {
  GeneratorOptions o;
  o.outDir = out;
  o.testSubset = true;
  o.threads = threads;
  o.songSecondsLimit = 3.0;
  o.progress = false;
  return o;
}

}  // namespace

TEST(MusicGenerator, FullPlanHasEveryChartAndTrackUnderTheLoadersKeys) {
  GeneratorOptions options;
  const std::vector<PlannedJob> jobs = PlanJobs(Catalog(), options);
  std::map<std::string, const PlannedFile*> byKey;
  for (const PlannedJob& job : jobs)
    for (const PlannedFile& f : job.files) EXPECT_TRUE(byKey.emplace(f.key, &f).second) << "two files for " << f.key;
  std::set<std::string> names;
  // Variants of a shared chart have the same parsed name, and the set folds them into one.
  for (const CatalogSong& s : Catalog().songs) names.insert(Catalog().parseSongname(s.name));
  ASSERT_EQ(names.size(), 222u);
  const std::set<std::string> vocalOnly(Catalog().songNoBG.begin(), Catalog().songNoBG.end());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const bool builtin = name == "coward" || name == "demise" || name == "banban";
    const std::string chart = builtin ? "Prefabs/Data/" + name : "Assets/_Resources_online/Data/" + name + ".json";
    const std::string vocal = builtin ? "Prefabs/Musics/" + name : "Assets/_Resources_online/Musics/" + name + ".mp3";
    const std::string inst =
        builtin ? "Prefabs/Musics/" + name + " bg" : "Assets/_Resources_online/Musics/" + name + " bg.mp3";
    // The key has to be asserted before it is looked up: operator[] on a missing key would insert
    // a null pointer, crash on the next line and spoil the size checked below.
    ASSERT_TRUE(byKey.count(chart));
    EXPECT_EQ(byKey[chart]->kind, OutputKind::Chart);
    EXPECT_EQ(byKey[chart]->file, builtin ? "builtin/Prefabs/Data/" + name + ".json" : "raw/charts/" + name + ".json");
    ASSERT_TRUE(byKey.count(vocal));
    EXPECT_EQ(byKey[vocal]->builtin, builtin);
    EXPECT_EQ(byKey.count(inst), vocalOnly.count(name) ? 0u : 1u);
  }
  // 222 charts, 222 vocal tracks and 218 instrumentals, as four songs have only a vocal track. The
  // exact total shows that nothing else was planned besides the sounds.
  EXPECT_EQ(byKey.size(),
            222u + 222u + 218u + EffectSoundPaths().size() + AlphabetVoicePaths().size() + GachaSoundPaths().size());
  EXPECT_TRUE(byKey.count("Sounds/countdown3") && byKey.count("Sounds/countdownGo"));

  options.testSubset = true;
  const std::vector<PlannedJob> subset = PlanJobs(Catalog(), options);
  EXPECT_EQ(subset.size(), TestSubsetSongs().size() + EffectSoundPaths().size() + AlphabetVoicePaths().size() +
                               GachaSoundPaths().size());
  for (const PlannedJob& job : subset)
    for (const PlannedFile& f : job.files) {
      // A subset pack must use the same file for the same key as the full plan, so that it is a
      // part of the full pack and not a different one.
      ASSERT_TRUE(byKey.count(f.key)) << f.key;
      EXPECT_EQ(byKey[f.key]->file, f.file);
    }
}

TEST(MusicGenerator, SameBytesWhateverTheThreadCountAndRerunsSkipWhatIsUpToDate) {
  const fs::path one = TempDir("one"), three = TempDir("three");
  GenerationReport report;
  ASSERT_TRUE(Generate(Catalog(), TinyPack(one, 1), report));
  EXPECT_EQ(report.generated, report.jobs);
  ASSERT_TRUE(Generate(Catalog(), TinyPack(three, 3), report));
  const auto a = ReadTree(one), b = ReadTree(three);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a.count("builtin/Prefabs/Musics/coward bg.mp3"));
  EXPECT_TRUE(a.count("raw/music/no villains bg.mp3"));
  EXPECT_FALSE(a.count("raw/music/tutorial bg.mp3"));

  // The manifest names the file of every remote key.
  const nlohmann::json manifest = nlohmann::json::parse(a.at("raw/music-manifest.json"));
  // This makes eight entries. The built-in song coward is in the subset too, but its keys are not
  // remote and stay out of the manifest.
  EXPECT_EQ(manifest["entries"].size(), 2u * 3u + 1u * 2u);  // two songs with two tracks, one with one
  for (const auto& [key, entry] : manifest["entries"].items()) {
    ASSERT_EQ(entry["files"].size(), 1u) << key;
    EXPECT_TRUE(a.count("raw/" + entry["files"][0].get<std::string>())) << key;
    EXPECT_TRUE(entry["dependencies"].empty());
  }
  EXPECT_EQ(manifest["entries"]["Assets/_Resources_online/Musics/no villains bg.mp3"]["files"][0],
            "music/no villains bg.mp3");
  EXPECT_EQ(manifest["entries"]["Assets/_Resources_online/Data/tutorial.json"]["files"][0], "charts/tutorial.json");

  // The first run used one thread and this one uses two, so the thread count must not make files
  // look out of date. The same report is passed again, and generated can be 0 only if Generate
  // resets it.
  ASSERT_TRUE(Generate(Catalog(), TinyPack(one, 2), report));
  EXPECT_EQ(report.skipped, report.jobs);
  EXPECT_EQ(report.generated, 0);

  // A missing file and a changed seed are made again; the rest stays.
  fs::remove(one / "raw/music/bopeebo.mp3");
  ASSERT_TRUE(Generate(Catalog(), TinyPack(one, 2), report));
  // The count is in jobs, and a song's files belong to one job. The tree must then equal the first
  // one, so what is made again has the same bytes.
  EXPECT_EQ(report.generated, 1);
  EXPECT_EQ(ReadTree(one), a);
  GeneratorOptions reseeded = TinyPack(one, 2);
  reseeded.seed = 2;
  ASSERT_TRUE(Generate(Catalog(), reseeded, report));
  // The sounds do not depend on the seed.
  EXPECT_EQ(report.generated, report.jobs - static_cast<int>(EffectSoundPaths().size() + AlphabetVoicePaths().size() +
                                                             GachaSoundPaths().size()));
  EXPECT_NE(ReadTree(one).at("builtin/Prefabs/Data/coward.json"), a.at("builtin/Prefabs/Data/coward.json"));
  fs::remove_all(one);
  fs::remove_all(three);
}

TEST(MusicGenerator, RefusesSongNamesThatAreNotPlainFileNames) {
  // A dot is refused at the front of a name but allowed inside it, as "no b.m" needs. Both kinds
  // of slash and control characters such as a tab are refused.
  for (const char* bad : {"", ".", "..", "../escape", "a/b", "a\\b", ".hidden", "tab\there"})
    EXPECT_FALSE(IsSafeFileName(bad)) << bad;
  for (const char* good : {"no b.m", "skibidi dop toilet", "2hot", "last-reel"})
    EXPECT_TRUE(IsSafeFileName(good)) << good;

  MusicCatalog catalog;
  catalog.songs.push_back({"Mod", "../escape", "dad", "BF", ""});
  // The pack goes into a subfolder, so a file that did climb out of its own folder would still
  // land below out and be removed at the end.
  const fs::path out = TempDir("unsafe");
  GeneratorOptions options = TinyPack(out / "content", 1);
  options.testSubset = false;
  std::vector<std::string> errors;
  engine::log::SetListener([&](engine::log::Level level, std::string_view line) {
    if (level == engine::log::Level::Error) errors.emplace_back(line);
  });
  GenerationReport report;
  EXPECT_FALSE(Generate(catalog, options, report));
  // The listener holds a reference to the local errors, so it is taken off before the assertions
  // below can leave the test early.
  engine::log::SetListener(nullptr);
  EXPECT_EQ(report.failed, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("../escape"), std::string::npos);
  // Charts go to raw/charts, so the name "../escape" would have put its chart here.
  EXPECT_FALSE(fs::exists(out / "content/raw/escape.json"));
  EXPECT_FALSE(fs::exists(out / "content/raw/music/../escape.mp3"));
  fs::remove_all(out);
}
