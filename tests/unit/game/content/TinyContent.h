#pragma once
// Small real content made in code for the loader tests and benchmarks: characters (a two-frame
// atlas picture, its XML atlas and the character description), audio tracks (written by
// libsndfile), chart texts; laid out as built-in resources or as a remote pack (catalog.json,
// catalog.hash, files named by their digest, as the packer writes them), and a local HTTP server
// for the pack.
#include "engine/assets/CatalogIndex.h"
#include "support/PythonServer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content_test {

namespace fs = std::filesystem;

// A fresh empty folder under the temporary folder, unique to this process and tag.
fs::path MakeTempDir(const std::string& tag);
std::string ReadAll(const fs::path& path);
void WriteAll(const fs::path& path, const std::string& bytes);

// Two frames of frameSize x frameSize side by side, as PNG bytes; noisy pictures do not compress.
std::string AtlasPng(int frameSize, uint32_t seed, bool noisy = false);
// The XML atlas of that picture: frames "idle0000" and "idle0001".
std::string AtlasXml(const std::string& imageName, int frameSize);
// A description with the states "idle", "0".."3" drawn from the idle frames.
std::string CharacterJson(const std::string& atlasName);
// 44.1 kHz stereo audio of a sine, as file bytes: WAV (PCM 16) or MP3.
std::string AudioBytes(double seconds, double hz, bool mp3 = false);
std::string ChartJson(const std::string& song);

// Built-in resources under `root` (Resources::SetRoot).
struct BuiltIn {
  fs::path root;
  void AddCharacter(const std::string& name, int frameSize = 8);
  void AddTrack(const std::string& file, double seconds = 0.2, bool mp3 = false);
  void AddChart(const std::string& song);
};

// A remote pack under `dir`.
struct Pack {
  fs::path dir;
  engine::assets::CatalogIndex index;

  static std::string CharacterKey(const std::string& name);
  static std::string TrackKey(const std::string& file);
  static std::string ChartKey(const std::string& song);

  // Adds a file to a key (creating the entry) as files/<sha256><ext>; answers its record.
  engine::assets::CatalogFile AddFile(const std::string& key, const std::string& bytes, const std::string& ext);
  void AddCharacter(const std::string& name, int frameSize = 8, bool noisy = false);
  // A character key whose description is not one (it cannot be read as a character).
  void AddBrokenCharacter(const std::string& name);
  void AddTrack(const std::string& file, double seconds = 0.2);
  void AddChart(const std::string& song);
  // Bytes of the key's files.
  uint64_t Size(const std::string& key) const;
  // catalog.json and catalog.hash.
  void Write(int64_t version = 1);
};

// pack_server.py serving a folder on 127.0.0.1 (see that file).
class PackServer : public testsupport::PythonServer {
 public:
  // False with the reason in Error() (PythonMissing() when python3 is not installed).
  // rate: bytes per second of /files/ (0: full speed).
  bool Start(const fs::path& root, long rate);
  // Request paths so far, in order.
  std::vector<std::string> Requests() const;

 private:
  fs::path log_;
};

}  // namespace content_test
