/*
 * Turns a source folder into a pack in passes over one sorted list of relative paths: JSON files
 * first (charts and characters), then audio, then whatever is left. Source records for each listed
 * file whether it was used or why it was skipped, and keyOwner records which file claimed each
 * catalog key. Charts are held back until all JSON has been seen, because a better difficulty of a
 * song can still turn up. The leftover pass must come last, since only then is it known which
 * atlases and pictures no character took. PackWriter stores files along the way, but the catalog
 * appears only with Finish.
 */
#include "pack/PackBuild.h"

#include "engine/audio/Clip.h"
#include "engine/core/Paths.h"
#include "engine/render/Bitmap.h"
#include "game/charts/ChartDocument.h"
#include "pack/CharacterImport.h"
#include "pack/PackWriter.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <map>
#include <set>

namespace pack {

namespace fs = std::filesystem;

namespace {

// 256 * 1,048,576 = 268,435,456 bytes. Source::Read tests the size before it loads anything.
constexpr uintmax_t kMaxInputBytes = 256u << 20;

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // the bytes of a UTF-8 name can be.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The scan's shared record. Paths in files, used and skipped are relative to root, and a file
// should end in either used or skipped, which is why a success also erases an earlier skip reason.
struct Source {
  fs::path root;
  std::vector<fs::path> files;  // relative, sorted
  std::set<fs::path> used;
  std::map<fs::path, std::string> skipped;  // relative path -> why
  std::ostream& log;

  void Skip(const fs::path& rel, std::string why) {
    // The first reason stays, and a file already used gets none, so callers may report the same
    // file again without harm.
    if (!used.count(rel) && !skipped.count(rel)) skipped[rel] = std::move(why);
  }
  bool Read(const fs::path& rel, std::string& bytes) {
    std::error_code ec;
    // When file_size fails it returns the largest uintmax_t, so the first test holds then too, and
    // ec picks the right reason.
    if (fs::file_size(root / rel, ec) > kMaxInputBytes || ec) {
      Skip(rel, ec ? "cannot be read" : "larger than 256 MiB");
      return false;
    }
    if (!engine::paths::ReadFile(root / rel, bytes)) {
      Skip(rel, "cannot be read");
      return false;
    }
    return true;
  }
  // The file whose path ends with `tail` (case-insensitive), the one nearest to `near` first.
  std::optional<fs::path> Find(const std::string& tail, const fs::path& near) {
    // The leading slash on both sides makes the match start at a whole path part: bf.xml matches
    // chars/BF.xml but not chars/notbf.xml.
    const std::string want = Lower(tail);
    std::optional<fs::path> best;
    for (const fs::path& f : files) {
      const std::string p = "/" + Lower(f.generic_string());
      if (!EndsWith(p, "/" + want)) continue;
      // The first match in sorted order stands unless another lies directly in `near`; other
      // distances are not compared.
      if (!best || f.parent_path() == near) best = f;
    }
    return best;
  }
};

// Splits a file stem into song and preference, where the lower rank wins: Bopeebo-HARD gives song
// Bopeebo and rank 2, plain Bopeebo gives rank 0. A stem that is nothing but a suffix, such as
// -hard, stays a song name of its own.
int Rank(const std::string& stem, std::string& song) {
  static const std::pair<const char*, int> kSuffix[] = {{"-normal", 1}, {"-hard", 2}, {"-easy", 3}};
  for (const auto& [suffix, rank] : kSuffix) {
    if (EndsWith(Lower(stem), suffix) && stem.size() > std::strlen(suffix)) {
      song = stem.substr(0, stem.size() - std::strlen(suffix));
      return rank;
    }
  }
  song = stem;
  return 0;
}

// Why OUT cannot take a pack ("" when it can): it must not be SOURCE or hold it (its files would be
// read back as sources), and a folder with other things in it that is not a pack is not overwritten.
std::string RefusedOutput(const fs::path& source, fs::path out) {
  if (out.filename().empty()) out = out.parent_path();  // "out/" names the folder out
  // The paths are compared part by part. If out runs out first, it equals source or is above it:
  // /a against /a/b is refused. /a/b/pack is allowed, and the folder walk leaves it out.
  const auto [end, _] = std::mismatch(out.begin(), out.end(), source.begin(), source.end());
  if (end == out.end()) return out.string() + " is the source folder or holds it; choose an output folder beside it";
  std::error_code ec;
  // A missing or empty folder passes, and so does one with a catalog.json, so a pack can be
  // rebuilt in place.
  if (fs::exists(out, ec) && !fs::is_empty(out, ec) && !fs::exists(out / "catalog.json", ec))
    return out.string() + " holds other files and is not a pack; choose an empty or new folder";
  return "";
}

}  // namespace

int RunPackBuild(const std::string& sourceDir, const std::string& outDir, std::ostream& log) {
  std::error_code ec;
  if (!fs::is_directory(sourceDir, ec)) {
    log << "pack build: " << sourceDir << " is not a folder\n";
    return 2;
  }
  // Both paths are made canonical so that comparing them part by part, here and in the walk, is
  // meaningful; the weak form is used for out because that folder may not exist yet.
  Source src{fs::canonical(sourceDir, ec), {}, {}, {}, log};
  const fs::path out = fs::weakly_canonical(outDir, ec);
  if (const std::string why = RefusedOutput(src.root, out); !why.empty()) {
    log << "pack build: " << why << "\n";
    return 2;
  }
  for (fs::recursive_directory_iterator it(src.root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool hidden = !name.empty() && name[0] == '.';
    if (it->is_directory() && (hidden || it->path() == out)) {
      it.disable_recursion_pending();  // our own output, and hidden folders, are not sources
      continue;
    }
    if (hidden) continue;
    const fs::path rel = it->path().lexically_relative(src.root);  // the link itself, not its target
    if (it->is_symlink()) {
      // A link is packed only when what it leads to is a file inside the source folder.
      const fs::path target = fs::canonical(it->path(), ec);
      // The target is inside the source folder only when all parts of root match its beginning.
      const auto [end, _] = std::mismatch(src.root.begin(), src.root.end(), target.begin(), target.end());
      if (ec || end != src.root.end() || !fs::is_regular_file(target, ec)) {
        src.Skip(rel, "a link that leads outside the folder");
        ec.clear();
        if (it->is_directory()) it.disable_recursion_pending();
        continue;
      }
    }
    if (it->is_regular_file()) src.files.push_back(rel);
  }
  // Sorting makes the outcome repeatable: it decides which file keeps a contested key and which
  // match Find meets first.
  std::sort(src.files.begin(), src.files.end());

  PackWriter writer(out);
  int charts = 0, characters = 0, tracks = 0;
  struct Chart {
    int rank;
    fs::path file;
    std::string text;
  };
  // Sorted order brings song-easy.json, song-hard.json, song-normal.json, song.json (ranks 3, 2,
  // 1, 0), so here each one replaces the one before, and only the last is stored.
  std::map<std::string, Chart> chartOf;  // song -> the chart kept for it
  std::map<std::string, fs::path> keyOwner;

  for (const fs::path& rel : src.files) {
    const std::string ext = Lower(rel.extension().string());
    if (ext != ".json") continue;
    std::string text;
    if (!src.Read(rel, text)) continue;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    // The content decides the kind of a JSON file, not its name or folder; a song object is tested
    // before animations.
    if (!doc.is_discarded() && doc.is_object() && doc.contains("song") && doc["song"].is_object()) {
      auto chart = ChartDocument::Parse(text);
      if (!chart) {
        src.Skip(rel, "not a chart the game reads: " + chart.error);
        continue;
      }
      std::string song;
      const int rank = Rank(rel.stem().string(), song);
      auto it = chartOf.find(song);
      if (it != chartOf.end() && it->second.rank <= rank) {
        src.Skip(rel, "another difficulty of '" + song + "' (" + it->second.file.generic_string() + " is used)");
        continue;
      }
      if (it != chartOf.end())
        src.Skip(it->second.file, "another difficulty of '" + song + "' (" + rel.generic_string() + " is used)");
      chartOf[song] = {rank, rel, std::move(text)};
    } else if (!doc.is_discarded() && doc.is_object() && doc.contains("animations") && doc["animations"].is_array()) {
      const auto imageField = doc.find("image");
      const std::string image =
          imageField != doc.end() && imageField->is_string() ? imageField->get<std::string>() : "";
      if (image.empty()) {
        src.Skip(rel, "a character JSON without an \"image\" file name");
        continue;
      }
      const auto xmlRel = src.Find(image + ".xml", rel.parent_path());
      if (!xmlRel) {
        src.Skip(rel, "its atlas " + image + ".xml is not in the folder");
        continue;
      }
      std::string xml;
      if (!src.Read(*xmlRel, xml)) {
        src.Skip(rel, "its atlas " + xmlRel->generic_string() + " cannot be read");
        continue;
      }
      // The load result is not needed here: without a readable TextureAtlas, imagePath is empty
      // and the picture is looked for by the image name instead.
      pugi::xml_document atlasDoc;
      atlasDoc.load_buffer(xml.data(), xml.size());
      std::string imagePath = atlasDoc.child("TextureAtlas").attribute("imagePath").as_string();
      std::optional<fs::path> pngRel;
      // Only a bare file name is followed; sub/bf.png differs from its own filename part and leads
      // to the fallback below.
      if (!imagePath.empty() && fs::path(imagePath).filename() == fs::path(imagePath))
        pngRel = src.Find((xmlRel->parent_path() / imagePath).generic_string(), xmlRel->parent_path());
      if (!pngRel) pngRel = src.Find(image + ".png", xmlRel->parent_path());
      std::string png;
      if (!pngRel || !src.Read(*pngRel, png)) {
        src.Skip(rel, "the picture of its atlas " + xmlRel->generic_string() + " is not in the folder");
        continue;
      }
      // Decoding is only a test; the pack receives the picture's bytes unchanged.
      if (!engine::render::Bitmap::Decode({reinterpret_cast<const uint8_t*>(png.data()), png.size()},
                                          pngRel->generic_string())) {
        src.Skip(rel, "the picture of its atlas " + pngRel->generic_string() + " does not decode");
        continue;
      }
      ImportedCharacter imported;
      std::string error;
      if (!ImportCharacter(text, xml, imported, error)) {
        src.Skip(rel, error);
        continue;
      }
      const std::string key = "Assets/_Resources_online/Character/" + rel.stem().string() + ".prefab";
      // This must come before AddCharacter, whose AddEntry would replace the entry of the file
      // that claimed the key first.
      if (keyOwner.count(key)) {
        src.Skip(rel, "key " + key + " is taken by " + keyOwner[key].generic_string());
        continue;
      }
      if (!writer.AddCharacter(key, imported.description, imported.atlasXml, png, error)) {
        src.Skip(rel, error);
        continue;
      }
      for (const std::string& note : imported.notes)
        log << "pack build: " << rel.generic_string() << ": " << note << "\n";
      keyOwner[key] = rel;
      src.used.insert({rel, *xmlRel, *pngRel});
      src.skipped.erase(*xmlRel);
      src.skipped.erase(*pngRel);
      ++characters;
    } else {
      src.Skip(rel, "neither a chart (a \"song\" object) nor a character (an \"animations\" array)");
    }
  }
  for (const auto& [song, chart] : chartOf) {
    const std::string key = "Assets/_Resources_online/Data/" + song + ".json";
    // Stored without a source path, so AddBytes writes a copy and the pack shares no file with the
    // user's folder.
    writer.AddEntry(key, {writer.AddBytes(chart.text, ".json")});
    keyOwner[key] = chart.file;
    src.used.insert(chart.file);
    src.skipped.erase(chart.file);
    ++charts;
  }

  for (const fs::path& rel : src.files) {
    const std::string ext = Lower(rel.extension().string());
    if (ext != ".ogg" && ext != ".mp3") continue;
    std::string bytes;
    if (!src.Read(rel, bytes)) continue;
    auto clip = engine::audio::Clip::LoadMemory({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                                                rel.generic_string());
    if (!clip) {
      src.Skip(rel, "does not decode as " + ext.substr(1) + " audio");
      continue;
    }
    std::string name = rel.stem().string();
    const std::string folder = rel.parent_path().filename().string();
    // Bopeebo/Inst.ogg becomes "Bopeebo bg" and Bopeebo/Voices.ogg becomes "Bopeebo". Directly in
    // the source folder there is no folder name, so the file keeps its own.
    if (Lower(name) == "inst" && !folder.empty()) name = folder + " bg";
    else if (Lower(name) == "voices" && !folder.empty()) name = folder;
    // The key ends in .mp3 for OGG files too, while the stored file keeps its real extension.
    // song.mp3 and song.ogg in one folder therefore claim the same key, and the .mp3 sorts first.
    const std::string key = "Assets/_Resources_online/Musics/" + name + ".mp3";
    if (keyOwner.count(key)) {
      src.Skip(rel, "key " + key + " is taken by " + keyOwner[key].generic_string());
      continue;
    }
    writer.AddEntry(key, {writer.AddBytes(bytes, ext)});
    keyOwner[key] = rel;
    src.used.insert(rel);
    ++tracks;
  }

  for (const fs::path& rel : src.files) {
    if (src.used.count(rel) || src.skipped.count(rel)) continue;
    const std::string ext = Lower(rel.extension().string());
    if (ext == ".xml") src.Skip(rel, "a texture atlas no character JSON names");
    else if (ext == ".png") src.Skip(rel, "a picture no character's atlas names");
    else src.Skip(rel, "not a kind of file a pack holds (JSON charts, character JSON with XML atlases, OGG/MP3 audio)");
  }
  for (const auto& [rel, why] : src.skipped)
    log << "pack build: skipped " << rel.generic_string() << ": " << why << "\n";
  // Returning before Finish leaves a catalog already in the output folder as it was.
  if (writer.KeyCount() == 0) {
    log << "pack build: nothing in " << src.root.string() << " could be used; no pack written\n";
    return 1;
  }
  if (!writer.Finish(log)) return 2;
  for (const auto& [key, rel] : keyOwner) log << "pack build: " << key << " <- " << rel.generic_string() << "\n";
  log << "pack build: " << writer.KeyCount() << " keys (" << charts << " charts, " << characters << " characters, "
      << tracks << " audio) written to " << out.string() << " as version " << writer.Version() << "; "
      << src.skipped.size() << " files skipped\n";
  return 0;
}

}  // namespace pack
