#pragma once
// Test2, the second tab of the playground: the song section by section. The notes of the current
// section of the shown character (at most 15) are a row of note buttons in chart order; tapping them
// in order sings each (both tracks seek to the note, play to its end and pause), finishing a section
// moves on after the greater of 0.5 s and the last note's length, and after the last section play
// starts over at the first. A tap on another note of the row still sings it, gives a light haptic
// tap and restarts the section once that note has ended. Auto-play plays the sections one after
// another, lighting each note as it sounds; a reward popup on screen at a section change ends it, and
// so does the note that opens the music (sung to its end).
//
// Steps per song (PlaygroundRules.h): the music when the furthest opponent note reached (tapping in
// order or auto-play) is the opponent's last note; the swap after 150 counted taps, the battle after
// 200 (rainbow songs: 150, no swap). Each also for a rewarded advertisement once the step before it is
// open. Only the opponent's notes move the music on: the player character's are numbered on their own.
//
//   host: SetResource(songForTest, bfIcon, dadIcon, songName) once the content is loaded
//         SetUI() when the tab is switched on, then LoadNextSection(0.1) on the host
//   keys: A/Left 0, S/Down 1, W/Up 2, D/Right 3 tap the next note when it has that direction;
//         Space starts or pauses auto-play
// Disabling the tab pauses, remembers the section for the shown character (for the run, per song, in
// GameConfig's section maps) and stores the tap counters. Store keys (per full song name):
// UNLOCK_BGM_TEST2, UNLOCK_BF_TEST2, UNLOCK_PLAY_TEST2, LASTEST_DAD_NOTE (written as it grows),
// TEST2_BF_PROGRESS, TEST2_BATTLE_PROGRESS.
// Notes of direction 4 (one chart's extra opponent phrase) show the left arrow, play the left pose
// and answer the left key, as in Test1.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/charts/Note.h"
#include "game/charts/SongForTest.h"
#include "game/playground/Test2Tab.h"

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
}  // namespace engine::ui
namespace gameui {
class ImageAnimator;
}
class TestSceneController;

class Test2Controller : public engine::Component, public Test2Tab {
 public:
  using SpritePtr = std::shared_ptr<const engine::render::Sprite>;
  using Sections = std::vector<std::vector<Note>>;
  static constexpr float kMinSectionPauseSec = 0.5f;  // at least this long between a finished section and the next

  // --- views wired with the scene ---
  engine::sound::AudioSource* voice = nullptr;
  engine::sound::AudioSource* inst = nullptr;
  TestSceneController* testSceneController = nullptr;
  engine::ui::Text* txtSongName = nullptr;
  engine::ui::Text* txtSection = nullptr;  // "2/5"
  engine::ui::Button* btnUnlockSwapChar = nullptr;
  engine::ui::Button* btnUnlockBgm = nullptr;
  engine::ui::Button* btnUnlockPlay = nullptr;
  std::vector<gameui::ImageAnimator*> listNote;  // the row; each button's first child is its effect layer
  engine::ui::Image* charIcon = nullptr;
  engine::ui::Text* txtTestChar = nullptr;
  engine::ui::Image* bfIconPlayLocker = nullptr;
  engine::ui::Text* txtBgmProgress = nullptr;
  engine::ui::Text* txtBgmStatus = nullptr;
  engine::Node* bgmOffImg = nullptr;
  engine::ui::Button* btnBgm = nullptr;
  engine::ui::Text* txtBfProgress = nullptr;
  engine::ui::Text* txtBfStatus = nullptr;
  engine::ui::Text* txtBattleProgress = nullptr;
  engine::ui::Text* txtBattleStatus = nullptr;
  engine::ui::Button* btnAutoPlay = nullptr;
  engine::ui::Button* btnPause = nullptr;
  engine::ui::Button* btnReset = nullptr;
  engine::ui::Image* imgLockBf = nullptr;
  engine::ui::Image* imgLockPlay = nullptr;
  SpritePtr videoIcon;
  engine::Node* bfLocker = nullptr;
  engine::Node* playLocker = nullptr;
  engine::Node* playLocker_No_BF = nullptr;

  // --- state ---
  const Sections* currentCharaterNotesData = nullptr;  // the shown character's sections
  std::vector<Note> currentListNotesData;              // the current section
  float timePauseMusic = 0;
  SpritePtr bfIcon, dadIcon;
  bool autoPlay = false;
  int32_t progress = 0, progressBf = 0, progressBattle = 0;
  SongForTest _songForTest;
  int32_t lastestDadNote = 0;
  int32_t currentSection = 0, currentNoteIdx = 0;
  float idleDt = 0;
  bool resetIdle = false;

  // Test2Tab
  void SetResource(const SongForTest& songForTest, SpritePtr _bfIcon, SpritePtr _dadIcon,
                   const std::string& songName) override;
  void SetUI() override;
  engine::flow::Task LoadNextSection(float delay) override;

  engine::flow::Task AutoPlayNextSection(float delay);
  void UpdateLockUI();
  // Lays out the current section (the last one finished: the first).
  void ResetSection();
  // A note button of the row (0-based).
  void NewOnNoteClick(int idx);
  // The keyboard: taps the next note when its direction is `direct`.
  void OnNoteClick(int direct);
  void ShowClickNoteEffect(int direct, int idx, bool loop);
  // True when reaching opponent note `n` opened the music just now.
  bool CheckUnlockBgm(int n);
  void UpdateProgress();

  void OnAutoPlayClick();
  void OnPauseClick();
  void OnResetClick();
  void OnSwapCharClick();
  void OnBgmClick();
  void OnPlayClick();
  void OnUnlockBgmClick();
  void OnUnlockBfClick();
  void OnUnlockPlayClick();

  void OnUnlockBgm();
  void OnUnlockBF();
  void OnUnlockBattle();

  // The number of sections of the shown character.
  int SectionCount() const { return currentCharaterNotesData ? static_cast<int>(currentCharaterNotesData->size()) : 0; }
  const std::string& SongNameFull() const { return songNameFull_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void PlayTracks(float seconds, float pauseAt);
  void PauseTracks();
  void PlayFromSectionStart();
  void StopAutoPlayButtons();
  void ApplyBgm(bool on);
  void SetCharIcon(const SpritePtr& icon);
  void RememberSection();
  int& SectionEntry(bool bf);
  void OnChangeSkin() { ResetSection(); }

  std::string songNameFull_;
  bool rainbow_ = false;
  bool countersLoaded_ = false;  // SetUI has read the counters; only then are they stored
  bool resourceSet_ = false;
  uint64_t random_ = 0x2545f4914f6cdd1dull;
};
