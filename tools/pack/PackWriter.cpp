/*
 * Stores pack files under the SHA-256 of their content and collects the catalog entries in memory
 * until Finish writes them out. Callers first turn bytes into records with AddBytes, then list
 * those under a key with AddEntry; AddCharacter does both for a character's three files. A failed
 * write does not stop the caller: it is remembered, and Finish then refuses to write a catalog.
 */
#include "pack/PackWriter.h"

#include "engine/assets/Sha256.h"
#include "engine/core/Paths.h"
#include "game/core/ModsConfig.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cctype>
#include <set>
#include <sstream>

namespace pack {

namespace fs = std::filesystem;
using engine::assets::CatalogFile;
using engine::assets::CatalogIndex;
using engine::assets::Sha256;

PackWriter::PackWriter(fs::path outDir) : out_(std::move(outDir)) {}

CatalogFile PackWriter::AddBytes(const std::string& bytes, const std::string& extension, const fs::path& source) {
  // PackExtension wants a name before the dot: ".png" alone would give an empty extension, "x.png"
  // gives ".png".
  const std::string ext = PackExtension("x" + extension);
  CatalogFile f;
  f.sha256 = Sha256::Hex(bytes);
  f.path = "files/" + f.sha256 + ext;
  f.size = bytes.size();
  const fs::path target = out_ / f.path;
  std::error_code ec;
  // Named by content: an existing file of the right size is this content already.
  if (fs::exists(target, ec) && fs::file_size(target, ec) == bytes.size()) return f;
  fs::create_directories(target.parent_path(), ec);
  // The generator replaces its files by renaming new ones over them, so a linked pack file keeps
  // the bytes it was named after.
  if (!source.empty()) {
    // The removal is also needed because a hard link cannot be created over an existing file.
    fs::remove(target, ec);  // a damaged leftover of the wrong size
    fs::create_hard_link(source, target, ec);
    // If linking fails, as it does across volumes, or the source's size no longer matches the
    // bytes read, the bytes are written below instead.
    if (!ec && fs::file_size(target, ec) == bytes.size()) {
      bytesWritten_ += bytes.size();
      return f;
    }
  }
  if (!engine::paths::WriteFileAtomic(target, bytes)) {
    failed_ = true;
    failure_ = "cannot write " + target.string();
  } else {
    bytesWritten_ += bytes.size();
  }
  return f;
}

bool PackWriter::AddCharacter(const std::string& key, const std::string& description, const std::string& atlasXml,
                              const std::string& picture, std::string& error) {
  auto json = nlohmann::ordered_json::parse(description, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("states")) {
    error = "the character description is not a JSON object with states";
    return false;
  }
  pugi::xml_document doc;
  if (!doc.load_buffer(atlasXml.data(), atlasXml.size()) || !doc.child("TextureAtlas")) {
    error = "the atlas is not a TextureAtlas XML document";
    return false;
  }
  // The order is fixed by the names: the atlas must hold the picture's hashed name before it is
  // hashed itself, and the description needs the names of both.
  const CatalogFile png = AddBytes(picture, ".png");
  const std::string pngName = fs::path(png.path).filename().string();
  doc.child("TextureAtlas").attribute("imagePath").set_value(pngName.c_str());
  // On a missing attribute set_value does nothing, so the attribute is appended here.
  if (!doc.child("TextureAtlas").attribute("imagePath"))
    doc.child("TextureAtlas").append_attribute("imagePath") = pngName.c_str();
  std::ostringstream xml;
  doc.save(xml, "  ");
  const CatalogFile atlas = AddBytes(xml.str(), ".xml");
  json["atlas"] = fs::path(atlas.path).filename().string();
  json["image"] = pngName;
  const CatalogFile desc = AddBytes(json.dump(2) + "\n", ".char.json");
  AddEntry(key, {desc, atlas, png});
  return true;
}

void PackWriter::AddEntry(const std::string& key, std::vector<CatalogFile> files,
                          std::vector<std::string> dependencies) {
  // Assignment replaces an entry already under this key; callers that want the first one to stay
  // must check beforehand.
  index_.entries[key] = {std::move(files), std::move(dependencies)};
}

bool PackWriter::Finish(std::ostream& log) {
  if (failed_) {
    log << "pack: " << failure_ << "\n";
    return false;
  }
  // The version: one above the pack in the folder when the entries differ from its.
  index_.version = 1;
  std::string previous, error;
  std::set<std::string> ours;  // pack files the previous catalog listed: the only ones we may remove
  // Without a readable earlier catalog the version stays 1 and ours stays empty, so no file is
  // removed below.
  if (engine::paths::ReadFile(out_ / "catalog.json", previous)) {
    if (auto old = CatalogIndex::Parse(previous, error)) {
      for (const auto& [key, entry] : old->entries)
        for (const CatalogFile& f : entry.files) ours.insert(fs::path(f.path).filename().string());
      index_.version = old->version;
      // index_ carries the old version at this point, so the texts differ only if the entries do:
      // version 4 stays 4 for the same entries and becomes 5 for changed ones.
      CatalogIndex same = index_;
      if (same.ToJson() != previous) index_.version = old->version + 1;
    }
  }
  const std::string json = index_.ToJson();
  std::error_code ec;
  fs::create_directories(out_, ec);
  // The catalog and its hash are written before old files are removed, so a failure here leaves
  // the files the previous catalog lists in place.
  if (!engine::paths::WriteFileAtomic(out_ / "catalog.json", json) ||
      !engine::paths::WriteFileAtomic(out_ / "catalog.hash", Sha256::Hex(json) + "\n")) {
    log << "pack: cannot write the catalog into " << out_.string() << "\n";
    return false;
  }
  std::set<std::string> listed;
  for (const auto& [key, entry] : index_.entries)
    for (const CatalogFile& f : entry.files) listed.insert(fs::path(f.path).filename().string());
  for (fs::directory_iterator it(out_ / "files", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (ours.count(name) && !listed.count(name)) fs::remove(it->path(), ec);
  }
  return true;
}

// Gives "bf.char.json" the extension ".char.json" and "Song.OGG" the extension ".ogg". The answer
// is empty when there is no dot, nothing before or after it, more than 8 characters after it, or
// one that is not a letter or digit.
std::string PackExtension(const std::string& fileName) {
  const std::string name = fs::path(fileName).filename().string();
  for (const char* compound : {".char.json", ".stage.json", ".lib.json"}) {
    const std::string c = compound;
    if (name.size() > c.size() && name.compare(name.size() - c.size(), c.size(), c) == 0) return c;
  }
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || name.size() - dot - 1 > 8 || dot + 1 == name.size()) return {};
  std::string ext = ".";
  for (char ch : name.substr(dot + 1)) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) return {};
    ext += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return ext;
}

std::string AllModsOnDocument() {
  std::string doc;
  for (const ModEntry& mod : ModsConfig::Mods()) {
    if (mod.availability == ModAvailability::BuiltIn) continue;  // on unless switched off
    // The mod keyed Trolled is written as Mod_TailsGetTrolled; the others use their key as it is.
    const std::string name = mod.key == "Trolled" ? "TailsGetTrolled" : std::string(mod.key);
    doc += "Mod_" + name + ": true\n";
  }
  return doc;
}

}  // namespace pack
