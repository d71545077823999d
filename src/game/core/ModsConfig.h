#pragma once
// The mod table and switching mods on and off. Switching a mod on appends its key to GameConfig::listMod
// and its four per-mod lists (songs, opponents, player characters, side characters) to listSong,
// listDadChar, listBfChar and listGfChar, so the five lists keep one index per mod. Start-up adds the
// built-in mods, then the mods the switch document names or, failing that, AddModDefault().
#include "game/core/ListRefs.h"

#include <span>
#include <string_view>

enum class ModAvailability {
  BuiltIn,     // on at every start unless the switch document turns it off
  Fallback,    // on through the switch document, or when the document cannot be fetched
  SwitchOnly,  // on only through the switch document
};

struct ModEntry {
  std::string_view key;       // the key in listMod ("Trolled" for the TailsGetTrolled lists)
  std::string_view category;  // the category the mod is listed under
  ModAvailability availability;
  const StringList& songs;
  const StringList& dads;
  const StringList& bfs;
  const StringList& gfs;
};

class ModsConfig {
 public:
  ModsConfig() = delete;

  // All 30 mods in the order of the remote switches.
  static std::span<const ModEntry> Mods();
  // The mod with that key (exact); nullptr when there is none.
  static const ModEntry* FindMod(std::string_view key);

  // Switches the mod on (appends it). An unknown key logs one error line and changes nothing (false).
  static bool AddMod(std::string_view key);
  // Switches the mod off (removes its index from the five lists); false when it is not on.
  static bool RemoveMod(std::string_view key);
  // Empties the five active lists (start-up, before switching the built-in mods on).
  static void ClearActive();
  // The built-in fallback list: the 21 fallback mods, in table order, after whatever is already on.
  static void AddModDefault();
};
