/*
 * Constant tables of exact, case-sensitive names, with lookups that scan them from the front and
 * keep no state.
 */
#include "game/charts/ContentCases.h"

#include <algorithm>
#include <iterator>

namespace content {

namespace {

using enum OpponentTurns;

// Omitted trailing fields stay false. A rainbow row's opponent is matched as part of the key, so
// "Rainbow3D_Blue" opens the song; other Window rows need the whole key.
constexpr SongFamily kFamilies[] = {
    {"friends to your end", Window, "Blue", true},
    {"rainbow 2d vs 3d", Window, "Blue", true, true},
    {"triple trouble", Window, "Tails"},
    {"sidekick", Window, "BeastDark"},
    {"chasing", Window, "TailsHappy"},
    {"bite", Window, "Jumbo_Josh"},
    {"no villains", TakeOver, "SonicGT"},
    {"no b.m", TakeOver, "DripSonic"},
};

constexpr std::string_view kRainbowVariants[] = {
    "friends to your end rainbow",
    "friends to your end 2D rainbow",
    "rainbow 2d vs 3d rainbow",
};

constexpr std::string_view kSideCharacterKeys[] = {"gf", "gf_bside", "gf_neo", "GF_assets_b3"};

template <typename List>
bool Lists(const List& list, std::string_view name) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

}  // namespace

// The pointer refers to a constant table row, so it stays valid and must not be freed.
const SongFamily* FamilyOf(std::string_view song) {
  for (const SongFamily& f : kFamilies)
    if (f.song == song) return &f;
  return nullptr;
}

bool IsRainbowVariant(std::string_view fullSongName) { return Lists(kRainbowVariants, fullSongName); }

bool IsSideCharacterKey(std::string_view key) { return Lists(kSideCharacterKeys, key); }

}  // namespace content
