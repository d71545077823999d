#pragma once
// The content check: a generated or built content folder is whole and readable.
//   pack/      catalog.json matches catalog.hash and parses; every listed file is there with its
//              size and SHA-256; every key loads through the remote catalog client (over file://
//              into a scratch cache) and reads as what its key says: charts through the game's
//              chart readers, characters with the states "idle", "0".."3", tracks decode.
//   builtin/   the built-in charts read, characters load with their five states, tracks decode; every
//              dot-game level there is solved by the path it stores.
//   with gameCatalog: every character and song file the game's catalog can ask for resolves to a
//              built-in resource or a pack key, and the dot game's levels 1..99 and 100..399 and its
//              "Blip" are built in.
//   the shop's families (CosmeticsCheck.h): the items there (with gameCatalog: every item) have their
//              pictures, stages and states, and no two of a family look alike; optionally a contact sheet.
#include <filesystem>
#include <ostream>

namespace pack {

struct CheckOptions {
  bool decodeAudio = true;
  bool gameCatalog = false;
  std::filesystem::path scratch;    // cache folder of the client pass (default: a temporary one)
  std::filesystem::path shopSheet;  // when set: the contact sheet of the shop's families is written there
};

// Answers the number of problems found (0: all good); each is one line on `log`.
int RunContentCheck(const std::filesystem::path& contentDir, const CheckOptions& options, std::ostream& log);

}  // namespace pack
