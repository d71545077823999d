/*
 * Maps file names to the size and modification time they had when marked, and accepts a file only
 * while a fresh stat gives the same pair. Load fills the map from JSON, Mark and Forget change it
 * and set the dirty flag, and Save writes only when that flag is set. No content is hashed here,
 * so a caller checks the digest before calling Mark.
 */
#include "engine/assets/VerifiedFiles.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace engine::assets {

bool VerifiedFiles::StampOf(const std::filesystem::path& path, Stamp& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out.size = static_cast<uint64_t>(st.st_size);
  // Joined into one integer: 5 s and 20 ns give 5000000020.
  out.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

void VerifiedFiles::Load(const std::filesystem::path& file) {
  file_ = file;
  stamps_.clear();
  dirty_ = false;
  std::string text;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  if (!paths::ReadFile(file, text)) {
    log::Warn("asset cache: {} cannot be read; cached files will be checked again", file.string());
    return;
  }
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("files") || !doc["files"].is_object()) {
    log::Warn("asset cache: {} is malformed; cached files will be checked again", file.string());
    // Dirty, so the next Save replaces the malformed file even if nothing is marked.
    dirty_ = true;
    return;
  }
  for (const auto& [name, v] : doc["files"].items()) {
    // An entry of another shape is skipped alone; its file just counts as unverified.
    if (v.is_array() && v.size() == 2 && v[0].is_number_unsigned() && v[1].is_number_integer())
      stamps_[name] = {v[0].get<uint64_t>(), v[1].get<int64_t>()};
  }
}

std::string VerifiedFiles::TakeText() {
  nlohmann::json files = nlohmann::json::object();
  for (const auto& [name, s] : stamps_) files[name] = {s.size, s.mtimeNs};
  nlohmann::json doc;
  doc["files"] = std::move(files);
  dirty_ = false;
  return doc.dump() + "\n";
}

bool VerifiedFiles::Save() {
  if (!dirty_) return true;
  if (!paths::WriteFileAtomic(file_, TakeText())) {
    // TakeText cleared the flag before the write was tried; setting it again lets a later Save
    // retry.
    dirty_ = true;
    log::Error("asset cache: {} cannot be written; cached files will be checked again next time", file_.string());
    return false;
  }
  dirty_ = false;
  return true;
}

bool VerifiedFiles::IsVerified(const std::filesystem::path& folder, const std::string& name) const {
  auto it = stamps_.find(name);
  if (it == stamps_.end()) return false;
  Stamp now;
  return StampOf(folder / name, now) && now.size == it->second.size && now.mtimeNs == it->second.mtimeNs;
}

bool VerifiedFiles::Mark(const std::filesystem::path& folder, const std::string& name) {
  Stamp now;
  // A failed stat leaves an earlier record and the flag as they were.
  if (!StampOf(folder / name, now)) return false;
  stamps_[name] = now;
  dirty_ = true;
  return true;
}

void VerifiedFiles::Forget(const std::string& name) {
  // Forgetting an unknown name erases nothing and so causes no write.
  if (stamps_.erase(name)) dirty_ = true;
}

}  // namespace engine::assets
