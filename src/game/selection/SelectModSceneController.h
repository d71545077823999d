#pragma once
// The selection hub ("SelectMod"): the mod strip of the selected category, the song list of the
// current mod, the preview in which the song's opponent sings its opening phrase over the song's own
// two tracks, the unlock-or-play button and the way to the gacha. One per scene.
//
//   Start                 playground switches off, LoadListMod, category header, overlay down
//   LoadListMod           (also on OnSelectCategory) category of the current mod, its switched-on
//                         mods with the unlocked first, strip to its start, then LoadListSong
//   LoadListSong          (also on OnSelectMod) background, the mod's songs with the unlocked first,
//                         list to its top, then OnSelectSongClick(current song)
//   OnSelectSongClick     (also on OnSelectSong) name, button and panel; LoadData behind the input
//                         blocker; dropped while a selection or a play is loading
//   LoadData              locked: no preview; loaded already: nothing reloaded (and silent);
//                         otherwise preload, then LoadResourceToPlay and the preview
//   LoadResourceToPlay    chart (opening phrase), tracks and characters side by side; one answer
//   Update                the preview: one opponent note per frame from the vocal track's time
//   OnUnlockClick / OnPlayClick / OnGachaClick   the buttons
// RePlaySong and StopSong are for the category popup. Every failure shows the load-error popup and
// leaves the hub usable. Content loaders, popup host and ad manager are process-wide singletons.
#include "engine/flow/Scheduler.h"
#include "engine/scene/Component.h"
#include "game/charts/Note.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace sound {
class AudioSource;
}
namespace ui {
class Button;
class Image;
class ScrollRect;
class SpriteRenderer;
class Text;
}  // namespace ui
}  // namespace engine
class AnimCharacter;
class ModCategorySelected;

class SelectModSceneController : public engine::Component {
 public:
  // --- views wired with the scene ---
  engine::ui::Image* unlockPlayPanel = nullptr;  // panel behind the button, tinted by the lock
  engine::ui::Button* btnUnlock = nullptr;
  engine::ui::Button* btnPlay = nullptr;
  engine::ui::Button* btnGacha = nullptr;
  engine::ui::Text* songNameTxt = nullptr;
  engine::ui::Text* songInfoTxt = nullptr;     // the selected song's length and tempo, once its data loaded
  engine::Node* listModItemParent = nullptr;   // content of the mod strip (two levels inside its scroll view)
  engine::Node* listSongItemParent = nullptr;  // content of the song list
  engine::ui::SpriteRenderer* bg = nullptr;    // the current mod's background, behind the preview
  engine::sound::AudioSource* voice = nullptr;
  engine::sound::AudioSource* inst = nullptr;
  engine::Node* charHolder = nullptr;                   // parent of the preview character
  engine::Node* charLock = nullptr;                     // lock picture over the character area
  std::shared_ptr<engine::Node> modItemTemplate;        // a node with a ToggleModItem
  std::shared_ptr<engine::Node> songItemTemplate;       // a node with a SongItem
  ModCategorySelected* m_CategorySelectedUI = nullptr;  // the category header

  // --- state ---
  std::string selectedItem;    // full name of the selected song
  std::string resourceLoaded;  // full song name whose preview content is held; "" when none
  std::vector<Note> dadNotes;  // the opponent's opening phrase (seconds)
  int32_t noteIdx = 0;         // next note of dadNotes to animate
  AnimCharacter* charAnim = nullptr;
  bool loadingModClick = false;    // a selection is loading its preview; further selections are dropped
  bool songPlaying = false;        // the preview was started and may be replayed
  bool dataLoadingToPlay = false;  // play was pressed and its loading runs
  bool loadSucess = false;
  bool audioLoaded = false, charLoaded = false, dataLoaded = false;
  engine::flow::TaskHandle waitLoadSequence;
  engine::flow::TaskHandle idleSequence;

  void LoadListMod();
  void LoadListSong();
  void OnSelectSongClick(const std::string& songName);
  // Prepares or clears the preview of the song; always ends by calling callbackLoad once.
  void LoadData(const std::string& songName, bool isUnlock, std::function<void()> callbackLoad);
  // Loads chart, tracks and characters of selectedItem (with the current player character when
  // loadBF); loadChar, when given, hears the characters' outcome first.
  void LoadResourceToPlay(std::function<void(bool)> loadCallback, bool loadBF, std::function<void(bool)> loadChar);
  // Restarts the preview from its first note, only when one was started.
  void RePlaySong();
  // Silences the preview and puts the character at rest (songPlaying stays as it is).
  void StopSong();
  // Destroys every child of charHolder, last to first, and forgets charAnim.
  void ClearOldCharacter();
  void OnUnlockClick();
  void OnPlayClick();
  void OnGachaClick();

  // Refreshes the category header from GameConfig::SelectingCategory (ModCategorySelected::UpdateUI).
  void RefreshCategoryHeader();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::optional<double> songBpm_;  // the loaded chart's tempo
  void OnSelectCategoryChanged();
  void ShowButtonFor(bool unlocked);
  void StartPulse();
  void StopHubTweens();
  void EndSelection();
  void CreatePreviewCharacter();
  void StartPreview();
  void StartIdleSequence(float seconds);
  uint64_t loadGeneration_ = 0;         // answers of an earlier LoadResourceToPlay are ignored
  std::vector<engine::Node*> tweened_;  // nodes the hub tweens (the buttons' pulse)
};
