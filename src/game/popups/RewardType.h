#pragma once
// The kinds of prize the claw crane gives, and what granting each writes. A grant sets the kind's
// store flag (UNLOCK_BACKGROUND / UNLOCK_EFFECT_SKIN / UNLOCK_NOTE_SKIN with the index in decimal, or the
// song flag of the kind with the full song name), adds the new-item mark (GameConfig::listNewBg,
// listNewEffects, listNewNotes or listNewSongs), dispatches UpdateListNewItemSignal, and answers whether
// the prize was already owned: such a duplicate is turned into DismantleToken(kind) coins by the
// dismantle popup. Skins already owned write nothing; of the song kinds only PLAY_TEST1 and PLAY_TEST2
// can be duplicates (their flag was already set).
#include "game/core/GameConfig.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class RewardType : int32_t {
  BG = 0,           // a stage background (index)
  EFFECT = 1,       // a hit-effect skin (index)
  NOTE = 2,         // a note skin (index)
  TEST1 = 3,        // a song (the song itself)
  BGM_TEST1 = 4,    // background music of a song in Test1
  BF_TEST1 = 5,     // the character swap of a song in Test1
  PLAY_TEST1 = 6,   // the battle of a song, Test1 route
  TEST2 = 7,        // Test2 of a song
  BGM_TEST2 = 8,    // background music of a song in Test2
  BF_TEST2 = 9,     // the character swap of a song in Test2
  PLAY_TEST2 = 10,  // the battle of a song, Test2 route
};
inline constexpr int kRewardTypeCount = 11;

// "BG", "EFFECT", ... ("?" for a value outside the enumeration).
std::string_view RewardTypeName(RewardType type);
// TEST1 .. PLAY_TEST2: prizes that unlock something of a song.
bool IsSongReward(RewardType type);
// Coins a duplicate of that kind is dismantled into: 40 background, 20 effect, 10 note, 6 song kinds.
int DismantleToken(RewardType type);

// What a grant reads and adds to beside the store: the skin counts and the active song lists of the
// catalog, and the four new-item mark lists. Game() answers GameConfig's.
struct RewardLists {
  int bgCount = 0, effectCount = 0, noteCount = 0;
  const ListRefs* songs = nullptr;
  std::vector<int>* newBg = nullptr;
  std::vector<int>* newEffects = nullptr;
  std::vector<int>* newNotes = nullptr;
  StringList* newSongs = nullptr;

  static RewardLists Game();
};

// Grants the prize: `rewardId` is the index for BG, EFFECT and NOTE; `songRewardId` the (mod, song)
// pair into lists.songs for the song kinds. Answers true for a duplicate. An index or pair outside
// the catalog writes nothing, logs one error line and answers false.
bool GrantReward(RewardType type, int rewardId, Vector2Int songRewardId, const RewardLists& lists);
// The same on the game's lists (RewardLists::Game()).
bool GrantReward(RewardType type, int rewardId, Vector2Int songRewardId);

// Prize pictures: the background picture "Background/week" + index; the note skin's state
// "Note" + index + " 2 click" (in the set "Notes/Note" + index); the effect's state "effect" + index +
// " 0" (in "Effects/effect" + index).
std::string BackgroundPicturePath(int index);
std::string NoteSkinSetPath(int index);
std::string NoteRewardState(int index);
std::string EffectSetPath(int index);
std::string EffectRewardState(int index);
