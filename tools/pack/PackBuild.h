#pragma once
// `beatbout pack build SOURCE_DIR OUT_DIR`: turns a folder of community-format assets into a
// content pack the remote catalog serves:
//   charts      *.json with a "song" object -> "Assets/_Resources_online/Data/" + song + ".json"
//               (song = file name without a -easy/-normal/-hard suffix; the plain file, then
//               -normal, -hard, -easy is the one kept)
//   characters  character JSON (an "animations" array) + the XML atlas its "image" names + the
//               atlas's picture -> "Assets/_Resources_online/Character/" + name + ".prefab"
//   audio       *.ogg / *.mp3 that decode -> "Assets/_Resources_online/Musics/" + name + ".mp3",
//               name = the file name, or the folder's name for Voices and folder + " bg" for Inst
// Every file it cannot use is reported on `log` with the reason, one line each.
#include <ostream>
#include <string>

namespace pack {

// Answers 0 when a pack with at least one key was written, 1 when nothing in SOURCE_DIR could be
// used, 2 when SOURCE_DIR is not a folder or OUT_DIR cannot be written.
int RunPackBuild(const std::string& source, const std::string& out, std::ostream& log);

}  // namespace pack
