/*
 * Turns the music catalog into charts and MP3 files, redoing only the jobs whose input or output
 * sizes have changed. PlanJobs makes one job per song and one per effect sound, with its files in
 * a fixed order. Generate shares the jobs among threads, longest first. Each job is hashed,
 * compared with the stamp of an earlier run, and then skipped or rendered, written and stamped.
 * After all threads have joined, the results are counted and a manifest of the remote files is
 * written. The order of a job's files links planning, rendering, size checks and writing, so it
 * must change in all of them together.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "ChartDesign.h"
#include "ChartWriter.h"
#include "Composer.h"
#include "AlphabetVoices.h"
#include "EffectSounds.h"
#include "GachaSounds.h"
#include "Instrumental.h"
#include "Mastering.h"
#include "Mp3.h"
#include "Rng.h"
#include "VocalSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace contentgen::music {
namespace {

namespace fs = std::filesystem;

// Fills the digits from the right, so small values keep their leading zeros and the text is always
// 16 characters long.
std::string Hex(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
  return s;
}

// Everything a job's output depends on besides the generator's code.
std::string InputHash(const PlannedJob& job, const ContentSong* song, const GeneratorOptions& options) {
  // A change in the rendering code does not alter this hash by itself. kGeneratorVersion has to
  // change too, or old outputs count as current. Options that do not affect a job's content, such
  // as the thread count, stay out of it.
  std::string text = "version=" + std::to_string(kGeneratorVersion) + ";id=" + job.id;
  if (song) {
    // Effect sounds do not depend on the seed or the song length.
    text += ";seed=" + std::to_string(options.seed) + ";limit=" + std::to_string(options.songSecondsLimit);
    // This flag decides whether a song has one audio track or two, so a change must cause a new
    // render.
    text += song->hasInstrumental ? ";inst" : ";noinst";
    for (const CatalogSong& v : song->variants)
      text += ";" + v.mod + "|" + v.name + "|" + v.dad + "|" + v.bf + "|" + v.gf;
  }
  // The same text is hashed with two different seeds, which gives 32 hex digits and makes a chance
  // match less likely than with one 64-bit value.
  return Hex(Hash(text, 0x7374616d70)) + Hex(Hash(text, 0x696e707574));
}

// The id is hashed because it holds characters that do not suit a file name, such as the colon and
// slash in "sound:Sounds/click". UpToDate compares the id stored in the stamp in case two ids
// share a hash.
fs::path StampPath(const GeneratorOptions& options, const PlannedJob& job) {
  return options.outDir / "raw" / "music" / "stamps" / (Hex(Hash(job.id)) + ".json");
}

bool UpToDate(const GeneratorOptions& options, const PlannedJob& job, const std::string& input) {
  std::string text;
  if (!engine::paths::ReadFile(StampPath(options, job), text)) return false;
  // With exceptions turned off, broken JSON gives a discarded value. That is not an object, so the
  // job is simply rendered again.
  const nlohmann::json stamp = nlohmann::json::parse(text, nullptr, false);
  if (!stamp.is_object() || stamp.value("input", "") != input || stamp.value("id", "") != job.id) return false;
  const auto sizes = stamp.find("sizes");
  if (sizes == stamp.end() || !sizes->is_array() || sizes->size() != job.files.size()) return false;
  for (size_t i = 0; i < job.files.size(); ++i) {
    std::error_code ec;
    // A missing file sets ec and makes the job stale. Only sizes are compared, which avoids
    // reading every MP3 on each run.
    const auto size = fs::file_size(options.outDir / job.files[i].file, ec);
    if (ec || !(*sizes)[i].is_number_unsigned() || (*sizes)[i].get<uint64_t>() != size) return false;
  }
  return true;
}

bool WriteOutput(const GeneratorOptions& options, const PlannedFile& file, const std::string& bytes) {
  const fs::path path = options.outDir / file.file;
  std::error_code ec;
  // The error code is not checked here, since a folder that could not be made shows up as a failed
  // write just below.
  fs::create_directories(path.parent_path(), ec);
  if (!engine::paths::WriteFileAtomic(path, bytes)) {
    engine::log::Error("contentgen: music: cannot write {}", path.string());
    return false;
  }
  return true;
}

bool WriteStamp(const GeneratorOptions& options, const PlannedJob& job, const std::string& input,
                const std::vector<uint64_t>& sizes) {
  nlohmann::ordered_json stamp;
  stamp["id"] = job.id;
  stamp["input"] = input;
  stamp["sizes"] = sizes;
  const fs::path path = StampPath(options, job);
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return engine::paths::WriteFileAtomic(path, stamp.dump() + "\n");
}

// The bytes of every file of a job, in the order of job.files.
bool RenderJob(const PlannedJob& job, const ContentSong* content, const GeneratorOptions& options,
               std::vector<std::string>& outputs) {
  // A null content marks an effect sound with a single MP3. A song yields its chart, then the
  // vocal track, then the instrumental if it has one: the order in which PlanJobs lists the files.
  std::string error;
  if (!content) {
    const StereoBuffer sound = RenderEffectSound(job.sound);
    std::string mp3;
    // An empty buffer stops the test before the encoder runs, so error stays empty and the message
    // says "unknown sound".
    if (sound.Frames() == 0 || !EncodeMp3(sound, kMusicKbps, mp3, error)) {
      engine::log::Error("contentgen: music: cannot make {}: {}", job.sound, error.empty() ? "unknown sound" : error);
      return false;
    }
    outputs.push_back(std::move(mp3));
    return true;
  }
  Song song = Compose(DesignChart(*content, options.seed), options.seed);
  // Shortening comes before the chart and the audio are made, so both describe the same notes and
  // length.
  if (options.songSecondsLimit > 0) TruncateSong(song, options.songSecondsLimit);
  outputs.push_back(WriteChart(song));
  StereoBuffer vocal = RenderVocals(song);
  StereoBuffer instrumental = RenderInstrumental(song);
  std::string vocalMp3, instMp3;
  if (content->hasInstrumental) {
    MasterTracks(vocal, &instrumental);
    if (!EncodeMp3(vocal, kVocalKbps, vocalMp3, error) || !EncodeMp3(instrumental, kMusicKbps, instMp3, error)) {
      engine::log::Error("contentgen: music: cannot encode {}: {}", content->name, error);
      return false;
    }
    outputs.push_back(std::move(vocalMp3));
    outputs.push_back(std::move(instMp3));
  } else {
    // A song without an instrumental track carries its music in the vocal track.
    MixInto(vocal, instrumental);
    MasterTracks(vocal, nullptr);
    if (!EncodeMp3(vocal, kMusicKbps, vocalMp3, error)) {
      engine::log::Error("contentgen: music: cannot encode {}: {}", content->name, error);
      return false;
    }
    outputs.push_back(std::move(vocalMp3));
  }
  return true;
}

// Built-in files go under builtin/ and the others under raw/. The manifest code in Generate relies
// on that raw/ prefix for files that are not built in.
PlannedFile ChartFile(const ContentSong& song) {
  if (song.builtin)
    return {OutputKind::Chart, ChartBuiltinPath(song.name), true, "builtin/" + ChartBuiltinPath(song.name) + ".json"};
  return {OutputKind::Chart, ChartRemoteKey(song.name), false, "raw/charts/" + song.name + ".json"};
}

PlannedFile AudioFile(const ContentSong& song, const std::string& file) {
  if (song.builtin)
    return {OutputKind::Audio, AudioBuiltinPath(file), true, "builtin/" + AudioBuiltinPath(file) + ".mp3"};
  return {OutputKind::Audio, AudioRemoteKey(file), false, "raw/music/" + file + ".mp3"};
}

}  // namespace

const std::vector<std::string>& TestSubsetSongs() {
  static const std::vector<std::string> songs = {"coward", "demise", "banban", "bopeebo", "tutorial", "no villains"};
  return songs;
}

// Refuses separators, the colon of drive letters, control characters and a leading dot. The loop
// variable is unsigned so that UTF-8 bytes from 0x80 up pass; as negative chars they would count
// as less than 0x20. The limit of 200 is in bytes and leaves room for suffixes like ".json".
bool IsSafeFileName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.front() == '.' || name.size() > 200) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == '/' || c == '\\' || c == ':' || c == 0x7f) return false;
  return true;
}

std::vector<PlannedJob> PlanJobs(const MusicCatalog& catalog, const GeneratorOptions& options) {
  std::vector<PlannedJob> jobs;
  for (const ContentSong& song : GroupContent(catalog)) {
    if (options.testSubset &&
        std::find(TestSubsetSongs().begin(), TestSubsetSongs().end(), song.name) == TestSubsetSongs().end())
      continue;
    PlannedJob job;
    job.id = "song:" + song.name;
    job.song = song.name;
    job.files.push_back(ChartFile(song));
    job.files.push_back(AudioFile(song, song.name));
    if (song.hasInstrumental) job.files.push_back(AudioFile(song, InstrumentalFileName(song.name)));
    // The cost is the song's length times its number of audio tracks, the chart not counted. A
    // 90-second song with an instrumental has three files and costs 180. It only sets the order of
    // work.
    job.cost = DesignSeconds(DesignChart(song, options.seed)) * static_cast<double>(job.files.size() - 1);
    jobs.push_back(std::move(job));
  }
  std::vector<std::string> sounds = EffectSoundPaths();
  sounds.insert(sounds.end(), AlphabetVoicePaths().begin(), AlphabetVoicePaths().end());
  sounds.insert(sounds.end(), GachaSoundPaths().begin(), GachaSoundPaths().end());
  for (const std::string& path : sounds) {
    PlannedJob job;
    job.id = "sound:" + path;
    job.sound = path;
    job.files.push_back({OutputKind::Audio, path, true, "builtin/" + path + ".mp3"});
    job.cost = 0.5;
    jobs.push_back(std::move(job));
  }
  return jobs;
}

// Returns true only if no job failed and the manifest was written. A failed job does not stop the
// others.
bool Generate(const MusicCatalog& catalog, const GeneratorOptions& options, GenerationReport& report) {
  report = GenerationReport{};
  const std::vector<ContentSong> content = GroupContent(catalog);
  const std::vector<PlannedJob> jobs = PlanJobs(catalog, options);
  report.jobs = static_cast<int>(jobs.size());

  // Longest first, so the pool does not end waiting on one long song.
  std::vector<size_t> order(jobs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices rather than jobs, so ok and the manifest loop can keep using plan order. Jobs of
  // equal cost stay in plan order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return jobs[a].cost > jobs[b].cost; });

  // Each worker writes only the elements of its own jobs, which needs no lock with char. A
  // vector<bool> packs several flags into one byte, and such writes would race.
  std::vector<char> ok(jobs.size(), 0);
  std::atomic<size_t> next{0};
  std::atomic<int> done{0}, generated{0}, skipped{0}, failed{0};
  std::mutex progressMutex;
  auto worker = [&]() {
    for (;;) {
      // The atomic increment gives each slot to exactly one worker. A worker ends when it draws a
      // slot past the last job.
      const size_t slot = next.fetch_add(1);
      if (slot >= order.size()) return;
      const PlannedJob& job = jobs[order[slot]];
      const ContentSong* song = nullptr;
      // The pointer refers into content, which is not changed while the threads run. It stays null
      // for an effect sound, which is how InputHash and RenderJob tell the two kinds apart.
      for (const ContentSong& c : content)
        if (!job.song.empty() && c.name == job.song) song = &c;
      // A song name becomes a file name: one that could leave its folder is refused.
      bool good = job.song.empty() || IsSafeFileName(job.song);
      if (!good) engine::log::Error("contentgen: music: refusing the song name \"{}\" as a file name", job.song);
      const std::string input = InputHash(job, song, options);
      if (good && !options.force && UpToDate(options, job, input)) {
        ++skipped;
      } else if (good) {
        std::vector<std::string> outputs;
        good = RenderJob(job, song, options, outputs);
        std::vector<uint64_t> sizes;
        // Outputs and planned files are paired by index. The first failed write ends the loop and
        // also prevents the stamp.
        for (size_t i = 0; good && i < outputs.size(); ++i) {
          good = WriteOutput(options, job.files[i], outputs[i]);
          sizes.push_back(outputs[i].size());
        }
        // The stamp comes last: a run that breaks off while writing new input leaves no stamp with
        // that input, so the job is done again.
        if (good && !WriteStamp(options, job, input, sizes)) {
          engine::log::Error("contentgen: music: cannot record the input of {}", job.id);
          good = false;
        }
        if (good) ++generated;
      }
      if (!good) ++failed;
      ok[order[slot]] = good ? 1 : 0;
      const int finished = ++done;
      if (options.progress) {
        std::lock_guard<std::mutex> lock(progressMutex);
        engine::log::Info("contentgen: music {}/{}", finished, jobs.size());
      }
    }
  };
  // hardware_concurrency may return 0, and the clamp raises that to one thread. It also keeps the
  // pool no larger than the job list: 16 cores with 6 jobs give 6 threads.
  int threads = options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, std::max(1, static_cast<int>(jobs.size())));
  std::vector<std::thread> pool;
  for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
  // Joining also makes the workers' plain writes to ok visible to this thread, so ok must not be
  // read earlier.
  for (std::thread& t : pool) t.join();
  report.generated = generated;
  report.skipped = skipped;
  report.failed = failed;

  // The manifest of the remote files, in the form the packer reads: key -> files under raw/.
  std::map<std::string, std::string> remote;
  for (size_t i = 0; i < jobs.size(); ++i) {
    for (const PlannedFile& f : jobs[i].files) {
      std::error_code ec;
      const uint64_t size = fs::file_size(options.outDir / f.file, ec);
      // Skipped jobs count as ok too, so the total covers all current outputs and not just the new
      // ones.
      if (ok[i] && !ec) report.bytes += size;
      // Drops the leading "raw/", so "raw/music/x.mp3" is listed as "music/x.mp3". Failed jobs are
      // left out. The map sorts by key, which keeps the manifest's order independent of the
      // catalog's.
      if (ok[i] && !f.builtin) remote[f.key] = f.file.substr(std::string("raw/").size());
    }
  }
  nlohmann::ordered_json entries = nlohmann::ordered_json::object();
  for (const auto& [key, file] : remote)
    entries[key] = {{"files", nlohmann::ordered_json::array({file})},
                    {"dependencies", nlohmann::ordered_json::array()}};
  nlohmann::ordered_json manifest;
  manifest["version"] = 1;
  manifest["entries"] = std::move(entries);
  const fs::path manifestPath = options.outDir / "raw" / "music-manifest.json";
  std::error_code ec;
  fs::create_directories(manifestPath.parent_path(), ec);
  if (!engine::paths::WriteFileAtomic(manifestPath, manifest.dump(2) + "\n")) {
    engine::log::Error("contentgen: music: cannot write {}", manifestPath.string());
    return false;
  }
  return report.failed == 0;
}

}  // namespace contentgen::music
