/*
 * Does the file work beneath the preference store: opening SQLite connections, checking and
 * reading the table, and copying, restoring or setting aside whole files. Load goes through open,
 * quick_check, table and rows, and sorts a failure into Damaged or Unavailable, which tells the
 * caller whether a copy can help. OpenForWriting shares the connection setup but skips the check
 * and the rows. WriteCopy and RestoreCopy are opposites, and MoveAside clears the way for a
 * restore. A connection handed out belongs to the caller.
 */
#include "engine/store/StoreFile.h"

#include "engine/core/Paths.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>

namespace engine::store::detail {
namespace {

namespace fs = std::filesystem;
using Kind = LoadResult::Kind;

// Damage is what a copy can mend; every other failure (permissions, missing folder, I/O) is not.
Kind Classify(int code) {
  // The low byte is the primary code: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11, SQLITE_CORRUPT, so
  // extended codes count as damage too.
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Kind::Damaged : Kind::Unavailable;
}

std::string ErrorText(sqlite3* db, int code) {
  if (!db) return sqlite3_errstr(code);
  std::string text = sqlite3_errmsg(db);
  if (int err = sqlite3_system_errno(db); err != 0) text += std::string(": ") + std::strerror(err);
  return text;
}

// "file:" URI with every byte outside the unreserved set percent-encoded.
std::string ImmutableUri(const fs::path& file) {
  std::error_code ec;
  fs::path absolute = fs::absolute(file, ec);
  const std::string path = ec ? file.string() : absolute.string();
  std::string uri = "file:";
  static const char* hex = "0123456789ABCDEF";
  // A literal '?' or '#' would end the path part of the URI: '?' is byte 0x3F, giving hex[3] and
  // hex[15], so "%3F".
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  // immutable=1 makes SQLite skip locking and ignore any -wal, so rows still in the journal are
  // not seen.
  return uri + "?immutable=1";
}

// Runs one statement that answers a single text value (PRAGMAs); false with code on failure.
bool QueryText(sqlite3* db, const char* sql, std::string& out, int& code) {
  sqlite3_stmt* stmt = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (code != SQLITE_OK) return false;
  code = sqlite3_step(stmt);
  // Only the first row is read; NULL or no row at all becomes an empty string and still counts as
  // success.
  if (code == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    code = SQLITE_OK;
  } else if (code == SQLITE_DONE) {
    out.clear();
    code = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return code == SQLITE_OK;
}

// WAL journal and synchronous=FULL on this connection (neither is kept in the file for FULL; both checked).
bool Configure(sqlite3* db, std::string& reason, int& code) {
  sqlite3_busy_timeout(db, 250);
  std::string answer;
#ifdef __EMSCRIPTEN__
  // The page has no shared memory for the WAL index: one page holds the file, and the index stays
  // in its heap (SQLite's exclusive locking mode).
  if (!QueryText(db, "PRAGMA locking_mode=EXCLUSIVE", answer, code)) {
    reason = ErrorText(db, code);
    return false;
  }
#endif
  if (!QueryText(db, "PRAGMA journal_mode=WAL", answer, code)) {
    reason = ErrorText(db, code);
    return false;
  }
  // A refused journal change can be answered with the mode still in use and no error, so the text
  // has to be compared.
  if (answer != "wal") {
    // Classify maps this code to Unavailable, so a missing WAL is not taken for damage.
    code = SQLITE_CANTOPEN;
    reason = "the WAL journal is not available here (journal_mode answers \"" + answer + "\")";
    return false;
  }
  // Setting synchronous returns no row; the second query reads the value in force, where FULL is
  // 2.
  if (!QueryText(db, "PRAGMA synchronous=FULL", answer, code) || !QueryText(db, "PRAGMA synchronous", answer, code)) {
    reason = ErrorText(db, code);
    return false;
  }
  if (answer != "2") {
    code = SQLITE_CANTOPEN;
    reason = "synchronous=FULL was not accepted (answers " + answer + ")";
    return false;
  }
  return true;
}

bool HasTable(sqlite3* db, bool& has, int& code) {
  std::string name;
  if (!QueryText(db, "SELECT name FROM sqlite_master WHERE type='table' AND name='prefs'", name, code)) return false;
  // With no such table, name is empty: has becomes false, yet the function answers true, since the
  // query itself worked.
  has = name == "prefs";
  return true;
}

// value has no declared type, so SQLite stores ints, floats and text unconverted, which ReadRows
// relies on when it compares storage with type.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL)";

bool ReadRows(sqlite3* db, LoadResult& result, int& code) {
  sqlite3_stmt* stmt = nullptr;
  code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
  if (code != SQLITE_OK) return false;
  while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const char* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    if (!key || !type) {
      // A bad row is counted and passed over, so one of them does not cost the others.
      ++result.skippedRows;
      continue;
    }
    std::string k(key, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    const int storage = sqlite3_column_type(stmt, 2);
    if (std::strcmp(type, "int") == 0 && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      // 2147483648 would not fit an int and is skipped, not wrapped.
      if (v < INT_MIN || v > INT_MAX) {
        ++result.skippedRows;
        continue;
      }
      result.values[std::move(k)] = static_cast<int>(v);
    } else if (std::strcmp(type, "float") == 0 && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      // An integer stored under the float type is accepted, so 1 reads as 1.0.
      result.values[std::move(k)] = static_cast<float>(sqlite3_column_double(stmt, 2));
    } else if (std::strcmp(type, "string") == 0 && storage == SQLITE_TEXT) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
      result.values[std::move(k)] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
    } else {
      ++result.skippedRows;
    }
  }
  sqlite3_finalize(stmt);
  if (code == SQLITE_DONE) code = SQLITE_OK;
  return code == SQLITE_OK;
}

bool FsyncPath(const fs::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool FsyncFolder(const fs::path& file) {
  // Syncs the folder so that a rename in it survives a power loss; a bare file name means the
  // current folder.
  fs::path dir = file.parent_path();
  return FsyncPath(dir.empty() ? fs::path(".") : dir, O_RDONLY | O_DIRECTORY);
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// Opens a connection in `mode`; for writing also refuses read-only files and configures the journal.
sqlite3* OpenConnection(const fs::path& file, OpenMode mode, std::string& reason, int& code) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_NOMUTEX;
  std::string name = file.string();
  if (mode == OpenMode::Write) {
    flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  } else {
    flags |= SQLITE_OPEN_READONLY;
    if (mode == OpenMode::Immutable) {
      flags |= SQLITE_OPEN_URI;
      name = ImmutableUri(file);
    }
  }
  code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (code != SQLITE_OK) {
    reason = ErrorText(db, code);
    // A failed open can still return a handle, which has to be closed after its message is read.
    Close(db);
    return nullptr;
  }
  if (mode == OpenMode::Write) {
    // SQLite can fall back to read-only on a write-protected file and still report success, so the
    // connection is asked here.
    if (sqlite3_db_readonly(db, "main") == 1) {
      code = SQLITE_READONLY;
      reason = "the file is read-only";
      Close(db);
      return nullptr;
    }
    if (!Configure(db, reason, code)) {
      Close(db);
      return nullptr;
    }
  }
  return db;
}

bool CreateTable(sqlite3* db, std::string& reason, int& code) {
  code = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) reason = ErrorText(db, code);
  return code == SQLITE_OK;
}

}  // namespace

LoadResult Load(const fs::path& file, OpenMode mode) {
  LoadResult result;
  std::string reason;
  int code = SQLITE_OK;
  sqlite3* db = OpenConnection(file, mode, reason, code);
  // Classify reads code at the moment of the call, so code must be set before fail runs. The
  // connection passes to result only at the very end, so until then it is closed here.
  auto fail = [&](std::string why) {
    result.kind = Classify(code);
    result.reason = std::move(why);
    Close(db);
    return result;
  };
  if (!db) return fail(reason);

  // Check before anything is written to the file.
  std::string check;
  if (!QueryText(db, "PRAGMA quick_check", check, code)) return fail(ErrorText(db, code));
  if (check != "ok") {
    // The query itself succeeded, so the code is set by hand to be classed as damage.
    code = SQLITE_CORRUPT;
    // One log line: quick_check answers several lines; the first ones name the damage.
    for (char& c : check) c = c == '\n' ? ';' : c;
    if (check.size() > 160) check = check.substr(0, 160) + "...";
    return fail("quick_check: " + check);
  }
  if (!HasTable(db, result.hadTable, code)) return fail(ErrorText(db, code));
  // hadTable stays false after the table is created, so the caller can tell that the file came
  // without one.
  if (mode == OpenMode::Write && !result.hadTable && !CreateTable(db, reason, code)) return fail(reason);
  if ((result.hadTable || mode == OpenMode::Write) && !ReadRows(db, result, code)) {
    // A prefs table whose columns are not ours cannot be read; treat it like damage.
    if ((code & 0xff) == SQLITE_ERROR) code = SQLITE_CORRUPT;
    return fail(ErrorText(db, code));
  }
  result.kind = Kind::Ok;
  result.db = db;
  return result;
}

sqlite3* OpenForWriting(const fs::path& file, std::string& reason, int& code) {
  sqlite3* db = OpenConnection(file, OpenMode::Write, reason, code);
  if (!db) return nullptr;
  bool has = false;
  if (!HasTable(db, has, code)) {
    reason = ErrorText(db, code);
  } else if (has || CreateTable(db, reason, code)) {
    return db;
  }
  Close(db);
  return nullptr;
}

bool WriteCopy(sqlite3* db, const fs::path& copy, std::string& reason) {
  // Builds the copy under a temporary name, so the previous copy stays intact until the rename.
  const fs::path tmp = WithSuffix(copy, ".tmp");
  std::error_code ec;
  fs::remove(tmp, ec);  // VACUUM INTO needs a missing or empty target
  sqlite3_stmt* stmt = nullptr;
  int code = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &stmt, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, tmp.c_str(), -1, SQLITE_TRANSIENT);
    code = sqlite3_step(stmt);
    if (code == SQLITE_DONE) code = SQLITE_OK;
  }
  if (code != SQLITE_OK) reason = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  if (code != SQLITE_OK) {
    fs::remove(tmp, ec);
    return false;
  }
  // VACUUM INTO leaves the output unsynced: sync it before it replaces the previous copy.
  if (!FsyncPath(tmp, O_RDONLY)) {
    reason = std::string("fsync of the copy failed: ") + std::strerror(errno);
    fs::remove(tmp, ec);
    return false;
  }
  fs::rename(tmp, copy, ec);
  if (ec) {
    reason = "rename of the copy failed: " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  FsyncFolder(copy);
  return true;
}

bool RestoreCopy(const fs::path& copy, const fs::path& file, std::string& reason) {
  std::string bytes;
  // Plain bytes suffice because VACUUM INTO leaves one complete file with no journal beside it.
  if (!paths::ReadFile(copy, bytes)) {
    reason = "the copy cannot be read";
    return false;
  }
  if (!paths::WriteFileAtomic(file, bytes)) {
    reason = std::string("the copy cannot be written back: ") + std::strerror(errno);
    return false;
  }
  return true;
}

bool MoveAside(const fs::path& file, const fs::path& aside, std::string& reason) {
  // The -wal belongs to the damaged file: left in place, SQLite would replay it onto the restored copy.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    // The suffix goes after the new name, so with aside "p.damaged" the journal becomes
    // "p.damaged-wal", where SQLite looks for it.
    const fs::path from = WithSuffix(file, suffix);
    std::error_code ec;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, WithSuffix(aside, suffix), ec);
    if (ec) {
      reason = "cannot move " + from.string() + " aside: " + ec.message();
      return false;
    }
  }
  FsyncFolder(file);
  return true;
}

void Close(sqlite3* db) {
  if (db) sqlite3_close_v2(db);
}

bool IsAccessError(int code) {
  // A full disk (SQLITE_FULL) is not among these, so Commit keeps its connection; 1032
  // (SQLITE_READONLY_DBMOVED) & 0xff is 8, SQLITE_READONLY, and counts.
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

}  // namespace engine::store::detail
