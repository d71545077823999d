/*
 * Serves reads from a map in memory and saves edits in batches. An edit changes values_ at once
 * and leaves its latest state per key in pending_; Commit has WriteChanges run that queue as one
 * transaction, and a store with a file empties it only on success. The two statements are prepared
 * when a commit needs them and are closed with the connection after an access error, so that a
 * later commit starts afresh.
 */
#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <cmath>
#include <system_error>

namespace engine::store {

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

PreferenceStore::~PreferenceStore() {
  if (persistent_ && PendingChanges() > 0) Commit();
  CloseDb();
}

template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  // std::get_if answers null for another type, so a float under the key looks absent to GetInt.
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

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Queue(key, Value{std::string(value)}); }

void PreferenceStore::DeleteKey(std::string_view key) {
  if (!HasKey(key)) return;
  Queue(key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
  // Earlier queued edits are moot once the table is wiped, so only the flag remains; edits made
  // afterwards queue up again and are written after the wipe.
  values_.clear();
  pending_.clear();
  pendingDeleteAll_ = true;
}

void PreferenceStore::Queue(std::string_view key, std::optional<Value> value) {
  auto it = values_.find(key);
  if (value) {
    // Variants are equal only when the type matches too: int 1 over float 1.0 is still a change.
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
    // Only the last edit of a key counts: set to 1, set to 2, then deleted leaves one entry, a
    // delete.
    p->second = std::move(value);
  }
}

// Three sets followed by DeleteAll count as 1; one more set makes it 2.
size_t PreferenceStore::PendingChanges() const { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }

bool PreferenceStore::IsPersistent() const { return persistent_; }

size_t PreferenceStore::CommitCount() const { return commitCount_; }

bool PreferenceStore::Commit() {
  if (PendingChanges() == 0) return true;
  if (!persistent_) {
    // values_ already holds the edits; dropping the queue keeps it from growing in a store with no
    // file.
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
  }
  std::string error;
  int code = SQLITE_OK;
  if (WriteChanges(error, code)) {
    ++commitCount_;
    if (failing_ && !recoveryReported_) {
      // Runs before the queue is cleared, because the count comes from PendingChanges().
      log::Info("preference store {}: commit succeeded again; {} changes written", file_.string(), PendingChanges());
      recoveryReported_ = true;
    }
    failing_ = false;
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
  }
  ++failedCommits_;
  failing_ = true;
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
  code = sqlite3_prepare_v3(db_,
                            "INSERT INTO prefs(key, type, value) VALUES(?, ?, ?) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?", -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr);
  }
  // A failure closes everything, so upsert_ stays set only when both statements are ready;
  // WriteChanges tests it alone.
  if (code != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    CloseDb();
    return false;
  }
  return true;
}

void PreferenceStore::CloseDb() {
  // Statements go before their connection; null ones are accepted, so closing twice does no harm.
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
    // The bindings point into pending_ without a copy, so they are dropped before Commit clears
    // it.
    sqlite3_clear_bindings(stmt);
    return code == SQLITE_DONE;
  };
  auto exec = [&](const char* sql) {
    code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK;
  };
  // IMMEDIATE takes the write lock at the start, so a busy file fails here and not midway. The
  // wipe must precede the rows, or it would remove the new ones.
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
    // Read before the rollback, which would replace the connection's last error.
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
  // Replacing the store destroys the old one, which commits its queue; references to it from
  // Prefs() end here.
  if (!store) store = PreferenceStore::InMemory();
  GlobalStore() = std::move(store);
}

}  // namespace engine::store
