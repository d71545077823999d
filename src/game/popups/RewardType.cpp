/*
 * Turns a won prize into stored unlocks. GrantReward sends skin kinds to GrantSkin and song kinds
 * to GrantSong; each checks the prize against the RewardLists it was given, sets the stored flag,
 * marks the item as new and dispatches the signal that lists changed. The boolean result travels
 * back unchanged and means "duplicate", not "success". Separate helpers give coin values and
 * picture names.
 */
#include "game/popups/RewardType.h"

#include "engine/core/Log.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/framework/GameSignals.h"

#include <algorithm>
#include <array>

namespace {

using Pelm::BoolPrefs;
using Pelm::PelmPlayerPrefs;

// Order must follow the RewardType values, because RewardTypeName uses the value as index: 6 gives
// "PLAY_TEST1".
constexpr std::array<std::string_view, kRewardTypeCount> kNames = {"BG",        "EFFECT",   "NOTE",       "TEST1",
                                                                   "BGM_TEST1", "BF_TEST1", "PLAY_TEST1", "TEST2",
                                                                   "BGM_TEST2", "BF_TEST2", "PLAY_TEST2"};

// Lets GrantSkin treat the three skin kinds alike; marks points into the caller's lists and is not
// owned.
struct SkinFamily {
  BoolPrefs key;
  std::vector<int>* marks;
  int count;
};

SkinFamily SkinOf(RewardType type, const RewardLists& lists) {
  switch (type) {
    case RewardType::BG:
      return {BoolPrefs::UNLOCK_BACKGROUND, lists.newBg, lists.bgCount};
    case RewardType::EFFECT:
      return {BoolPrefs::UNLOCK_EFFECT_SKIN, lists.newEffects, lists.effectCount};
    // Stands for NOTE: GrantReward passes only the three skin kinds down here.
    default:
      return {BoolPrefs::UNLOCK_NOTE_SKIN, lists.newNotes, lists.noteCount};
  }
}

BoolPrefs SongKeyOf(RewardType type) {
  switch (type) {
    case RewardType::TEST1:
      return BoolPrefs::UNLOCK_SONG;
    case RewardType::BGM_TEST1:
      return BoolPrefs::UNLOCK_BGM_TEST1;
    case RewardType::BF_TEST1:
      return BoolPrefs::UNLOCK_BF_TEST1;
    case RewardType::PLAY_TEST1:
      return BoolPrefs::UNLOCK_PLAY_TEST1;
    case RewardType::TEST2:
      return BoolPrefs::UNLOCK_TEST2;
    case RewardType::BGM_TEST2:
      return BoolPrefs::UNLOCK_BGM_TEST2;
    case RewardType::BF_TEST2:
      return BoolPrefs::UNLOCK_BF_TEST2;
    // Stands for PLAY_TEST2, the one song kind left after the cases above.
    default:
      return BoolPrefs::UNLOCK_PLAY_TEST2;
  }
}

bool GrantSkin(RewardType type, int index, const RewardLists& lists) {
  SkinFamily family = SkinOf(type, lists);
  // With a count of 5, indexes 0 to 4 pass and 5 is refused. The false returned then is the same
  // answer a first-time grant gives; the log line tells them apart.
  if (index < 0 || index >= family.count) {
    engine::log::Error("prize {} {} is outside the {} skins of its kind; nothing granted", RewardTypeName(type), index,
                       family.count);
    return false;
  }
  const std::string sub = std::to_string(index);
  // Read before the write below, which would make every prize look owned.
  const bool owned = PelmPlayerPrefs::GetBool(family.key, sub, false);
  if (!owned) {
    PelmPlayerPrefs::SetBool(family.key, sub, true);
    family.marks->push_back(index);
  }
  // Sent after the mark is added, so listeners find it in the list; a duplicate sends it too.
  Signals::Get<UpdateListNewItemSignal>().Dispatch();
  return owned;
}

bool GrantSong(RewardType type, Vector2Int song, const RewardLists& lists) {
  const ListRefs& songs = *lists.songs;
  // The sign tests come before the casts, since -1 as size_t would be a huge number, and song.x is
  // proved valid before it selects the list that bounds song.y.
  const bool valid = song.x >= 0 && static_cast<size_t>(song.x) < songs.size() && song.y >= 0 &&
                     static_cast<size_t>(song.y) < songs[static_cast<size_t>(song.x)].size();
  if (!valid) {
    engine::log::Error("prize {} names song ({}, {}) outside the active catalog; nothing granted", RewardTypeName(type),
                       song.x, song.y);
    return false;
  }
  const std::string& name = songs[static_cast<size_t>(song.x)][static_cast<size_t>(song.y)];
  const BoolPrefs key = SongKeyOf(type);
  const bool playKind = type == RewardType::PLAY_TEST1 || type == RewardType::PLAY_TEST2;
  // Kinds other than the two play kinds answer false even when their flag is already set.
  const bool owned = playKind && PelmPlayerPrefs::GetBool(key, name, false);
  // Unlike a skin, an owned song is written again, and its mark returns if it had been cleared.
  PelmPlayerPrefs::SetBool(key, name, true);
  // One mark per song: the song list clears a mark by removing one entry, so a second entry for the same
  // song would keep its badge after it was seen.
  auto& marks = *lists.newSongs;
  if (std::find(marks.begin(), marks.end(), name) == marks.end()) marks.push_back(name);
  Signals::Get<UpdateListNewItemSignal>().Dispatch();
  return owned;
}

}  // namespace

std::string_view RewardTypeName(RewardType type) {
  const auto i = static_cast<int32_t>(type);
  // An enum with a fixed underlying type can hold any int32_t, so the range is tested before
  // indexing.
  return i >= 0 && i < kRewardTypeCount ? kNames[static_cast<size_t>(i)] : std::string_view("?");
}

// Relies on the song kinds being consecutive, 3 to 10; a kind inserted between them would count as
// a song.
bool IsSongReward(RewardType type) { return type >= RewardType::TEST1 && type <= RewardType::PLAY_TEST2; }

int DismantleToken(RewardType type) {
  switch (type) {
    case RewardType::BG:
      return 40;
    case RewardType::EFFECT:
      return 20;
    case RewardType::NOTE:
      return 10;
    default:
      return 6;
  }
}

RewardLists RewardLists::Game() {
  // Filled by position, so the order must match the fields of RewardLists; swapping two of the
  // skin mark lists would still compile. Counts are copied at this call, while the lists are
  // reached by pointer and changed in place.
  return {GameConfig::BgSkin,     GameConfig::EffectSkin,      GameConfig::NoteSkin,      &GameConfig::listSong,
          &GameConfig::listNewBg, &GameConfig::listNewEffects, &GameConfig::listNewNotes, &GameConfig::listNewSongs};
}

bool GrantReward(RewardType type, int rewardId, Vector2Int songRewardId) {
  return GrantReward(type, rewardId, songRewardId, RewardLists::Game());
}

bool GrantReward(RewardType type, int rewardId, Vector2Int songRewardId, const RewardLists& lists) {
  if (type == RewardType::BG || type == RewardType::EFFECT || type == RewardType::NOTE)
    return GrantSkin(type, rewardId, lists);
  if (IsSongReward(type)) return GrantSong(type, songRewardId, lists);
  engine::log::Error("prize kind {} is not a RewardType; nothing granted", static_cast<int32_t>(type));
  return false;
}

std::string BackgroundPicturePath(int index) { return "Background/week" + std::to_string(index); }
std::string NoteSkinSetPath(int index) { return "Notes/Note" + std::to_string(index); }
// Index 3 gives "Note3 2 click", a state in the set "Notes/Note3".
std::string NoteRewardState(int index) { return "Note" + std::to_string(index) + " 2 click"; }
std::string EffectSetPath(int index) { return "Effects/effect" + std::to_string(index); }
std::string EffectRewardState(int index) { return "effect" + std::to_string(index) + " 0"; }
