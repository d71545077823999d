// The hub's lists, the song selection and the buttons (the preview is in .Preview.cpp).
#include "game/selection/SelectModSceneController.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Owned.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"
#include "game/content/CharacterLoader.h"
#include "game/core/GameConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/economy/AdNetworkManager.h"
#include "game/framework/GameSignals.h"
#include "game/popups/PopupManager.h"
#include "game/selection/ItemListLayout.h"
#include "game/selection/ModCategorySelected.h"
#include "game/selection/SelectionOrder.h"
#include "game/selection/SongItem.h"
#include "game/selection/ToggleModItem.h"
#include "game/startup/SceneLoader.h"

namespace {

constexpr engine::Color kUnlockedPanel{1, 0.82f, 0, 1};
constexpr engine::Color kLockedPanel{0.34f, 1, 0, 1};

// A mod with no stored value counts as locked; SongUnlocked follows the same rule.
bool ModUnlocked(const std::string& mod) {
  return Pelm::PelmPlayerPrefs::GetBool(Pelm::BoolPrefs::UNLOCK_MOD, mod, false);
}
bool SongUnlocked(const std::string& song) {
  return Pelm::PelmPlayerPrefs::GetBool(Pelm::BoolPrefs::UNLOCK_SONG, song, false);
}

// Child `index` of the container, made from the template when there are not that many yet.
engine::Node* ItemAt(engine::Node* container, size_t index, const std::shared_ptr<engine::Node>& item) {
  // Rows are reused, not destroyed: the lists hide every child first, then fill as many as they
  // need. Going from a mod with five songs to one with three refills the first three rows and
  // leaves two hidden.
  if (index < container->ChildCount()) return container->Child(index);
  ENG_ASSERT(item && "the hub's item templates are wired with the scene");
  engine::Node* made = container->AddChild(item->Clone());
  // Hidden until it has been given its data; SongItem::SetData switches its row on.
  made->SetActive(false);
  return made;
}

// The scroll view a list container sits in: the container is its content, two levels down.
engine::ui::ScrollRect* ScrollOf(engine::Node* container) {
  // Every step up may be missing. The result is then null and the callers leave the scroll
  // position alone.
  engine::Node* viewport = container ? container->Parent() : nullptr;
  engine::Node* view = viewport ? viewport->Parent() : nullptr;
  return view ? view->GetComponent<engine::ui::ScrollRect>() : nullptr;
}

void Layout(engine::Node* container) {
  if (auto* layout = container->GetComponent<ItemListLayout>()) layout->Apply();
}

PopupManager& Popups() { return PopupManager::Ensure(); }

}  // namespace

void SelectModSceneController::Awake() {
  Signals::Get<OnSelectCategory>().Listen(this, &SelectModSceneController::OnSelectCategoryChanged,
                                          engine::Until::Destroyed);
  // A change of mod leaves the strip as it is and rebuilds only the song list, while a change of
  // category rebuilds both.
  Signals::Get<OnSelectMod>().Listen(this, &SelectModSceneController::LoadListSong, engine::Until::Destroyed);
  Signals::Get<OnSelectSong>().Listen(this, &SelectModSceneController::OnSelectSongClick, engine::Until::Destroyed);
  if (btnUnlock) btnUnlock->onClick.AddListener([this] { OnUnlockClick(); });
  if (btnPlay) btnPlay->onClick.AddListener([this] { OnPlayClick(); });
  if (btnGacha) btnGacha->onClick.AddListener([this] { OnGachaClick(); });
}

void SelectModSceneController::Start() {
  GameConfig::TurnOnBgMusic = false;
  GameConfig::TurnOnBf = false;
  GameConfig::OnTest2 = false;
  if (GameConfig::listMod.empty()) {
    engine::log::Error("selection: no mod is switched on; the hub has nothing to show");
  } else {
    LoadListMod();
  }
  RefreshCategoryHeader();
  // Done last and also when no mod is on, so the overlay goes away over lists that are already
  // built and never stays up over an empty hub.
  if (SceneLoader::instance) SceneLoader::instance->UnLoad();
}

void SelectModSceneController::OnSelectCategoryChanged() {
  // Has to run before the header refresh, because it may change SelectingCategory, which the
  // header is drawn from.
  LoadListMod();
  RefreshCategoryHeader();
}

void SelectModSceneController::RefreshCategoryHeader() {
  if (m_CategorySelectedUI) m_CategorySelectedUI->UpdateUI();
}

void SelectModSceneController::LoadListMod() {
  if (!listModItemParent || GameConfig::listMod.empty()) return;
  for (const auto& child : listModItemParent->Children()) child->SetActive(false);

  const std::string current = GameConfig::GetCurrentMod();
  // The current mod decides the category; the previous SelectingCategory is only the fallback. If
  // the current mod is listed in X alone while SelectingCategory says Y, the strip shows X, so
  // whoever opens a category must also make one of its mods current.
  GameConfig::SelectingCategory =
      selection::CategoryOfMod(GameConfig::listCategory, current, GameConfig::SelectingCategory);
  const StringList* categoryMods = GameConfig::FindCategory(GameConfig::SelectingCategory);
  // An unknown category empties the strip but does not stop the method: the songs of the current
  // mod are still listed below.
  if (!categoryMods)
    engine::log::Warn("selection: no category '{}'; the mod strip stays empty", GameConfig::SelectingCategory);
  const StringList strip =
      categoryMods ? selection::ModStripOrder(*categoryMods, GameConfig::listMod, ModUnlocked) : StringList{};
  for (size_t k = 0; k < strip.size(); ++k) {
    engine::Node* node = ItemAt(listModItemParent, k, modItemTemplate);
    if (auto* item = node->GetComponent<ToggleModItem>()) item->SetData(strip[k], strip[k] == current);
  }
  Layout(listModItemParent);
  // Only the horizontal part is reset; the vertical one is passed back unchanged. The song list
  // does the reverse.
  if (auto* scroll = ScrollOf(listModItemParent)) scroll->SetNormalizedPosition({0, scroll->NormalizedPosition().y});
  LoadListSong();
}

void SelectModSceneController::LoadListSong() {
  if (!listSongItemParent || GameConfig::listMod.empty()) return;
  const std::string mod = GameConfig::GetCurrentMod();
  if (bg) bg->sprite = engine::assets::Resources::Instance().LoadSprite("ModBackground/" + mod);
  for (const auto& child : listSongItemParent->Children()) child->SetActive(false);

  const std::string current = GameConfig::GetCurrentSong();
  // This order is for display only. SelectingSongId.y counts in the unsorted listSong: with A
  // locked and B unlocked the list shows B, A, yet B keeps index 1. SongItem::OnClick therefore
  // looks the index up in listSong.
  const StringList order = selection::UnlockedFirst(GameConfig::listSong[GameConfig::SelectingSongId.x], SongUnlocked);
  for (size_t i = 0; i < order.size(); ++i) {
    engine::Node* node = ItemAt(listSongItemParent, i, songItemTemplate);
    if (auto* item = node->GetComponent<SongItem>()) item->SetData(order[i], order[i] == current);
  }
  Layout(listSongItemParent);
  if (auto* scroll = ScrollOf(listSongItemParent)) scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 0});
  // Called directly rather than dispatched as a signal, since the rows already got their selected
  // state from SetData.
  OnSelectSongClick(current);
}

void SelectModSceneController::OnSelectSongClick(const std::string& songName) {
  songPlaying = false;
  if (loadingModClick || dataLoadingToPlay) return;
  // Ends both the wait for an earlier load and the pending return to idle, so the two handles are
  // emptied to match.
  engine::StopAllCoroutines(*this);
  waitLoadSequence = {};
  idleSequence = {};
  // The name is copied first: the dispatch that brought it may rename the row it came from.
  const std::string song = songName;
  if (songNameTxt) songNameTxt->text = selection::UpperCase(song);
  if (songInfoTxt) songInfoTxt->text = "";
  // Must precede ShowButtonFor, which resets the button's scale; a pulse still running would
  // overwrite that.
  StopHubTweens();
  selectedItem = song;
  if (voice) voice->Stop();
  if (inst) inst->Stop();
  const bool unlocked = SongUnlocked(song);
  ShowButtonFor(unlocked);
  // Set before LoadData, which calls back at once for a locked or already held song. Set
  // afterwards, the flag would stay true and every later selection would be dropped.
  loadingModClick = true;
  Popups().LockInput(true);
  LoadData(song, unlocked, [this] { EndSelection(); });
}

// Reached after success and failure alike, so the hub always gets its input back. The pulse starts
// only here, which means the button stands still while a preview loads.
void SelectModSceneController::EndSelection() {
  loadingModClick = false;
  Popups().LockInput(false);
  StartPulse();
}

void SelectModSceneController::ShowButtonFor(bool unlocked) {
  if (btnPlay) btnPlay->node().SetActive(unlocked);
  if (btnUnlock) btnUnlock->node().SetActive(!unlocked);
  // StopHubTweens leaves a button at whatever size the pulse had reached. Without this reset one
  // stopped at 1.04 would stay that big and then pulse between 1.04 and 1.06.
  if (engine::ui::Button* shown = unlocked ? btnPlay : btnUnlock) shown->node().localScale = {1, 1, 1};
  if (unlockPlayPanel) unlockPlayPanel->color = unlocked ? kUnlockedPanel : kLockedPanel;
}

// Pulses whichever button ShowButtonFor left visible, and does nothing when neither is.
void SelectModSceneController::StartPulse() {
  engine::ui::Button* shown = btnPlay && btnPlay->node().ActiveSelf() ? btnPlay : btnUnlock;
  if (!shown || !shown->node().ActiveSelf()) return;
  engine::Node* node = &shown->node();
  // Grows to 1.06 in 0.6 s and shrinks back in the next 0.6 s, without end. The node is therefore
  // remembered in tweened_ so that StopHubTweens can end it.
  engine::ui::DOScale(node, 1.06f, 0.6)
      .SetEase(engine::flow::Ease::InOutSine)
      .SetLoops(-1, engine::flow::LoopType::Yoyo);
  tweened_.push_back(node);
}

void SelectModSceneController::StopHubTweens() {
  for (engine::Node* node : tweened_) engine::ui::KillTweens(node, false);
  tweened_.clear();
}

void SelectModSceneController::OnUnlockClick() {
  // Copied because the selection may change while the ad runs; the reward goes to the song whose
  // button was pressed.
  const std::string song = selectedItem;
  if (song.empty()) return;
  AdNetworkManager::Instance()->ShowRewardedAds(
      engine::WhileAlive(*this,
                         [this, song] {
                           Pelm::PelmPlayerPrefs::SetBool(Pelm::BoolPrefs::UNLOCK_SONG, song, true);
                           // Only a song that is still selected, with nothing else loading, gets
                           // its preview now. In the other case the unlock is stored and the
                           // preview waits for the next selection.
                           if (song == selectedItem && !loadingModClick && !dataLoadingToPlay) {
                             StopHubTweens();
                             ShowButtonFor(true);
                             loadingModClick = true;
                             Popups().LockInput(true);
                             LoadData(song, true, [this] { EndSelection(); });
                           }
                           // Lets the rows reread the store, so the lock disappears from this
                           // song's row. The row keeps its place until LoadListSong sorts the list
                           // again.
                           Signals::Get<UpdateUISignal>().Dispatch();
                         }),
      "unlock_song_" + song);
}

void SelectModSceneController::OnPlayClick() {
  if (dataLoadingToPlay || selectedItem.empty()) return;
  // Blocks a second press and any new selection until failed or loaded clears it.
  dataLoadingToPlay = true;
  if (SceneLoader::instance) SceneLoader::instance->ShowLoadingOverlay(true);
  // The shared way out of every failure: it takes back both the flag and the overlay set above, so
  // the hub can be used again. It needs no WhileAlive of its own, being called either at once or
  // from the wrapped callbacks.
  auto failed = [this] {
    dataLoadingToPlay = false;
    if (SceneLoader::instance) SceneLoader::instance->ShowLoadingOverlay(false);
    Popups().ShowLoadError("", nullptr);
  };
  auto loaded = engine::WhileAlive(*this, [this, failed](bool ok) {
    if (!ok) return failed();
    // Cleared before the scene change, so the hub still responds when there is no SceneLoader to
    // leave with.
    dataLoadingToPlay = false;
    if (SceneLoader::instance) SceneLoader::instance->LoadScene("TestScene", false);
    else engine::log::Error("selection: no SceneLoader; cannot open TestScene");
  });
  auto preloaded = engine::WhileAlive(*this, [this, failed, loaded](bool ok) {
    if (!ok) return failed();
    // Unlike the preview, this also loads the player character, and it passes no loadChar, so
    // nothing is added to the stage.
    LoadResourceToPlay(loaded, true, nullptr);
  });
  CharacterLoader* characters = CharacterLoader::Instance();
  if (!characters) return failed();
  characters->PreLoadData({}, GameConfig::ParseSongname(selectedItem), preloaded);
}

void SelectModSceneController::OnGachaClick() {
  if (SceneLoader::instance) {
    if (SceneLoader::instance->fuck) SceneLoader::instance->fuck->sprite = nullptr;  // no opponent waits there
    SceneLoader::instance->LoadScene("GachaScene", true);
  } else engine::log::Error("selection: no SceneLoader; cannot open GachaScene");
}
