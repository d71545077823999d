/*
 * Brings a song onto the playground stage and switches between its tabs. Start settles the names
 * and the background, then preload, load and hand-over follow as a chain of callbacks, where a
 * failed step ends in ShowLoadErrorAndLeave instead of starting the next. Tracks and character
 * templates travel through GameConfig::CurrentTestData, the chart through _songForTest. Three done
 * flags and loadSucess gather the answers of the parallel requests, so they serve one load at a
 * time. The tab and click handlers are called by the listeners the scene builder attaches.
 */
#include "game/playground/TestSceneController.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Owned.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/charts/SongReader.h"
#include "game/content/CharacterLoader.h"
#include "game/content/SongDataLoader.h"
#include "game/content/SongLoader.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/economy/AdNetworkManager.h"
#include "game/framework/GameSignals.h"
#include "game/playground/CharController.h"
#include "game/playground/StageBackground.h"
#include "game/playground/Test1Controller.h"
#include "game/playground/Test2Tab.h"
#include "game/popups/PopupManager.h"
#include "game/startup/SceneLoader.h"

#include <algorithm>

using Pelm::BoolPrefs;
using Pelm::IntPrefs;
using Pelm::PelmPlayerPrefs;

namespace {

// A template is reused when it is the character the song needs.
bool Holds(const std::shared_ptr<engine::Node>& tmpl, const std::string& name) { return tmpl && tmpl->Name() == name; }

// Both ways out of the load, success and failure, come through here; without a SceneLoader there
// is no overlay to take down.
void HideOverlay() {
  if (SceneLoader::instance) SceneLoader::instance->UnLoad();
}

}  // namespace

// The leading :: picks the signal type; inside the class the bare name means the member function
// that handles it.
void TestSceneController::Awake() {
  Signals::Get<::OnChangeSkinSignal>().Listen(this, &TestSceneController::OnChangeSkinSignal, engine::Until::Destroyed);
}

// The two names come first because everything after them depends on them: songName finds the
// content, songNameFull keys the stored unlocks.
void TestSceneController::Start() {
  songNameFull = GameConfig::GetCurrentSong();
  songName = GameConfig::ParseSongname(songNameFull);
  if (btnUnlockTest2) btnUnlockTest2->node().SetActive(false);
  if (btnUnlockTest3) btnUnlockTest3->node().SetActive(false);
  const auto& noBg = GameConfig::listSongNoBG;
  // The list is searched by content name while the two unlocks are stored under the full name;
  // mixing the two up would miss the entry or write a key for another name.
  if (std::find(noBg.begin(), noBg.end(), songName) != noBg.end()) {
    PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_BGM_TEST1, songNameFull, true);
    PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_BGM_TEST2, songNameFull, true);
  }
  // LoadData also fills dadIcon and bfIcon, which LoadResourceToPlay later hands to the tabs, so
  // it has to run before the delayed preload.
  LoadData();
  engine::Invoke(*this, kPreloadDelaySec, [this] { PreLoadResourceToPlay(); });
}

// Builds a new node on each call, so each holder gets a copy of its own. A stored index of 3 gives
// "Background/Week3", and with nothing stored the default 0 gives "Background/Week0". The scene
// builder forms the same path to measure the floor line and to warm up the stage, so the three
// must change together.
std::shared_ptr<engine::Node> TestSceneController::MakeBackground() {
  const int index = PelmPlayerPrefs::GetInt(IntPrefs::BACKGROUND, 0);
  auto stage = engine::assets::Resources::Instance().LoadStage("Background/Week" + std::to_string(index));
  if (!stage) return nullptr;
  return playground::BuildStageNode(*stage);
}

void TestSceneController::LoadData() {
  for (engine::Node* holder : {bgHolder1, bgHolder2}) {
    if (!holder) continue;
    // A missing stage leaves the holder empty and the load goes on; it does not count as a load
    // error.
    if (auto bg = MakeBackground()) holder->AddChild(std::move(bg));
  }
  // The copy behind the stage stays behind every stage layer and character.
  if (bgHolder2)
    bgHolder2->Visit([](const engine::Node& n) {
      for (auto& c : n.Components())
        if (auto* sr = dynamic_cast<engine::ui::SpriteRenderer*>(c.get())) sr->sortingLayer = -1;
      return true;
    });
  dadIcon = GameUtils::LoadIcon(GameConfig::GetCurrentDad(), false);
  bfIcon = GameUtils::LoadIcon(GameConfig::GetCurrentBf(), true);
}

// Rebuilds the front copy only; the one under bgHolder2 stays as LoadData made it, sorting layer
// included.
void TestSceneController::OnChangeSkinSignal() {
  if (!bgHolder1) return;
  // Child 0 is the background because the builder creates the holder empty and LoadData adds
  // nothing else to it. Anything new put into this holder must come after it.
  if (bgHolder1->ChildCount() > 0) engine::Destroy(bgHolder1->Child(0));
  if (auto bg = MakeBackground()) bgHolder1->AddChild(std::move(bg));
}

// Asks only for the characters whose templates are not held yet: with the dad held and the bf not,
// the list is just the bf. The song is requested even when the list is empty, so a missing loader
// is a failure here in every case.
void TestSceneController::PreLoadResourceToPlay() {
  const TestData& data = GameConfig::CurrentTestData;
  std::vector<std::string> list;
  if (!Holds(data.dadObject, GameConfig::GetCurrentDad())) list.push_back(GameConfig::GetCurrentDad());
  if (!Holds(data.bfObject, GameConfig::GetCurrentBf())) list.push_back(GameConfig::GetCurrentBf());
  CharacterLoader* loader = CharacterLoader::Instance();
  if (!loader) {
    ShowLoadErrorAndLeave();
    return;
  }
  // The callback captures this, so it is tied to the component's life through WhileAlive.
  loader->PreLoadData(list, songName, engine::WhileAlive(*this, [this](bool ok) {
                        if (ok) LoadResourceToPlay();
                        else ShowLoadErrorAndLeave();
                      }));
}

void TestSceneController::ShowLoadErrorAndLeave() {
  HideOverlay();
  // The popup's callback captures nothing and looks SceneLoader up when it runs, so it does not
  // depend on this controller still existing.
  PopupManager::Ensure().ShowLoadError("", [] {
    if (SceneLoader::instance) SceneLoader::instance->LoadScene("SelectMod", true);
  });
}

void TestSceneController::LoadResourceToPlay() {
  // Runs once all three requests have answered, so the clips and templates are read from
  // CurrentTestData only after the loaders have finished with it.
  LoadAudioAndCharacter([this](bool ok) {
    if (!ok) {
      ShowLoadErrorAndLeave();
      return;
    }
    TestData& data = GameConfig::CurrentTestData;
    if (voice) {
      voice->SetClip(data.voiceClip);
      voice->Pause();
    }
    if (inst) {
      inst->SetClip(data.instClip);
      inst->Pause();
    }
    if (charController) {
      // Asked again after the load, because a successful answer may still lack the wanted name;
      // then the old or empty template is not put on stage as the current character.
      if (Holds(data.dadObject, GameConfig::GetCurrentDad())) charController->AddDad(data.dadObject);
      if (Holds(data.bfObject, GameConfig::GetCurrentBf())) charController->AddBF(data.bfObject);
    }
    // Test1 sets itself up first and drops the bf while its own swap is locked; a return onto
    // Test2 (a battle, a gacha prize of Test2's swap) leaves that to Test2's own swap.
    const bool bfShown = GameConfig::TurnOnBf;
    if (test1) test1->SetResource(_songForTest, bfIcon, dadIcon);
    if (test2) test2->SetResource(_songForTest, bfIcon, dadIcon, songName);
    // Arriving from "SelectMod" starts plainly on Test1. From any other scene the earlier state is
    // restored: with OnTest2 and the bf both on, Test1's SetResource may have cleared TurnOnBf, so
    // the saved value is put back, the Test2 tab is turned on, and the swap below brings the bf
    // forward.
    if (GameConfig::LastScene != "SelectMod") {
      if (GameConfig::OnTest2) {
        if (test2 && test2Toggle) {
          // Has to precede SetIsOn: the toggle's listeners run SwapTest and Test2's SetUI, which
          // should find the restored flag.
          GameConfig::TurnOnBf = bfShown;
          test2Toggle->SetIsOn(true);
        } else {
          GameConfig::OnTest2 = false;  // no section tab in this scene: Test1 it is
        }
      }
      // On the Test1 path this reads the flag as Test1's SetResource left it, on the Test2 path
      // the restored value.
      if (GameConfig::TurnOnBf) SwapChar();
    }
    HideOverlay();
  });
}

// Starts the chart, the audio and the characters side by side, then waits for all three. Each
// branch sets its done flag on failure too, since the wait would otherwise never end. If the chart
// arrives but the audio fails, loadSucess is false, all three flags still become true, and
// loadCallback gets false.
void TestSceneController::LoadAudioAndCharacter(std::function<void(bool)> loadCallback) {
  // Reset before the first request, so that a loader answering within the call does not have its
  // result wiped. From here on loadSucess is only ever lowered, so a late success cannot hide an
  // earlier failure.
  loadSucess = true;
  charLoaded = audioLoaded = dataLoaded = false;

  if (SongDataLoader* charts = SongDataLoader::Instance()) {
    charts->LoadSongData(songName, engine::WhileAlive(*this, [this](bool ok, std::string text) {
                           if (ok) {
                             // A chart that arrives but cannot be read counts as a failed load,
                             // just like one that does not arrive.
                             auto read = SongReader::GetSongDataForTest(text, GameConfig::GetCurrentSong());
                             if (read) {
                               _songForTest = std::move(*read.value);
                             } else {
                               engine::log::Error("chart of {}: {}", songName, read.error);
                               loadSucess = false;
                             }
                           } else {
                             loadSucess = false;
                           }
                           dataLoaded = true;
                         }));
  } else {
    loadSucess = false;
    dataLoaded = true;
  }

  if (SongLoader* songs = SongLoader::Instance()) {
    songs->LoadSong(songName, engine::WhileAlive(*this, [this](bool ok) {
                      if (!ok) loadSucess = false;
                      audioLoaded = true;
                    }));
  } else {
    loadSucess = false;
    audioLoaded = true;
  }

  const TestData& data = GameConfig::CurrentTestData;
  const std::string dad = GameConfig::GetCurrentDad();
  const std::string bf = GameConfig::GetCurrentBf();
  std::vector<std::string> list;
  if (!Holds(data.dadObject, dad)) list.push_back(dad);
  if (!Holds(data.bfObject, bf)) list.push_back(bf);
  CharacterLoader* loader = CharacterLoader::Instance();
  // With both templates held there is nothing to fetch, and a missing loader does not matter on
  // this path.
  if (list.empty()) {
    charLoaded = true;
  } else if (!loader) {
    loadSucess = false;
    charLoaded = true;
  } else {
    // The names are captured by value, so the lookup uses the ones that were requested. A template
    // held beforehand was not requested; when the lookup finds nothing for it, the held one stays.
    loader->LoadListCharacter(list, engine::WhileAlive(*this, [this, dad, bf](bool ok, const CharacterList& templates) {
                                if (!ok) {
                                  loadSucess = false;
                                } else {
                                  if (auto t = FindCharacterTemplate(templates, dad))
                                    GameConfig::CurrentTestData.dadObject = t;
                                  if (auto t = FindCharacterTemplate(templates, bf))
                                    GameConfig::CurrentTestData.bfObject = t;
                                }
                                charLoaded = true;
                              }));
  }

  // A wait left from an earlier call watches the same flags and would fire its own callback as
  // well, so it is stopped first.
  engine::StopCoroutine(waitLoad_);
  waitLoad_ = engine::StartCoroutine(*this, [this, loadCallback = std::move(loadCallback)]() -> engine::flow::Task {
    co_await engine::flow::Until([this] { return dataLoaded && audioLoaded && charLoaded; });
    if (!loadSucess) engine::log::Error("Load resource error");
    loadCallback(loadSucess);
  });
}

// Listens to the Test2 toggle alone: true when that tab comes on, false when it goes off. In both
// directions SetUI runs before OnTest2 is changed.
void TestSceneController::SwapTest(bool value) {
  // The null callback means the switch does not wait for the ad.
  AdNetworkManager::Instance()->ShowInterstitialAd(nullptr, "swap_test1_test2", false);
  if (value) {
    // Returns before OnTest2 is touched, so the flag does not claim a tab that is not there.
    if (!test2) {
      engine::log::Warn("playground: no section-by-section tab in this scene");
      return;
    }
    test2->SetUI();
    GameConfig::OnTest2 = true;
    // The coroutine belongs to this host, not to the tab whose section it loads.
    engine::StartCoroutine(*this, test2->LoadNextSection(0.1f));
  } else {
    if (test1) test1->SetUI();
    GameConfig::OnTest2 = false;
  }
}

void TestSceneController::OnBackClick() {
  if (SceneLoader::instance) SceneLoader::instance->LoadScene("SelectMod", true);
}

void TestSceneController::OnGachaClick() {
  // The scene change sits in the ad's callback, so it follows the ad call's answer rather than the
  // tap itself.
  AdNetworkManager::Instance()->ShowInterstitialAd(
      [] {
        if (SceneLoader::instance) {
          if (SceneLoader::instance->fuck) SceneLoader::instance->fuck->sprite = nullptr;  // no opponent waits there
          SceneLoader::instance->LoadScene("GachaScene", true);
        }
      },
      "testscene_to_gacha", false);
}

void TestSceneController::OnUnlockTest2Click() {
  // The unlock happens only inside the reward callback; until that runs the cover stays and
  // nothing is stored. The cover lies over the toggle as its child, so it is hidden before the tab
  // is turned on, and SetIsOn leaves the switch itself to the toggle's listeners.
  AdNetworkManager::Instance()->ShowRewardedAds(engine::WhileAlive(*this,
                                                                   [this] {
                                                                     if (btnUnlockTest2)
                                                                       btnUnlockTest2->node().SetActive(false);
                                                                     if (test2Toggle) test2Toggle->SetIsOn(true);
                                                                     PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_TEST2,
                                                                                              songNameFull, true);
                                                                   }),
                                                "unlock_test2" + songNameFull);
}

void TestSceneController::OnUnlockTest3Click() {
  // Same steps as for Test2, but this toggle's listeners show the Test3 panel and call SwapTest3;
  // SwapTest is not among them.
  AdNetworkManager::Instance()->ShowRewardedAds(engine::WhileAlive(*this,
                                                                   [this] {
                                                                     if (btnUnlockTest3)
                                                                       btnUnlockTest3->node().SetActive(false);
                                                                     if (test3Toggle) test3Toggle->SetIsOn(true);
                                                                     PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_TEST3,
                                                                                              songNameFull, true);
                                                                   }),
                                                "unlock_test3" + songNameFull);
}

void TestSceneController::PlayAnim(const std::string& anim, bool loop) {
  if (charController) charController->PlayAnim(anim, loop);
}

void TestSceneController::SwapChar() {
  if (charController) charController->SwapChar();
}

// Runs the same swap as SwapChar, without checking which character is in front.
void TestSceneController::SwapToDad() { SwapChar(); }
