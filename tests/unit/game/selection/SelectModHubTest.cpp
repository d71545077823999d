// The hub as the player meets it: the real loaders, popup host, house ads and store under it, frames
// run by hand on the virtual clock. Buttons are pressed through their nodes (Tap), as scripts do.
#include "engine/render/Material.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/battle/AnimCharacter.h"
#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/framework/GameSignals.h"
#include "game/selection/MenuButtonController.h"
#include "game/selection/SelectModSceneController.h"
#include "game/selection/SongItem.h"
#include "game/selection/SpriteEffect.h"
#include "game/selection/ToggleModItem.h"
#include "game/startup/SceneLoader.h"
#include "game/ui/UiBuild.h"
#include "unit/game/selection/HubFixture.h"

#include <gtest/gtest.h>

namespace hub_test {
namespace {

using namespace engine;
using Pelm::BoolPrefs;
using Pelm::PelmPlayerPrefs;

constexpr Color kYellow{1, 0.82f, 0, 1};
constexpr Color kGreen{0.34f, 1, 0, 1};
constexpr Color kGrey{0.64f, 0.64f, 0.64f, 1};

void Unlock(const std::string& song) { PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_SONG, song, true); }

class HubScene : public HubFixture {
 protected:
  Color Panel() { return Find("UnlockPlayPanel")->GetComponent<ui::Image>()->color; }
  Color RowTint(const std::string& song) { return SongRow(song)->GetComponent<ui::Image>()->color; }
  bool Playing() { return Hub().voice->IsPlaying(); }
  size_t Characters() {
    size_t n = 0;
    for (const auto& c : Find("CharHolder")->Children()) n += c->IsDestroyed() ? 0 : 1;
    return n;
  }
  int Interstitials() {
    int n = 0;
    for (const auto& e : Events()) n += e.rfind("design show_inter_click_", 0) == 0 ? 1 : 0;
    return n;
  }
  // Taps a song row and lets its selection load.
  void Select(const std::string& song) {
    ASSERT_TRUE(Tap("Song_" + song)) << song;
    Frame();
    ASSERT_TRUE(Settle()) << song;
  }
};

TEST_F(HubScene, OpensOnTheCurrentSongWithItsListsInOrderAndThePreviewPlaying) {
  GameConfig::TurnOnBgMusic = GameConfig::TurnOnBf = GameConfig::OnTest2 = true;
  Unlock("cabby");
  StartHub();
  EXPECT_FALSE(GameConfig::TurnOnBgMusic || GameConfig::TurnOnBf || GameConfig::OnTest2);
  // TRENDING's switched-on mods (Skibidi and the Rainbows are off), all unlocked at start-up.
  EXPECT_EQ(Shown("ModItems"), (std::vector<std::string>{"Alphabet", "Door", "BanBan"}));
  EXPECT_EQ(GameConfig::SelectingCategory, "TRENDING");
  EXPECT_EQ(Find("CategoryName")->GetComponent<ui::Text>()->text, "TRENDING");
  EXPECT_TRUE(Active("ModCheck_Alphabet"));
  EXPECT_FALSE(Active("ModCheck_Door"));
  EXPECT_FALSE(Active("ModUnlock_Alphabet"));
  // Unlocked songs first: coward (start-up) and cabby (the store), then the locked ones.
  EXPECT_EQ(Shown("SongItems"), (std::vector<std::string>{"coward", "cabby", "friend", "coward vs a"}));
  EXPECT_FALSE(Active("SongLock_coward"));
  EXPECT_TRUE(Active("SongLock_friend"));
  EXPECT_EQ(RowTint("coward"), kYellow);
  EXPECT_EQ(RowTint("friend"), kGrey);
  EXPECT_EQ(Song("coward")->icon->material, Song("coward")->sharedMaterial);
  EXPECT_EQ(Song("friend")->icon->material, nullptr);
  EXPECT_EQ(Find("SongName")->GetComponent<ui::Text>()->text, "COWARD");
  EXPECT_TRUE(Active("PlayButton"));
  EXPECT_FALSE(Active("UnlockButton"));
  EXPECT_EQ(Panel(), kYellow);
  EXPECT_FALSE(Active("CharLock"));
  EXPECT_FALSE(Active("LockInput"));
  EXPECT_FALSE(SceneLoader::instance->overlay->ActiveSelf());
  EXPECT_EQ(Characters(), 1u);
  ASSERT_NE(Hub().charAnim, nullptr);
  EXPECT_EQ(Hub().charAnim->node().Name(), "F");
  EXPECT_TRUE(Playing());
  EXPECT_EQ(Hub().resourceLoaded, "coward");
  // The song's opponent icon went to the loading overlay and the download popup.
  EXPECT_EQ(SceneLoader::instance->fuck->sprite, Song("coward")->icon->sprite);
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(HubScene, LockedModsAfterUnlockedOnesWithTheirAdButtons) {
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_MOD, "Tails", true);
  GameConfig::SelectingSongId = {3, 0};  // Sonic, the fourth mod on
  StartHub({"Sonic", "Tabi", "Tails"});
  EXPECT_EQ(GameConfig::SelectingCategory, "POPULAR");
  EXPECT_EQ(Shown("ModItems"), (std::vector<std::string>{"Tails", "Tabi", "Sonic"}));
  EXPECT_FALSE(Active("ModUnlock_Tails"));
  EXPECT_TRUE(Active("ModUnlock_Tabi"));
  EXPECT_TRUE(Active("ModUnlock_Sonic"));
  EXPECT_TRUE(Active("ModCheck_Sonic"));
  // A category switch to TRENDING reuses the three cards and hides nothing it needs.
  GameConfig::SelectingSongId = {1, 0};
  Signals::Get<OnSelectCategory>().Dispatch();
  Frame();
  EXPECT_EQ(Shown("ModItems"), (std::vector<std::string>{"Alphabet", "Door", "BanBan"}));
  EXPECT_EQ(Find("ModItems")->ChildCount(), 3u);
  EXPECT_EQ(Find("CategoryName")->GetComponent<ui::Text>()->text, "TRENDING");
  EXPECT_TRUE(Active("ModCheck_Door"));
  EXPECT_FALSE(Active("ModUnlock_Alphabet"));
}

TEST_F(HubScene, ListsScrollByDragAndWheelAndARebuildStartsThemAtTheirStart) {
  // Every mod of the built-in list on: POPULAR shows eleven cards, Sonic fifteen songs.
  GameConfig::SelectingSongId = {7, 0};
  ModsConfig::ClearActive();
  for (const char* mod : {"Alphabet", "Door", "BanBan"}) ModsConfig::AddMod(mod);
  ModsConfig::AddModDefault();
  StartHub({}, false);
  ASSERT_EQ(GameConfig::GetCurrentMod(), "Sonic");
  auto* strip = Find("ModScroll")->GetComponent<ui::ScrollRect>();
  auto* list = Find("SongScroll")->GetComponent<ui::ScrollRect>();
  ASSERT_EQ(Shown("ModItems").size(), 11u);
  ASSERT_EQ(Shown("SongItems").size(), 15u);
  EXPECT_EQ(strip->NormalizedPosition().x, 0);
  EXPECT_EQ(list->NormalizedPosition().y, 0);
  // A drag to the left across the strip moves its cards, and no card is chosen by it.
  const Vec2 stripCentre = Find("ModScroll")->GetComponent<ui::RectTransform>()->CanvasCenter();
  Drag(stripCentre + Vec2(300, 0), stripCentre - Vec2(300, 0));
  EXPECT_GT(strip->NormalizedPosition().x, 0.2f);
  EXPECT_EQ(GameConfig::GetCurrentMod(), "Sonic");
  // The wheel over the song list moves it down the list.
  const Vec2 listCentre = Find("SongScroll")->GetComponent<ui::RectTransform>()->CanvasCenter();
  Wheel(listCentre, {0, -3});
  EXPECT_GT(list->NormalizedPosition().y, 0.05f);
  // A rebuild (here: the mod strip's category chosen again) starts both at their start.
  Signals::Get<OnSelectCategory>().Dispatch();
  EXPECT_EQ(strip->NormalizedPosition().x, 0);
  EXPECT_EQ(list->NormalizedPosition().y, 0);
}

TEST_F(HubScene, PreviewSingsOneNotePerFrameWithBothTracksAndEndsAtRest) {
  StartHub();
  SelectModSceneController& hub = Hub();
  EXPECT_NEAR(hub.voice->Time(), 0.5, 0.05);  // both tracks start at the first opponent note
  std::vector<std::pair<double, std::string>> poses;
  std::string last;
  int32_t lastIdx = hub.noteIdx;
  for (int frame = 0; frame < 150 && hub.voice->IsPlaying(); ++frame) {
    Frame();
    EXPECT_LE(hub.noteIdx - lastIdx, 1) << "more than one note in a frame";
    lastIdx = hub.noteIdx;
    EXPECT_NEAR(hub.inst->Time(), hub.voice->Time(), 1e-6);
    if (hub.charAnim && hub.charAnim->statePlaying != last) {
      last = hub.charAnim->statePlaying;
      poses.emplace_back(hub.voice->IsPlaying() ? hub.voice->Time() : 99, last);
    }
  }
  EXPECT_FALSE(hub.voice->IsPlaying());
  EXPECT_FALSE(hub.inst->IsPlaying());
  // Lane 0 at 0.5 s, lane 2 (held 0.4 s) at 1.0 s, back to rest at 1.4 s, lane 3 at 1.5 s, rest at the end.
  std::vector<std::string> names;
  for (const auto& [t, pose] : poses) names.push_back(pose);
  EXPECT_EQ(names, (std::vector<std::string>{"0", "2", "idle", "3", "idle"}));
  ASSERT_EQ(poses.size(), 5u);
  EXPECT_NEAR(poses[1].first, 1.0, 0.05);
  EXPECT_NEAR(poses[2].first, 1.4, 0.05);
  EXPECT_NEAR(poses[3].first, 1.5, 0.05);
  EXPECT_EQ(hub.charAnim->statePlaying, "idle");
  EXPECT_EQ(hub.dadNotes.size(), 3u);
  EXPECT_EQ(hub.noteIdx, 3);
}

TEST_F(HubScene, LockedSongShowsTheLockNoCharacterNoSoundAndTheGreenUnlockPanel) {
  StartHub();
  Select("friend");
  EXPECT_EQ(GameConfig::GetCurrentSong(), "friend");
  EXPECT_TRUE(Event("design show_inter_click_select_song"));
  EXPECT_EQ(Find("SongName")->GetComponent<ui::Text>()->text, "FRIEND");
  EXPECT_TRUE(Active("CharLock"));
  EXPECT_EQ(Characters(), 0u);
  EXPECT_EQ(Hub().charAnim, nullptr);
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(Active("UnlockButton"));
  EXPECT_FALSE(Active("PlayButton"));
  EXPECT_EQ(Panel(), kGreen);
  EXPECT_EQ(Hub().resourceLoaded, "");
  EXPECT_EQ(RowTint("friend"), kYellow);
  EXPECT_EQ(RowTint("coward"), kGrey);
  EXPECT_EQ(Song("coward")->icon->material, nullptr);
  EXPECT_FALSE(Song("coward")->cfx->IsPlaying());  // one glowing row only
  EXPECT_TRUE(Song("friend")->cfx->IsPlaying());
  EXPECT_FALSE(Active("LockInput"));
}

TEST_F(HubScene, TappingTheCurrentSongOrModDoesNothing) {
  StartHub();
  const int before = Interstitials();
  ASSERT_TRUE(Tap("Song_coward"));
  ASSERT_TRUE(Tap("Mod_Alphabet"));
  Frame();
  EXPECT_EQ(Interstitials(), before);
  EXPECT_TRUE(Playing());
  EXPECT_EQ(GameConfig::SelectingSongId, (Vector2Int{0, 0}));
  // Another mod: its interstitial placement, its list, its first song.
  ASSERT_TRUE(Tap("Mod_Door"));
  Frame();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Event("design show_inter_click_select_mod_Door"));
  EXPECT_EQ(GameConfig::SelectingSongId, (Vector2Int{1, 0}));
  EXPECT_EQ(Shown("SongItems").front(), "demise");
  EXPECT_TRUE(Active("ModCheck_Door"));
  EXPECT_FALSE(Active("ModCheck_Alphabet"));
  EXPECT_EQ(Hub().charAnim->node().Name(), "Rush");
}

TEST_F(HubScene, NewSongBadgeShowsOnceAndLeavesTheNewListAndTheMenuBadgeGoesWithTheLast) {
  GameConfig::listNewSongs = {"rushing", "banban"};
  // A menu button's badge on a canvas kept across scenes, as one on another screen would be.
  Node* canvas = SceneManager::Instance().Persistent().CreateRoot("MenuCanvas");
  canvas->AddComponent<ui::Canvas>();
  auto* menu = AddNewSongBadge(gameui::AddButton(canvas, "Menu", {0, 0}, {140, 140}, {-500, -500}, nullptr));
  StartHub();
  EXPECT_EQ(GameConfig::listNewSongs.size(), 2u);  // not shown yet: Door's list was not built
  EXPECT_TRUE(menu->newSongNotiImg->ActiveSelf());
  ASSERT_TRUE(Tap("Mod_Door"));
  Frame();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Active("SongNew_rushing"));
  EXPECT_EQ(GameConfig::listNewSongs, StringList{"banban"});
  EXPECT_TRUE(menu->newSongNotiImg->ActiveSelf());
  ASSERT_TRUE(Tap("Mod_Alphabet"));
  Frame();
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Tap("Mod_Door"));
  Frame();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Active("SongNew_rushing"));
  EXPECT_TRUE(menu->newSongNotiImg->ActiveSelf());
  ASSERT_TRUE(Tap("Mod_BanBan"));  // the last new song is shown
  Frame();
  EXPECT_TRUE(GameConfig::listNewSongs.empty());
  EXPECT_FALSE(menu->newSongNotiImg->ActiveSelf());
}

TEST_F(HubScene, ReselectingTheLoadedSongReloadsNothingAndStaysSilent) {
  StartHub();
  SelectModSceneController& hub = Hub();
  const Node* character = &hub.charAnim->node();
  const auto voiceClip = GameConfig::CurrentTestData.voiceClip;
  // A category change that keeps the current song runs the whole rebuild and selection again.
  Signals::Get<OnSelectCategory>().Dispatch();
  EXPECT_FALSE(hub.loadingModClick);  // answered at once: nothing to load
  Frame();
  EXPECT_EQ(&hub.charAnim->node(), character);
  EXPECT_EQ(GameConfig::CurrentTestData.voiceClip, voiceClip);
  EXPECT_FALSE(Playing());
  hub.RePlaySong();  // the category popup closing: no preview had been started since
  EXPECT_FALSE(Playing());
}

TEST_F(HubScene, StopAndReplayFollowThePreview) {
  StartHub();
  Run(0.6);
  Hub().StopSong();
  EXPECT_FALSE(Playing());
  EXPECT_EQ(Hub().charAnim->statePlaying, "idle");
  Hub().RePlaySong();
  EXPECT_TRUE(Playing());
  EXPECT_NEAR(Hub().voice->Time(), 0.5, 0.05);
  EXPECT_EQ(Hub().noteIdx, 0);
}

TEST_F(HubScene, OpeningPhraseWithoutOpponentNotesPlaysNothingAndTheHubGoesOn) {
  Unlock("cabby");
  StartHub();
  Select("cabby");
  SelectModSceneController& hub = Hub();
  EXPECT_EQ(hub.resourceLoaded, "cabby");
  EXPECT_TRUE(hub.dadNotes.empty());
  EXPECT_FALSE(hub.songPlaying);
  Run(0.5);
  EXPECT_FALSE(Playing());
  EXPECT_FALSE(Active("LockInput"));
  EXPECT_TRUE(Logged("preview: \"cabby\" has no opponent note in its opening phrase; no preview"));
  hub.RePlaySong();
  EXPECT_FALSE(Playing());
  Select("coward");
  EXPECT_TRUE(Playing());
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(HubScene, FailingLoadsShowTheErrorPopupAndLeaveTheHubUsable) {
  Unlock("coward vs a");
  Unlock("hide");
  StartHub();
  // Files in no pack: the preload fails (the loader shows the popup).
  Select("coward vs a");
  EXPECT_TRUE(Active("PopupLoadDataError"));
  EXPECT_FALSE(Active("LockInput"));
  EXPECT_EQ(Hub().resourceLoaded, "");
  EXPECT_FALSE(Playing());
  ASSERT_TRUE(Tap("BtnErrorOk"));
  Frame();
  // A chart that is not one: the content load fails as a whole.
  ASSERT_TRUE(Tap("Mod_Door"));
  Frame();
  ASSERT_TRUE(Settle());
  Select("hide");
  EXPECT_TRUE(Logged("Load resource error"));
  EXPECT_TRUE(Active("PopupLoadDataError"));
  EXPECT_FALSE(Active("LockInput"));
  EXPECT_EQ(Hub().resourceLoaded, "");
  EXPECT_FALSE(Playing());
  ASSERT_TRUE(Tap("BtnErrorOk"));
  Select("demise");
  EXPECT_TRUE(Playing());
  EXPECT_EQ(Hub().resourceLoaded, "demise");
}

TEST_F(HubScene, SelectionsAreDroppedWhileASelectionOrAPlayLoads) {
  Unlock("friend");
  StartHub();
  SelectModSceneController& hub = Hub();
  ASSERT_TRUE(Tap("Song_friend"));  // remote content: the preload takes frames
  Frame();
  ASSERT_TRUE(hub.loadingModClick);
  EXPECT_TRUE(Active("LockInput"));
  hub.OnSelectSongClick("coward");
  EXPECT_EQ(hub.selectedItem, "friend");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(hub.resourceLoaded, "friend");
  EXPECT_TRUE(Playing());

  ASSERT_TRUE(Tap("PlayButton"));
  ASSERT_TRUE(hub.dataLoadingToPlay);
  EXPECT_TRUE(SceneLoader::instance->overlay->ActiveSelf());
  hub.OnPlayClick();  // a second press starts nothing
  hub.OnSelectSongClick("coward");
  EXPECT_EQ(hub.selectedItem, "friend");
  EXPECT_FALSE(hub.songPlaying);
  ASSERT_TRUE(RunUntil([this] { return arrivedAt == "TestScene"; }));
}

TEST_F(HubScene, UnlockingASongByRewardedVideoStoresItAndStartsItsPreview) {
  StartHub();
  Select("friend");
  Run(1.2);  // the first rewarded video has loaded
  // Closed before its end: nothing unlocked.
  ASSERT_TRUE(Tap("UnlockButton"));
  Run(0.5);
  ASSERT_TRUE(Tap("AdClose"));
  Frame();
  EXPECT_FALSE(StoreBool("UNLOCK_SONG_friend"));
  EXPECT_TRUE(Active("UnlockButton"));
  Run(1.2);
  ASSERT_TRUE(Tap("UnlockButton"));
  Run(2.2);  // watched to the end
  ASSERT_TRUE(CloseAd());
  Frame();
  EXPECT_TRUE(Event("design show_reward_unlock_song_friend"));
  EXPECT_TRUE(Active("PlayButton"));
  EXPECT_FALSE(Active("UnlockButton"));
  EXPECT_EQ(Panel(), kYellow);
  EXPECT_FALSE(Active("SongLock_friend"));  // UpdateUISignal
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Hub().resourceLoaded, "friend");
  EXPECT_TRUE(Playing());
  EXPECT_FALSE(Active("CharLock"));
  // On the disk, as the next run reads it.
  ASSERT_TRUE(store::Prefs().Commit());
  auto reopened = store::PreferenceStore::Open(dir / "data/prefs.sqlite");
  EXPECT_EQ(reopened->GetInt("UNLOCK_SONG_friend", 0), 1);
}

TEST_F(HubScene, UnlockingAModByRewardedVideoPaysTenCoinsAndSelectsIt) {
  GameConfig::SelectingSongId = {3, 0};
  StartHub({"Sonic", "Tabi"});
  EXPECT_EQ(Shown("ModItems"), (std::vector<std::string>{"Tabi", "Sonic"}));
  Run(1.2);
  ASSERT_TRUE(Tap("ModUnlock_Tabi"));
  Run(2.2);
  ASSERT_TRUE(CloseAd());
  Frame();
  EXPECT_TRUE(StoreBool("UNLOCK_MOD_Tabi"));
  EXPECT_TRUE(Event("design show_reward_unlock_new_mod_Tabi"));
  EXPECT_FALSE(Active("ModUnlock_Tabi"));
  EXPECT_EQ(Shown("ModItems"), (std::vector<std::string>{"Tabi", "Sonic"}));  // no reordering yet
  EXPECT_EQ(Find("RewardTitle")->GetComponent<ui::Text>()->text, "NEW MOD UNLOCKED");
  EXPECT_EQ(Find("TxtTokenReward")->GetComponent<ui::Text>()->text, "+ 10");
  EXPECT_EQ(GameConfig::GetCurrentMod(), "Sonic");  // selected only once claimed
  ASSERT_TRUE(Tap("RewardBtnOk"));
  Frame();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GameConfig::Coin, 15);
  EXPECT_EQ(store::Prefs().GetInt("COIN", 0), 15);
  EXPECT_EQ(Find("CoinCount")->GetComponent<ui::Text>()->text, "15");
  EXPECT_EQ(GameConfig::GetCurrentMod(), "Tabi");
  EXPECT_EQ(GameConfig::SelectingSongId.y, 0);
  EXPECT_EQ(Interstitials(), 0);  // the claim's forced interstitial is unnamed; the selection adds none
  EXPECT_EQ(Hub().resourceLoaded, "my battle");
  EXPECT_TRUE(Playing());
}

TEST_F(HubScene, PlayLoadsBothCharactersAndOpensThePlayground) {
  StartHub();
  ASSERT_TRUE(Tap("PlayButton"));
  EXPECT_TRUE(SceneLoader::instance->overlay->ActiveSelf());
  ASSERT_TRUE(RunUntil([this] { return arrivedAt == "TestScene"; }));
  ASSERT_NE(GameConfig::CurrentTestData.dadObject, nullptr);
  ASSERT_NE(GameConfig::CurrentTestData.bfObject, nullptr);
  EXPECT_EQ(GameConfig::CurrentTestData.dadObject->Name(), "F");
  EXPECT_EQ(GameConfig::CurrentTestData.bfObject->Name(), "N");
  EXPECT_NE(GameConfig::CurrentTestData.voiceClip, nullptr);
  EXPECT_EQ(GameConfig::LastScene, "SelectMod");
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(HubScene, PlayThatCannotLoadShowsTheErrorAndKeepsTheHub) {
  Unlock("coward vs a");
  StartHub();
  Select("coward vs a");
  ASSERT_TRUE(Tap("BtnErrorOk"));
  Frame();
  ASSERT_TRUE(Tap("PlayButton"));
  ASSERT_TRUE(RunUntil([this] { return !Hub().dataLoadingToPlay; }));
  Frame();
  EXPECT_TRUE(Active("PopupLoadDataError"));
  EXPECT_FALSE(SceneLoader::instance->overlay->ActiveSelf());
  EXPECT_EQ(arrivedAt, "");
  ASSERT_TRUE(Tap("BtnErrorOk"));
  Select("coward");
  EXPECT_TRUE(Playing());
}

TEST_F(HubScene, GachaButtonOpensTheGachaScene) {
  StartHub();
  ASSERT_TRUE(Tap("GachaButton"));
  ASSERT_TRUE(RunUntil([] {
    auto& scenes = SceneManager::Instance();
    return scenes.ActiveSceneName() == "GachaScene" && scenes.Find("ClawButton") != nullptr;
  }));
  EXPECT_EQ(GameConfig::LastScene, "SelectMod");
}

}  // namespace
}  // namespace hub_test
