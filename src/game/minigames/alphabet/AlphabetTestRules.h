#pragma once
// The sound test's rules, without nodes: store keys, what is unlocked, which voice a character
// speaks, where a new character stands, the cost badge's colours and the screen fitting.
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::store {
class PreferenceStore;
}

namespace alphabettest {

inline constexpr const char* kCharacterKeyDefault = "item_480598430598340950";  // + character name
inline constexpr int kCharacterCost = 5;
inline constexpr int kFilterCost = 2;
inline constexpr double kSnippetSec = 0.15;

std::string FilterBoughtKey(std::string_view character, int filterIndex);  // "Filter3490034580_" + name + "_" + index
std::string FilterSelectedKey(std::string_view character);                 // "FillterSelected" + name

// Free by default: on phones the listed ones; elsewhere (phonePricing false) every character.
bool IsCharacterUnlocked(const engine::store::PreferenceStore& store, std::string_view character,
                         std::string_view keyLock, const std::vector<std::string>& listUnlockDefault,
                         bool phonePricing);
// Filter 0, every filter of a free-by-default character, or a bought one.
bool IsFilterUnlocked(const engine::store::PreferenceStore& store, std::string_view character, int filterIndex,
                      const std::vector<std::string>& listUnlockDefault);

// What a character says: a snippet of the long clip (music player) or a one-shot of a named clip.
struct Voice {
  enum class Kind { None, Snippet, Effect } kind = Kind::None;
  double startSec = 0;  // Snippet
  std::string clip;     // Effect: the clip's name
};
Voice VoiceOf(std::string_view character);

// Local position of a new instance of the character ("k" and "x" stand aside).
engine::Vec3 SpawnPosition(std::string_view character);

struct BadgeLook {
  engine::Color text;
  bool enough;
};
BadgeLook CostBadge(int coins, int cost);

// Interface scaler: match height (1) when the screen is at least as wide as the reference, else width (0).
float CanvasMatch(float cameraAspect, float referenceWidth = 1080, float referenceHeight = 1920);

}  // namespace alphabettest
