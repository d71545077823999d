/*
 * Turns catalog text into a checked map of entries and back, and walks that map to collect the
 * files a key needs. Parse tests the size, the JSON shape, each entry and finally the
 * dependencies, filling a local index that is returned only when all of it passed. Dependency
 * cycles are accepted there, so Closure has to cope with them itself.
 */
#include "engine/assets/CatalogIndex.h"

#include "engine/assets/Sha256.h"
#include "engine/core/Paths.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine::assets {

std::string CatalogFile::Extension() const {
  const size_t slash = path.rfind('/');
  const std::string_view base = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  // The search starts at 1, so a leading dot is part of the name, and it takes the first dot after
  // that: "files/ab.char.json" gives ".char.json", ".hidden" gives nothing.
  const size_t dot = base.find('.', 1);
  return dot == std::string_view::npos ? std::string() : std::string(base.substr(dot));
}

bool CatalogIndex::IsSafePath(std::string_view path) {
  // Explicit ranges instead of isalnum keep the answer independent of the locale.
  return paths::IsContainedPath(path, 512, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
  });
}

std::optional<CatalogIndex> CatalogIndex::Parse(std::string_view text, std::string& error) {
  if (text.size() > kMaxIndexBytes) {
    error = "the index is larger than 64 MiB";
    return std::nullopt;
  }
  // Catalogs nest 5 deep; the depth check keeps a hostile document from exhausting the stack.
  int depth = 0, maxDepth = 0;
  // The root arrives with d = 0 and counts as level 1. maxDepth never falls, so once a 17th level
  // opens, every later event is refused too; the nesting test after the parse therefore comes
  // first, before the result is judged as a document.
  nlohmann::json::parser_callback_t limit = [&](int d, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if (event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) {
      depth = d + 1;
      maxDepth = std::max(maxDepth, depth);
    }
    return maxDepth <= 16;
  };
  // The last argument turns exceptions off: a syntax error gives a discarded value instead.
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), limit, false);
  if (maxDepth > 16) {
    error = "the index nests deeper than 16 levels";
    return std::nullopt;
  }
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the index is not a JSON object";
    return std::nullopt;
  }
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer()) {
    error = "the index has no integer \"version\"";
    return std::nullopt;
  }
  auto entries = doc.find("entries");
  if (entries == doc.end() || !entries->is_object()) {
    error = "the index has no \"entries\" object";
    return std::nullopt;
  }
  CatalogIndex index;
  index.version = version->get<int64_t>();
  for (const auto& [key, e] : entries->items()) {
    // Names the entry in the error and yields nullopt, so a check can leave Parse in one
    // statement; the half-filled index is a local and goes with it.
    auto fail = [&](const std::string& why) {
      error = "entry '" + key + "': " + why;
      return std::nullopt;
    };
    if (key.empty()) return fail("empty key");
    if (!e.is_object() || !e.contains("files") || !e["files"].is_array()) return fail("no \"files\" array");
    CatalogEntry entry;
    for (const auto& f : e["files"]) {
      if (!f.is_object()) return fail("a file is not an object");
      CatalogFile file;
      auto path = f.find("path");
      auto size = f.find("size");
      auto sha = f.find("sha256");
      if (path == f.end() || !path->is_string() || !IsSafePath(path->get<std::string>()))
        return fail("a file path is missing or not a plain relative path");
      file.path = path->get<std::string>();
      // The type is tested before get, which would throw on a string. -1 and 1.5 are not unsigned
      // numbers and fail; exactly 4294967296 still passes.
      if (size == f.end() || !size->is_number_unsigned() || size->get<uint64_t>() > kMaxFileBytes)
        return fail(file.path + ": size is missing, negative or over 4 GiB");
      file.size = size->get<uint64_t>();
      if (sha == f.end() || !sha->is_string() || !Sha256::IsHex(sha->get<std::string>()))
        return fail(file.path + ": sha256 is not 64 lower-case hex digits");
      file.sha256 = sha->get<std::string>();
      entry.files.push_back(std::move(file));
    }
    if (auto deps = e.find("dependencies"); deps != e.end()) {
      if (!deps->is_array()) return fail("\"dependencies\" is not an array");
      for (const auto& d : *deps) {
        if (!d.is_string()) return fail("a dependency is not a key");
        entry.dependencies.push_back(d.get<std::string>());
      }
    }
    index.entries.emplace(key, std::move(entry));
  }
  // A second pass, because an entry may depend on a key that comes later in the document.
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
  // The ordered type keeps insertion order, so "version" comes before "entries"; the entries
  // follow the sorted order of the map.
  nlohmann::ordered_json doc;
  doc["version"] = version;
  nlohmann::ordered_json list = nlohmann::ordered_json::object();
  for (const auto& [key, entry] : entries) {
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const CatalogFile& f : entry.files) files.push_back({{"path", f.path}, {"size", f.size}, {"sha256", f.sha256}});
    list[key] = {{"files", files}, {"dependencies", entry.dependencies}};
  }
  doc["entries"] = std::move(list);
  return doc.dump(2) + "\n";
}

// The map's transparent comparison looks up a string_view without building a string. The pointer
// is good only while the entry stays in the map.
const CatalogEntry* CatalogIndex::Find(std::string_view key) const {
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : &it->second;
}

std::vector<CatalogFile> CatalogIndex::Closure(std::string_view key) const {
  std::vector<CatalogFile> files;
  std::set<std::string, std::less<>> seenKeys, seenFiles;
  // Holds views into the caller's key and the entries' dependency strings, so neither may change
  // during the walk.
  std::vector<std::string_view> stack{key};
  while (!stack.empty()) {
    const std::string_view k = stack.back();
    stack.pop_back();
    if (!seenKeys.emplace(k).second) continue;  // cycles and diamonds visit a key once
    const CatalogEntry* e = Find(k);
    if (!e) continue;
    for (const CatalogFile& f : e->files) {
      // Identity is digest plus extension, not path: equal content listed twice as .png counts
      // once, but as .png and .ogg it counts as two files.
      if (seenFiles.insert(f.sha256 + f.Extension()).second) files.push_back(f);
    }
    // Pushed in reverse so that the first dependency is popped first: if A needs B and C, and B
    // needs D, the order is A, B, D, C.
    for (auto it = e->dependencies.rbegin(); it != e->dependencies.rend(); ++it) stack.push_back(*it);
  }
  return files;
}

}  // namespace engine::assets
