#pragma once
// The rules of the selection hub's two lists, apart from the scene so they can be checked alone:
// which category's mods the strip shows, which of them in what order, and the order of a mod's songs.
// The hub asks the store whether each name is unlocked and passes the answer in as a predicate.
#include "game/core/GameConfig.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selection {

using IsUnlocked = std::function<bool(const std::string& name)>;

// The last category (in catalog order) that lists `mod`; `current` when none lists it.
std::string CategoryOfMod(const std::vector<Category>& categories, std::string_view mod, std::string_view current);
// The category's mods that are switched on (in `switchedOn`), unlocked ones first; each group keeps
// the category's order. A mod switched off gets no place, so the others close up.
StringList ModStripOrder(const StringList& categoryMods, const StringList& switchedOn, const IsUnlocked& unlocked);
// The mod a category opens on: its first mod that is switched on (a mod of the catalog may be
// switched off remotely); "" when none of them is.
std::string FirstSwitchedOnMod(const StringList& categoryMods, const StringList& switchedOn);
// The names, unlocked ones first; each group keeps the given order (a mod's song list).
StringList UnlockedFirst(const StringList& names, const IsUnlocked& unlocked);
// Position of `name` in `list`; -1 when it is not there.
int IndexOf(const StringList& list, std::string_view name);
// ASCII letters in upper case, every other byte as it is (UTF-8 text stays valid).
std::string UpperCase(std::string_view text);
// The hub's line of a song's length and tempo: "1:12  |  150 BPM" (a tempo that is not whole keeps
// one decimal). Without a usable tempo only the length; without a usable length, "".
std::string SongInfoLine(double lengthSeconds, std::optional<double> bpm);

}  // namespace selection
