/*
 * Gathers the chart, the audio clips and the opponent's character for the current song and hands
 * them over in one call. The three requests share a Pending object, kept alive by their callbacks,
 * and the last one to answer triggers `done`. Failures are logged and still count as answers, so
 * the receiver must expect empty parts.
 */
#include "game/capture/CaptureContent.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/charts/SongReader.h"
#include "game/content/CharacterLoader.h"
#include "game/content/SongDataLoader.h"
#include "game/content/SongLoader.h"
#include "game/core/GameConfig.h"

namespace capture {
namespace {

struct Pending {
  Content content;
  // One for each of chart, song and character. Every path has to call Answered once; a fourth
  // request needs a 4 here, or `done` would run too early.
  int waiting = 3;
  std::function<void(Content)> done;
  void Answered() {
    // The content is moved out here, so nothing may read it after the last answer.
    if (--waiting == 0 && done) done(std::move(content));
  }
};

}  // namespace

void LoadContent(std::weak_ptr<const void> token, std::function<void(Content)> done) {
  auto p = std::make_shared<Pending>();
  p->done = std::move(done);
  Content& c = p->content;
  c.songFull = GameConfig::GetCurrentSong();
  c.songName = GameConfig::ParseSongname(c.songFull);
  c.dadName = GameConfig::GetCurrentDad();

  if (SongDataLoader* charts = SongDataLoader::Instance()) {
    charts->LoadSongData(c.songName, [p, token](bool ok, std::string text) {
      // When the token's owner is gone, the callback returns without answering, so the count stays
      // above 0 and `done` is not called.
      if (token.expired()) return;
      Content& c = p->content;
      if (!ok) {
        engine::log::Error("capture: no chart for {}", c.songName);
      } else if (auto read = SongReader::GetSongDataForTest(text, c.songFull); !read) {
        engine::log::Error("capture: the chart of {} does not read: {}", c.songName, read.error);
      } else {
        c.song = std::move(*read.value);
        if (c.song.dadNotes.empty()) engine::log::Error("capture: the chart of {} has no opponent phrases", c.songName);
      }
      p->Answered();
    });
  } else {
    engine::log::Error("capture: no chart loader");
    p->Answered();
  }

  if (SongLoader* songs = SongLoader::Instance()) {
    songs->LoadSong(c.songName, [p, token](bool) {
      if (token.expired()) return;
      Content& c = p->content;
      // The clips are taken from GameConfig, not from the callback, whose flag is ignored; a
      // missing vocal track shows as a null clip.
      c.voice = GameConfig::CurrentTestData.voiceClip;
      c.inst = GameConfig::CurrentTestData.instClip;
      if (!c.voice) engine::log::Error("capture: no vocal track for {}", c.songName);
      p->Answered();
    });
  } else {
    engine::log::Error("capture: no song loader");
    p->Answered();
  }

  CharacterLoader* loader = CharacterLoader::Instance();
  if (loader && !c.dadName.empty()) {
    loader->LoadListCharacter({c.dadName}, [p, token](bool, const CharacterList& templates) {
      if (token.expired()) return;
      Content& c = p->content;
      c.dad = FindCharacterTemplate(templates, c.dadName);
      if (!c.dad) engine::log::Error("capture: no character {} for {}", c.dadName, c.songName);
      p->Answered();
    });
  } else {
    // Logged before Answered, which may move the names away.
    engine::log::Error("capture: no character {} for {}", c.dadName, c.songName);
    p->Answered();
  }
}

}  // namespace capture
