#pragma once
// Community character JSON into our character description. The community format:
//   {"animations": [{"anim": "singLEFT", "name": "BF NOTE LEFT", "fps": 24, "loop": false,
//     "indices": [], "offsets": [x, y]}, …], "image": "characters/BF", "scale": 1, "flip_x": false}
// Animations map to our states: "idle" (or "danceLeft" followed by "danceRight") -> "idle",
// singLEFT -> "0", singDOWN -> "1", singUP -> "2", singRIGHT -> "3"; others are reported unused.
// Frames are picked as the community engine picks them (every atlas frame whose name starts with
// the animation's name, by its trailing number; or prefix + 4-digit index for "indices"), and
// written into the atlas as extra frames "st_<state>_NNNN" so our prefix lookup finds exactly them.
// Offsets: the community engine moves the untrimmed frame's top-left corner by -offset (screen
// pixels, y down, after scaling); ours place the frame's bottom centre, in the character's own
// pixels, y up, relative to "idle". Both are kept in step by the frame sizes of the atlas.
#include <string>
#include <string_view>
#include <vector>

namespace pack {

struct ImportedCharacter {
  std::string description;         // our *.char.json (atlas and image still to be named by the packer)
  std::string atlasXml;            // the atlas with the extra frames
  std::vector<std::string> notes;  // what was left out or is missing, one line each
};

// False with the reason when nothing playable comes out of it.
bool ImportCharacter(std::string_view communityJson, std::string_view atlasXml, ImportedCharacter& out,
                     std::string& error);

}  // namespace pack
