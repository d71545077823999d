#pragma once
// The content check of the shop's three families (backgrounds, note skins, hit effects) in a built-in
// folder: every item the shop and the battle ask for is there under its names and states, and no two
// items of a family look alike. Each item is drawn small as the shop shows it (a background's
// picture; a note skin's four pressed arrows; an effect's burst on the four lanes, mid-way), and two
// items whose drawings differ by less than kLookAlike (their differences relative to what they draw,
// CosmeticsCheck.cpp) are reported. The drawings of all items make a contact sheet.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace pack {

// Two drawings closer than this look alike to a player: 0 is the same drawing, 1 nothing in common.
inline constexpr double kLookAlike = 0.2;

struct CosmeticsCheckOptions {
  bool complete = false;               // every index of every family must be there (the full content)
  std::filesystem::path contactSheet;  // when set: the sheet is written there (PNG)
};

// Reports each problem through `problem`; answers the number of items checked. The sheet's rows:
// backgrounds 0..6, then note skins 4 to a row (lanes left to right), then effects the same way.
int CheckCosmetics(const std::filesystem::path& builtinDir, const CosmeticsCheckOptions& options,
                   const std::function<void(const std::string&)>& problem, std::ostream& log);

}  // namespace pack
