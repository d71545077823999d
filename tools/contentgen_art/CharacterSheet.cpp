/*
 * Builds one character's three output files from its key and seed. The style is worked out once
 * and shared by every frame, so the poses cannot differ in colours or proportions. The frames are
 * painted, packed into one atlas, and that atlas feeds both the picture and the XML.
 */
#include "CharacterSheet.h"

#include <vector>

#include "Atlas.h"
#include "CharacterPainter.h"
#include "CharacterStyle.h"
#include "Describe.h"
#include "Palette.h"

namespace contentgen::art {
namespace {

// One table drives both the painting and the description: prefix names the painted frames and is
// written beside the state, so the two stay matched. Offsets have y up, hence -4 for the down
// pose.
struct StateSpec {
  const char* name;
  const char* prefix;
  PoseKind pose;
  int frames;
  int fps;
  bool loop;
  int offsetX, offsetY;
};

// Sing poses get a small push in their direction on top of the drawn pose.
constexpr StateSpec kStates[] = {
    {"idle", "idle", PoseKind::Idle, kIdleFrames, 12, true, 0, 0},
    {"0", "left", PoseKind::Left, kSingFrames, 24, false, -6, 0},
    {"1", "down", PoseKind::Down, kSingFrames, 24, false, 0, -4},
    {"2", "up", PoseKind::Up, kSingFrames, 24, false, 0, 6},
    {"3", "right", PoseKind::Right, kSingFrames, 24, false, 6, 0},
};

}  // namespace

CharacterFiles GenerateCharacter(const std::string& key, uint64_t seed, const std::string& baseName) {
  const CharacterStyle style = StyleForKey(key, seed);
  std::vector<AtlasFrame> frames;
  for (const StateSpec& st : kStates)
    for (int f = 0; f < st.frames; ++f)
      frames.push_back({FrameName(st.prefix, f), PaintCharacterFrame(style, st.pose, f)});
  const Atlas atlas = PackAtlas(std::move(frames));

  CharacterFiles out;
  out.png = EncodePalettePng(atlas.image);
  out.xml = AtlasXml(atlas, baseName + ".png");
  std::vector<StateDesc> states;
  for (const StateSpec& st : kStates) states.push_back({st.name, st.prefix, st.fps, st.loop, st.offsetX, st.offsetY});
  out.json = DescriptionJson(baseName, style.scale, states);
  return out;
}

}  // namespace contentgen::art
