/*
 * Reads catalog.json into a checked index, writes it back and works out which files a key needs.
 * Parse goes from the size limit through the JSON parser to ReadEntry for each entry, and checks
 * dependencies only when all entries are in. The first fault ends it with a message and no index.
 * Closure then walks the dependency lists, which may contain cycles.
 */
#include "engine/assets/CatalogIndex.h"

#include "engine/assets/Sha256.h"
#include "engine/core/Paths.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>

#include <set>

namespace engine::assets {

std::string CatalogFile::Extension() const {
  const size_t slash = path.rfind('/');
  const std::string_view base = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  // Searching from the second character keeps a leading dot out of it: "files/ab.char.json" gives
  // ".char.json", ".hidden" gives nothing. The first dot counts, so compound extensions stay
  // whole.
  const size_t dot = base.find('.', 1);
  return dot == std::string_view::npos ? std::string() : std::string(base.substr(dot));
}

bool CatalogIndex::IsSafePath(std::string_view path) {
  return paths::IsContainedPath(path, 512, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

namespace {

namespace dom = simdjson::dom;

bool AsString(dom::element e, std::string& out) {
  std::string_view v;
  if (e.get_string().get(v) != simdjson::SUCCESS) return false;
  // Copied, because the view points into the parser's memory and the index outlives the parser.
  out.assign(v);
  return true;
}

// A whole number >= 0 (JSON writers give small ones as signed integers).
bool AsUnsigned(dom::element e, uint64_t& out) {
  int64_t signedValue = 0;
  // Unsigned comes first so that values beyond the signed range pass. -1 fails here, is read as
  // signed below and refused; 1.5 fails both reads.
  if (e.get_uint64().get(out) == simdjson::SUCCESS) return true;
  if (e.get_int64().get(signedValue) != simdjson::SUCCESS || signedValue < 0) return false;
  out = static_cast<uint64_t>(signedValue);
  return true;
}

// One entry's files and dependencies; "" or why it is refused.
std::string ReadEntry(dom::element e, CatalogEntry& entry) {
  dom::array files;
  if (e.at_key("files").get_array().get(files) != simdjson::SUCCESS) return "no \"files\" array";
  for (dom::element f : files) {
    if (!f.is_object()) return "a file is not an object";
    CatalogFile file;
    dom::element path, size, sha;
    // The path is checked before the other fields because their messages quote it.
    if (f.at_key("path").get(path) != simdjson::SUCCESS || !AsString(path, file.path) ||
        !CatalogIndex::IsSafePath(file.path))
      return "a file path is missing or not a plain relative path";
    // The limit itself is allowed: a size of exactly kMaxFileBytes passes, one byte more is
    // refused.
    if (f.at_key("size").get(size) != simdjson::SUCCESS || !AsUnsigned(size, file.size) ||
        file.size > CatalogIndex::kMaxFileBytes)
      return file.path + ": size is missing, negative or over 4 GiB";
    if (f.at_key("sha256").get(sha) != simdjson::SUCCESS || !AsString(sha, file.sha256) || !Sha256::IsHex(file.sha256))
      return file.path + ": sha256 is not 64 lower-case hex digits";
    entry.files.push_back(std::move(file));
  }
  dom::element deps;
  // The list may be absent, which means no dependencies; present with another type, it refuses the
  // entry.
  if (e.at_key("dependencies").get(deps) == simdjson::SUCCESS) {
    dom::array list;
    if (deps.get_array().get(list) != simdjson::SUCCESS) return "\"dependencies\" is not an array";
    for (dom::element d : list) {
      std::string key;
      if (!AsString(d, key)) return "a dependency is not a key";
      entry.dependencies.push_back(std::move(key));
    }
  }
  return "";
}

}  // namespace

std::optional<CatalogIndex> CatalogIndex::Parse(std::string_view text, std::string& error) {
  if (text.size() > kMaxIndexBytes) {
    error = "the index is larger than 64 MiB";
    return std::nullopt;
  }
  // Catalogs nest 5 deep; the depth limit keeps a hostile document from exhausting the parser.
  // simdjson's DOM parses in linear time (a 57 MiB index in well under a second).
  dom::parser parser;
  // This element and the views taken from it point into the parser, which therefore has to outlive
  // them.
  dom::element doc;
  // Allocating by hand is what sets the depth limit of 16. The floor of 64 keeps the capacity
  // above zero for an empty text, which then fails in parse.
  simdjson::error_code code = parser.allocate(std::max<size_t>(text.size(), 64), 16);
  if (code == simdjson::SUCCESS) code = parser.parse(text.data(), text.size()).get(doc);
  // Tested before the general failure below, which would otherwise report deep nesting as a wrong
  // document type.
  if (code == simdjson::DEPTH_ERROR) {
    error = "the index nests deeper than 16 levels";
    return std::nullopt;
  }
  if (code != simdjson::SUCCESS || !doc.is_object()) {
    error = "the index is not a JSON object";
    return std::nullopt;
  }
  dom::element version;
  int64_t versionValue = 0;
  if (doc.at_key("version").get(version) != simdjson::SUCCESS ||
      version.get_int64().get(versionValue) != simdjson::SUCCESS) {
    error = "the index has no integer \"version\"";
    return std::nullopt;
  }
  dom::object entries;
  if (doc.at_key("entries").get_object().get(entries) != simdjson::SUCCESS) {
    error = "the index has no \"entries\" object";
    return std::nullopt;
  }
  CatalogIndex index;
  index.version = versionValue;
  for (dom::key_value_pair kv : entries) {
    const std::string key(kv.key);
    CatalogEntry entry;
    std::string why = key.empty()             ? "empty key"
                      : !kv.value.is_object() ? "no \"files\" array"
                                              : ReadEntry(kv.value, entry);
    if (!why.empty()) {
      error = "entry '" + key + "': " + why;
      return std::nullopt;
    }
    index.entries.insert_or_assign(key, std::move(entry));  // a repeated key: the last one holds
  }
  // A second pass, since an entry may depend on one listed after it. Only existence is checked: a
  // key may depend on itself or form a cycle, which Closure copes with.
  for (const auto& [key, entry] : index.entries) {
    for (const std::string& d : entry.dependencies) {
      if (!index.entries.count(d)) {
        error = "entry '" + key + "': dependency '" + d + "' is not in the index";
        return std::nullopt;
      }
    }
  }
  return index;
}

std::string CatalogIndex::ToJson() const {
  // The ordered type keeps insertion order, so "version" stays ahead of "entries" and the entries
  // follow the map's sorting. Equal indexes thus give equal text.
  nlohmann::ordered_json doc;
  doc["version"] = version;
  nlohmann::ordered_json list = nlohmann::ordered_json::object();
  for (const auto& [key, entry] : entries) {
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const CatalogFile& f : entry.files)
      files.push_back({{"path", f.path}, {"size", f.size}, {"sha256", f.sha256}});
    list[key] = {{"files", files}, {"dependencies", entry.dependencies}};
  }
  doc["entries"] = std::move(list);
  return doc.dump(2) + "\n";
}

const CatalogEntry* CatalogIndex::Find(std::string_view key) const {
  // The map's transparent comparator lets a string_view be looked up without building a string.
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : &it->second;
}

std::vector<CatalogFile> CatalogIndex::Closure(std::string_view key) const {
  std::vector<CatalogFile> files;
  std::set<std::string, std::less<>> seenKeys, seenFiles;
  // The views point at the caller's key and at strings inside entries, none of which change during
  // the walk.
  std::vector<std::string_view> stack{key};
  while (!stack.empty()) {
    const std::string_view k = stack.back();
    stack.pop_back();
    if (!seenKeys.emplace(k).second) continue;  // cycles and diamonds visit a key once
    const CatalogEntry* e = Find(k);
    if (!e) continue;
    for (const CatalogFile& f : e->files) {
      // Keyed by digest and extension, not path: two paths with the same bytes and ".png" give one
      // file, while the same bytes as ".png" and ".bin" give two.
      if (seenFiles.insert(f.sha256 + f.Extension()).second) files.push_back(f);
    }
    // Pushed in reverse so the first dependency is popped first. If A needs B and C, and B needs
    // D, the files come in the order A, B, D, C.
    for (auto it = e->dependencies.rbegin(); it != e->dependencies.rend(); ++it) stack.push_back(*it);
  }
  return files;
}

}  // namespace engine::assets
