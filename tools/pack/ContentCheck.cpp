/*
 * Checks a content folder in stages and counts what is wrong instead of stopping at the first
 * fault. The pack's catalog is read and parsed first; if that works, its files are hashed straight
 * from disk and every key is then loaded through the catalog client. The built-in folder is walked
 * next, and the shop families are handed to CheckCosmetics. With gameCatalog set, the names the
 * game can ask for are looked up in both places. All stages report through one lambda that writes
 * a line and raises the count.
 */
#include "pack/ContentCheck.h"

#include "pack/CosmeticsCheck.h"

#include "engine/assets/CatalogIndex.h"
#include "engine/assets/RemoteCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Paths.h"
#include "game/charts/SongReader.h"
#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"
#include "game/minigames/dotgame/DotLevel.h"

#include <algorithm>
#include <set>
#include <unistd.h>

namespace pack {

namespace fs = std::filesystem;
using engine::assets::CatalogIndex;
using engine::assets::OpStatus;
using engine::assets::ResourceKind;

namespace {

// The size test comes first because the unsigned subtraction would wrap around for a string
// shorter than the suffix.
bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && std::string_view(s).substr(s.size() - suffix.size()) == suffix;
}

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Why a chart text is not readable, or "".
std::string ChartProblem(std::string_view text) {
  // The chart goes through both of the game's readers once its bpm is known to be positive. What
  // they produce is not inspected here; the verdict comes from the parse, the bpm and the presence
  // of notes.
  auto doc = ChartDocument::Parse(text);
  if (!doc) return doc.error;
  if (!doc.value->bpm || *doc.value->bpm <= 0) return "no positive bpm";
  BattleChartInput input;
  input.songName = doc.value->songName;
  SongReader::ParseSongDataForBattle(*doc.value, input);
  SongForTest test = SongReader::ParseSongDataForTest(*doc.value);
  (void)test;
  if (doc.value->entries.empty()) return "no notes";
  return {};
}

std::string CharacterProblem(const std::shared_ptr<const engine::anim::AnimSet>& set) {
  if (!set) return "does not load";
  // Stops at the first absent state, so a character lacking several is reported for one at a time.
  for (const char* state : {"idle", "0", "1", "2", "3"}) {
    if (!set->Find(state)) return std::string("has no state '") + state + "'";
  }
  return {};
}

std::string ClipProblem(const engine::audio::ClipPtr& clip) {
  if (!clip) return "does not decode";
  if (clip->LengthSeconds() < 1.0) return "is shorter than a second";
  return {};
}

}  // namespace

int RunContentCheck(const fs::path& contentDir, const CheckOptions& options, std::ostream& log) {
  int problems = 0;
  auto problem = [&](const std::string& line) {
    log << "content check: " << line << "\n";
    ++problems;
  };
  const fs::path packDir = contentDir / "pack";
  std::string json, hash, error;
  // Stays empty when the catalog can't be read or parsed. The pack stages are then skipped, while
  // the built-in checks still run.
  std::optional<CatalogIndex> index;
  if (!engine::paths::ReadFile(packDir / "catalog.json", json) ||
      !engine::paths::ReadFile(packDir / "catalog.hash", hash)) {
    problem("no pack at " + packDir.string() + " (catalog.json and catalog.hash)");
  } else {
    while (!hash.empty() && std::isspace(static_cast<unsigned char>(hash.back()))) hash.pop_back();
    // A wrong hash is reported but does not stop the parse, so the files and keys are still
    // checked.
    if (engine::assets::Sha256::Hex(json) != hash) problem("catalog.hash does not match catalog.json");
    index = CatalogIndex::Parse(json, error);
    if (!index) problem("catalog.json: " + error);
  }

  int files = 0, keys = 0;
  if (index) {
    // Every file, straight from the pack folder.
    std::set<std::string> listed;
    for (const auto& [key, entry] : index->entries) {
      for (const auto& f : entry.files) {
        // Several entries can list the same file; it is hashed and counted only once.
        if (!listed.insert(f.path).second) continue;
        std::string hex;
        uint64_t bytes = 0;
        // The tests run from coarse to fine and stop at the first failure, so a truncated file
        // gives one line about its size and none about its hash.
        if (!engine::assets::Sha256::HashFile(packDir / f.path, hex, &bytes)) problem(f.path + " is missing");
        else if (bytes != f.size)
          problem(f.path + ": " + std::to_string(bytes) + " bytes, listed " + std::to_string(f.size));
        else if (hex != f.sha256) problem(f.path + ": SHA-256 does not match the catalog");
        ++files;
      }
    }
    // Every key, through the client, as the game will load it.
    std::error_code ec;
    fs::path scratch = options.scratch;
    const bool temporary = scratch.empty();
    // The process id keeps two checks running at the same time out of each other's cache.
    if (temporary) scratch = fs::temp_directory_path() / ("beatbout-content-check-" + std::to_string(::getpid()));
    // Emptied first so that nothing cached earlier can stand in for the pack's files. This also
    // deletes whatever a caller-named scratch folder holds.
    fs::remove_all(scratch, ec);
    {
      // The inner block ends the lives of the client and the catalog before the scratch folder is
      // removed. The catalog is given a pointer to the HTTP client, so it is declared after it and
      // destroyed first.
      engine::net::HttpClient http;
      engine::assets::CatalogOptions o;
      o.baseUrl = engine::assets::RemoteCatalog::FileUrl(packDir);
      o.cacheDir = scratch;
      o.syncFiles = false;  // a scratch cache, removed afterwards
      engine::assets::RemoteCatalog catalog(o, &http);
      for (const auto& [key, entry] : index->entries) {
        ++keys;
        auto op = catalog.LoadAsset(key);
        if (!catalog.WaitFor(*op, 120) || op->Status() != OpStatus::Succeeded) {
          problem(key + " does not load: " + op->Error());
          continue;
        }
        // This is a reference into the operation's result, so the operation is released only after
        // the asset has been examined.
        const engine::assets::AssetHandle& asset = op->Result();
        std::string why;
        // The key decides how the asset is read. Keys that match no branch, and tracks when
        // decodeAudio is off, only have to load.
        if (EndsWith(key, ".prefab")) why = CharacterProblem(asset.LoadCharacter());
        else if (StartsWith(key, "Assets/_Resources_online/Data/")) why = ChartProblem(asset.Text());
        else if (EndsWith(key, ".mp3") && options.decodeAudio) why = ClipProblem(asset.LoadClip());
        if (!why.empty()) problem(key + " " + why);
        catalog.Release(op);
      }
    }
    // Only the folder made here is removed; one named by the caller is left with its contents.
    if (temporary) fs::remove_all(scratch, ec);
  }

  // Built-in resources, as the application loads them.
  engine::assets::Resources builtin;
  builtin.SetRoot(contentDir / "builtin");
  int builtins = 0;
  std::error_code ec;
  // The error code replaces exceptions: a missing folder sets it at once, the loop body never
  // runs, and the zero count is reported below.
  for (fs::recursive_directory_iterator it(contentDir / "builtin", ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    // The generic form uses forward slashes, which the prefix tests below rely on.
    const std::string rel = fs::relative(it->path(), contentDir / "builtin").generic_string();
    std::string why;
    if (EndsWith(rel, ".char.json")) {
      if (!StartsWith(rel, "Prefabs/Characters/")) continue;  // note skins and effects have other states
      // Resources are loaded by path without extension, so the 10 characters of ".char.json" come
      // off: "Prefabs/Characters/bf.char.json" becomes "Prefabs/Characters/bf". The branches below
      // cut 5 for ".json" and 4 for ".mp3".
      why = CharacterProblem(builtin.LoadCharacter(rel.substr(0, rel.size() - 10)));
    } else if (StartsWith(rel, "Prefabs/Data/") && EndsWith(rel, ".json")) {
      auto text = builtin.LoadText(rel.substr(0, rel.size() - 5));
      why = text ? ChartProblem(*text) : "cannot be read";
    } else if (StartsWith(rel, "DotsGame/Level") && EndsWith(rel, ".json")) {
      auto text = builtin.LoadText(rel.substr(0, rel.size() - 5));
      std::string error;
      if (!text) why = "cannot be read";
      else if (!dotgame::ReadDotLevel(*text, error)) why = "is not a solvable level: " + error;
    } else if (StartsWith(rel, "Prefabs/Musics/") && EndsWith(rel, ".mp3") && options.decodeAudio) {
      why = ClipProblem(builtin.LoadClip(rel.substr(0, rel.size() - 4)));
    } else {
      continue;
    }
    // Reached only by files that one of the branches examined; the others have already moved on to
    // the next file.
    ++builtins;
    if (!why.empty()) problem("built-in " + rel + " " + why);
    builtin.UnloadUnused();
  }
  if (builtins == 0) problem("no built-in characters, charts or tracks under " + (contentDir / "builtin").string());
  // Problems found there go through the same lambda and so count towards the result.
  CheckCosmetics(contentDir / "builtin", {.complete = options.gameCatalog, .contactSheet = options.shopSheet}, problem,
                 log);

  if (options.gameCatalog) {
    auto resolves = [&](const std::string& builtinPath, ResourceKind kind, const std::string& key) {
      // Either source is enough. Without a parsed index only the built-in resource can satisfy the
      // request.
      if (builtin.Exists(builtinPath, kind) || (index && index->Find(key))) return;
      problem("the game's catalog asks for " + key + " (or built-in " + builtinPath + "), which is not there");
    };
    // Sets, because mods can share characters and songs, and each missing one should be reported
    // once.
    std::set<std::string> characters, songs;
    for (const ModEntry& mod : ModsConfig::Mods()) {
      for (const StringList* list : {&mod.dads, &mod.bfs, &mod.gfs})
        for (const std::string& c : *list)
          if (!c.empty()) characters.insert(c);
      for (const std::string& s : mod.songs) songs.insert(GameConfig::ParseSongname(s));
    }
    for (const std::string& c : GameConfig::listCharToSwap) characters.insert(c);
    for (const std::string& c : characters)
      resolves("Prefabs/Characters/" + c, ResourceKind::Character,
               "Assets/_Resources_online/Character/" + c + ".prefab");
    for (const std::string& s : songs) {
      resolves("Prefabs/Data/" + s, ResourceKind::Text, "Assets/_Resources_online/Data/" + s + ".json");
      resolves("Prefabs/Musics/" + s, ResourceKind::Audio, "Assets/_Resources_online/Musics/" + s + ".mp3");
      // Songs in this list need no separate backing track; every other song must also have one,
      // named with " bg" after the song.
      const auto& noBg = GameConfig::listSongNoBG;
      if (std::find(noBg.begin(), noBg.end(), s) == noBg.end())
        resolves("Prefabs/Musics/" + s + " bg", ResourceKind::Audio,
                 "Assets/_Resources_online/Musics/" + s + " bg.mp3");
    }
    // The dot game reads its authored levels and its reserve pool by number, and plays "Blip".
    auto levelThere = [&](int n) {
      if (!builtin.Exists(dotgame::DotLevelPath(n), ResourceKind::Text))
        problem("built-in " + dotgame::DotLevelPath(n) + ".json is missing");
    };
    for (int n = 1; n <= dotgame::kAuthoredLevels; ++n) levelThere(n);
    for (int n = dotgame::kReserveFirst; n <= dotgame::kReserveLast; ++n) levelThere(n);
    if (!builtin.Exists("DotsGame/Sounds/Blip", ResourceKind::Audio))
      problem("built-in DotsGame/Sounds/Blip is missing");
    log << "content check: the game's catalog: " << characters.size() << " characters, " << songs.size() << " songs\n";
  }
  log << "content check: " << keys << " keys, " << files << " pack files, " << builtins << " built-in resources; "
      << problems << " problems\n";
  return problems;
}

}  // namespace pack
