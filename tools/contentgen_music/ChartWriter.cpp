/*
 * Turns a composed song into JSON text by walking its sections and fetching their notes through
 * the stored indices. The ordered JSON type keeps keys in the order they are assigned, so moving
 * an assignment changes the output bytes.
 */
#include "ChartWriter.h"

#include <nlohmann/json.hpp>

namespace contentgen::music {

std::string WriteChart(const Song& song) {
  using Json = nlohmann::ordered_json;
  const ChartDesign& d = song.design;
  Json chart = Json::object();
  chart["song"] = d.chartName;
  chart["bpm"] = d.bpm;
  chart["speed"] = d.speed;
  chart["needsVoices"] = true;
  chart["player1"] = d.player1;
  chart["player2"] = d.player2;
  if (!d.sideCharacter.empty()) chart["gfVersion"] = d.sideCharacter;
  chart["validScore"] = true;
  Json sections = Json::array();
  for (const ChartSection& s : song.sections) {
    Json section = Json::object();
    section["lengthInSteps"] = s.steps;
    section["mustHitSection"] = s.mustHit;
    if (s.gfSection) section["gfSection"] = true;
    Json notes = Json::array();
    for (int index : s.notes) {
      const SungNote& n = song.notes[static_cast<size_t>(index)];
      Json entry = Json::array({n.timeMs, n.rawLane});
      // The hold slot is filled even for a tap, so that a tag lands at index 3: a tagged tap on
      // lane 2 at 1500 ms becomes [1500.0, 2, 0, tag].
      if (n.sustainMs > 0) entry.push_back(n.sustainMs);
      else entry.push_back(0);
      if (!n.tag.empty()) entry.push_back(n.tag);
      notes.push_back(std::move(entry));
    }
    section["sectionNotes"] = std::move(notes);
    sections.push_back(std::move(section));
  }
  chart["notes"] = std::move(sections);
  Json root = Json::object();
  root["song"] = std::move(chart);
  return root.dump() + "\n";
}

}  // namespace contentgen::music
