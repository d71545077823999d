#pragma once
// Inside the preference store: the SQLite file itself (opening, checking, loading, the last good copy).
// PreferenceStore decides what to do with the outcomes; nothing here logs.
#include "engine/store/PreferenceStore.h"

#include <filesystem>
#include <map>
#include <string>

namespace engine::store::detail {

using ValueMap = std::map<std::string, PreferenceStore::Value, std::less<>>;

enum class OpenMode {
  Write,      // read-write, created when missing, WAL + synchronous=FULL, table created
  ReadOnly,   // read-only connection (still reads the WAL)
  Immutable,  // read-only snapshot of the main file alone, for folders where SQLite cannot create -shm
};

struct LoadResult {
  enum class Kind { Ok, Damaged, Unavailable };
  Kind kind = Kind::Unavailable;
  std::string reason;     // why it is not Ok
  sqlite3* db = nullptr;  // Ok: the open connection, now owned by the caller
  bool hadTable = false;  // the prefs table existed before this open
  ValueMap values;
  size_t skippedRows = 0;  // rows whose value does not match their type
};

// Opens the file in `mode`, runs quick_check and loads every row.
LoadResult Load(const std::filesystem::path& file, OpenMode mode);
// A configured read-write connection (WAL, FULL, table present); null with reason/code on failure.
sqlite3* OpenForWriting(const std::filesystem::path& file, std::string& reason, int& code);
// Writes a consistent copy of `db` to `copy` (through a temporary file, fsync, rename).
bool WriteCopy(sqlite3* db, const std::filesystem::path& copy, std::string& reason);
// Replaces `file` by `copy` (through a temporary file, fsync, rename).
bool RestoreCopy(const std::filesystem::path& copy, const std::filesystem::path& file, std::string& reason);
// Renames the file and its -wal and -shm companions to `aside` (+ "-wal", "-shm").
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside, std::string& reason);
// Closes a connection (statements must be finalized).
void Close(sqlite3* db);
// True for result codes that mean the file refuses writes, so a new connection may succeed later.
bool IsAccessError(int code);

}  // namespace engine::store::detail
