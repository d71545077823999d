#pragma once
// The process-wide game state: the current selection, coins in memory, playground switches, new-item
// marks, the battle's pause flag, the current song's loaded content and the content catalog.
// Static members only; every scene reads and writes the same values for the whole process. Nothing
// here is stored except the coin balance, which changes only through UpdateCoin.
//
// Catalog: the per-mod lists (listSong + suffix, listDadChar + suffix, ...) are complete before main and
// never change. The five active lists start empty; start-up switches mods on through ModsConfig, which
// appends a mod's key and its four per-mod lists (the objects themselves), and nothing changes them after.
// Do not read the catalog from another static initialiser: it may not be built yet.
// The catalog's members (the lists, the skin counts, FindCategory, ParseSongname) are defined in
// GameConfig.Catalog.cpp, library game_catalog, which the content tools link without the rest.
//
// Selection invariant kept by every writer of SelectingSongId: 0 <= x < listMod.size() and
// 0 <= y < listSong[x].size(). The getters assert it.
#include "game/core/ListRefs.h"
#include "game/core/TestData.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A (mod index, song index) pair.
struct Vector2Int {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

// One entry of the ordered category map: its name and its mod keys (not all of them need be switched on).
struct Category {
  std::string name;
  StringList mods;
};

class GameConfig {
 public:
  GameConfig() = delete;

  // --- state ---
  static std::vector<int> listNewBg;       // background indices won and not yet seen in the shop
  static std::vector<int> listNewNotes;    // note-skin indices, same life cycle
  static std::vector<int> listNewEffects;  // hit-effect indices, same life cycle
  static StringList listNewSongs;          // song names won as prizes and not yet played
  static int BgSkin;                       // 7 stage backgrounds
  static int NoteSkin;                     // 44 note skins
  static int EffectSkin;                   // 35 hit-effect skins
  static int Coin;                         // coin balance; change it through UpdateCoin only
  static bool TurnOnBgMusic;               // playground: instrumental audible
  static bool TurnOnBf;                    // playground: player character shown instead of the opponent
  static bool EquiptOnGacha;               // last position of the reward window's equip switch
  static bool OnTest2;                     // the playground opens on its second tab
  static bool BattleAsDad;                 // the player takes the opponent's part
  static Vector2Int SelectingSongId;       // x = mod index in listMod, y = song index in that mod
  static std::string defaultCategory;      // "TRENDING", unlocked from the first start
  static std::string SelectingCategory;    // category the selection scene shows
  static std::map<std::string, int> listPlayingDadSectionIdx;  // per song: tab 2 section reached (opponent)
  static std::map<std::string, int> listPlayingBfSectionIdx;   // the same with the player character
  static std::string LastScene;                                // scene active when the scene loader last began a change
  static bool BattlePause;                                     // notes and the battle clocks stand still
  static TestData CurrentTestData;                             // the current song's loaded tracks and templates

  // --- catalog: active lists (parallel, one entry per switched-on mod) ---
  static StringList listMod;
  static ListRefs listSong;
  static ListRefs listDadChar;
  static ListRefs listBfChar;
  static ListRefs listGfChar;  // "" where a song has no side character

  // --- catalog: fixed lists ---
  static const std::vector<Category> listCategory;  // TRENDING, POPULAR, VANILLA, GAME
  static const StringList listSongNoBG;             // songs without an instrumental track
  static const StringList listCharToSwap;           // characters that may take over a side mid-battle
  // The mod keys of a category; nullptr when there is no such category.
  static const StringList* FindCategory(std::string_view name);

  // Per-mod lists, in the order of the mod table (ModsConfig.h).
  static const StringList listSongAlphabet, listDadCharAlphabet, listBfCharAlphabet, listGfCharAlphabet;
  static const StringList listSongDoor, listDadCharDoor, listBfCharDoor, listGfCharDoor;
  static const StringList listSongBanBan, listDadCharBanBan, listBfCharBanBan, listGfCharBanBan;
  static const StringList listSongSkibidi, listDadCharSkibidi, listBfCharSkibidi, listGfCharSkibidi;
  static const StringList listSongRainbow, listDadCharRainbow, listBfCharRainbow, listGfCharRainbow;
  static const StringList listSongRainbow2, listDadCharRainbow2, listBfCharRainbow2, listGfCharRainbow2;
  static const StringList listSongRainbow3, listDadCharRainbow3, listBfCharRainbow3, listGfCharRainbow3;
  static const StringList listSongSonic, listDadCharSonic, listBfCharSonic, listGfCharSonic;
  static const StringList listSongTails, listDadCharTails, listBfCharTails, listGfCharTails;
  static const StringList listSongTailsGetTrolled, listDadCharTailsGetTrolled, listBfCharTailsGetTrolled,
      listGfCharTailsGetTrolled;
  static const StringList listSongOriginal, listDadCharOriginal, listBfCharOriginal, listGfCharOriginal;
  static const StringList listSongBside, listDadCharBside, listBfCharBside, listGfCharBside;
  static const StringList listSongCside, listDadCharCside, listBfCharCside, listGfCharCside;
  static const StringList listSongB3, listDadCharB3, listBfCharB3, listGfCharB3;
  static const StringList listSongNeo, listDadCharNeo, listBfCharNeo, listGfCharNeo;
  static const StringList listSongGarcello, listDadCharGarcello, listBfCharGarcello, listGfCharGarcello;
  static const StringList listSongBob, listDadCharBob, listBfCharBob, listGfCharBob;
  static const StringList listSongTricky, listDadCharTricky, listBfCharTricky, listGfCharTricky;
  static const StringList listSongAgoti, listDadCharAgoti, listBfCharAgoti, listGfCharAgoti;
  static const StringList listSongEntity, listDadCharEntity, listBfCharEntity, listGfCharEntity;
  static const StringList listSongTabi, listDadCharTabi, listBfCharTabi, listGfCharTabi;
  static const StringList listSongWhitty, listDadCharWhitty, listBfCharWhitty, listGfCharWhitty;
  static const StringList listSongWhittyDE, listDadCharWhittyDE, listBfCharWhittyDE, listGfCharWhittyDE;
  static const StringList listSongNonsense, listDadCharNonsense, listBfCharNonsense, listGfCharNonsense;
  static const StringList listSongGalaxy, listDadCharGalaxy, listBfCharGalaxy, listGfCharGalaxy;
  static const StringList listSongHuggy, listDadCharHuggy, listBfCharHuggy, listGfCharHuggy;
  static const StringList listSongMFM, listDadCharMFM, listBfCharMFM, listGfCharMFM;
  static const StringList listSongImpostorV3, listDadCharImpostorV3, listBfCharImpostorV3, listGfCharImpostorV3;
  static const StringList listSongIndieCross, listDadCharIndieCross, listBfCharIndieCross, listGfCharIndieCross;
  static const StringList listSongAmanda, listDadCharAmanda, listBfCharAmanda, listGfCharAmanda;

  // --- selection ---
  static const std::string& GetCurrentMod();
  static const std::string& GetCurrentSong();  // full song name
  static const std::string& GetCurrentDad();
  static const std::string& GetCurrentBf();
  static const std::string& GetCurrentGf();  // "" when the song has none
  // Opponent of the first song of that exact name, in listMod order; "" when no active mod has it.
  static std::string GetDadBySong(std::string_view songName);
  // The name under which a song's chart and audio are filed (variants share one).
  static std::string ParseSongname(std::string_view songName);
  // Move the selection one song on / back, wrapping across mods and around the list.
  static void Next();
  static void Prev();
  // The same, skipping songs without a player character and songs whose mod or song the player has
  // not unlocked (UNLOCK_MOD, UNLOCK_SONG); with none to go to, the selection stays.
  static void NextBattle();
  static void PrevBattle();
  // The current song's mod and the song itself are unlocked.
  static bool CurrentBattleUnlocked();

  // --- coins ---
  // Reports a coin source (amount >= 1) or sink (otherwise, |amount|) to analytics with itemId as item id
  // and type, adds the amount (no lower bound: callers check first), stores COIN, dispatches UpdateCoinSignal.
  static void UpdateCoin(int _value, const std::string& itemId);
};
