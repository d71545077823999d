// Opening the store: check the file, repair it from the last good copy, or fall back to reading only.
#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <system_error>

namespace engine::store {
namespace {

namespace fs = std::filesystem;
using detail::LoadResult;
using detail::OpenMode;

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// "<file>.damaged", or the first free "<file>.damaged-N", so an earlier damaged file is never replaced.
fs::path AsideName(const fs::path& file) {
  fs::path aside = WithSuffix(file, ".damaged");
  std::error_code ec;
  for (int n = 2; n <= 9 && fs::exists(aside, ec); ++n) {
    aside = WithSuffix(file, (".damaged-" + std::to_string(n)).c_str());
  }
  return aside;
}

// A copy that can stand in for the file: it opens, passes quick_check and has the table.
bool Usable(const LoadResult& copy) { return copy.kind == LoadResult::Kind::Ok && copy.hadTable; }

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file) {
  auto store = InMemory();
  const fs::path backup = WithSuffix(file, ".bak");
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);  // a failure shows at open
  fs::remove(WithSuffix(backup, ".tmp"), ec);
  fs::remove(WithSuffix(file, ".tmp"), ec);

  // The last good copy is read only when the file needs it.
  LoadResult copy;
  auto readCopy = [&] {
    if (!fs::exists(backup, ec)) return false;
    copy = detail::Load(backup, OpenMode::Immutable);
    detail::Close(copy.db);
    copy.db = nullptr;
    return Usable(copy);
  };
  const bool existed = fs::exists(file, ec);
  std::string damage;
  LoadResult main;
  if (!existed && readCopy()) {
    damage = "missing";
  } else {
    main = detail::Load(file, OpenMode::Write);
    if (main.kind == LoadResult::Kind::Damaged) {
      damage = main.reason;
      readCopy();
    } else if (main.kind == LoadResult::Kind::Ok && !main.hadTable && readCopy()) {
      // An empty file beside a good copy was cut or replaced: take the copy back.
      damage = "the file holds no preference table";
      detail::Close(main.db);
      main = {};
    }
  }

  if (!damage.empty()) {
    const fs::path aside = AsideName(file);
    std::string reason;
    if ((existed && !detail::MoveAside(file, aside, reason)) ||
        (Usable(copy) && !detail::RestoreCopy(backup, file, reason))) {
      // Nothing may be written over the damaged file: run from the copy in memory.
      store->values_ = std::move(copy.values);
      log::Error("preference store {} is damaged ({}) and cannot be repaired ({}): values are kept in memory only",
                 file.string(), damage, reason);
      return store;
    }
    main = detail::Load(file, OpenMode::Write);
    if (main.kind == LoadResult::Kind::Ok) {
      if (!existed) {
        log::Warn("preference store {} was missing: restored the last good copy {} ({} keys)", file.string(),
                  backup.string(), main.values.size());
      } else if (Usable(copy)) {
        log::Warn(
            "preference store {} was damaged ({}): restored the last good copy {} ({} keys); the damaged file "
            "is kept as {}",
            file.string(), damage, backup.string(), main.values.size(), aside.string());
      } else {
        log::Error(
            "preference store {} was damaged ({}) and has no usable copy: starting empty; the damaged file "
            "is kept as {}",
            file.string(), damage, aside.string());
      }
    }
  }

  store->file_ = file;
  if (main.kind == LoadResult::Kind::Ok) {
    store->persistent_ = true;
    store->db_ = main.db;
    store->values_ = std::move(main.values);
    if (main.skippedRows > 0) {
      log::Warn("preference store {}: {} rows ignored (value does not match its type)", file.string(),
                main.skippedRows);
    }
    std::string reason;
    if (!detail::WriteCopy(store->db_, backup, reason)) {
      log::Warn("preference store {}: the copy {} cannot be refreshed ({})", file.string(), backup.string(), reason);
    }
    return store;
  }

  // The file refuses writes (read-only file or folder): read what it holds and retry writing at each commit.
  // Without a -wal the main file holds everything: read it as a snapshot, which creates no -wal or -shm
  // (SQLite would give those the file's read-only mode, and they would block writing after a chmod).
  const bool hasWal = fs::exists(WithSuffix(file, "-wal"), ec);
  LoadResult readable = detail::Load(file, hasWal ? OpenMode::ReadOnly : OpenMode::Immutable);
  if (readable.kind != LoadResult::Kind::Ok && hasWal) readable = detail::Load(file, OpenMode::Immutable);
  detail::Close(readable.db);
  if (readable.kind == LoadResult::Kind::Ok && fs::exists(file, ec)) {
    store->persistent_ = true;
    store->values_ = std::move(readable.values);
    log::Warn(
        "preference store {} cannot be written ({}): {} keys read; changes stay in memory until a commit "
        "succeeds",
        file.string(), main.reason, store->values_.size());
    return store;
  }
  store->file_.clear();
  if (Usable(copy) || readCopy()) store->values_ = std::move(copy.values);
  log::Error("preference store {} cannot be opened ({}): values are kept in memory only", file.string(),
             damage.empty() ? main.reason : damage + "; " + main.reason);
  return store;
}

}  // namespace engine::store
