#pragma once
// Every row of a preference store file, read with SQLite itself: key -> "type:value".
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

namespace testsupport {

inline std::map<std::string, std::string> StoreRows(const std::filesystem::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, so it must be closed here too.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
  // A failed prepare leaves st null, which skips the loop; finalizing null does nothing.
  while (st && sqlite3_step(st) == SQLITE_ROW)
    rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + ":" +
        reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

// The same rows as key -> value (ints as text), without their types.
inline std::map<std::string, std::string> StoreValues(const std::filesystem::path& file) {
  std::map<std::string, std::string> values;
  for (auto& [key, typed] : StoreRows(file)) values[key] = typed.substr(typed.find(':') + 1);
  return values;
}

}  // namespace testsupport
