#pragma once
// What a recording scene needs of the current song (GameConfig's selection): the chart read by the
// playground reader, the vocal and background tracks, and the opponent's character template, all
// loaded through the content loaders (built in or from the remote catalog, downloaded on demand,
// without popups). Each piece that cannot be had is one error line naming it, and the scene gets
// what there is: it stays usable, and K / L still move to another song.
//
//   capture::LoadContent(LifeToken(), [this](capture::Content c) { ... });   // answers once, on the frame thread
// The answer is dropped when the token (the scene component's life token) has expired by then.
#include "engine/audio/Clip.h"
#include "game/charts/SongForTest.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

namespace capture {

struct Content {
  std::string songFull;  // GameConfig::GetCurrentSong()
  std::string songName;  // its canonical name (ParseSongname)
  std::string dadName;   // GameConfig::GetCurrentDad()
  SongForTest song;      // empty groups when the chart is missing or unreadable
  engine::audio::ClipPtr voice, inst;
  std::shared_ptr<engine::Node> dad;  // the opponent's template; null when missing
  bool Complete() const { return voice && dad && !song.dadNotes.empty(); }
};

void LoadContent(std::weak_ptr<const void> token, std::function<void(Content)> done);

}  // namespace capture
