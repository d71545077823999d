/*
 * Holds the table that ties a mod key to its category, availability and four content lists, and
 * edits the active lists in GameConfig from it. Adding looks the key up in the table and appends
 * to five lists; removing finds the key's position in listMod and erases that position from all
 * five. The shared index is the only link between a mod and its songs and characters, so a change
 * to one list must be made to the other four as well. At start-up ClearActive comes first, then
 * the built-in mods, then the switched or fallback ones.
 */
#include "game/core/ModsConfig.h"

#include "engine/core/Log.h"
#include "game/core/GameConfig.h"

#include <algorithm>

namespace {

// clang-format off
const ModEntry kMods[] = {
    {"Alphabet", "TRENDING", ModAvailability::BuiltIn, GameConfig::listSongAlphabet, GameConfig::listDadCharAlphabet, GameConfig::listBfCharAlphabet, GameConfig::listGfCharAlphabet},
    {"Door", "TRENDING", ModAvailability::BuiltIn, GameConfig::listSongDoor, GameConfig::listDadCharDoor, GameConfig::listBfCharDoor, GameConfig::listGfCharDoor},
    {"BanBan", "TRENDING", ModAvailability::BuiltIn, GameConfig::listSongBanBan, GameConfig::listDadCharBanBan, GameConfig::listBfCharBanBan, GameConfig::listGfCharBanBan},
    {"Skibidi", "TRENDING", ModAvailability::Fallback, GameConfig::listSongSkibidi, GameConfig::listDadCharSkibidi, GameConfig::listBfCharSkibidi, GameConfig::listGfCharSkibidi},
    {"Rainbow", "TRENDING", ModAvailability::Fallback, GameConfig::listSongRainbow, GameConfig::listDadCharRainbow, GameConfig::listBfCharRainbow, GameConfig::listGfCharRainbow},
    {"Rainbow2", "TRENDING", ModAvailability::Fallback, GameConfig::listSongRainbow2, GameConfig::listDadCharRainbow2, GameConfig::listBfCharRainbow2, GameConfig::listGfCharRainbow2},
    {"Rainbow3", "TRENDING", ModAvailability::Fallback, GameConfig::listSongRainbow3, GameConfig::listDadCharRainbow3, GameConfig::listBfCharRainbow3, GameConfig::listGfCharRainbow3},
    {"Sonic", "POPULAR", ModAvailability::Fallback, GameConfig::listSongSonic, GameConfig::listDadCharSonic, GameConfig::listBfCharSonic, GameConfig::listGfCharSonic},
    {"Tails", "POPULAR", ModAvailability::Fallback, GameConfig::listSongTails, GameConfig::listDadCharTails, GameConfig::listBfCharTails, GameConfig::listGfCharTails},
    {"Trolled", "POPULAR", ModAvailability::Fallback, GameConfig::listSongTailsGetTrolled, GameConfig::listDadCharTailsGetTrolled, GameConfig::listBfCharTailsGetTrolled, GameConfig::listGfCharTailsGetTrolled},
    {"Original", "VANILLA", ModAvailability::Fallback, GameConfig::listSongOriginal, GameConfig::listDadCharOriginal, GameConfig::listBfCharOriginal, GameConfig::listGfCharOriginal},
    {"Bside", "VANILLA", ModAvailability::Fallback, GameConfig::listSongBside, GameConfig::listDadCharBside, GameConfig::listBfCharBside, GameConfig::listGfCharBside},
    {"Cside", "VANILLA", ModAvailability::Fallback, GameConfig::listSongCside, GameConfig::listDadCharCside, GameConfig::listBfCharCside, GameConfig::listGfCharCside},
    {"B3", "VANILLA", ModAvailability::Fallback, GameConfig::listSongB3, GameConfig::listDadCharB3, GameConfig::listBfCharB3, GameConfig::listGfCharB3},
    {"Neo", "VANILLA", ModAvailability::Fallback, GameConfig::listSongNeo, GameConfig::listDadCharNeo, GameConfig::listBfCharNeo, GameConfig::listGfCharNeo},
    {"Garcello", "POPULAR", ModAvailability::Fallback, GameConfig::listSongGarcello, GameConfig::listDadCharGarcello, GameConfig::listBfCharGarcello, GameConfig::listGfCharGarcello},
    {"Bob", "POPULAR", ModAvailability::Fallback, GameConfig::listSongBob, GameConfig::listDadCharBob, GameConfig::listBfCharBob, GameConfig::listGfCharBob},
    {"Tricky", "POPULAR", ModAvailability::Fallback, GameConfig::listSongTricky, GameConfig::listDadCharTricky, GameConfig::listBfCharTricky, GameConfig::listGfCharTricky},
    {"Agoti", "POPULAR", ModAvailability::Fallback, GameConfig::listSongAgoti, GameConfig::listDadCharAgoti, GameConfig::listBfCharAgoti, GameConfig::listGfCharAgoti},
    {"Entity", "POPULAR", ModAvailability::Fallback, GameConfig::listSongEntity, GameConfig::listDadCharEntity, GameConfig::listBfCharEntity, GameConfig::listGfCharEntity},
    {"Tabi", "POPULAR", ModAvailability::Fallback, GameConfig::listSongTabi, GameConfig::listDadCharTabi, GameConfig::listBfCharTabi, GameConfig::listGfCharTabi},
    {"Whitty", "POPULAR", ModAvailability::Fallback, GameConfig::listSongWhitty, GameConfig::listDadCharWhitty, GameConfig::listBfCharWhitty, GameConfig::listGfCharWhitty},
    {"WhittyDE", "POPULAR", ModAvailability::Fallback, GameConfig::listSongWhittyDE, GameConfig::listDadCharWhittyDE, GameConfig::listBfCharWhittyDE, GameConfig::listGfCharWhittyDE},
    {"Nonsense", "VANILLA", ModAvailability::Fallback, GameConfig::listSongNonsense, GameConfig::listDadCharNonsense, GameConfig::listBfCharNonsense, GameConfig::listGfCharNonsense},
    {"Galaxy", "POPULAR", ModAvailability::SwitchOnly, GameConfig::listSongGalaxy, GameConfig::listDadCharGalaxy, GameConfig::listBfCharGalaxy, GameConfig::listGfCharGalaxy},
    {"Huggy", "GAME", ModAvailability::SwitchOnly, GameConfig::listSongHuggy, GameConfig::listDadCharHuggy, GameConfig::listBfCharHuggy, GameConfig::listGfCharHuggy},
    {"MFM", "VANILLA", ModAvailability::SwitchOnly, GameConfig::listSongMFM, GameConfig::listDadCharMFM, GameConfig::listBfCharMFM, GameConfig::listGfCharMFM},
    {"ImpostorV3", "GAME", ModAvailability::SwitchOnly, GameConfig::listSongImpostorV3, GameConfig::listDadCharImpostorV3, GameConfig::listBfCharImpostorV3, GameConfig::listGfCharImpostorV3},
    {"IndieCross", "GAME", ModAvailability::SwitchOnly, GameConfig::listSongIndieCross, GameConfig::listDadCharIndieCross, GameConfig::listBfCharIndieCross, GameConfig::listGfCharIndieCross},
    {"Amanda", "GAME", ModAvailability::SwitchOnly, GameConfig::listSongAmanda, GameConfig::listDadCharAmanda, GameConfig::listBfCharAmanda, GameConfig::listGfCharAmanda},
};
// clang-format on

}  // namespace

std::span<const ModEntry> ModsConfig::Mods() { return kMods; }

// Linear scan with a case-sensitive comparison, so "Trolled" is found but "trolled" and
// "TailsGetTrolled" are not. The pointer leads into the static table and stays valid for the whole
// process.
const ModEntry* ModsConfig::FindMod(std::string_view key) {
  for (const ModEntry& m : kMods)
    if (m.key == key) return &m;
  return nullptr;
}

// Appends without checking whether the mod is already on: a second call with the same key gives it
// a second index. Callers add each key once per start-up.
bool ModsConfig::AddMod(std::string_view key) {
  const ModEntry* mod = FindMod(key);
  // Checked before the first append, so an unknown key cannot leave the five lists with different
  // lengths.
  if (!mod) {
    engine::log::Error("ModsConfig: no mod with the key \"{}\"", key);
    return false;
  }
  // From here all five lists grow by one. With only Alphabet, Door and BanBan on, adding Skibidi
  // puts its key and its four lists at index 3. Add keeps the address of the per-mod list, while
  // listMod gets its own string.
  GameConfig::listMod.emplace_back(mod->key);
  GameConfig::listSong.Add(mod->songs);
  GameConfig::listDadChar.Add(mod->dads);
  GameConfig::listBfChar.Add(mod->bfs);
  GameConfig::listGfChar.Add(mod->gfs);
  return true;
}

// Looks in the active list, not the table, so an unknown key and a mod that is off both give false
// without a log line. Later mods move down by one: with Alphabet, Door and BanBan on, removing
// Door takes out index 1 and BanBan goes from 2 to 1. SelectingSongId is not adjusted here, so an
// index chosen earlier may then mean another mod.
bool ModsConfig::RemoveMod(std::string_view key) {
  auto& mods = GameConfig::listMod;
  auto it = std::find(mods.begin(), mods.end(), key);
  if (it == mods.end()) return false;
  // Taken before the erase, which invalidates the iterator; the four calls below need the same
  // position.
  const auto index = static_cast<size_t>(it - mods.begin());
  mods.erase(it);
  GameConfig::listSong.RemoveAt(index);
  GameConfig::listDadChar.RemoveAt(index);
  GameConfig::listBfChar.RemoveAt(index);
  GameConfig::listGfChar.RemoveAt(index);
  return true;
}

// Drops only the keys and the references; the per-mod lists themselves stay intact and can be
// added again. Until a mod is added no selection index is valid, and the selection getters assert
// on one.
void ModsConfig::ClearActive() {
  GameConfig::listMod.clear();
  GameConfig::listSong.Clear();
  GameConfig::listDadChar.Clear();
  GameConfig::listBfChar.Clear();
  GameConfig::listGfChar.Clear();
}

// Takes the place of the switch document rather than adding to it, because AddMod would list a mod
// the document had already switched on a second time. After the three built-in mods the fallback
// ones get indices 3 (Skibidi) to 23 (Nonsense). The result of AddMod can be ignored, as the keys
// come from the table it searches.
void ModsConfig::AddModDefault() {
  for (const ModEntry& m : kMods)
    if (m.availability == ModAvailability::Fallback) AddMod(m.key);
}
