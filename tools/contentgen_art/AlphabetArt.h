#pragma once
// Art of the two alphabet toys, as jobs of the art plan:
//   builtin/Alphabet/Letters.rig.json (+ .xml, .png)   the letter rig: 26 skins "A".."Z", slot "Eyes"
//                                                      with "Eyes/<id>", slot "Mouths" with "Mouth/<id>"
//   builtin/Data/Config.json                           letters and the two item categories
//   builtin/Images/<category>/<id>.png                 the item cells' icons
//   builtin/Sprite/Frame_tab_*.png, Icon_*_frame_*.png the tab pictures
//   builtin/AlphabetTest/Characters.json               the sound test's characters: name -> skin, eyes, mouth
//   builtin/AlphabetTest/Icons/<character>.png         their icons
//   builtin/AlphabetTest/Filters.json                  the colour filters (materials of the "character" shader)
#include <cstdint>
#include <string>
#include <vector>

#include "ArtGenerator.h"

namespace contentgen::art {

// The item ids of each category, in cell order.
const std::vector<std::string>& AlphabetEyeItems();
const std::vector<std::string>& AlphabetMouthItems();
// The sound test's character names ("a".."z", "charles_1".."charles_5").
std::vector<std::string> AlphabetTestCharacters();

// Appends the alphabet jobs to a plan (the same in the test subset: the toys' tests use them all).
void AppendAlphabetJobs(std::vector<ArtJob>& plan, uint64_t seed);

}  // namespace contentgen::art
