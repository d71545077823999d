#pragma once
// Test1, the first tab of the playground: four arrow buttons make the character on the stage sing one
// chosen note of that direction (both tracks seek to the note, play for its length and pause; the
// stage plays the direction's pose and returns to "idle" 0.15 s after the pause). Sung notes unlock,
// per song and in order, the background music (100), the character swap (150 more) and the battle
// (200 more; 150 right after the music for the rainbow songs, which have no swap), each also
// for a rewarded advertisement once the step before it is open. PlaygroundRules.h has the counting.
//
//   host: SetResource(songForTest, bfIcon, dadIcon) once the content is loaded (then SetUI)
//         SetUI() when the tab comes back
//   keys: A/Left 0, S/Down 1, W/Up 2, D/Right 3 sing like the arrows
// Disabling the tab (tab switch, scene exit) stores the three counters of the song, stops the
// tracks and returns the stage to "idle". Store keys: UNLOCK_BGM_TEST1, UNLOCK_BF_TEST1,
// UNLOCK_PLAY_TEST1, TEST1_PROGRESS, TEST1_BF_PROGRESS, TEST1_BATTLE_PROGRESS (per full song name),
// NOTE_TEST and UNLOCK_NOTE_TEST (PlaygroundRules.h).
#include "engine/flow/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/charts/Note.h"
#include "game/charts/SongForTest.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::sound {
class AudioSource;
}
namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui
namespace gameui {
class ImageAnimator;
}
class TestSceneController;
class Test1UnlockNotePanel;

class Test1Controller : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<const engine::render::Sprite>;
  using NoteLists = std::array<std::vector<Note>, 4>;

  // --- views wired with the scene ---
  engine::sound::AudioSource* voice = nullptr;
  engine::sound::AudioSource* inst = nullptr;
  TestSceneController* testSceneController = nullptr;
  engine::ui::Button* btnUnlockSwapChar = nullptr;  // covers; tapping one asks for the unlock
  engine::ui::Button* btnUnlockBgm = nullptr;
  engine::ui::Button* btnUnlockPlay = nullptr;
  std::array<gameui::ImageAnimator*, 4> listNote{};  // arrow buttons, index = direction
  engine::ui::Image* charIcon = nullptr;
  engine::ui::Text* txtTestChar = nullptr;
  engine::ui::Text* txtBgmProgress = nullptr;
  engine::ui::Text* txtBgmStatus = nullptr;
  engine::Node* bgmOffImg = nullptr;
  engine::ui::Button* btnBgm = nullptr;
  engine::ui::Text* txtBfProgress = nullptr;
  engine::ui::Text* txtBfStatus = nullptr;
  engine::ui::Text* txtBattleProgress = nullptr;
  engine::ui::Text* txtBattleStatus = nullptr;
  engine::ui::Image* imgLockBf = nullptr;
  engine::ui::Image* imgLockPlay = nullptr;
  SpritePtr videoIcon;
  engine::ui::Image* bfIconPlayLocker = nullptr;
  engine::ui::Image* daPlayIcon = nullptr;
  SpritePtr daBfPlayIcon, daDadPlayIcon;
  engine::Node* bfLocker = nullptr;
  engine::Node* playLocker = nullptr;
  engine::Node* playLocker_No_Bf = nullptr;
  Test1UnlockNotePanel* test1UnlockNotePanel = nullptr;
  std::array<engine::ui::Toggle*, 4> listNoteUnlockToggle{};

  // --- state ---
  NoteLists listDadNoteData;  // the song's opponent notes per direction, chart order
  NoteLists listBfNoteData;
  std::array<int, 4> listNoteIdx{};  // chosen note per direction for the shown character
  float timePauseMusic = 0;          // track time (s) at which playback pauses
  SpritePtr bfIcon, dadIcon;
  int32_t progress = 0, progressBf = 0, progressBattle = 0;
  float idleDt = 0;
  bool resetIdle = false;

  // The direction whose notes the note-choice panel lists.
  static inline int32_t selectingDirect = 0;

  void SetResource(const SongForTest& songForTest, SpritePtr _bfIcon, SpritePtr _dadIcon);
  void SetUI();
  void UpdateLockUI();
  void UpdateListNoteTestIdx();
  void OnVoiceClick(int direct);
  void UpdateProgress();
  // The pose of selectingDirect, once, on the stage (the note items' choice).
  void PlayAnim();

  void OnSwapCharClick();
  void OnBgmClick();
  void OnPlayClick();
  void OnUnlockBgmClick();
  void OnUnlockBfClick();
  void OnUnlockPlayClick();
  void OnSwapSelectNoteUnlock(bool value);

  void OnUnlockBgm();
  void OnUnlockBF();
  void OnUnlockBattle(bool daPlay);

  // The shown character's notes of a direction (the bf's while TurnOnBf).
  const std::vector<Note>& ShownNotes(int direction) const;
  // Seeks both tracks to `seconds`, plays them and pauses at `pauseAt`.
  void PlayTracks(float seconds, float pauseAt);
  // The full song name the tab works on.
  const std::string& SongNameFull() const { return songNameFull_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ApplyBgm(bool on);
  void SetCharIcon(const SpritePtr& icon);
  void CountersLoaded() { countersLoaded_ = true; }
  void OnNoteChoiceChanged();

  std::string songNameFull_;
  bool rainbow_ = false;
  bool countersLoaded_ = false;  // SetUI has read the counters; only then are they stored
  uint64_t random_ = 0x9e3779b97f4a7c15ull;
};
