#pragma once
// The preference store: 32-bit integers, floats and strings under string keys, kept on SQLite.
//
// Reads come from memory (the whole table is loaded at Open); Set*/Delete* change memory and
// queue the change; Commit writes every queued change in one transaction (the application calls
// it at the end of each frame, on pause and on quit). The file uses a WAL journal with
// synchronous=FULL, so a crash loses at most the uncommitted changes and never the file.
// Open checks the file, keeps a last good copy beside it ("<file>.bak") and restores that copy
// when the file is damaged; it never answers an empty store in place of a file it could not
// read and then writes over that file.
//
// Values are typed: a key holds one of int, float or string, and reading it as another type
// answers the caller's default. Frame thread only.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store {

class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;

  // Opens or creates the SQLite file. Never null: when the file cannot be opened, created or repaired,
  // logs one line and returns a store that keeps values in memory only (IsPersistent() false).
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
  // A store without a file (tests, and the process-wide store until the application sets one).
  static std::unique_ptr<PreferenceStore> InMemory();
  // Commits what is still queued (best effort; a failure is logged by Commit).
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool HasKey(std::string_view key) const;
  // The stored int; defaultValue when absent or not an int.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // The stored float; defaultValue when absent or not a float.
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  // The stored string; defaultValue when absent or not a string.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  // NaN cannot be stored (SQLite keeps it as NULL): it is refused with one log line.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last commit in one transaction. Called at the end of each frame, on pause
  // and on quit. Answers false when the write failed (read-only or full disk): reported once in the log,
  // the values stay in memory and are retried at the next commit. A memory-only store answers true.
  bool Commit();
  // Changes queued since the last successful commit (DeleteAll counts as one).
  size_t PendingChanges() const;
  // True when the store is backed by its file (even while that file refuses writes).
  bool IsPersistent() const;
  // Transactions committed since open (for the figures).
  size_t CommitCount() const;
  // Number of keys held.
  size_t Size() const { return values_.size(); }
  // The backing file (empty for a memory-only store).
  const std::filesystem::path& File() const { return file_; }

 private:
  PreferenceStore() = default;
  void Queue(std::string_view key, std::optional<Value> value);
  bool OpenWritable(std::string& error, int& code);
  void CloseDb();
  bool WriteChanges(std::string& error, int& code);
  template <typename T>
  const T* Find(std::string_view key) const;

  std::filesystem::path file_;
  bool persistent_ = false;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: delete the key
  bool pendingDeleteAll_ = false;
  sqlite3* db_ = nullptr;  // the writable connection; null while the file refuses writes
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  size_t commitCount_ = 0;
  // A disk that is full flaps between failing and succeeding commits: the first failure and the
  // first recovery are logged, later ones only counted.
  bool failing_ = false;
  bool failureReported_ = false;
  bool recoveryReported_ = false;
  size_t failedCommits_ = 0;
};

// The process-wide store the game uses (set once by the application; an in-memory store until then).
PreferenceStore& Prefs();
void SetPrefs(std::unique_ptr<PreferenceStore> store);

}  // namespace engine::store
