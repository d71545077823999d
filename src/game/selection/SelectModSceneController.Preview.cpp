// The hub's preview: the content load, the opponent under charHolder and its singing.
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Owned.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "game/battle/AnimCharacter.h"
#include "game/battle/CharacterMaterial.h"
#include "engine/audio/Clip.h"
#include "game/charts/ChartDocument.h"
#include "game/charts/SongReader.h"
#include "game/popups/PopupManager.h"
#include "game/selection/SelectionOrder.h"
#include "game/content/CharacterLoader.h"
#include "game/content/SongDataLoader.h"
#include "game/content/SongLoader.h"
#include "game/core/GameConfig.h"
#include "game/selection/SelectModSceneController.h"

#include <string>

// A locked song or one already held is answered before this returns. Otherwise the path is
// PreLoadData, then LoadResourceToPlay, where charReady puts the character on stage once the
// templates arrive and loaded starts the sound once chart and tracks are in as well.
void SelectModSceneController::LoadData(const std::string& songName, bool isUnlock,
                                        std::function<void()> callbackLoad) {
  if (charLock) charLock->SetActive(!isUnlock);
  if (!isUnlock) {
    // The character is destroyed on the next line, so the song must no longer count as held.
    // Otherwise going back to it would take the replay branch with an empty stage.
    resourceLoaded.clear();
    ClearOldCharacter();
    callbackLoad();
    return;
  }
  if (resourceLoaded == songName) {
    RePlaySong();  // silent: the selection has just cleared songPlaying
    callbackLoad();
    return;
  }
  ClearOldCharacter();
  // Stays empty until StartPreview sets it, so a song whose load failed is loaded again the next
  // time it is selected.
  resourceLoaded.clear();
  GameConfig::CurrentTestData.Clear();

  auto charReady = [this](bool ok) {
    if (ok) CreatePreviewCharacter();
  };
  auto loaded = [this, callbackLoad](bool ok) {
    // Pairs with the LockInput(true) in preloaded. The caller's own lock is released separately by
    // EndSelection, through callbackLoad.
    PopupManager::Ensure().LockInput(false);
    if (ok) StartPreview();
    else PopupManager::Ensure().ShowLoadError("", nullptr);
    callbackLoad();
  };
  auto preloaded = engine::WhileAlive(*this, [this, callbackLoad, charReady, loaded](bool ok) {
    if (!ok) return callbackLoad();  // the loader has shown its own error
    PopupManager::Ensure().LockInput(true);
    LoadResourceToPlay(loaded, false, charReady);
  });
  CharacterLoader* characters = CharacterLoader::Instance();
  // Even without a loader the callback must run, because it is what clears loadingModClick and
  // gives input back.
  if (!characters) return callbackLoad();
  characters->PreLoadData({GameConfig::GetDadBySong(songName)}, GameConfig::ParseSongname(songName), preloaded);
}

// Starts three loads side by side. Each sets its own flag when it has answered, well or badly, and
// a failure also clears loadSucess; the coroutine at the end waits for the three flags and gives
// one result. If only the tracks fail, all three flags become true, loadSucess is false and
// loadCallback hears false.
void SelectModSceneController::LoadResourceToPlay(std::function<void(bool)> loadCallback, bool loadBF,
                                                  std::function<void(bool)> loadChar) {
  // Numbers this call. If call 1 is followed by call 2, a late chart answer of call 1 compares 1
  // with 2 and returns without touching dadNotes or the flags.
  const uint64_t generation = ++loadGeneration_;
  loadSucess = true;
  // Must come before the loads start: a missing loader is answered inside this very call, and a
  // later reset would wipe that answer and leave the wait hanging.
  audioLoaded = charLoaded = dataLoaded = false;
  // Copied so that every callback of this call works on the same song. The full name finds the
  // opponent and the phrase; the parsed name is what the chart and track loaders get.
  const std::string fullName = selectedItem;
  const std::string contentName = GameConfig::ParseSongname(fullName);
  // An answer of an earlier call (its loader may answer late) must not touch this one's flags.
  auto current = [this, generation] { return generation == loadGeneration_; };

  // Chart: the opponent's opening phrase.
  auto chartDone = engine::WhileAlive(*this, [this, current, fullName](bool ok, std::string text) {
    if (!current()) return;
    songBpm_.reset();
    if (ok) {
      // One parse for both the beat and the phrase (the preview's frame pays for it).
      if (auto doc = ChartDocument::Parse(text)) {
        songBpm_ = doc.value->bpm;
        dadNotes = SongReader::GetFirstSection(*doc.value, fullName);
      } else {
        engine::log::Error("preview: the chart of \"{}\" cannot be read: {}", fullName, doc.error);
        loadSucess = false;
      }
    } else {
      loadSucess = false;
    }
    dataLoaded = true;
  });
  // Tracks into CurrentTestData.
  auto audioDone = engine::WhileAlive(*this, [this, current](bool ok) {
    if (!current()) return;
    if (!ok) loadSucess = false;
    audioLoaded = true;
  });
  // Characters: the opponent, and the player character for play.
  const std::string dad = GameConfig::GetDadBySong(fullName);
  const std::string bf = loadBF ? GameConfig::GetCurrentBf() : std::string();
  auto charactersDone =
      engine::WhileAlive(*this, [this, current, dad, bf, loadBF, loadChar](bool ok, const CharacterList& templates) {
        if (!current()) return;
        if (!ok) {
          loadSucess = false;
        } else {
          for (const auto& t : templates) {
            if (!t) continue;
            // Two separate tests rather than an else, so one template fills both places when the
            // opponent and the player character share a name.
            if (t->Name() == dad) GameConfig::CurrentTestData.dadObject = t;
            if (loadBF && t->Name() == bf) GameConfig::CurrentTestData.bfObject = t;
          }
        }
        // Runs before charLoaded is set, so the preview character already stands under charHolder
        // when the wait ends and StartPreview runs.
        if (loadChar) loadChar(ok);
        charLoaded = true;
      });

  // A missing loader is reported as a failed load. Skipping the call instead would leave
  // dataLoaded false and the wait below would never finish. The tracks and characters follow the
  // same rule.
  if (auto* charts = SongDataLoader::Instance()) charts->LoadSongData(contentName, chartDone);
  else chartDone(false, "");
  if (auto* tracks = SongLoader::Instance()) tracks->LoadSong(contentName, audioDone);
  else audioDone(false);
  std::vector<std::string> names = {dad};
  if (loadBF) names.push_back(bf);
  if (auto* characters = CharacterLoader::Instance()) characters->LoadListCharacter(names, charactersDone);
  else charactersDone(false, CharacterList{});

  if (waitLoadSequence) engine::StopCoroutine(waitLoadSequence);
  waitLoadSequence = engine::StartCoroutine(*this, [this, current, loadCallback]() -> engine::flow::Task {
    co_await engine::flow::Until([this] { return charLoaded && audioLoaded && dataLoaded; });
    if (!current()) co_return;
    if (!loadSucess) engine::log::Error("Load resource error");
    if (loadSucess && songInfoTxt) {
      // The length comes from the vocal track, or from the instrumental when there is no vocal
      // one; with neither, the line is left empty.
      const auto& clip = GameConfig::CurrentTestData.voiceClip ? GameConfig::CurrentTestData.voiceClip
                                                               : GameConfig::CurrentTestData.instClip;
      songInfoTxt->text = clip ? selection::SongInfoLine(clip->LengthSeconds(), songBpm_) : "";
    }
    loadCallback(loadSucess);
  });
}

// Puts a clone of the opponent's template on stage, so the template in CurrentTestData stays
// unchanged, and gives it an animator if it has none. Without a template or a holder nothing is
// made and charAnim stays null, which the singing code checks for.
void SelectModSceneController::CreatePreviewCharacter() {
  const std::shared_ptr<engine::Node>& source = GameConfig::CurrentTestData.dadObject;
  if (!source || !charHolder) return;
  engine::Node* character = charHolder->AddChild(source->Clone());
  character->localPosition = {0, 0, 0};
  charAnim = character->GetComponent<AnimCharacter>();
  if (!charAnim) charAnim = character->AddComponent<AnimCharacter>();
  CharacterMaterial* shared = CharacterMaterial::Instance();
  if (!shared || !shared->m_SwagCharacter) return;
  charAnim->SetMaterial(shared->m_SwagCharacter);
  // SetMaterial has already dealt with the animator's own renderer, so the loop passes over it and
  // covers only the character's other sprites.
  engine::ui::SpriteRenderer* own = charAnim->m_SpriteRenderer();
  for (auto* sprite : character->GetComponentsInChildren<engine::ui::SpriteRenderer>(true))
    if (sprite != own) sprite->material = shared->m_SwagCharacter;
}

void SelectModSceneController::StartPreview() {
  const TestData& data = GameConfig::CurrentTestData;
  if (voice) voice->SetClip(data.voiceClip);
  if (inst) inst->SetClip(data.instClip);
  noteIdx = 0;
  // Set before the early return below, so a song with nothing to sing also counts as held and is
  // not loaded again when reselected.
  resourceLoaded = selectedItem;
  // The preview follows the vocal track from the first opponent note; without either there is
  // nothing to sing, and the selection stays as usable as after a locked song.
  if (dadNotes.empty() || !data.voiceClip) {
    engine::log::Info("preview: \"{}\" has {}; no preview", selectedItem,
                      dadNotes.empty() ? "no opponent note in its opening phrase" : "no vocal track");
    return;
  }
  // Both tracks start at the same moment, the first opponent note. With that note at 12.5 s, voice
  // and inst are both set to 12.5, which skips the intro and keeps them together.
  const double start = dadNotes.front().time;
  if (voice) {
    voice->SetTime(start);
    voice->Play();
  }
  if (inst) {
    inst->SetTime(start);
    inst->Play();
  }
  songPlaying = true;
}

// The vocal track is the clock: while it is not playing nothing happens here, so stopping voice is
// enough to halt the animation.
void SelectModSceneController::Update() {
  if (!voice || !voice->IsPlaying() || dadNotes.empty()) return;
  const double heard = voice->Time();
  // At most one note is taken per frame. When two are due at once the second follows in the next
  // frame, so none is skipped.
  if (noteIdx < static_cast<int32_t>(dadNotes.size()) && heard >= dadNotes[noteIdx].time) {
    const Note& note = dadNotes[noteIdx];
    // The animation is named by the note's direction number, so direct 2 plays "2".
    if (charAnim) charAnim->Play(std::to_string(note.direct), note.length > 0);
    StartIdleSequence(note.length);
    ++noteIdx;
  }
  const Note& last = dadNotes.back();
  // Ends the preview once the last note has run out: a last note at 20 s lasting 0.5 s stops both
  // tracks after 20.5.
  if (heard > last.time + last.length) {
    voice->Stop();
    if (inst) inst->Stop();
    if (charAnim) charAnim->Play("idle", false);
  }
}

// Returns the character to idle after the given time. The earlier timer is stopped first: with a
// note at 10.0 lasting 0.8 and another at 10.5, the first timer would otherwise break into the
// second pose at 10.8.
void SelectModSceneController::StartIdleSequence(float seconds) {
  if (idleSequence) engine::StopCoroutine(idleSequence);
  idleSequence = engine::StartCoroutine(*this, [this, seconds]() -> engine::flow::Task {
    co_await engine::flow::Seconds(seconds);
    if (charAnim) charAnim->Play("idle", false);
  });
}

void SelectModSceneController::RePlaySong() {
  if (!songPlaying || dadNotes.empty()) return;
  // Goes back together with the tracks; left at the end of the phrase, it would give Update no
  // note to play while the voice sings again.
  noteIdx = 0;
  const double start = dadNotes.front().time;
  for (engine::sound::AudioSource* track : {voice, inst}) {
    if (!track) continue;
    track->SetTime(start);
    track->Play();
  }
}

void SelectModSceneController::StopSong() {
  if (voice) voice->Stop();
  if (inst) inst->Stop();
  if (charAnim) charAnim->Play("idle", false);
  // A pending return to idle is no longer needed, as the character has just been put there.
  if (idleSequence) engine::StopCoroutine(idleSequence);
  idleSequence = {};
}

void SelectModSceneController::ClearOldCharacter() {
  if (charHolder)
    for (size_t i = charHolder->ChildCount(); i-- > 0;) engine::Destroy(charHolder->Child(i));
  // The animator belonged to a destroyed child, so the pointer must not outlive it.
  charAnim = nullptr;
}
