#pragma once
// The playground host ("TestScene"): loads the current song's content (reusing the character
// templates the selection scene already loaded), builds the stage characters, hands the chart to the
// note-playing tabs, switches tabs and owns the stage background.
//
//   start      names, hidden tab unlock buttons, the music of songs without one unlocked, the
//              background under both holders, the icons; 0.5 s later PreLoadResourceToPlay
//   preload    the song's and the missing characters' remote files; then LoadResourceToPlay
//   load       chart, tracks and missing templates side by side (LoadAudioAndCharacter); when all
//              three answered: tracks set and paused, AddDad / AddBF, Test1 and Test2 SetResource,
//              back from the battle or the gacha: Test2 and the bf shown again; the overlay goes
//   failure    overlay down, the load-error popup; its OK returns to "SelectMod"
// Tabs share GameConfig's TurnOnBf, TurnOnBgMusic, OnTest2 and BattleAsDad. Store keys: UNLOCK_TEST2,
// UNLOCK_TEST3 (per full song name); BACKGROUND is read (the shop writes it).
#include "engine/flow/Scheduler.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/charts/SongForTest.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::sound {
class AudioSource;
}
namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui
class CharController;
class Test1Controller;
class Test2Tab;

class TestSceneController : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<const engine::render::Sprite>;
  static constexpr float kPreloadDelaySec = 0.5f;

  Test1Controller* test1 = nullptr;
  Test2Tab* test2 = nullptr;  // none until the scene has the section-by-section tab
  engine::ui::Toggle* test2Toggle = nullptr;
  engine::ui::Toggle* test3Toggle = nullptr;
  engine::sound::AudioSource* voice = nullptr;
  engine::sound::AudioSource* inst = nullptr;
  engine::Node* bgHolder1 = nullptr;
  engine::Node* bgHolder2 = nullptr;
  CharController* charController = nullptr;
  engine::ui::Button* btnUnlockTest2 = nullptr;
  engine::ui::Button* btnUnlockTest3 = nullptr;
  std::string songNameFull;  // GameConfig::GetCurrentSong()
  std::string songName;      // its content name (ParseSongname)
  SongForTest _songForTest;
  SpritePtr dadIcon, bfIcon;
  bool loadSucess = false, charLoaded = false, audioLoaded = false, dataLoaded = false;

  void LoadData();
  void PreLoadResourceToPlay();
  void LoadResourceToPlay();
  void LoadAudioAndCharacter(std::function<void(bool)> loadCallback);
  void SwapTest(bool value);
  void OnBackClick();
  void OnGachaClick();
  void OnUnlockTest2Click();
  void OnUnlockTest3Click();
  void PlayAnim(const std::string& anim, bool loop);
  void SwapChar();
  void SwapToDad();
  void OnChangeSkinSignal();

  // The background template of the BACKGROUND index, built as a stage node (null when missing).
  static std::shared_ptr<engine::Node> MakeBackground();

  void Awake() override;
  void Start() override;

 private:
  void ShowLoadErrorAndLeave();
  engine::flow::TaskHandle waitLoad_;
};
