#pragma once
// Names of the selection hub's nodes that scripts tap or read; they stay stable.
//   tap Mod_<mod> / ModUnlock_<mod>          a mod card / its rewarded-ad unlock button
//   tap Song_<full song name>                a song row (the row node itself is named after the song)
//   tap PlayButton / UnlockButton / GachaButton
//   expect-text SongName COWARD; CategoryName TRENDING; CoinCount 15
//   expect-text SongInfo 1:12 · 150 BPM       the selected song's length and tempo (once loaded)
//   expect-text SongBestRating_<song> SSS     a won song's best (SongBestAccuracy_<song> 100%)
//   tap CategoryBanner                       the category header: opens the category popup
//   tap Category_<category> / CategoryUnlock_<category> / CategoryClose
//                                            a category of the popup / the lock cover over it, which
//                                            unlocks it for a rewarded video / the popup's close
//   expect-active CategoryCheck_<category>   its selection mark (CategoryUnlock_: its lock)
//   at-audio Voice 1.5 ...                   the preview's vocal track ("Inst": the instrumental)
#include <string>
#include <string_view>

namespace selectnames {

inline constexpr const char* kScene = "SelectMod";
inline constexpr const char* kController = "SelectModSceneController";
inline constexpr const char* kPlayButton = "PlayButton";
inline constexpr const char* kUnlockButton = "UnlockButton";
inline constexpr const char* kGachaButton = "GachaButton";
inline constexpr const char* kUnlockPlayPanel = "UnlockPlayPanel";
inline constexpr const char* kSongName = "SongName";
inline constexpr const char* kSongInfo = "SongInfo";
inline constexpr const char* kCategoryName = "CategoryName";
inline constexpr const char* kCategoryBanner = "CategoryBanner";
inline constexpr const char* kCategoryPopup = "CategoryPopup";
inline constexpr const char* kCategoryClose = "CategoryClose";
inline constexpr const char* kCoinCount = "CoinCount";
inline constexpr const char* kModScroll = "ModScroll";
inline constexpr const char* kModList = "ModItems";
inline constexpr const char* kSongScroll = "SongScroll";
inline constexpr const char* kSongList = "SongItems";
inline constexpr const char* kBackground = "Background";
inline constexpr const char* kCharHolder = "CharHolder";
inline constexpr const char* kCharLock = "CharLock";
inline constexpr const char* kVoice = "Voice";
inline constexpr const char* kInst = "Inst";

// Children of a mod card, renamed with the card.
inline std::string ModCard(std::string_view mod) { return "Mod_" + std::string(mod); }
inline std::string ModUnlock(std::string_view mod) { return "ModUnlock_" + std::string(mod); }
inline std::string ModCheck(std::string_view mod) { return "ModCheck_" + std::string(mod); }
// Children of a song row, renamed with the row.
inline std::string SongRow(std::string_view song) { return "Song_" + std::string(song); }
inline std::string SongLock(std::string_view song) { return "SongLock_" + std::string(song); }
inline std::string SongBadge(std::string_view song) { return "SongNew_" + std::string(song); }
inline std::string SongTitle(std::string_view song) { return "SongTitle_" + std::string(song); }
inline std::string SongBest(std::string_view song) { return "SongBest_" + std::string(song); }
inline std::string SongBestRating(std::string_view song) { return "SongBestRating_" + std::string(song); }
inline std::string SongBestAccuracy(std::string_view song) { return "SongBestAccuracy_" + std::string(song); }

// Parts of a category popup item, renamed with the category it shows.
inline std::string CategoryItem(std::string_view c) { return "Category_" + std::string(c); }
inline std::string CategoryUnlock(std::string_view c) { return "CategoryUnlock_" + std::string(c); }
inline std::string CategoryCheck(std::string_view c) { return "CategoryCheck_" + std::string(c); }

}  // namespace selectnames
