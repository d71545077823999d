#pragma once
// The index of a content pack (catalog.json), read and checked before anything trusts it:
//   {"version": N, "entries": {"<key>": {"files": [{"path": "files/….png", "size": BYTES,
//    "sha256": "hex"}], "dependencies": ["<other key>", …]}}}
// Every path must be a plain relative path of safe characters, every digest 64 hex digits, every
// size within kMaxFileBytes, and every dependency a key of the same index: an index that breaks
// any of these is refused as a whole (one line saying where), so a bad pack is never half used.
// Closure() lists the files a key needs: its own and those of its dependencies, each once.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::assets {

struct CatalogFile {
  std::string path;  // inside the pack, '/'-separated ("files/3fa9….png")
  uint64_t size = 0;
  std::string sha256;  // lower-case hex
  // The file's extension as the cache keeps it (".png", ".char.json"), from the path's base name.
  std::string Extension() const;
};

struct CatalogEntry {
  std::vector<CatalogFile> files;
  std::vector<std::string> dependencies;
};

struct CatalogIndex {
  static constexpr uint64_t kMaxFileBytes = uint64_t{1} << 32;  // 4 GiB per file
  static constexpr size_t kMaxIndexBytes = size_t{64} << 20;    // catalog.json itself

  int64_t version = 0;
  std::map<std::string, CatalogEntry, std::less<>> entries;

  // Reads and checks an index; nothing and a one-line `error` when it is not acceptable.
  static std::optional<CatalogIndex> Parse(std::string_view text, std::string& error);
  // Writes the index as catalog.json text (keys sorted, two-space indent, newline at the end).
  std::string ToJson() const;

  const CatalogEntry* Find(std::string_view key) const;
  // The files of the key and of its dependencies (depth first, each cached file once); empty for an
  // unknown key.
  std::vector<CatalogFile> Closure(std::string_view key) const;

  // A safe pack path: relative, '/'-separated, parts of [A-Za-z0-9._-] that are not "." or "..".
  static bool IsSafePath(std::string_view path);
};

}  // namespace engine::assets
