// The sound test: buying characters and filters with enough and too few coins, the free ones, the
// filter remembered per character, and who speaks through which player.
#include "unit/game/alphabet/AlphabetFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/Material.h"
#include "engine/sound/AudioSource.h"
#include "game/minigames/alphabet/AlphabetTestRules.h"
#include "game/minigames/alphabet/AudioManager.h"
#include "game/minigames/alphabet/GameManagerAlphabetTest.h"
#include "game/minigames/alphabet/SoundTestCells.h"
#include "game/popups/PopupViews.h"

#include <algorithm>

namespace {

using alphabettest::Voice;

// Runs the alphabet sound test scene headless and checks its shop, its remembered filters and its
// voices. A test sets the coins and stored preferences, opens the scene, clicks cells by calling
// their handlers directly, then reads the result from the coin count, the preferences, the shown
// character and the recorded analytics. Purchases and selections persist under string keys, so
// several expectations name the exact key. A separate table test covers the plain rules without
// any scene.
class SoundTest : public AlphabetTest {
 protected:
  // Coins are set before the scene loads, so the cells wake with the balance under test. Two
  // frames then pass before the manager is fetched. The returned pointer belongs to the loaded
  // scene.
  GameManagerAlphabetTest* Open(int coins) {
    GameConfig::Coin = coins;
    engine::SceneManager::Instance().LoadScene(alphabetnames::kTestScene);
    Frame();
    Frame();
    return GameManagerAlphabetTest::Instance();
  }
  // Gives null for an unknown name, and the tests dereference the result directly, so ask for a
  // character that the list holds.
  FilterItem* CharacterCell(const std::string& name) {
    for (FilterItem* c : GameManagerAlphabetTest::Instance()->m_listChar)
      if (c->node().Name() == name) return c;
    return nullptr;
  }
  // The index is not range-checked. The first test pins the list at three filters, so 0 to 2 are
  // valid.
  CharacterFilter* FilterCell(int index) {
    return GameManagerAlphabetTest::Instance()->listFilter[static_cast<size_t>(index)];
  }
  // An empty string stands for no shown character, which lets a failed expectation print instead
  // of dereferencing null.
  std::string Shown() {
    const engine::Node* n = GameManagerAlphabetTest::Instance()->ShownCharacter();
    return n ? n->Name() : "";
  }
  // Counts entries equal to the whole text, so a changed amount or id in a resource event gives 0
  // rather than a partial match.
  int Events(const std::string& e) {
    auto all = analytics.Events();
    return static_cast<int>(std::count(all.begin(), all.end(), e));
  }
};

// Starts with exactly the price of d: 5 coins go to 0, which also leaves too few for e at the end
// of the test.
TEST_F(SoundTest, ACharacterIsBoughtOnceWithEnoughCoinsAndNotWithTooFew) {
  GameManagerAlphabetTest* game = Open(5);
  EXPECT_EQ(Shown(), "a") << "the first character is shown at start";
  EXPECT_EQ(game->listFilter.size(), 3u);
  EXPECT_TRUE(CharacterCell("d")->lockObject->ActiveSelf());
  EXPECT_FALSE(CharacterCell("charles_1")->lockObject->ActiveSelf()) << "free by default";

  CharacterCell("d")->OnClick();
  EXPECT_EQ(GameConfig::Coin, 0);
  EXPECT_EQ(engine::store::Prefs().GetInt("item_480598430598340950d"), 1);
  EXPECT_EQ(Shown(), "d");
  EXPECT_FALSE(CharacterCell("d")->lockObject->ActiveSelf());
  EXPECT_EQ(
      Events("resource Sink Coins 5 type=alphabet_test_voice_unlock_character id=alphabet_test_voice_unlock_character"),
      1);
  EXPECT_EQ(Events("design show_inter_click_alphabet_test_voice_unlock_character"), 0)
      << "a purchase needs no advertisement";

  // Two clicks on characters that need no purchase give the two events expected below, while the
  // purchase of d before them gave none. Going through a first makes the click on d a real change
  // of selection.
  CharacterCell("a")->OnClick();
  CharacterCell("d")->OnClick();
  EXPECT_EQ(Shown(), "d");
  EXPECT_EQ(GameConfig::Coin, 0) << "owned now: costs nothing";
  EXPECT_EQ(Events("design show_inter_click_alphabet_test_voice_unlock_character"), 2);

  // Too few coins: the more-coins offer; nothing bought, the selection stays.
  CharacterCell("e")->OnClick();
  // After the refused click the popup is up, but the stored key is absent rather than 0, and the
  // selection still names d.
  EXPECT_TRUE(Visible(popupnames::kRewardPopup));
  EXPECT_FALSE(engine::store::Prefs().HasKey("item_480598430598340950e"));
  EXPECT_EQ(game->selectedCharacter, "d");
  EXPECT_TRUE(CharacterCell("e")->lockObject->ActiveSelf());
  EXPECT_EQ(CharacterCell("e")->m_textCost->color, (engine::Color{1, 0, 0, 1})) << "the badge says it is out of reach";
}

// Covers three cases in one scene: filters at no cost, a filter bought for one character, and the
// choice restored when a character is shown again.
TEST_F(SoundTest, FiltersAreFreeAtZeroOrForTheFreeCharactersAndOtherwiseBoughtPerCharacter) {
  GameManagerAlphabetTest* game = Open(1);
  // a (free by default): every filter free.
  FilterCell(2)->OnClick();
  EXPECT_EQ(GameConfig::Coin, 1);
  EXPECT_EQ(engine::store::Prefs().GetInt("FillterSelecteda"), 2);

  // Ownership is written straight to the preferences instead of being bought, so the single coin
  // is still there for the filter attempt below.
  engine::store::Prefs().SetInt("item_480598430598340950d", 1);  // d owned, its filters not
  game->SelectCharacter("d");
  EXPECT_FALSE(FilterCell(0)->lockObject->ActiveSelf());
  EXPECT_TRUE(FilterCell(1)->lockObject->ActiveSelf());
  FilterCell(1)->OnClick();
  EXPECT_TRUE(Visible(popupnames::kRewardPopup)) << "1 coin is too few";
  // The default of -1 separates a choice that was never stored from a stored filter 0.
  EXPECT_EQ(engine::store::Prefs().GetInt("FillterSelectedd", -1), -1);
  // The filter costs 2: with 1 coin it was refused, and 3 coins leave 1.
  GameConfig::Coin = 3;
  FilterCell(1)->OnClick();
  EXPECT_EQ(GameConfig::Coin, 1);
  // The purchase key holds both the character and the filter index, so owning filter 1 for d says
  // nothing about filter 1 for another character. The selection has a key of its own.
  EXPECT_EQ(engine::store::Prefs().GetInt("Filter3490034580_d_1"), 1);
  EXPECT_EQ(engine::store::Prefs().GetInt("FillterSelectedd"), 1);
  EXPECT_TRUE(FilterCell(1)->m_selected);
  EXPECT_FALSE(FilterCell(1)->lockObject->ActiveSelf());

  // Remembered per character: b with filter 2, then c, then b again.
  game->SelectCharacter("b");
  FilterCell(2)->OnClick();
  game->SelectCharacter("c");
  EXPECT_EQ(Shown(), "c");
  game->SelectCharacter("b");
  EXPECT_EQ(Shown(), "b");
  EXPECT_TRUE(FilterCell(2)->m_selected);
  // The selected flag alone would not prove that the look changed, so the material on the skeleton
  // is compared with the third entry of the list.
  auto* rig = game->ShownCharacter()->GetComponent<engine::anim::Skeleton>();
  EXPECT_EQ(rig->GetMaterial(), game->m_listMaterial[2]);
  // b was selected twice with c in between. A second node of that name would mean that each
  // selection builds a new copy.
  const int copiesOfB = static_cast<int>(std::count_if(game->listCharacter.begin(), game->listCharacter.end(),
                                                       [](engine::Node* n) { return n->Name() == "b"; }));
  EXPECT_EQ(copiesOfB, 1) << "a shown character is made once and reused";
}

TEST(SoundTestRules, VoicesAndPlaces) {
  struct Case {
    const char* name;
    Voice::Kind kind;
    double start;
    const char* clip;
  };
  // Three kinds are covered: a snippet carries a start second and no clip name, an effect carries
  // a clip name and starts at 0, and charles_6 has neither. The name b-2 yields clip b, so the
  // suffix is dropped.
  const Case cases[] = {
      {"charles_1", Voice::Kind::Snippet, 16.41175, ""},
      {"charles_2", Voice::Kind::Snippet, 12, ""},
      {"charles_3", Voice::Kind::Snippet, 12.70588, ""},
      {"charles_4", Voice::Kind::Snippet, 13.23529, ""},
      {"charles_5", Voice::Kind::Snippet, 13.05881, ""},
      {"charles_6", Voice::Kind::None, 0, ""},
      {"b-2", Voice::Kind::Effect, 0, "b"},
      {"k", Voice::Kind::Effect, 0, "k"},
  };
  for (const Case& c : cases) {
    const Voice v = alphabettest::VoiceOf(c.name);
    EXPECT_EQ(v.kind, c.kind) << c.name;
    EXPECT_DOUBLE_EQ(v.startSec, c.start) << c.name;
    EXPECT_EQ(v.clip, c.clip) << c.name;
  }
  EXPECT_EQ(alphabettest::SpawnPosition("k"), (engine::Vec3{-0.83f, 0, 0}));
  EXPECT_EQ(alphabettest::SpawnPosition("x"), (engine::Vec3{0, -0.8f, 0}));
  // 1080/1920 is 0.5625 and gives 1, while the taller 1080/2400 is 0.45 and gives 0.
  EXPECT_EQ(alphabettest::CanvasMatch(1080.f / 1920.f), 1.f);
  EXPECT_EQ(alphabettest::CanvasMatch(1080.f / 2400.f), 0.f);
}

TEST_F(SoundTest, WithMusicOffTheCharlesCharactersAreSilentWhileTheOthersStillSpeak) {
  // Stored before the scene opens, so the audio manager comes up with music already off while
  // sound stays on.
  engine::store::Prefs().SetInt("musicsetting", 0);
  GameManagerAlphabetTest* game = Open(0);
  AudioManager* audio = game->audioManager;
  EXPECT_FALSE(audio->IsMusicOn());
  EXPECT_TRUE(audio->IsSoundOn());
  game->ShowCharacter("charles_1", nullptr);
  EXPECT_FALSE(audio->musicPlayer->IsPlaying());
  // The switch flips the setting and stores it at once, but the character must be shown again
  // before its snippet is heard.
  audio->ChangeMusicSetting();
  EXPECT_EQ(engine::store::Prefs().GetInt("musicsetting"), 1);
  game->ShowCharacter("charles_1", nullptr);
  EXPECT_TRUE(audio->musicPlayer->IsPlaying());
  // No frame has run since the start, so the player should still stand at the snippet's start
  // second.
  EXPECT_NEAR(audio->musicPlayer->Time(), 16.41175, 0.05);
  Run(0.2);
  EXPECT_FALSE(audio->musicPlayer->IsPlaying()) << "a snippet stops after 0.15 s";

  auto& mixer = engine::sound::System().GetMixer();
  // Voices are compared with a count taken just before, because other sounds may already be
  // playing in the mixer.
  const int before = mixer.PlayingVoices();
  game->ShowCharacter("b", nullptr);
  EXPECT_EQ(mixer.PlayingVoices(), before + 1) << "b speaks (a one-shot) with sound on";
  audio->ChangeSoundSetting();  // sound off: nobody speaks
  EXPECT_EQ(engine::store::Prefs().GetInt("sountsetting"), 0);
  // Clears the earlier one-shot of b first. If it ended between the two counts, the total would
  // change for a reason unrelated to the sound setting.
  audio->StopAll();
  const int stopped = mixer.PlayingVoices();
  game->ShowCharacter("b", nullptr);
  EXPECT_EQ(mixer.PlayingVoices(), stopped);
}

}  // namespace
