#pragma once
// Writes a content pack folder: files/<sha256><ext> for every file (content-addressed, so a file
// that did not change is not written again), catalog.json (key -> files, dependencies, version)
// and catalog.hash (hex SHA-256 of catalog.json, written last). A character's three files refer
// to each other by these pack names (description -> atlas -> picture), so they load straight
// from the catalog's cache, where files keep their pack names.
//
// The version goes up by one from the pack already in the folder whenever the entries change
// (clients refuse an index older than the one they hold), and stays when nothing changed.
#include "engine/assets/CatalogIndex.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace pack {

class PackWriter {
 public:
  explicit PackWriter(std::filesystem::path outDir);

  // Stores bytes as a pack file; answers its catalog record (path "files/<sha256><ext>", `ext`
  // as PackExtension makes it). When `source` is the file the bytes were read from, the pack file
  // is a hard link to it where the file system allows (songs would otherwise be on disk twice).
  engine::assets::CatalogFile AddBytes(const std::string& bytes, const std::string& ext,
                                       const std::filesystem::path& source = {});
  // Stores a character: picture, atlas naming the picture, description naming both (our
  // *.char.json), each rewritten to the others' pack names. False with the reason when the atlas
  // or the description cannot be read.
  bool AddCharacter(const std::string& key, const std::string& description, const std::string& atlasXml,
                    const std::string& picture, std::string& error);
  // Files a key under the records made by AddBytes.
  void AddEntry(const std::string& key, std::vector<engine::assets::CatalogFile> files,
                std::vector<std::string> dependencies = {});
  bool HasKey(const std::string& key) const { return index_.entries.count(key) > 0; }
  size_t KeyCount() const { return index_.entries.size(); }

  // Writes catalog.json and catalog.hash and removes the pack files of the previous catalog that no
  // entry lists any more (files it did not write stay); false (with the
  // reason on `log`) when a file cannot be written.
  bool Finish(std::ostream& log);
  int64_t Version() const { return index_.version; }
  uint64_t BytesWritten() const { return bytesWritten_; }

 private:
  std::filesystem::path out_;
  engine::assets::CatalogIndex index_;
  bool failed_ = false;
  std::string failure_;
  uint64_t bytesWritten_ = 0;
};

// The extension a pack file keeps from a source file name: ".char.json", ".stage.json" and
// ".lib.json" whole, otherwise the last one, lower case, when it is 1-8 letters or digits ("" if not).
std::string PackExtension(const std::string& fileName);

// The mod-switch document that switches every mod on (the start-up flow looks for these lines).
std::string AllModsOnDocument();

}  // namespace pack
