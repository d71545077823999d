#pragma once
// Runs one battle, from the moment the battle scene opens until the song is won or lost: loads the
// chart, the two tracks and every character the chart names (preload -> chart -> audio -> characters),
// places the characters (swap characters hidden), counts down, starts the player's notes and, after
// the lead-in, the music; then plays the opponent's notes by itself, swaps characters when the notes
// say so, keeps the health and progress bars, and ends in the result panel or the loss panel.
// The player's lanes (judging, score, health) are the LaneController's; this reads its tally.
//
//   Scene builder: sets the references below, then the controller runs by itself from Start.
//   Buttons: PauseButton -> OnPauseClick, ResumeButton -> OnResumeClick, ResetButton/retry ->
//   OnResetClick, BackButton -> OnBackClick ("TestScene").
//   Keys, also while paused: K / L move the selection to the previous / next song and reload.
//
// Its sections live in BattleSceneController.<Section>.cpp: Loading, Characters, Countdown (and
// music), Frame, Ends; creation and the listeners here.
//
// Failures: a failed preload, chart or audio load hides the loading screen and shows the load-error
// popup, whose OK opens "SelectMod"; a failed character load shows it and opens "TestScene" at once.
#include "engine/flow/Scheduler.h"
#include "engine/scene/Component.h"
#include "game/battle/ComboCounter.h"
#include "game/battle/GameClock.h"
#include "game/charts/SongForBattle.h"
#include "game/content/CharacterTemplate.h"
#include "game/rules/Calibration.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
struct Sprite;
}
namespace engine::sound {
class AudioSource;
}
namespace engine::audio {
class Clip;
}
namespace engine::ui {
class CameraComponent;
class CanvasGroup;
class Button;
class Image;
class Slider;
class SpriteRenderer;
class Text;
}  // namespace engine::ui
class AnimCharacter;
class WinCanvas;
namespace battle {
class LaneController;
}

class BattleSceneController : public engine::Component {
 public:
  // --- set up with the scene ---
  engine::Node* bgHolder = nullptr;
  engine::Node *dadHolder = nullptr, *bfHolder = nullptr, *gfHolder = nullptr;
  engine::sound::AudioSource *voice = nullptr, *inst = nullptr;
  battle::LaneController* lanes = nullptr;  // the player's side (receptors, spawner, tally)
  engine::ui::Slider* sldHealth = nullptr;
  engine::ui::Image *bfIcon = nullptr, *dadIcon = nullptr;
  engine::ui::Image* m_timerBar = nullptr;
  engine::ui::Image* imgStart = nullptr;  // countdown picture; its node holds the countdown sound player
  std::array<std::shared_ptr<const engine::render::Sprite>, 3> listSpriteStart{};  // go, set, ready
  std::array<std::shared_ptr<const engine::audio::Clip>, 4> listSoundStart{};      // go, 1, 2, 3
  engine::Node *pauseCanvas = nullptr, *loseCanvas = nullptr;
  WinCanvas* winCanvas = nullptr;
  engine::ui::CanvasGroup* touches = nullptr;       // the battle's interface: off while it takes no touches
  engine::ui::Text* scoreText = nullptr;            // optional score line
  engine::ui::Text* songText = nullptr;             // optional: the song's full name
  engine::ui::Text* hitOffsetText = nullptr;        // optional: the result screen's mean hit offset
  engine::ui::Button* applyOffsetButton = nullptr;  // optional: takes that mean into the audio offset
  engine::ui::Text* playerMark = nullptr;           // optional: "YOU" over the player's character in the countdown
  engine::ui::Text* comboText = nullptr;            // optional: the running combo during play
  engine::ui::Text* timingMark = nullptr;           // optional: "EARLY" / "LATE" of the last tap hit
  engine::ui::Text* maxComboText = nullptr;         // optional: the result screen's longest combo
  engine::ui::CameraComponent* camera = nullptr;    // fitted to the window with the background each frame

  bool loadOnStart = true;  // Start runs the loading chain (tests drive its steps themselves)

  // --- battle state ---
  SongForBattle song;
  std::string songName;
  bool battleAsDad = false;
  int32_t noteIdx = 0, effectIdx = 0;
  float startTimeWithCurChar = 0;  // ms
  float timeStartSong = 0;         // s
  float timeEndSong = 0;           // s
  float currentTimeSong = 0;       // s
  float time = 0;                  // ms, the battle clock the opponent sings on
  float timeStartMusic = 0;        // s
  bool startGame = false;
  int32_t dadNoteIdx = 0;
  std::vector<std::string> listDadName, listBfName, listGfName;
  std::vector<engine::Node*> listDadObject, listBfObject, listGfObject;
  std::vector<AnimCharacter*> listDadAnim, listBfAnim, listGfAnim;
  int32_t dadIdx = 0, bfIdx = 0, gfIdx = 0;
  std::vector<std::string> listCharacterInBattle;
  CharacterList listTemplate;
  float timeLoopNoteDad = 0;
  bool isWaitDadIdle = false;
  float deltaDadDt = 0;
  bool lost = false, won = false;
  battle::HitOffsetStats hitOffsets;                  // the offsets of the player's tap hits this battle
  battle::ComboCounter combo;                         // the player's combo (drawing only)
  bool showCombo = true;                              // the combo counter and timing marks are drawn
  static constexpr float kTimingMarkSeconds = 0.45f;  // how long an early / late mark stays
  static constexpr float kWorldUnitPx = 100;          // canvas units per world unit (stage pictures are 100 px a unit)
  battle::GameClock clock;                            // spawn and battle clocks, following `voice` once the music plays

  // Buttons.
  void OnPauseClick();
  void OnResumeClick();
  void OnResetClick();
  void OnBackClick();
  // Adds the battle's mean hit offset to the stored audio offset (the result screen's button).
  void OnApplyOffsetClick();
  // Swaps announced by the player's notes.
  void OnSwapBfChar(const std::string& key);
  void OnSwapGfChar(const std::string& key);
  // Idle poses.
  void PlayBfIdle();
  void PlayDadIdle();
  // Plays one opponent note now.
  void PlayDadNote(const Note& n);
  // The chart's text arrived: parse it, take the start, exchange the sides when playing as dad.
  bool TakeChart(const std::string& text);
  // Characters to load for the song, in order, without repeats.
  std::vector<std::string> CharactersToLoad() const;
  // Places every character (LoadCharacter); then the countdown runs.
  void LoadCharacter();
  void UpdateTimerBar();
  // Draws one judgement into the combo counter and the early / late mark.
  void ShowJudgement(const battle::Judgement& j);
  void HidePlayMarks();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Side {
    std::vector<std::string>* names;
    std::vector<engine::Node*>* objects;
    std::vector<AnimCharacter*>* anims;
    engine::Node* holder;
    int sortingOrder;  // < 0: unchanged
  };
  AnimCharacter* Place(Side side, const std::shared_ptr<engine::Node>& tmpl, const std::string& key, bool shown);
  std::shared_ptr<engine::Node> GetTemplate(const std::string& name) const;
  std::shared_ptr<engine::Node> MainTemplate(const std::string& key, bool opponentSide);
  static int IndexOf(const std::vector<std::string>& names, const std::string& key);
  static void ShowAt(const std::vector<engine::Node*>& objects, int idx, bool shown);
  AnimCharacter* CurrentBf() const;
  AnimCharacter* CurrentDad() const;
  AnimCharacter* CurrentGf() const;
  void SetIcon(engine::ui::Image* icon, const std::string& key, bool fallbackToBf);
  static void OpenScene(const std::string& name);
  static void HideLoadingScreen();
  void LoadFailed();
  void AudioLoaded();
  void Lose();
  void Win();
  void PauseTracks();
  void SetTouches(bool on);
  void Reload();
  engine::flow::Task Countdown();
  engine::flow::Task AfterFirstCountdown();
  engine::flow::Task ResumeSequence();
  bool musicStarted_ = false;
  float timingMarkLeft_ = 0;  // seconds the early / late mark stays
  // Clicks the pause button (the resume button while paused) when it is shown and interactable.
  void PressPauseOrResume();
  bool tracksPaused_ = false;  // paused by the battle (pause button, loss, win), not ended
  engine::flow::TaskHandle countdown_;
};
