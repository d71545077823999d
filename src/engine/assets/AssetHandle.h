#pragma once
// What loading a key of the remote catalog gives: the key's files, checked against their SHA-256
// and present in the cache, with readers that turn them into engine objects. Copies share one
// loaded asset; the bytes of a file are read on first use and kept while a copy lives.
// Handles belong to the frame thread. LoadClip is FindClipSource (frame thread) followed by
// DecodeClip, which may run on a worker thread while the catalog still holds the key.
#include "engine/anim/Animator.h"
#include "engine/audio/Clip.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::assets {

// Where a key's audio lives, for decoding it away from the catalog (on a worker thread).
struct ClipSource {
  std::string key;             // for the error line
  std::string name;            // the clip's name (AssetHandle::Name())
  std::filesystem::path file;  // the verified file in the cache
};

// Reads and decodes a clip source; nullptr and one log line on failure. Touches no shared state.
audio::ClipPtr DecodeClip(const ClipSource& source);

struct AssetFile {
  std::string path;             // inside the pack ("files/3fa9….png")
  std::filesystem::path local;  // the verified file in the cache
  uint64_t size = 0;
  std::string sha256;
};

class AssetHandle {
 public:
  AssetHandle() = default;
  AssetHandle(std::string key, std::vector<AssetFile> files);

  explicit operator bool() const { return data_ != nullptr; }
  const std::string& Key() const;
  // The key's last part without its extension ("Assets/…/Musics/coward bg.mp3" -> "coward bg").
  std::string Name() const;
  const std::vector<AssetFile>& Files() const;
  // The first file whose pack path ends with `suffix` (".char.json", ".png"); nullptr when none.
  const AssetFile* FindFile(std::string_view suffix) const;

  // The bytes of file `index` (read on first use; empty, with one log line, when unreadable).
  const std::string& Bytes(size_t index = 0) const;
  // The first file as text (charts, JSON documents).
  std::string_view Text() const { return Bytes(0); }

  // The character described by the key's `*.char.json`, which names its atlas (and the atlas its
  // picture) by pack file name, as the packer writes them; nullptr and one log line on failure.
  std::shared_ptr<const anim::AnimSet> LoadCharacter() const;
  // The key's audio file decoded, named Name() ("coward bg"); nullptr and one log line on failure.
  audio::ClipPtr LoadClip() const;
  // The key's audio file and name, for DecodeClip; none (one log line) when the key holds no audio.
  std::optional<ClipSource> FindClipSource() const;

 private:
  struct Data {
    std::string key;
    std::vector<AssetFile> files;
    std::vector<std::optional<std::string>> bytes;
  };
  std::shared_ptr<Data> data_;
};

}  // namespace engine::assets
