/*
 * Gathers the generator manifests under raw/ and feeds their entries to one PackWriter. An entry's
 * files are read in full first; one with a .char.json file then goes through AddCharacter, while
 * another has its files stored by AddBytes and listed by AddEntry. A bad manifest or entry is
 * logged and counted while the rest go on. Finish comes after the last entry, and mod-switch.txt
 * only after a catalog was written.
 */
#include "pack/DefaultPack.h"

#include "engine/core/Paths.h"
#include "pack/PackWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace pack {

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && std::string_view(s).substr(s.size() - suffix.size()) == suffix;
}

std::string ExtensionOf(const std::string& file) { return PackExtension(file); }

}  // namespace

int BuildDefaultPack(const fs::path& contentDir, std::ostream& log) {
  const fs::path raw = contentDir / "raw";
  std::vector<fs::path> manifests;
  std::error_code ec;
  // A missing raw/ folder sets ec, so the loop body does not run and the empty list leads to the
  // answer 2 below.
  for (fs::directory_iterator it(raw, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file() && EndsWith(it->path().filename().string(), "-manifest.json"))
      manifests.push_back(it->path());
  }
  // Directory order is not fixed; sorting settles which manifest keeps a key that two of them
  // list.
  std::sort(manifests.begin(), manifests.end());
  if (manifests.empty()) {
    log << "pack: " << raw.string()
        << " holds no generator manifests (*-manifest.json): run the content generators first\n";
    return 2;
  }
  PackWriter writer(contentDir / "pack");
  int problems = 0, characters = 0, others = 0;
  for (const fs::path& manifest : manifests) {
    std::string text;
    nlohmann::json doc;
    // A file that cannot be read leaves doc null, and bad JSON gives a discarded value instead of
    // an exception; the test below turns both away.
    if (engine::paths::ReadFile(manifest, text)) doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object()) {
      log << "pack: " << manifest.string() << " is not a manifest (an object with an entries object)\n";
      ++problems;
      continue;
    }
    for (const auto& [key, entry] : doc["entries"].items()) {
      if (writer.HasKey(key)) {
        log << "pack: " << key << " is listed twice (again in " << manifest.filename().string() << ")\n";
        ++problems;
        continue;
      }
      std::vector<std::string> files, deps;
      for (const auto& f : entry.value("files", nlohmann::json::array()))
        if (f.is_string()) files.push_back(f.get<std::string>());
      for (const auto& d : entry.value("dependencies", nlohmann::json::array()))
        if (d.is_string()) deps.push_back(d.get<std::string>());
      std::vector<std::string> bytes(files.size());
      bool readable = !files.empty();
      for (size_t i = 0; i < files.size(); ++i) {
        if (!engine::paths::ReadFile(raw / files[i], bytes[i])) {
          log << "pack: " << key << ": " << (raw / files[i]).string() << " is missing\n";
          readable = false;
        }
      }
      if (!readable) {
        if (files.empty()) log << "pack: " << key << " lists no files\n";
        ++problems;
        continue;
      }
      // The pointer leads into bytes, which must not be resized while it is in use. A chart such
      // as song.json has the extension .json, so it does not count as a character description.
      auto find = [&](std::string_view ext) -> const std::string* {
        for (size_t i = 0; i < files.size(); ++i)
          if (ExtensionOf(files[i]) == ext) return &bytes[i];
        return nullptr;
      };
      const std::string* description = find(".char.json");
      if (description) {
        const std::string* atlas = find(".xml");
        const std::string* picture = find(".png");
        std::string error;
        // Setting the error here also keeps the next line from dereferencing a null atlas or
        // picture.
        if (!atlas || !picture) error = "a character needs its atlas (.xml) and picture (.png) too";
        if (error.empty() && writer.AddCharacter(key, *description, *atlas, *picture, error)) {
          ++characters;
          continue;
        }
        log << "pack: " << key << ": " << error << "\n";
        ++problems;
        continue;
      }
      std::vector<engine::assets::CatalogFile> records;
      // Handing over the raw path lets AddBytes link the file instead of copying it.
      for (size_t i = 0; i < files.size(); ++i)
        records.push_back(writer.AddBytes(bytes[i], ExtensionOf(files[i]), raw / files[i]));
      writer.AddEntry(key, std::move(records), std::move(deps));
      ++others;
    }
  }
  if (!writer.Finish(log)) return 1;
  if (!engine::paths::WriteFileAtomic(contentDir / "pack/mod-switch.txt", AllModsOnDocument())) {
    log << "pack: cannot write " << (contentDir / "pack/mod-switch.txt").string() << "\n";
    return 1;
  }
  log << "pack: version " << writer.Version() << ", " << writer.KeyCount() << " keys (" << characters << " characters, "
      << others << " charts and tracks) from " << manifests.size() << " manifests, " << writer.BytesWritten() / 1000
      << " kB written\n";
  // Problems do not hold the pack back: it is written without the bad entries, and the answer is
  // 1.
  return problems == 0 ? 0 : 1;
}

}  // namespace pack
