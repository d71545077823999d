/*
 * Builds a complete small set of game resources in memory and writes it to disk as PNG, XML, JSON
 * and WAV files, so the playground tests need no shipped assets. WriteContent lays out the whole
 * folder through the helpers above it: Write stores raw bytes, WriteAnim turns a list of states
 * into an atlas with its two descriptions, and WriteTones and WriteTrack produce the audio. A file
 * that cannot be written throws, which stops the test at its setup. ShipSecondSong touches no
 * files; it only edits the lists of the live song loaders, so it belongs after their creation and
 * before the scene loads.
 */
#include "unit/game/playground/PlaygroundContent.h"

#include "engine/render/Bitmap.h"
#include "game/content/SongDataLoader.h"
#include "game/content/SongLoader.h"
#include "support/AtlasXml.h"
#include "support/WavFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace playground_test {
namespace {

namespace fs = std::filesystem;

// Parent folders are made on demand and an old file is replaced. A failed open also ends in the
// throw, because writing to a failed stream leaves it failed.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// An atlas of `frames` frames side by side, each a figure of its own colour on a clear ground.
std::string AtlasPng(int w, int h, int frames, engine::render::Rgba8 colour) {
  engine::render::Bitmap b(w * frames, h);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // An ellipse with radii of 0.35 w and 0.42 h; it leaves 0.15 w clear on either side, so
        // figures of neighbouring frames never touch.
        const float dx = (x - w / 2.f) / (w * 0.35f), dy = (y - h * 0.55f) / (h * 0.42f);
        if (dx * dx + dy * dy > 1) continue;
        // Red drops by 8 per frame to tell frames apart: Rush's ten go from 220 to 148.
        b.Set(f * w + x, y, {static_cast<uint8_t>(colour.r - f * 8), colour.g, colour.b, 255});
      }
  return b.EncodePng();
}

// A description whose states each take `framesPer` frames of the atlas, in order.
void WriteAnim(const fs::path& dir, const std::string& name, const std::vector<std::string>& states, int w, int h,
               int framesPer, engine::render::Rgba8 colour, bool loopFirst) {
  // Five poses at two frames each give ten frames; pose "1" is the third state, s2, and takes
  // frames 4 and 5.
  const int frames = static_cast<int>(states.size()) * framesPer;
  Write(dir / (name + ".png"), AtlasPng(w, h, frames, colour));
  std::vector<std::pair<std::string, int>> rows;
  std::string json = fmt::format(
      "{{\"atlas\": \"{}.xml\", \"image\": \"{}.png\", \"scale\": 1.0, \"flipX\": false, \"states\": [", name, name);
  for (size_t s = 0; s < states.size(); ++s) {
    // The row name here and the "prefix" in the JSON must stay equal, since they tie a state to
    // its frames. Callers pass at most eight states, so no prefix begins another, as s1 would s10.
    rows.push_back({fmt::format("s{}", s), framesPer});
    // State names go in unescaped, so they must hold no quotes or backslashes.
    json += fmt::format("{}{{\"name\": \"{}\", \"prefix\": \"s{}\", \"fps\": 24, \"loop\": {}, \"offset\": [0, 0]}}",
                        s ? ", " : "", states[s], s, s == 0 && loopFirst ? "true" : "false");
  }
  Write(dir / (name + ".xml"), testsupport::AtlasXml(name + ".png", testsupport::FramesInARow(rows, w, h)));
  Write(dir / (name + ".char.json"), json + "]}\n");
}

// Copies each mono sample to both channels, left and right interleaved.
void WriteSamples(const fs::path& file, const std::vector<float>& mono) {
  std::vector<float> samples(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) samples[i * 2] = samples[i * 2 + 1] = mono[i];
  if (!testsupport::WriteWav(file, samples, kTrackRate, 2)) throw std::runtime_error("cannot write " + file.string());
}

// Silence with a tone of kToneSec from each of `notes` (seconds): full at once, fading out.
void WriteTones(const fs::path& file, double seconds, const std::vector<double>& notes) {
  std::vector<float> mono(static_cast<size_t>(seconds * kTrackRate), 0.f);
  const auto toneFrames = static_cast<size_t>(kToneSec * kTrackRate);
  for (double t : notes) {
    // Rounds to the nearest sample: 1.5 s becomes sample 66150. The notes may come in any order,
    // but an overlapping tone would overwrite the earlier one.
    const auto at = static_cast<size_t>(std::llround(t * kTrackRate));
    for (size_t i = 0; i < toneFrames && at + i < mono.size(); ++i) {
      const double fade = 1.0 - static_cast<double>(i) / static_cast<double>(toneFrames);
      // The quarter-turn phase makes the tone start at its peak of 0.5 instead of at zero, which
      // gives the onset search in the run test a sharp edge to find.
      mono[at + i] =
          static_cast<float>(0.5 * fade * std::sin(2 * M_PI * 1000.0 * static_cast<double>(i) / kTrackRate + M_PI / 2));
    }
  }
  WriteSamples(file, mono);
}

void WriteTrack(const fs::path& file, double seconds, double hz) {
  if (!testsupport::WriteWav(file, testsupport::Tone(seconds, 44100, hz, 0.2f, 2), 44100, 2))
    throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void ShipSecondSong() {
  auto add = [](std::vector<std::string>& list, const char* name) {
    // Skips names already listed, so repeated calls add no duplicates.
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
  };
  // A loader that does not exist yet is skipped silently, so a call made too early has no effect.
  if (SongLoader* songs = SongLoader::Instance()) {
    add(songs->listSongOnLocal, "rushing");
    add(songs->listSongOnLocal, "rushing bg");
  }
  if (SongDataLoader* charts = SongDataLoader::Instance()) add(charts->listFileOnLocal, "rushing");
}

void WriteContent(const fs::path& builtin) {
  const std::vector<std::string> poses = {"idle", "0", "1", "2", "3"};
  WriteAnim(builtin / "Prefabs/Characters", "Rush", poses, 60, 56, 2, {220, 60, 60, 255}, true);
  WriteAnim(builtin / "Prefabs/Characters", "BF", poses, 60, 56, 2, {60, 140, 230, 255}, true);
  for (const char* icon : {"Rush", "BF"}) {
    engine::render::Bitmap b(150, 150, {icon[0] == 'R' ? uint8_t(230) : uint8_t(60), 120, 200, 255});
    Write(builtin / "icon" / (std::string(icon) + ".png"), b.EncodePng());
  }
  Write(builtin / "icon.lib.json", R"({"categories": {"Icon": {"BF": "icon/BF", "Rush": "icon/Rush"}}})");

  std::vector<std::string> noteStates;
  // All four plain states come before the four "click" ones, giving eight single-frame states.
  for (int d = 0; d < 4; ++d) noteStates.push_back(fmt::format("Note0 {}", d));
  for (int d = 0; d < 4; ++d) noteStates.push_back(fmt::format("Note0 {} click", d));
  WriteAnim(builtin / "Notes", "Note0", noteStates, 20, 20, 1, {240, 240, 240, 255}, false);
  std::vector<std::string> effectStates;
  for (int d = 0; d < 4; ++d) effectStates.push_back(fmt::format("effect0 {}", d));
  WriteAnim(builtin / "Effects", "effect0", effectStates, 32, 32, 3, {255, 230, 120, 255}, false);

  Write(builtin / "Background/Layers/sky.png", engine::render::Bitmap(108, 192, {40, 30, 90, 255}).EncodePng());
  // The deck behind the tab's controls (the generated content has it in the playground's sheet).
  Write(builtin / "UI/Playground/Deck.png", engine::render::Bitmap(64, 48, {40, 28, 70, 245}).EncodePng());
  for (int i : {0, 1})
    Write(builtin / fmt::format("Background/Week{}.stage.json", i),
          R"({"size": [1080, 1920], "floorY": 1240, "layers": [{"name": "sky", "sprite": "Background/Layers/sky", )"
          R"("position": [0, 0], "size": [1080, 1920], "sortingOrder": -40}]})");

  // Each note is [start in ms, direction, hold in ms], and mustHitSection marks the player's
  // sections. The opponent's [1500, 1, 600] is the held note behind kHeldDownNoteSec and
  // kHeldDownLengthSec; change them together.
  Write(
      builtin / "Prefabs/Data/demise.json",
      R"({"song": {"song": "demise", "bpm": 120, "speed": 2, "notes": [)"
      R"({"mustHitSection": false, "sectionNotes": [[1000, 0, 0], [1500, 1, 600], [2000, 2, 0], [2500, 0, 0], [3000, 2, 0]]},)"
      R"({"mustHitSection": true, "sectionNotes": [[4000, 0, 0], [4500, 1, 0], [5000, 2, 0], [5500, 3, 0]]}]}})");
  WriteTrack(builtin / "Prefabs/Musics/demise.wav", 8, 440);
  WriteTrack(builtin / "Prefabs/Musics/demise bg.wav", 8, 220);

  // The start times must match kRushingDadNotesSec and kRushingBfNotesSec, from which the vocal's
  // tones are placed; otherwise the notes would sound off their chart times.
  Write(builtin / "Prefabs/Data/rushing.json",
        R"({"song": {"song": "rushing", "bpm": 120, "speed": 2, "notes": [)"
        R"({"mustHitSection": false, "sectionNotes": [[1000, 0, 0], [1500, 3, 0], [2000, 1, 400]]},)"
        R"({"mustHitSection": true, "sectionNotes": [[3000, 0, 0], [3500, 2, 0]]},)"
        R"({"mustHitSection": false, "sectionNotes": [[4500, 2, 0], [5000, 0, 0]]},)"
        R"({"mustHitSection": true, "sectionNotes": [[6000, 3, 0], [6500, 1, 0]]}]}})");
  std::vector<double> notes(std::begin(kRushingDadNotesSec), std::end(kRushingDadNotesSec));
  notes.insert(notes.end(), std::begin(kRushingBfNotesSec), std::end(kRushingBfNotesSec));
  WriteTones(builtin / "Prefabs/Musics/rushing.wav", 8, notes);
  // A quiet instrumental: audible once the music is open, far below the tones.
  std::vector<float> inst(static_cast<size_t>(8 * kTrackRate));
  // At 0.01 the instrumental stays under the 0.05 peak that CheckOnsets requires, so it cannot
  // pass for a sung note by itself.
  for (size_t i = 0; i < inst.size(); ++i)
    inst[i] = static_cast<float>(0.01 * std::sin(2 * M_PI * 110.0 * static_cast<double>(i) / kTrackRate));
  WriteSamples(builtin / "Prefabs/Musics/rushing bg.wav", inst);
}

}  // namespace playground_test
