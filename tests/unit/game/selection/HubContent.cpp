/*
 * Writes the hub tests' content to disk as two separate trees, a built-in folder and a remote
 * pack. The chart builders return JSON text, which Make saves as plain files for the built-in
 * songs and adds under a chart key for the pack's. Both folders derive from root, so root has to
 * be set before Make runs.
 */
#include "unit/game/selection/HubContent.h"

#include "engine/render/Bitmap.h"
#include "unit/game/content/TinyContent.h"

#include <fmt/format.h>

namespace hub_test {

using content_test::WriteAll;

std::string PhraseChart(const std::string& song) {
  // The chart's own name is not the song's: the reader's per-song cuts key on it ("friend" has one).
  return fmt::format(
      "{{\"song\": {{\"song\": \"{}\", \"bpm\": 120, \"speed\": 2, \"notes\": ["
      "{{\"mustHitSection\": false, \"sectionNotes\": [[500, 0, 0], [1000, 2, 400], [1500, 3, 0]]}}, "
      "{{\"mustHitSection\": true, \"sectionNotes\": [[2500, 1, 0], [2750, 2, 0]]}}]}}}}\n",
      "test " + song);
}

std::string PlayerOnlyChart(const std::string& song) {
  // With mustHitSection true, lanes 0 and 1 are the player's, which leaves the opponent no note to
  // preview.
  return fmt::format(
      "{{\"song\": {{\"song\": \"{}\", \"bpm\": 120, \"speed\": 2, \"notes\": ["
      "{{\"mustHitSection\": true, \"sectionNotes\": [[500, 0, 0], [1000, 1, 0]]}}]}}}}\n",
      song);
}

namespace {

// A plain square icon of one colour.
std::string IconPng(uint8_t r, uint8_t g, uint8_t b) {
  engine::render::Bitmap bitmap(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) bitmap.Set(x, y, {r, g, b, 255});
  return bitmap.EncodePng();
}

}  // namespace

void HubContent::Make() {
  content_test::BuiltIn builtIn{Builtin()};
  for (const char* name : {"F", "Rush", "BF"}) builtIn.AddCharacter(name, 16);
  for (const char* song : {"coward", "demise"}) {
    builtIn.AddTrack(song, 3.0);
    builtIn.AddTrack(std::string(song) + " bg", 3.0);
    WriteAll(Builtin() / "Prefabs/Data" / (std::string(song) + ".json"), PhraseChart(song));
  }
  std::string icons;
  int i = 0;
  for (const char* name : {"F", "Rush", "A", "ModIcon_Alphabet", "ModIcon_Door", "ModIcon_BanBan", "ModIcon_Sonic"}) {
    // Red tells the icons apart: 40 * i runs from 0 to 240 for the seven names. An eighth would
    // give 280, which wraps to 24 in a uint8_t.
    WriteAll(Builtin() / "icon" / (std::string(name) + ".png"), IconPng(static_cast<uint8_t>(40 * i), 120, 200));
    icons += fmt::format("{}\"{}\": \"icon/{}\"", icons.empty() ? "" : ", ", name, name);
    ++i;
  }
  WriteAll(Builtin() / "icon.lib.json", "{\"categories\": {\"Icon\": {" + icons + "}}}\n");

  content_test::Pack pack{PackDir(), {}};
  pack.AddCharacter("N", 16);
  pack.AddCharacter("A", 16);
  pack.AddCharacter("tabi", 16);
  pack.AddCharacter("bf_tabi", 16);  // Tabi's player character, for play
  pack.AddCharacter("Sonic", 16);
  for (const char* song : {"friend", "cabby", "hide", "my battle", "too slow"}) {
    pack.AddTrack(song, 3.0);
    pack.AddTrack(std::string(song) + " bg", 3.0);
  }
  pack.AddFile(content_test::Pack::ChartKey("friend"), PhraseChart("friend"), ".json");
  pack.AddFile(content_test::Pack::ChartKey("my battle"), PhraseChart("my battle"), ".json");
  pack.AddFile(content_test::Pack::ChartKey("too slow"), PhraseChart("too slow"), ".json");
  pack.AddFile(content_test::Pack::ChartKey("cabby"), PlayerOnlyChart("cabby"), ".json");
  // Valid JSON whose "song" is a number where the other charts have an object, so the file arrives
  // and the failure comes when it is read as a chart.
  pack.AddFile(content_test::Pack::ChartKey("hide"), "{\"song\": 3}", ".json");
  pack.Write();
}

}  // namespace hub_test
