/*
 * Builds small pictures, atlases, character descriptions, audio and charts as byte strings, then
 * stores them as a built-in resource tree or as a pack whose files are named by digest. Both
 * layouts call the same byte generators, so they differ only in names and folders. A pack writes
 * its files as they are added but keeps their records in memory, so Write has to come after the
 * last addition for the catalog to list everything. The server logs requests to a file, and the
 * test reads that file back.
 */
#include "unit/game/content/TinyContent.h"

#include "engine/assets/Sha256.h"
#include "engine/render/Bitmap.h"
#include "support/AtlasXml.h"
#include "support/WavFile.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace content_test {

// A second call with the same tag in one process deletes what the first call's folder held, so
// tests that need two folders at once must use two tags.
fs::path MakeTempDir(const std::string& tag) {
  fs::path dir = fs::temp_directory_path() / fmt::format("beatbout-content-{}-{}", tag, ::getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A file that cannot be opened reads as an empty string; nothing is thrown.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream keeps its failed state, so this one check also covers a file that could not be
  // opened.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string AtlasPng(int frameSize, uint32_t seed, bool noisy) {
  engine::render::Bitmap bitmap(frameSize * 2, frameSize);
  // The sequence depends only on the seed, so equal arguments give equal pixels and, in a pack, an
  // equal digest. Unsigned arithmetic wraps by definition here.
  uint32_t state = seed * 2654435761u + 1;
  for (int y = 0; y < frameSize; ++y) {
    for (int x = 0; x < frameSize * 2; ++x) {
      state = state * 1664525u + 1013904223u;
      // Noise takes the top byte because the low bits of such a generator repeat after short
      // periods. Without noise the left frame has shade 200 and the right one 90, so the two
      // frames can be told apart.
      const auto shade = static_cast<uint8_t>(noisy ? state >> 24 : (x < frameSize ? 200 : 90));
      bitmap.Set(x, y, {shade, static_cast<uint8_t>(seed * 37), static_cast<uint8_t>(255 - shade), 255});
    }
  }
  return bitmap.EncodePng();
}

std::string AtlasXml(const std::string& imageName, int frameSize) {
  return testsupport::AtlasXml(imageName, testsupport::FramesInARow({{"idle", 2}}, frameSize, frameSize));
}

std::string CharacterJson(const std::string& atlasName) {
  std::string states;
  for (const char* name : {"idle", "0", "1", "2", "3"}) {
    if (!states.empty()) states += ", ";
    // Doubled braces are literal braces to fmt. Every state uses the prefix "idle" because the
    // atlas holds no other frames.
    states += fmt::format("{{\"name\": \"{}\", \"prefix\": \"idle\", \"fps\": 24, \"loop\": {}, \"offset\": [0, 0]}}",
                          name, std::string(name) == "idle" ? "true" : "false");
  }
  return fmt::format("{{\"atlas\": \"{}\", \"scale\": 0.5, \"flipX\": false, \"states\": [{}]}}\n", atlasName, states);
}

std::string AudioBytes(double seconds, double hz, bool mp3) {
  if (!mp3) return testsupport::WavBytes(testsupport::Tone(seconds, 44100, hz, 0.3f, 2), 44100, 2);
  // The encoder writes to a path, so MP3 needs a temporary file, while WAV is built in memory. The
  // tag is fixed, so MP3 calls in one process must not overlap.
  const fs::path file = MakeTempDir("audio") / "a.mp3";
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 2;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!sf) throw std::runtime_error(std::string("libsndfile: ") + sf_strerror(nullptr));
  const auto frames = static_cast<sf_count_t>(seconds * info.samplerate);
  // Samples are interleaved, left then right: 0.2 seconds is 8820 frames and 17640 floats.
  std::vector<float> samples(static_cast<size_t>(frames) * 2);
  for (sf_count_t i = 0; i < frames; ++i) {
    const float v = 0.3f * static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i) / info.samplerate));
    samples[static_cast<size_t>(i) * 2] = samples[static_cast<size_t>(i) * 2 + 1] = v;
  }
  sf_writef_float(sf, samples.data(), frames);
  // Closing finishes the file, so it must come before the bytes are read.
  sf_close(sf);
  std::string bytes = ReadAll(file);
  fs::remove_all(file.parent_path());
  return bytes;
}

std::string ChartJson(const std::string& song) {
  // The song name is inserted without escaping, so it must not contain quotes or backslashes.
  return fmt::format(
      "{{\"song\": {{\"song\": \"{}\", \"bpm\": 120, \"speed\": 2, \"notes\": ["
      "{{\"mustHitSection\": false, \"sectionNotes\": [[0, 0, 0], [500, 1, 0]]}}, "
      "{{\"mustHitSection\": true, \"sectionNotes\": [[2000, 2, 0], [2500, 3, 250]]}}]}}}}\n",
      song);
}

// --- built-in resources ---

void BuiltIn::AddCharacter(const std::string& name, int frameSize) {
  const fs::path dir = root / "Prefabs/Characters";
  // The picture's seed is the length of the name, so names of equal length give the same picture
  // at the same frame size.
  WriteAll(dir / (name + ".png"), AtlasPng(frameSize, static_cast<uint32_t>(name.size())));
  WriteAll(dir / (name + ".xml"), AtlasXml(name + ".png", frameSize));
  WriteAll(dir / (name + ".char.json"), CharacterJson(name + ".xml"));
}

void BuiltIn::AddTrack(const std::string& file, double seconds, bool mp3) {
  WriteAll(root / "Prefabs/Musics" / (file + (mp3 ? ".mp3" : ".wav")), AudioBytes(seconds, 440, mp3));
}

void BuiltIn::AddChart(const std::string& song) { WriteAll(root / "Prefabs/Data" / (song + ".json"), ChartJson(song)); }

// --- remote pack ---

std::string Pack::CharacterKey(const std::string& name) {
  return "Assets/_Resources_online/Character/" + name + ".prefab";
}
// The key ends in .mp3 although AddTrack stores a .wav file under it: a key names an entry, and
// the file's own extension is in its path.
std::string Pack::TrackKey(const std::string& file) { return "Assets/_Resources_online/Musics/" + file + ".mp3"; }
std::string Pack::ChartKey(const std::string& song) { return "Assets/_Resources_online/Data/" + song + ".json"; }

// Equal bytes get the same path, so two keys can share one file on disk while each holds its own
// record.
engine::assets::CatalogFile Pack::AddFile(const std::string& key, const std::string& bytes, const std::string& ext) {
  engine::assets::CatalogFile file;
  file.sha256 = engine::assets::Sha256::Hex(bytes);
  file.path = "files/" + file.sha256 + ext;
  file.size = bytes.size();
  WriteAll(dir / file.path, bytes);
  index.entries[key].files.push_back(file);
  return file;
}

void Pack::AddCharacter(const std::string& name, int frameSize, bool noisy) {
  const std::string key = CharacterKey(name);
  // Each file names the next by its pack name, which is also its name in the device's cache.
  auto png = AddFile(key, AtlasPng(frameSize, static_cast<uint32_t>(name.size()), noisy), ".png");
  // The filename drops the "files/" folder, leaving the digest and extension. The digest of each
  // file depends on the name of the one before, which fixes the order picture, atlas, description.
  auto xml = AddFile(key, AtlasXml(fs::path(png.path).filename().string(), frameSize), ".xml");
  AddFile(key, CharacterJson(fs::path(xml.path).filename().string()), ".char.json");
}

void Pack::AddBrokenCharacter(const std::string& name) { AddFile(CharacterKey(name), "{\"atlas\": 3}", ".char.json"); }

void Pack::AddTrack(const std::string& file, double seconds) {
  // A pitch of its own per track, so that no two tracks share a file.
  AddFile(TrackKey(file), AudioBytes(seconds, 220 + 10 * static_cast<double>(std::hash<std::string>{}(file) % 50)),
          ".wav");
}

void Pack::AddChart(const std::string& song) { AddFile(ChartKey(song), ChartJson(song), ".json"); }

// Sums the sizes recorded in the index; the disk is not read.
uint64_t Pack::Size(const std::string& key) const {
  uint64_t total = 0;
  for (const auto& f : index.Closure(key)) total += f.size;
  return total;
}

void Pack::Write(int64_t version) {
  index.version = version;
  // The text is made once and used twice, so the digest covers exactly the bytes of catalog.json.
  const std::string json = index.ToJson();
  WriteAll(dir / "catalog.json", json);
  WriteAll(dir / "catalog.hash", engine::assets::Sha256::Hex(json) + "\n");
}

// --- server ---

bool PackServer::Start(const fs::path& root, long rate) {
  // The log lies beside the served folder, not in it. Emptying it before the start keeps requests
  // of an earlier run out of Requests().
  log_ = root.parent_path() / "requests.log";
  WriteAll(log_, "");
  return PythonServer::Start(fs::path(BEATBOUT_SOURCE_DIR) / "tests/unit/game/content/pack_server.py",
                             {root.string(), log_.string(), std::to_string(rate)});
}

std::vector<std::string> PackServer::Requests() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadAll(log_));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace content_test
