// The catalog's index: the cached copy, fetching and adopting a new one, cache housekeeping.
#include "engine/assets/detail/CatalogImpl.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <cctype>

namespace engine::assets {
namespace fs = std::filesystem;

namespace {
// The size test comes first because the subtraction is unsigned and would wrap for a name shorter
// than the suffix.
bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && std::string_view(s).substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

// Every early return leaves the index empty, which is a normal state: WithIndex then fetches one
// on first need.
void RemoteCatalog::Impl::ReadCachedIndex() {
  const fs::path file = options.cacheDir / "catalog.json";
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  std::string text, error;
  if (!paths::ReadFile(file, text)) {
    log::Warn("asset catalog: the cached index {} cannot be read; a new one will be fetched", file.string());
    return;
  }
  auto parsed = CatalogIndex::Parse(text, error);
  if (!parsed) {
    // Written atomically, so this is damage from outside: drop it rather than trust any of it.
    log::Warn("asset catalog: the cached index {} is unusable ({}); a new one will be fetched", file.string(), error);
    fs::remove(file, ec);
    return;
  }
  index = std::move(*parsed);
  // This is the digest of the exact text on disk. FetchIndex compares it with the published
  // catalog.hash, so the file has to hold the bytes as they were received, not a reformatted copy.
  indexHash = Sha256::Hex(text);
}

// Needs the cached index to be read before it runs, since only listed files have parts worth
// keeping. With no index the map stays empty and every .part file is dropped.
void RemoteCatalog::Impl::CleanLeftovers() {
  std::error_code ec;
  std::map<std::string, uint64_t> listed;  // cache name -> size, for the parts worth resuming
  if (index) {
    for (const auto& [key, entry] : index->entries)
      for (const CatalogFile& f : entry.files) listed[NameOf(f)] = f.size;
  }
  int removed = 0;
  for (const fs::path& dir : {options.cacheDir, filesDir}) {
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      bool drop = EndsWith(name, ".tmp");
      if (EndsWith(name, ".part")) {
        // A part of a file the index lists, no longer than that file, is resumed later.
        auto l = listed.find(name.substr(0, name.size() - 5));
        std::error_code sizeError;
        const uint64_t size = fs::file_size(it->path(), sizeError);
        // Parts belong in filesDir, so one found directly in the cache folder goes. With a listed
        // size of 100, a part of 60 or 100 bytes stays and one of 101 is dropped. The end() test
        // must come before the entry's size is read.
        drop = dir != filesDir || l == listed.end() || sizeError || size > l->second;
      }
      if (drop && fs::remove(it->path(), ec)) ++removed;
    }
  }
  if (removed > 0) log::Info("asset cache: removed {} leftover temporary files", removed);
}

// Calls fn before returning when an index is already present, otherwise once the fetch ends.
// Callers must therefore have their operation fully set up before calling this.
void RemoteCatalog::Impl::WithIndex(std::function<void(bool ok, const std::string& error)> fn) {
  if (index) return fn(true, {});
  FetchIndex([this, fn](bool ok, const std::string& error, bool) {
    if (ok && index) return fn(true, {});
    fn(false, "no catalog index: " + (error.empty() ? std::string("none could be read") : error));
  });
}

// Every path of a fetch has to end here, or fetchingIndex stays set and later callers wait
// forever. The flag is cleared and the list moved out before any callback runs, so a callback that
// asks for the index again starts a new fetch instead of changing the list being walked.
void RemoteCatalog::Impl::FinishIndexFetch(bool ok, const std::string& error, bool changed) {
  fetchingIndex = false;
  auto waiting = std::move(indexWaiters);
  indexWaiters.clear();
  for (auto& fn : waiting) fn(ok, error, changed);
}

// Calls made during a fetch only join the waiters and share its outcome. The small catalog.hash is
// fetched first, and catalog.json only when the digest differs from the index in use.
void RemoteCatalog::Impl::FetchIndex(std::function<void(bool ok, const std::string& error, bool changed)> done) {
  indexWaiters.push_back(std::move(done));
  if (fetchingIndex) return;
  fetchingIndex = true;
  net::HttpOptions o;
  o.timeoutSec = options.indexTimeoutSec;
  o.connectTimeoutSec = options.connectTimeoutSec;
  o.lowSpeedBytesPerSec = options.lowSpeedBytesPerSec;
  o.lowSpeedTimeSec = options.lowSpeedTimeSec;
  // A SHA-256 digest is 64 hex digits, so this leaves ample room for trailing white space. The
  // limit is raised below for the index itself, which is why the callback has its own mutable copy
  // of the options.
  o.maxBodyBytes = 1024;
  Get(UrlOf("catalog.hash"), o, [this, o](const net::HttpResponse& r) mutable {
    if (!r.ok) return FinishIndexFetch(false, "catalog.hash: " + r.error, false);
    std::string hash = r.body;
    while (!hash.empty() && std::isspace(static_cast<unsigned char>(hash.back()))) hash.pop_back();
    if (!Sha256::IsHex(hash)) return FinishIndexFetch(false, "catalog.hash is not a SHA-256 digest", false);
    if (index && hash == indexHash) return FinishIndexFetch(true, {}, false);
    o.maxBodyBytes = CatalogIndex::kMaxIndexBytes;
    Get(UrlOf("catalog.json"), o, [this, hash](const net::HttpResponse& j) {
      if (!j.ok) return FinishIndexFetch(false, "catalog.json: " + j.error, false);
      // Shared ownership keeps the text alive after this callback returns: the parser reads it,
      // and AdoptIndex later writes the same bytes to disk.
      auto body = std::make_shared<const std::string>(j.body);
      ParseIndex(body, [this, hash, body](detail::IndexParseResult& r) { AdoptIndex(hash, *body, r); });
    });
  });
}

// Nothing is replaced until the digest, the parse result and the version have all been accepted,
// so a refusal at any step leaves the current index working.
void RemoteCatalog::Impl::AdoptIndex(const std::string& hash, const std::string& text, detail::IndexParseResult& r) {
  if (r.sha256 != hash)
    return FinishIndexFetch(false, "catalog.json does not match catalog.hash (damaged, or changed while fetched)",
                            false);
  std::optional<CatalogIndex>& parsed = r.index;
  if (!parsed) return FinishIndexFetch(false, "catalog.json refused: " + r.error, false);
  // Only a lower version is refused. With version 7 in use, 6 is turned down, while 7 with
  // different content and 8 are both adopted.
  if (index && parsed->version < index->version) {
    return FinishIndexFetch(false,
                            "catalog.json version " + std::to_string(parsed->version) +
                                " is older than the one in use (" + std::to_string(index->version) +
                                "); the one in use is kept",
                            false);
  }
  // The disk copy comes before the one in memory: if the write fails, the old index simply stays
  // in use.
  if (!paths::WriteFileAtomic(options.cacheDir / "catalog.json", text))
    return FinishIndexFetch(false, "the index cannot be written to " + options.cacheDir.string(), false);
  log::Info("asset catalog: index version {} in use ({} keys)", parsed->version, parsed->entries.size());
  index = std::move(*parsed);
  indexHash = hash;
  // Has to follow the assignment above, because Prune takes its list of files to keep from the
  // current index.
  Prune();
  FinishIndexFetch(true, {}, true);
}

// Requires an index, which it reads without a test. Files of held keys and of running tasks stay
// even when the new index has dropped them, so loaded assets keep their files and downloads are
// not cut off.
void RemoteCatalog::Impl::Prune() {
  std::set<std::string> keep;
  for (const auto& [key, entry] : index->entries)
    for (const CatalogFile& f : entry.files) keep.insert(NameOf(f));
  for (const auto& [key, h] : held) keep.insert(h.names.begin(), h.names.end());
  for (const auto& [name, task] : tasks) keep.insert(name);
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(filesDir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // A part counts under its final name, so the part of a file still listed survives a catalog
    // update.
    if (EndsWith(name, ".part")) name.resize(name.size() - 5);
    if (keep.count(name)) continue;
    std::error_code rm;
    if (fs::remove(it->path(), rm)) {
      verified.Forget(name);
      ++removed;
    }
  }
  if (removed > 0) log::Info("asset cache: removed {} files the index no longer lists", removed);
}

}  // namespace engine::assets
