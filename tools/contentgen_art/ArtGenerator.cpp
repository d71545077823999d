/*
 * Turns the game's content catalog into a list of drawing jobs and runs them into files below one
 * output folder. PlanArtJobs builds each job with its id, its output paths and a closure that
 * paints and encodes the files. GenerateArt lets several threads take jobs from that list, skips
 * those whose stamp file still matches, and writes a new stamp only after the job's outputs are in
 * place. The threads share an index counter, the result counters and a Progress object. After they
 * are joined, the icon, category, sheet and remote file indexes are written from the plan.
 */
#include "ArtGenerator.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "AlphabetArt.h"
#include "GachaArt.h"
#include "CatalogKeys.h"
#include "CharacterSheet.h"
#include "Draw.h"
#include "InterfaceArt.h"
#include "NoteArt.h"
#include "Palette.h"
#include "Rng.h"
#include "StageArt.h"
#include "UiSheets.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace contentgen::art {
namespace fs = std::filesystem;

namespace {

constexpr const char* kRemoteCharacterPrefix = "Assets/_Resources_online/Character/";

// A built-in character goes below builtin/ and gets no remote key. Any other goes to
// raw/characters/ and carries the key under which RemoteManifestJson lists it, so "BF" becomes
// builtin/Prefabs/Characters/BF.png and "Tamsel" becomes raw/characters/Tamsel.png.
ArtJob CharacterJob(const std::string& key, uint64_t seed) {
  ArtJob job;
  job.id = "character:" + key;
  job.kind = "characters";
  const bool local = IsBuiltInCharacter(key);
  const std::string base = SafeName(key);
  const std::string dir = local ? "builtin/Prefabs/Characters/" : "raw/characters/";
  job.outputs = {dir + base + ".char.json", dir + base + ".png", dir + base + ".xml"};
  if (!local) job.remoteKey = CharacterResourceKey(key);
  // Everything is captured by value, because the closure runs on a worker thread long after this
  // function's locals are gone. The order json, png, xml must stay that of job.outputs, which
  // UpToDate compares line by line with the stamp.
  job.run = [key, seed, base, outs = job.outputs] {
    CharacterFiles f = GenerateCharacter(key, seed, base);
    return std::vector<OutputFile>{
        {outs[0], std::move(f.json)}, {outs[1], std::move(f.png)}, {outs[2], std::move(f.xml)}};
  };
  return job;
}

// Flat sprite art is written as a palette PNG; pictures with wide gradients (stages, mod
// backgrounds) keep full colour.
ArtJob PictureJob(std::string id, std::string kind, std::string path, std::function<Image()> paint,
                  bool palette = false) {
  ArtJob job;
  job.id = std::move(id);
  job.kind = std::move(kind);
  job.outputs = {"builtin/" + path + ".png"};
  job.run = [paint = std::move(paint), out = job.outputs[0], palette] {
    const Image img = paint();
    return std::vector<OutputFile>{{out, palette ? EncodePalettePng(img) : EncodePng(img)}};
  };
  return job;
}

// The picture path is built from the label in the same way as in IconLibraryJson. Change both
// together, or the library will point at files that no job writes.
ArtJob IconJob(const std::string& label, std::function<Image()> paint) {
  ArtJob job = PictureJob("icon:" + label, "icons", "icon/" + SafeName(label), std::move(paint), true);
  job.iconLabel = label;
  return job;
}

// Seven outputs: the animation's json, png and xml, then one tail picture for each of the four
// lanes. Skin 4 gives Note4.char.json, Note4.png, Note4.xml and "Tail4 0.png" to "Tail4 3.png".
ArtJob NoteSkinJob(int skin, uint64_t seed) {
  ArtJob job;
  job.id = fmt::format("notes:{}", skin);
  job.kind = "note skins";
  const std::string base = fmt::format("Note{}", skin);
  job.outputs = {"builtin/Notes/" + base + ".char.json", "builtin/Notes/" + base + ".png",
                 "builtin/Notes/" + base + ".xml"};
  for (int lane = 0; lane < 4; ++lane) job.outputs.push_back(fmt::format("builtin/Notes/Tail{} {}.png", skin, lane));
  job.run = [skin, seed, base, outs = job.outputs] {
    AnimFiles f = GenerateNoteSkin(skin, seed, base);
    std::vector<OutputFile> files{
        {outs[0], std::move(f.json)}, {outs[1], std::move(f.png)}, {outs[2], std::move(f.xml)}};
    // The tails start at index 3, behind the three animation files, so lane 2 is written to
    // outs[5].
    for (int lane = 0; lane < 4; ++lane)
      files.push_back({outs[3 + static_cast<size_t>(lane)], EncodePng(PaintNoteTail(skin, lane, seed))});
    return files;
  };
  return job;
}

ArtJob EffectJob(int effect, uint64_t seed) {
  ArtJob job;
  job.id = fmt::format("effect:{}", effect);
  job.kind = "hit effects";
  const std::string base = fmt::format("effect{}", effect);
  job.outputs = {"builtin/Effects/" + base + ".char.json", "builtin/Effects/" + base + ".png",
                 "builtin/Effects/" + base + ".xml"};
  job.run = [effect, seed, base, outs = job.outputs] {
    AnimFiles f = GenerateEffect(effect, seed, base);
    return std::vector<OutputFile>{
        {outs[0], std::move(f.json)}, {outs[1], std::move(f.png)}, {outs[2], std::move(f.xml)}};
  };
  return job;
}

ArtJob StageJob(int index, uint64_t seed) {
  ArtJob job;
  job.id = fmt::format("stage:{}", index);
  job.kind = "stages";
  // The layer paths are declared here before anything is painted, while run() takes the names from
  // the painted stage. Both must give the same names in the same order, or the stamp never matches
  // job.outputs and the stage is drawn again on each run.
  static const char* kLayers[] = {"sky", "back", "floor", "front"};
  std::vector<std::string> layerPaths;
  for (const char* l : kLayers) layerPaths.push_back(fmt::format("Background/Layers/week{}_{}", index, l));
  job.outputs = {fmt::format("builtin/Background/week{}.png", index),
                 fmt::format("builtin/Background/Week{}.stage.json", index),
                 fmt::format("builtin/Background/GameplayWeek{}.stage.json", index)};
  for (const std::string& p : layerPaths) job.outputs.push_back("builtin/" + p + ".png");
  job.run = [index, seed, layerPaths, outs = job.outputs] {
    const StagePictures stage = PaintStage(index, seed);
    std::vector<std::string> paths;
    std::vector<OutputFile> files{{outs[0], EncodePng(stage.composite)}};
    for (const StageLayer& l : stage.layers) paths.push_back(fmt::format("Background/Layers/week{}_{}", index, l.name));
    // The two templates share the same layer pictures and differ only in the last argument.
    files.push_back({outs[1], StageTemplateJson(stage, paths, false)});
    files.push_back({outs[2], StageTemplateJson(stage, paths, true)});
    for (size_t i = 0; i < stage.layers.size(); ++i)
      files.push_back({"builtin/" + paths[i] + ".png", EncodePng(stage.layers[i].image)});
    return files;
  };
  return job;
}

// SafeName can map different ids to one name, since "a:b" and "a/b" both become "a_b". The hash of
// the unchanged id keeps their stamps apart.
std::string StampPath(const fs::path& outDir, const std::string& id) {
  return (outDir / ".stamps" / "art" / (SafeName(id) + "-" + fmt::format("{:016x}", Hash(id)) + ".stamp")).string();
}

// Covers the job id, the seed and the generator version, but nothing about the drawing code
// itself. That is why a changed painter needs a new kArtGeneratorVersion before old files are
// replaced.
std::string InputHash(const ArtJob& job, uint64_t seed) {
  return fmt::format("{:016x}", HashCombine(Hash(job.id, seed), kArtGeneratorVersion));
}

// The record of a finished job: its input hash, then the size and path of each output, so a
// truncated or replaced file is noticed without hashing it again.
std::string StampText(const ArtJob& job, uint64_t seed, const std::vector<OutputFile>& files) {
  std::string text = InputHash(job, seed) + "\n";
  for (const OutputFile& f : files) text += fmt::format("{} {}\n", f.bytes.size(), f.path);
  return text;
}

// A job counts as done when the first stamp line equals its input hash and the lines after it name
// its outputs, in order, with the sizes now on disk. A missing stamp, a missing file or a changed
// size makes it run again; the contents are not read.
bool UpToDate(const fs::path& outDir, const ArtJob& job, uint64_t seed) {
  std::string stamp;
  if (!engine::paths::ReadFile(StampPath(outDir, job.id), stamp)) return false;
  std::istringstream in(stamp);
  std::string line;
  if (!std::getline(in, line) || line != InputHash(job, seed)) return false;
  size_t seen = 0;
  while (std::getline(in, line)) {
    // Split at the first space only, because the size holds none but a path may, as in
    // "Notes/Tail4 0.png".
    const size_t space = line.find(' ');
    if (space == std::string::npos || seen >= job.outputs.size() || line.substr(space + 1) != job.outputs[seen])
      return false;
    // With an error code, a missing output makes file_size report failure here instead of
    // throwing.
    std::error_code ec;
    const auto size = fs::file_size(outDir / job.outputs[seen], ec);
    if (ec || std::to_string(size) != line.substr(0, space)) return false;
    ++seen;
  }
  // A stamp with fewer lines than the job has outputs is out of date too.
  return seen == job.outputs.size();
}

// Generated files can always be made again, so they are written through a temporary file and a
// rename (never half-written under their own name) but without the cost of fsync.
bool WriteOutput(const fs::path& outDir, const OutputFile& file) {
  const fs::path target = outDir / file.path;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    engine::log::Error("contentgen: cannot create folder {}: {}", target.parent_path().string(), ec.message());
    return false;
  }
  // The temporary file lies in the target's own folder, so the rename does not have to cross file
  // systems.
  const fs::path tmp = target.string() + ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    // The flush pushes buffered bytes out before the state is tested, so a failed open, a failed
    // write and a full disk all end up here.
    if (!out.flush()) {
      engine::log::Error("contentgen: cannot write {}", target.string());
      fs::remove(tmp, ec);
      return false;
    }
  }
  // The block above has closed the stream, so the complete file is what gets the final name.
  fs::rename(tmp, target, ec);
  if (ec) {
    engine::log::Error("contentgen: cannot write {}: {}", target.string(), ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

// Counts finished jobs for each kind. The totals are fixed in the constructor, before the threads
// start; Done is called by all workers and takes the mutex, so each count is seen once and lines
// do not mix.
class Progress {
 public:
  Progress(const std::vector<ArtJob>& plan, bool enabled) : enabled_(enabled) {
    for (const ArtJob& j : plan) totals_[j.kind]++;
  }
  void Done(const std::string& kind) {
    std::lock_guard lock(mutex_);
    const int n = ++done_[kind];
    const int total = totals_[kind];
    // Prints about ten lines for each kind. With 282 jobs the step is 28, giving 28, 56 and so on
    // up to 280, then 282 as the last one. Below ten jobs the division gives 0 and is raised to 1,
    // which also keeps the modulo valid.
    const int step = std::max(1, total / 10);
    if (enabled_ && (n % step == 0 || n == total)) {
      std::printf("contentgen: %s %d/%d\n", kind.c_str(), n, total);
      std::fflush(stdout);
    }
  }

 private:
  bool enabled_;
  std::mutex mutex_;
  std::map<std::string, int> totals_, done_;
};

}  // namespace

const std::vector<std::string>& TestSubsetCharacters() {
  static const std::vector<std::string> keys = {
      "BF",    "BanBan",     "Rush",       "F",       "A",          "N",    "Seek",
      "OmgBF", "Jumbo_Josh", "Fennick",    "BFGOBB",  "Tamsel",     "gf",   "DADDY_DEAREST",
      "Sonic", "Knuckles",   "Toilet_Mod", "SonicGT", "SonicMadGT", "BFGT2"};
  return keys;
}

std::string CharacterResourceKey(const std::string& key) {
  return IsBuiltInCharacter(key) ? "Prefabs/Characters/" + key : kRemoteCharacterPrefix + key + ".prefab";
}

// Works byte by byte, so a character of several UTF-8 bytes becomes several underscores. "UI/Coin"
// gives "UI_Coin". Different keys can give the same name.
std::string SafeName(const std::string& key) {
  std::string out;
  for (char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                    c == '_' || c == '-' || c == '.';
    out += ok ? c : '_';
  }
  // An empty name, a hidden file or a leading space is avoided with an underscore in front: ""
  // becomes "_" and ".a" becomes "_.a".
  if (out.empty() || out[0] == '.' || out[0] == ' ') out.insert(out.begin(), '_');
  return out;
}

// The order is fixed by the code and the catalog, never by threads. Each closure carries its own
// copies of key, seed and mod, so the plan can outlive the local lists it was made from.
std::vector<ArtJob> PlanArtJobs(const ArtOptions& options) {
  const uint64_t seed = options.seed;
  std::vector<ArtJob> plan;
  std::vector<std::string> characters = CatalogCharacterKeys();
  if (options.subsetTest) {
    // The subset keeps the order of TestSubsetCharacters and drops names that the catalog does not
    // have.
    std::vector<std::string> subset;
    for (const std::string& k : TestSubsetCharacters())
      if (std::find(characters.begin(), characters.end(), k) != characters.end()) subset.push_back(k);
    characters = subset;
  }
  for (const std::string& key : characters) plan.push_back(CharacterJob(key, seed));

  // Outside the test subset, the lambda is called on the spot and yields every skin number from 0
  // to kNoteSkinCount - 1.
  const std::vector<int> skins = options.subsetTest ? std::vector<int>{0, 1, 4, 11} : [] {
    std::vector<int> all(kNoteSkinCount);
    for (int i = 0; i < kNoteSkinCount; ++i) all[static_cast<size_t>(i)] = i;
    return all;
  }();
  for (int s : skins) plan.push_back(NoteSkinJob(s, seed));
  const int effects = options.subsetTest ? 2 : kEffectCount;
  for (int e = 0; e < effects; ++e) plan.push_back(EffectJob(e, seed));
  const int stages = options.subsetTest ? 2 : kStageCount;
  for (int i = 0; i < stages; ++i) plan.push_back(StageJob(i, seed));

  for (const ModArt& mod : CatalogMods()) {
    // In the test subset only these three mods get a background, but every mod still gets its
    // icon.
    const bool inSubset = mod.key == "Alphabet" || mod.key == "Door" || mod.key == "BanBan";
    if (!options.subsetTest || inSubset)
      plan.push_back(PictureJob("modbg:" + mod.key, "mod pictures", "ModBackground/" + SafeName(mod.key),
                                [mod, seed] { return PaintModBackground(mod.key, mod.firstOpponent, seed); }));
    plan.push_back(
        IconJob("ModIcon_" + mod.key, [mod, seed] { return PaintModIcon(mod.key, mod.firstOpponent, seed); }));
  }
  for (const std::string& key : characters)
    plan.push_back(IconJob(key, [key, seed] { return PaintCharacterIcon(key, seed); }));
  for (const std::string& name : InterfacePictureNames())
    plan.push_back(
        PictureJob("ui:" + name, "interface", name, [name, seed] { return PaintInterfacePicture(name, seed); }));
  AppendAlphabetJobs(plan, seed);
  AppendGachaJobs(plan, seed);
  AppendInterfaceSheetJobs(plan, seed);
  // Filtering comes last, so it reaches the appended jobs as well. An id that no job has simply
  // selects nothing.
  if (!options.onlyJobs.empty()) {
    std::erase_if(plan, [&](const ArtJob& j) {
      return std::find(options.onlyJobs.begin(), options.onlyJobs.end(), j.id) == options.onlyJobs.end();
    });
  }
  return plan;
}

// Passing the labels through a sorted map makes the text independent of the plan's order and folds
// repeated labels into one entry.
std::string IconLibraryJson(const std::vector<ArtJob>& plan) {
  nlohmann::ordered_json labels = nlohmann::ordered_json::object();
  std::map<std::string, std::string> sorted;
  for (const ArtJob& j : plan)
    if (!j.iconLabel.empty()) sorted[j.iconLabel] = "icon/" + SafeName(j.iconLabel);
  for (const auto& [label, path] : sorted) labels[label] = path;
  nlohmann::ordered_json doc;
  doc["categories"]["Icon"] = labels;
  return doc.dump(2) + "\n";
}

// The category banners' library: label = category name, in the sprite library's category "category".
std::string CategoryLibraryJson() {
  nlohmann::ordered_json labels = nlohmann::ordered_json::object();
  const std::string prefix = "UI/Category/";
  for (const std::string& name : InterfacePictureNames())
    if (name.rfind(prefix, 0) == 0) labels[name.substr(prefix.size())] = name;
  nlohmann::ordered_json doc;
  doc["categories"]["category"] = labels;
  return doc.dump(2) + "\n";
}

// The map holds pointers into the plan, which stay valid because the plan is not changed here.
// Sorting by key keeps the document stable.
std::string RemoteManifestJson(const std::vector<ArtJob>& plan) {
  std::map<std::string, const ArtJob*> sorted;
  for (const ArtJob& j : plan)
    if (!j.remoteKey.empty()) sorted[j.remoteKey] = &j;
  nlohmann::ordered_json entries = nlohmann::ordered_json::object();
  for (const auto& [key, job] : sorted) {
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    // Manifest paths are relative to raw/, so "raw/characters/Tamsel.png" is listed as
    // "characters/Tamsel.png". The first four characters are cut without a test, so each job with
    // a remote key must write below raw/.
    for (const std::string& o : job->outputs) files.push_back(o.substr(std::string("raw/").size()));
    entries[key] = {{"files", files}, {"dependencies", nlohmann::ordered_json::array()}};
  }
  nlohmann::ordered_json doc;
  doc["version"] = 1;
  doc["entries"] = entries;
  return doc.dump(2) + "\n";
}

ArtReport GenerateArt(const ArtOptions& options) {
  const std::vector<ArtJob> plan = PlanArtJobs(options);
  ArtReport report;
  report.jobs = static_cast<int>(plan.size());
  Progress progress(plan, options.progress);
  std::atomic<size_t> next{0};
  std::atomic<int> generated{0}, skipped{0}, failed{0};
  auto worker = [&] {
    // The atomic increment hands each index to exactly one worker. A worker stops when it draws an
    // index past the end of the plan.
    for (size_t i = next++; i < plan.size(); i = next++) {
      const ArtJob& job = plan[i];
      if (!options.force && UpToDate(options.outDir, job, options.seed)) {
        ++skipped;
        progress.Done(job.kind);
        continue;
      }
      bool ok = true;
      std::vector<OutputFile> files;
      // An exception that left a thread function would end the whole program, so a failed job is
      // logged and counted, and the worker goes on.
      try {
        files = job.run();
        // WriteOutput stands before the "&&", so the remaining files are still written after one
        // has failed.
        for (const OutputFile& f : files) ok = WriteOutput(options.outDir, f) && ok;
      } catch (const std::exception& e) {
        engine::log::Error("contentgen: {} failed: {}", job.id, e.what());
        ok = false;
      }
      // The stamp goes last and only after full success, so an interrupted job leaves no new
      // record claiming that it finished. Its path is made relative because WriteOutput puts
      // outDir in front again.
      if (ok)
        ok = WriteOutput(options.outDir,
                         {fs::relative(StampPath(options.outDir, job.id), options.outDir).generic_string(),
                          StampText(job, options.seed, files)});
      ++(ok ? generated : failed);
      progress.Done(job.kind);
    }
  };
  int threads = options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 and the plan may be empty; both end as one thread. There are
  // never more threads than jobs otherwise.
  threads = std::max(1, std::min(threads, static_cast<int>(plan.size())));
  std::vector<std::thread> pool;
  // Counting starts at 1 because the calling thread works as well.
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  // The workers refer to locals of this function, so all must be joined before the counters are
  // read or the function returns.
  for (std::thread& t : pool) t.join();

  // The library and the manifest always describe the whole plan, also when only some jobs ran.
  ArtOptions whole = options;
  whole.onlyJobs.clear();
  // With a job filter the plan is made a second time without it. These jobs are only described in
  // the indexes, not run.
  const std::vector<ArtJob> full = options.onlyJobs.empty() ? std::vector<ArtJob>{} : PlanArtJobs(whole);
  const std::vector<ArtJob>& described = options.onlyJobs.empty() ? plan : full;
  bool ok = WriteOutput(options.outDir, {"builtin/icon.lib.json", IconLibraryJson(described)});
  ok = WriteOutput(options.outDir, {"builtin/category.lib.json", CategoryLibraryJson()}) && ok;
  ok = WriteOutput(options.outDir, {"builtin/sheets.json", InterfaceSheetsIndexJson()}) && ok;
  ok = WriteOutput(options.outDir, {"raw/art-manifest.json", RemoteManifestJson(described)}) && ok;
  // The four index files together count as one failure, so the three counters can add up to one
  // more than report.jobs.
  if (!ok) ++failed;
  report.generated = generated;
  report.skipped = skipped;
  report.failed = failed;
  std::error_code ec;
  // Measured on disk, so skipped jobs count too; an output that does not exist adds nothing.
  for (const ArtJob& j : plan)
    for (const std::string& o : j.outputs) {
      const auto size = fs::file_size(options.outDir / o, ec);
      if (!ec) report.bytes += size;
    }
  return report;
}

}  // namespace contentgen::art
