// Loading a built-in song to ready (both tracks, the chart, two characters) through the loaders,
// against the raw read of the same files and against decoding them directly, side by side in one
// run; the frame-thread time of a song's two tracks, decoded on workers or in place; and the
// resident memory of 30 remote songs preloaded and loaded one after another.
// Content is made at start: two 90-second MP3 tracks, a chart of 2,000 notes, two characters with
// a 1024 x 512 atlas each; 30 remote songs of two 20-second MP3 tracks and a chart.
//   build/<dir>/tests/bench/content/bench_content --benchmark_repetitions=10
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
//   (one command line; a release build with -DBEATBOUT_BENCH=ON). The memory figure is read best
//   alone, with --benchmark_filter=Thirty: the other benchmarks' large frees move the heap.
#include "engine/anim/Animator.h"
#include "engine/assets/RemoteCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Clip.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "game/content/CharacterLoader.h"
#include "game/content/ContentLoaders.h"
#include "game/content/SongDataLoader.h"
#include "game/content/SongLoader.h"
#include "game/core/GameConfig.h"
#include "support/FrameHarness.h"
#include "unit/game/content/TinyContent.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

using namespace content_test;

constexpr double kBuiltInTrackSec = 90;
constexpr double kRemoteTrackSec = 20;
constexpr int kRemoteSongs = 30;

std::string BigChart() {
  std::string notes;
  for (int section = 0; section < 250; ++section) {
    std::string row;
    for (int n = 0; n < 8; ++n)
      row += fmt::format("{}[{}, {}, {}]", n ? ", " : "", section * 2000 + n * 250, n % 4, n == 7 ? 200 : 0);
    notes += fmt::format("{}{{\"mustHitSection\": {}, \"sectionNotes\": [{}]}}", section ? ", " : "",
                         section % 2 ? "true" : "false", row);
  }
  return "{\"song\": {\"song\": \"coward\", \"bpm\": 120, \"speed\": 2, \"notes\": [" + notes + "]}}\n";
}

struct World {
  fs::path dir;
  BuiltIn builtIn;
  Pack pack;
  std::vector<fs::path> files;  // the built-in song's files
  testsupport::FrameHarness frames;
  World() {
    engine::log::SetLevel(engine::log::Level::Warn);
    dir = MakeTempDir("bench");
    builtIn.root = dir / "builtin";
    builtIn.AddTrack("coward", kBuiltInTrackSec, true);
    builtIn.AddTrack("coward bg", kBuiltInTrackSec, true);
    WriteAll(builtIn.root / "Prefabs/Data/coward.json", BigChart());
    builtIn.AddCharacter("BF", 512);
    builtIn.AddCharacter("F", 512);
    for (const char* f : {"Prefabs/Musics/coward.mp3", "Prefabs/Musics/coward bg.mp3", "Prefabs/Data/coward.json",
                          "Prefabs/Characters/BF.char.json", "Prefabs/Characters/BF.xml", "Prefabs/Characters/BF.png",
                          "Prefabs/Characters/F.char.json", "Prefabs/Characters/F.xml", "Prefabs/Characters/F.png"})
      files.push_back(builtIn.root / f);
    pack.dir = dir / "pack";
    for (int i = 0; i < kRemoteSongs; ++i) {
      const std::string song = fmt::format("remote{:02}", i);
      pack.AddFile(Pack::TrackKey(song), AudioBytes(kRemoteTrackSec, 200 + 7 * i, true), ".mp3");
      pack.AddFile(Pack::TrackKey(song + " bg"), AudioBytes(kRemoteTrackSec, 300 + 5 * i, true), ".mp3");
      pack.AddChart(song);
    }
    pack.Write();
    engine::assets::Resources::Instance().SetRoot(builtIn.root);
    CreateContentLoaders();
  }
  ~World() {
    engine::SceneManager::Instance().Shutdown();
    engine::assets::SetCatalog(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void Frame() { TheWorld().frames.Frame(); }

bool FramesUntil(const bool& done, benchmark::State& state) {
  for (int i = 0; i < 100000 && !done; ++i) {
    Frame();
    if (!done) engine::net::Http().WaitForActivity(0);
  }
  if (!done) state.SkipWithError("a load never answered");
  return done;
}

void BM_LoadBuiltInSongToReady(benchmark::State& state) {
  World& world = TheWorld();
  (void)world;
  for (auto _ : state) {
    state.PauseTiming();
    GameConfig::CurrentTestData.Clear();
    engine::assets::Resources::Instance().SetRoot(TheWorld().builtIn.root);  // empties its cache
    SongDataLoader::Instance()->songLoaded.clear();
    state.ResumeTiming();
    int answers = 0;
    bool ok = true, done = false;
    auto count = [&](bool result) {
      ok = ok && result;
      done = ++answers == 3;
    };
    SongLoader::Instance()->LoadSong("coward", count);
    SongDataLoader::Instance()->LoadSongData("coward", [&](bool result, std::string) { count(result); });
    CharacterLoader::Instance()->LoadListCharacter({"BF", "F"},
                                                   [&](bool result, const CharacterList&) { count(result); });
    if (!FramesUntil(done, state)) break;
    if (!ok) state.SkipWithError("a load failed");
  }
}

void BM_RawReadOfTheSameFiles(benchmark::State& state) {
  const World& world = TheWorld();
  size_t bytes = 0;
  for (auto _ : state) {
    for (const auto& f : world.files) {
      std::string content;
      if (!engine::paths::ReadFile(f, content)) state.SkipWithError("unreadable");
      bytes += content.size();
      benchmark::DoNotOptimize(content.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_DecodeOfTheSameFiles(benchmark::State& state) {
  const World& world = TheWorld();
  for (auto _ : state) {
    auto voice = engine::audio::Clip::LoadFile(world.files[0]);
    auto inst = engine::audio::Clip::LoadFile(world.files[1]);
    std::string chart;
    engine::paths::ReadFile(world.files[2], chart);
    auto bf = engine::anim::AnimSet::LoadCharacter(world.files[3]);
    auto f = engine::anim::AnimSet::LoadCharacter(world.files[6]);
    if (!voice || !inst || !bf || !f) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(chart.data());
  }
}

// Frame-thread time of loading a built-in song's two tracks: through SongLoader (read and decode
// on workers; only the time inside frames counts, not the frame thread's idle waits between them)
// against decoding both on the frame thread through Resources, as a load did before. The counter
// worst_frame_ms is the longest single frame of the load: the hitch a player would see.
void BM_SongTracksFrameThreadTimeThroughTheLoader(benchmark::State& state) {
  TheWorld();
  double worst = 0;
  for (auto _ : state) {
    GameConfig::CurrentTestData.Clear();
    engine::assets::Resources::Instance().SetRoot(TheWorld().builtIn.root);  // empties its cache
    bool done = false, ok = false;
    double inFrames = 0;
    const auto t0 = std::chrono::steady_clock::now();
    SongLoader::Instance()->LoadSong("coward", [&](bool r) { done = true, ok = r; });
    inFrames += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (int i = 0; i < 1000000 && !done; ++i) {
      const auto start = std::chrono::steady_clock::now();
      Frame();
      const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      inFrames += sec;
      worst = std::max(worst, sec);
      if (!done) std::this_thread::sleep_for(std::chrono::microseconds(200));  // the rest of a frame
    }
    if (!done || !ok) state.SkipWithError("the tracks did not load");
    state.SetIterationTime(inFrames);
  }
  state.counters["worst_frame_ms"] = worst * 1e3;
}

void BM_SongTracksFrameThreadTimeDecodedInPlace(benchmark::State& state) {
  TheWorld();
  double worst = 0;
  for (auto _ : state) {
    engine::assets::Resources::Instance().SetRoot(TheWorld().builtIn.root);
    const auto start = std::chrono::steady_clock::now();
    auto inst = engine::assets::Resources::Instance().LoadClip("Prefabs/Musics/coward bg");
    auto voice = engine::assets::Resources::Instance().LoadClip("Prefabs/Musics/coward");
    const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!inst || !voice) state.SkipWithError("decode failed");
    worst = std::max(worst, sec);
    state.SetIterationTime(sec);
  }
  state.counters["worst_frame_ms"] = worst * 1e3;
}

double ResidentMb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// What a player does for each song: preload it (download), load its chart and its tracks; the
// previous song's tracks are no longer played once the new ones are in.
void BM_ThirtyRemoteSongsResidentMemory(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    engine::assets::CatalogOptions options;
    options.baseUrl = engine::assets::RemoteCatalog::FileUrl(world.pack.dir);
    options.cacheDir = world.dir / fmt::format("cache{}", ::getpid());
    fs::remove_all(options.cacheDir);
    engine::assets::SetCatalog(std::make_unique<engine::assets::RemoteCatalog>(options));
    CharacterLoader::Instance()->isReachable = [] { return true; };
    GameConfig::CurrentTestData.Clear();
    double firstMb = 0, oneSongMb = 0;
    for (int i = 0; i < kRemoteSongs; ++i) {
      const std::string song = fmt::format("remote{:02}", i);
      bool done = false, ok = false;
      CharacterLoader::Instance()->PreLoadData({}, song, [&](bool r) { done = true, ok = r; });
      if (!FramesUntil(done, state) || !ok) break;
      done = false;
      SongDataLoader::Instance()->LoadSongData(song, [&](bool r, std::string) { done = true, ok = r; });
      if (!FramesUntil(done, state) || !ok) break;
      done = false;
      SongLoader::Instance()->LoadSong(song, [&](bool r) { done = true, ok = r; });
      if (!FramesUntil(done, state) || !ok) break;
      for (int k = 0; k < 3; ++k) Frame();
      if (i == 0) {
        firstMb = ResidentMb();
        for (const auto& clip : {GameConfig::CurrentTestData.voiceClip, GameConfig::CurrentTestData.instClip})
          oneSongMb += static_cast<double>(clip->Samples().size_bytes()) / 1e6;
      }
    }
    if (!state.error_occurred()) {
      state.counters["first_song_rss_MB"] = firstMb;
      state.counters["growth_after_30_MB"] = ResidentMb() - firstMb;
      state.counters["one_song_decoded_MB"] = oneSongMb;
      state.counters["remote_loads_held"] = static_cast<double>(SongLoader::Instance()->HeldRemoteLoads());
    }
    GameConfig::CurrentTestData.Clear();
    engine::assets::SetCatalog(nullptr);
    fs::remove_all(options.cacheDir);
  }
}

BENCHMARK(BM_LoadBuiltInSongToReady)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawReadOfTheSameFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeOfTheSameFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SongTracksFrameThreadTimeThroughTheLoader)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_SongTracksFrameThreadTimeDecodedInPlace)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_ThirtyRemoteSongsResidentMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
