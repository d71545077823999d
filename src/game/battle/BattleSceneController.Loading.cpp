// The battle's loading chain: preload, chart, audio, then the characters the chart names.
#include "game/battle/BattleSceneController.h"

#include "engine/core/Log.h"
#include "engine/scene/Owned.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "game/charts/SongReader.h"
#include "game/content/CharacterLoader.h"
#include "game/content/SongDataLoader.h"
#include "game/content/SongLoader.h"
#include "game/core/GameConfig.h"
#include "game/popups/PopupManager.h"

#include <algorithm>

// Each step starts in the callback of the one before, because it needs that result: the chart
// gives the character names, and the audio must be in before the end time can be set. Any failure
// leaves the chain through LoadFailed.
void BattleSceneController::Start() {
  if (!loadOnStart) return;
  CharacterLoader* characters = CharacterLoader::Instance();
  // All three loaders are checked up front because the callbacks below use their instances without
  // testing them.
  if (!characters || !SongDataLoader::Instance() || !SongLoader::Instance()) {
    engine::log::Error("battle: the content loaders are missing");
    LoadFailed();
    return;
  }
  characters->PreLoadData(listCharacterInBattle, songName, engine::WhileAlive(*this, [this](bool ok) {
                            if (!ok) return LoadFailed();
                            SongDataLoader::Instance()->LoadSongData(
                                songName, engine::WhileAlive(*this, [this](bool ok, std::string text) {
                                  if (!ok || !TakeChart(text)) return LoadFailed();
                                  // Replaces the list used for the preload with the names this
                                  // chart needs. It has to follow TakeChart, which fills the notes
                                  // it reads.
                                  listCharacterInBattle = CharactersToLoad();
                                  SongLoader::Instance()->LoadSong(songName, engine::WhileAlive(*this, [this](bool ok) {
                                                                     if (!ok) return LoadFailed();
                                                                     AudioLoaded();
                                                                   }));
                                }));
                          }));
}

// On a chart that does not parse it returns false before touching the song or the times.
bool BattleSceneController::TakeChart(const std::string& text) {
  BattleChartInput input{songName, GameConfig::GetCurrentDad(), GameConfig::listCharToSwap};
  auto parsed = SongReader::ParseSongDataForBattle(text, input);
  if (!parsed) {
    engine::log::Error("battle: the chart of {} does not read: {}", songName, parsed.error);
    return false;
  }
  song = std::move(*parsed.value);
  time = startTimeWithCurChar = timeStartSong = 0;
  // A character swap on the very first opponent note moves the start of the battle to that note:
  // at 12000 ms, startTimeWithCurChar becomes 12000 and timeStartSong 12 s. Otherwise both stay 0.
  if (!song.dadNotes.empty() && !song.dadNotes.front().charToSwap.empty()) {
    startTimeWithCurChar = time = song.dadNotes.front().time;
    timeStartSong = song.dadNotes.front().time / 1000.f;
  }
  currentTimeSong = timeStartSong;
  // Exchanged only after the start time is read, so the start comes from the chart's own dad notes
  // whichever side the player takes.
  if (battleAsDad) std::swap(song.dadNotes, song.bfNotes);
  return true;
}

// An opponent or player whose object is already in CurrentTestData under the same name is left
// out. Keys follow the role, not the chart's side: with battleAsDad the opponent's key is the
// current bf. Swap characters come from both note lists.
std::vector<std::string> BattleSceneController::CharactersToLoad() const {
  std::vector<std::string> out;
  const std::string& oppKey = battleAsDad ? GameConfig::GetCurrentBf() : GameConfig::GetCurrentDad();
  const std::string& playerKey = battleAsDad ? GameConfig::GetCurrentDad() : GameConfig::GetCurrentBf();
  const auto& data = GameConfig::CurrentTestData;
  if (!(data.dadObject && data.dadObject->Name() == oppKey)) CharacterLoader::AddCharacterToDownload(out, oppKey);
  if (!(data.bfObject && data.bfObject->Name() == playerKey)) CharacterLoader::AddCharacterToDownload(out, playerKey);
  CharacterLoader::AddCharacterToDownload(out, GameConfig::GetCurrentGf());
  for (const Note& n : song.bfNotes) CharacterLoader::AddCharacterToDownload(out, n.charToSwap);
  for (const Note& n : song.dadNotes) CharacterLoader::AddCharacterToDownload(out, n.charToSwap);
  return out;
}

// Sets the clips, then the end of the song in order of preference: the chart's timeFinishSong if
// positive, else the clip's length, else the last note.
void BattleSceneController::AudioLoaded() {
  const auto& data = GameConfig::CurrentTestData;
  if (voice) {
    voice->SetClip(data.voiceClip);
    voice->SetTime(timeStartSong);
  }
  if (inst) {
    inst->SetClip(data.instClip);
    inst->SetTime(timeStartSong);
  }
  // Without a vocal track (a missing built-in file is not a failure) the instrumental sets the end.
  const auto& lengthClip = data.voiceClip ? data.voiceClip : data.instClip;
  // A clip of 120 s ends the battle at 119.5 s, so Update can see the end time passed while the
  // voice is still playing.
  timeEndSong = lengthClip ? static_cast<float>(lengthClip->LengthSeconds()) - 0.5f : 0.f;
  if (song.timeFinishSong > 0) timeEndSong = song.timeFinishSong;
  if (!lengthClip && song.timeFinishSong <= 0) {
    engine::log::Error("battle: {} has no audio; the battle ends after its last note", songName);
    float last = 0;
    // Holds count to their end: a last note at 90000 ms with a length of 500 ends at 90.5 s, and
    // the battle at 91.5 s.
    for (const auto* list : {&song.bfNotes, &song.dadNotes})
      for (const Note& n : *list) last = std::max(last, (n.time + n.length) / 1000.f);
    timeEndSong = last + 1.f;
  }

  engine::Invoke(*this, 0.5, engine::WhileAlive(*this, [this] {
    // With nothing to load, placing the characters starts directly and listTemplate stays as it
    // was.
    if (listCharacterInBattle.empty()) return LoadCharacter();
    CharacterLoader::Instance()->LoadListCharacter(
        listCharacterInBattle, engine::WhileAlive(*this, [this](bool ok, const CharacterList& list) {
          if (!ok) {
            PopupManager::Ensure().ShowLoadError("", nullptr);
            OpenScene("TestScene");
            return;
          }
          // Stored before the call because LoadCharacter takes no arguments.
          listTemplate = list;
          LoadCharacter();
        }));
  }));
}

void BattleSceneController::LoadFailed() {
  HideLoadingScreen();
  // The handler captures nothing and OpenScene is static, so pressing OK does not depend on this
  // controller still existing.
  PopupManager::Ensure().ShowLoadError("", [] { OpenScene("SelectMod"); });
}
