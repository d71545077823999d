/*
 * Gives access to a loaded key's files and turns them into text, characters or audio clips. A
 * handle is a shared pointer to one Data, so copies see the same files and the same byte cache,
 * and an empty handle answers with empty values instead of failing. The character and clip readers
 * pick their files by path suffix through FindFile and read them from the local cache path,
 * bypassing the byte cache.
 */
#include "engine/assets/AssetHandle.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine::assets {
namespace {
// Returned by reference when there is nothing to give, so these two must outlive every call.
const std::string kEmpty;
const std::vector<AssetFile> kNoFiles;

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

AssetHandle::AssetHandle(std::string key, std::vector<AssetFile> files) : data_(std::make_shared<Data>()) {
  data_->key = std::move(key);
  data_->files = std::move(files);
  // One slot per file, at the same index; an empty optional means not read yet, which differs from
  // a file read as zero bytes.
  data_->bytes.resize(data_->files.size());
}

const std::string& AssetHandle::Key() const { return data_ ? data_->key : kEmpty; }

std::string AssetHandle::Name() const {
  const std::string& key = Key();
  const size_t slash = key.rfind('/');
  std::string name = key.substr(slash == std::string::npos ? 0 : slash + 1);
  const size_t dot = name.rfind('.');
  // Only the last extension goes: "a.tar.gz" gives "a.tar". A leading dot is kept, so ".hidden"
  // stays whole.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

const std::vector<AssetFile>& AssetHandle::Files() const { return data_ ? data_->files : kNoFiles; }

const AssetFile* AssetHandle::FindFile(std::string_view suffix) const {
  for (const AssetFile& f : Files()) {
    if (EndsWith(f.path, suffix)) return &f;
  }
  return nullptr;
}

const std::string& AssetHandle::Bytes(size_t index) const {
  if (!data_ || index >= data_->files.size()) {
    log::Error("asset '{}' has no file {}", Key(), index);
    return kEmpty;
  }
  // The list of slots keeps its size after construction, so a returned reference holds while a
  // copy of the handle lives.
  std::optional<std::string>& slot = data_->bytes[index];
  if (!slot) {
    std::string bytes;
    if (!paths::ReadFile(data_->files[index].local, bytes)) {
      log::Error("asset '{}': cached file {} cannot be read", Key(), data_->files[index].local.string());
      return kEmpty;  // not remembered: a later call tries again
    }
    slot = std::move(bytes);
  }
  return *slot;
}

std::shared_ptr<const anim::AnimSet> AssetHandle::LoadCharacter() const {
  const AssetFile* description = FindFile(".char.json");
  if (!description) {
    log::Error("asset '{}' holds no character description (*.char.json)", Key());
    return nullptr;
  }
  // Downloaded descriptions name their atlas and picture by cache file name: only the key's own
  // verified files are accepted, so nothing outside the cache (or another key's file) is read.
  const std::vector<AssetFile>& files = Files();
  auto ownFile = [&files](std::string_view name) -> std::filesystem::path {
    for (const AssetFile& f : files)
      if (std::filesystem::path(f.path).filename() == name) return f.local;
    return {};
  };
  return anim::AnimSet::LoadCharacter(description->local, ownFile);  // logs why it failed
}

std::optional<ClipSource> AssetHandle::FindClipSource() const {
  const AssetFile* file = nullptr;
  // The order of extensions decides, not the order of files: with a .wav listed before an .mp3,
  // the .mp3 is taken. Case matters.
  for (const char* ext : {".mp3", ".ogg", ".wav", ".flac"}) {
    if ((file = FindFile(ext))) break;
  }
  if (!file) {
    log::Error("asset '{}' holds no audio file", Key());
    return std::nullopt;
  }
  return ClipSource{Key(), Name(), file->local};
}

audio::ClipPtr AssetHandle::LoadClip() const {
  auto source = FindClipSource();
  return source ? DecodeClip(*source) : nullptr;
}

audio::ClipPtr DecodeClip(const ClipSource& source) {
  // Decoded from memory so the clip carries the key's name, not the cache file's.
  std::string bytes;
  // Read from disk rather than through AssetHandle::Bytes, whose shared slots have no lock for use
  // from a worker thread.
  if (!paths::ReadFile(source.file, bytes)) {
    log::Error("asset '{}': cached file {} cannot be read", source.key, source.file.string());
    return nullptr;
  }
  return audio::Clip::LoadMemory({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, source.name);
}

}  // namespace engine::assets
