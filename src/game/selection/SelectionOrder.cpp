/*
 * Decides what the hub's lists show and in which order, and formats its texts, using only the
 * arguments given. The strip is first filtered by IndexOf against the switched-on mods and then
 * sorted by UnlockedFirst, which the song list uses directly. The inputs are left untouched and
 * the results are new values.
 */
#include "game/selection/SelectionOrder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace selection {

std::string CategoryOfMod(const std::vector<Category>& categories, std::string_view mod, std::string_view current) {
  std::string found(current);
  for (const Category& category : categories)
    for (const std::string& name : category.mods)
      if (name == mod) found = category.name;  // a later category wins
  return found;
}

StringList ModStripOrder(const StringList& categoryMods, const StringList& switchedOn, const IsUnlocked& unlocked) {
  StringList on;
  for (const std::string& mod : categoryMods)
    if (IndexOf(switchedOn, mod) >= 0) on.push_back(mod);
  return UnlockedFirst(on, unlocked);
}

std::string FirstSwitchedOnMod(const StringList& categoryMods, const StringList& switchedOn) {
  for (const std::string& mod : categoryMods)
    if (IndexOf(switchedOn, mod) >= 0) return mod;
  return {};
}

StringList UnlockedFirst(const StringList& names, const IsUnlocked& unlocked) {
  StringList out = names;
  // The partition is stable: A locked, B open, C locked, D open becomes B, D, A, C.
  std::stable_partition(out.begin(), out.end(), [&](const std::string& s) { return unlocked(s); });
  return out;
}

int IndexOf(const StringList& list, std::string_view name) {
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string SongInfoLine(double lengthSeconds, std::optional<double> bpm) {
  // Also rejects NaN and infinity, which lround could not turn into a usable number.
  if (!std::isfinite(lengthSeconds) || lengthSeconds <= 0 || lengthSeconds >= 360000) return "";
  // Rounded before splitting, so 71.6 s gives 72 and "1:12". Minutes are not carried into hours:
  // 3700 s reads "61:40".
  const long total = std::lround(lengthSeconds);
  std::string line = fmt::format("{}:{:02}", total / 60, total % 60);
  if (bpm && std::isfinite(*bpm) && *bpm > 0 && *bpm < 10000) {
    // Rounding to tenths comes before the test for a whole number, so 149.96 prints as "150" and
    // 127.53 as "127.5".
    const double tenths = std::round(*bpm * 10) / 10;
    line +=
        tenths == std::floor(tenths) ? fmt::format("  |  {:.0f} BPM", tenths) : fmt::format("  |  {:.1f} BPM", tenths);
  }
  return line;
}

}  // namespace selection
