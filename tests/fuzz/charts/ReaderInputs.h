/*
 * Supplies fixed tables of names that stand in for live game state, so a reader can be run over
 * the same chart text under many different selections. BattleInputs joins each song and opponent
 * pair with the whole of SwapList, giving complete inputs for a battle read. VariantSongs gives
 * bare song names and depends on neither of the others. The tables are constant, so a failing
 * chart meets the same inputs again when it is replayed.
 */
#pragma once
// Game-state inputs that reach every rule of the readers: the catalog's swap characters, the
// (song, opponent) pairs of the window songs, and the song names of every cut-table variant.
// Shared by the fuzz targets, the seed replay and the corpus tests.
#include "game/charts/SongReader.h"

#include <string>
#include <vector>

namespace reader_inputs {

// The list is a function-local static: it is built on the first call, and every later call returns
// a reference to the same object, which lives until the program exits. Callers can therefore hold
// the reference, but cannot change the list through it. The strings are keys that have to match
// exactly, including case and underscores.
inline const std::vector<std::string>& SwapList() {
  static const std::vector<std::string> list = {"Rainbow3D_Green",
                                                "Rainbow3D_Orange",
                                                "Rainbow3D_Purple",
                                                "Rainbow3D_Blue",
                                                "Rainbow3D_Pink",
                                                "Rainbow3D_Yellow",
                                                "Rainbow3D_Red",
                                                "Rainbow3D_Rainbow",
                                                "Rainbow2D_Green",
                                                "Rainbow2D_Orange",
                                                "Rainbow2D_Purple",
                                                "Rainbow2D_Blue",
                                                "BoxBf",
                                                "Beast",
                                                "Knuckles",
                                                "Eggman",
                                                "SuperBF",
                                                "Tails",
                                                "TailsDark",
                                                "BeastTailsDark",
                                                "Fleetway",
                                                "SonicMadGT",
                                                "SonicForcedGT",
                                                "ScourgeAngry",
                                                "ScourgeForced",
                                                "DripSonicAngry",
                                                "DripSonicForced",
                                                "SeekRun",
                                                "BFRun",
                                                "Golden_Jumbo_Josh",
                                                "Jumbo_Josh",
                                                "Opila_Bird",
                                                "Brannoc_Remote",
                                                "Huggy",
                                                "Drone"};
  return list;
}

// Builds a new vector of 22 inputs on each call, one per pair and in table order. The battle fuzz
// target keeps the result in a static so that this is done once, then reads every parsed chart
// with all 22 inputs; a pair added here adds one more read to each fuzz run that parses.
inline std::vector<BattleChartInput> BattleInputs() {
  // A song appears once for each opponent to be tried with it, as "triple trouble" does with four.
  // Some opponents are also in SwapList, such as "Tails" and "Beast", and others are not, such as
  // "momdad" and "SonicGT", so both situations are covered. Keep both kinds when editing the
  // table.
  const std::pair<const char*, const char*> pairs[] = {{"cocoa", "momdad"},
                                                       {"no villains", "SonicGT"},
                                                       {"no villains", "SonicMadGT"},
                                                       {"no b.m", "DripSonic"},
                                                       {"no b.m", "DripSonicAngry"},
                                                       {"friends to your end", "Rainbow2D_Blue"},
                                                       {"friends to your end", "Rainbow2D_Green"},
                                                       {"friends to your end", "Rainbow3D_Red"},
                                                       {"rainbow 2d vs 3d", "Rainbow2D_Orange"},
                                                       {"rainbow 2d vs 3d", "Rainbow2D_Blue_v1"},
                                                       {"triple trouble", "Tails"},
                                                       {"triple trouble", "Knuckles"},
                                                       {"triple trouble", "Eggman"},
                                                       {"triple trouble", "Beast"},
                                                       {"sidekick", "BeastDark"},
                                                       {"sidekick", "TailsDark"},
                                                       {"chasing", "TailsHappy"},
                                                       {"chasing", "Tails"},
                                                       {"bite", "Jumbo_Josh"},
                                                       {"bite", "Golden_Jumbo_Josh"},
                                                       {"bite", "Opila_Bird"},
                                                       {"phantasm", "SonicFW"}};
  std::vector<BattleChartInput> inputs;
  // Each input gets the full swap list, whoever the opponent is: the pair "bite" and "Opila_Bird"
  // is read with a list that also holds "Opila_Bird" itself. Only the song and the opponent vary
  // between inputs.
  for (auto [n, d] : pairs) inputs.push_back(BattleChartInput{n, d, SwapList()});
  return inputs;
}

// Returns a new vector by value on each call, so a caller that loops over many charts should keep
// the result. These names carry the variant inside the song name, where BattleInputs keeps song
// and opponent apart: "bite Opila Bird" here, "bite" with "Opila_Bird" there. Spaces and capitals
// differ between the two forms, so entries cannot be copied across unchanged.
inline std::vector<std::string> VariantSongs() {
  return {"tutorial",
          "friends to your end blue",
          "friends to your end 2D green",
          "friends to your end orange",
          "friends to your end purple",
          "friends to your end pink",
          "friends to your end yellow",
          "friends to your end red",
          "friends to your end rainbow",
          "triple trouble beast",
          "triple trouble tails",
          "triple trouble knuckles",
          "triple trouble eggman",
          "sidekick beast",
          "sidekick tails",
          "sidekick teamup",
          "chasing tails happy",
          "chasing tails",
          "no villains sonic mad",
          "no b.m dripsonic angry",
          "bite Golden Jumbo Josh",
          "bite Jumbo Josh",
          "bite Opila Bird"};
}

}  // namespace reader_inputs
