#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <cmath>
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
  for (int n = 2; n <= 9 && fs::exists(aside, ec); ++n) aside = WithSuffix(file, (".damaged-" + std::to_string(n)).c_str());
  return aside;
}

// A copy that can stand in for the file: it opens, passes quick_check and has the table.
bool Usable(const LoadResult& copy) { return copy.kind == LoadResult::Kind::Ok && copy.hadTable; }

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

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
        log::Warn("preference store {} was damaged ({}): restored the last good copy {} ({} keys); the damaged file "
                  "is kept as {}", file.string(), damage, backup.string(), main.values.size(), aside.string());
      } else {
        log::Error("preference store {} was damaged ({}) and has no usable copy: starting empty; the damaged file "
                   "is kept as {}", file.string(), damage, aside.string());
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
    log::Warn("preference store {} cannot be written ({}): {} keys read; changes stay in memory until a commit "
              "succeeds", file.string(), main.reason, store->values_.size());
    return store;
  }
  store->file_.clear();
  if (Usable(copy)) store->values_ = std::move(copy.values);
  log::Error("preference store {} cannot be opened ({}): values are kept in memory only", file.string(),
             damage.empty() ? main.reason : damage + "; " + main.reason);
  return store;
}

PreferenceStore::~PreferenceStore() {
  if (persistent_ && PendingChanges() > 0) Commit();
  CloseDb();
}

template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Queue(key, Value{value}); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    log::Error("preference store: SetFloat(\"{}\") with NaN refused", key);
    return;
  }
  Queue(key, Value{value});
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Queue(key, Value{std::string(value)});
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (!HasKey(key)) return;
  Queue(key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  pending_.clear();
  pendingDeleteAll_ = true;
}

void PreferenceStore::Queue(std::string_view key, std::optional<Value> value) {
  auto it = values_.find(key);
  if (value) {
    if (it != values_.end() && it->second == *value) return;  // unchanged: nothing to write
    if (it == values_.end()) {
      values_.emplace(std::string(key), *value);
    } else {
      it->second = *value;
    }
  } else if (it != values_.end()) {
    values_.erase(it);
  }
  auto p = pending_.find(key);
  if (p == pending_.end()) {
    pending_.emplace(std::string(key), std::move(value));
  } else {
    p->second = std::move(value);
  }
}

size_t PreferenceStore::PendingChanges() const { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }

bool PreferenceStore::IsPersistent() const { return persistent_; }

size_t PreferenceStore::CommitCount() const { return commitCount_; }

bool PreferenceStore::Commit() {
  if (PendingChanges() == 0) return true;
  if (!persistent_) {
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
  }
  std::string error;
  int code = SQLITE_OK;
  if (WriteChanges(error, code)) {
    ++commitCount_;
    if (failureReported_) {
      log::Info("preference store {}: commit succeeded again; {} changes written", file_.string(), PendingChanges());
      failureReported_ = false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
  }
  if (!failureReported_) {
    log::Error("preference store {}: commit failed ({}); {} changes kept in memory and retried at the next commit",
               file_.string(), error, PendingChanges());
    failureReported_ = true;
  }
  // A connection that lost write access is reopened by the next commit.
  if (detail::IsAccessError(code)) CloseDb();
  return false;
}

bool PreferenceStore::OpenWritable(std::string& error, int& code) {
  if (!db_) db_ = detail::OpenForWriting(file_, error, code);
  if (!db_) return false;
  code = sqlite3_prepare_v3(db_, "INSERT INTO prefs(key, type, value) VALUES(?, ?, ?) "
                                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?", -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr);
  }
  if (code != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    CloseDb();
    return false;
  }
  return true;
}

void PreferenceStore::CloseDb() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  detail::Close(db_);
  db_ = nullptr;
}

bool PreferenceStore::WriteChanges(std::string& error, int& code) {
  if (!upsert_ && !OpenWritable(error, code)) return false;
  auto run = [&](sqlite3_stmt* stmt) {
    code = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return code == SQLITE_DONE;
  };
  auto exec = [&](const char* sql) {
    code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK;
  };
  bool ok = exec("BEGIN IMMEDIATE") && (!pendingDeleteAll_ || exec("DELETE FROM prefs"));
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* stmt = value ? upsert_ : erase_;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      if (const int* i = std::get_if<int>(&*value)) {
        sqlite3_bind_text(stmt, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 3, *i);
      } else if (const float* f = std::get_if<float>(&*value)) {
        sqlite3_bind_text(stmt, 2, "float", 5, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 3, *f);
      } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_text(stmt, 2, "string", 6, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    ok = run(stmt);
  }
  ok = ok && exec("COMMIT");
  if (!ok) {
    error = sqlite3_errmsg(db_);
    // SQLite may or may not have rolled the transaction back itself (full disk, I/O error).
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return ok;
}

namespace {
std::unique_ptr<PreferenceStore>& GlobalStore() {
  static std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
  return store;
}
}  // namespace

PreferenceStore& Prefs() { return *GlobalStore(); }

void SetPrefs(std::unique_ptr<PreferenceStore> store) {
  if (!store) store = PreferenceStore::InMemory();
  GlobalStore() = std::move(store);
}

}  // namespace engine::store
