/*
 * Answers the sound test's questions from the arguments alone: nothing here changes state, and the
 * store is only read. The unlock checks combine free defaults with purchases looked up under the
 * built keys, while the other functions map a name or a few numbers to a voice, place, colour or
 * scale.
 */
#include "game/minigames/alphabet/AlphabetTestRules.h"

#include "engine/store/PreferenceStore.h"

#include <algorithm>

namespace alphabettest {

std::string FilterBoughtKey(std::string_view character, int filterIndex) {
  return "Filter3490034580_" + std::string(character) + "_" + std::to_string(filterIndex);
}

// The spelling is part of the stored key; changing it would lose saved selections.
std::string FilterSelectedKey(std::string_view character) { return "FillterSelected" + std::string(character); }

namespace {
bool Listed(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

bool IsCharacterUnlocked(const engine::store::PreferenceStore& store, std::string_view character,
                         std::string_view keyLock, const std::vector<std::string>& listUnlockDefault,
                         bool phonePricing) {
  if (!phonePricing || Listed(listUnlockDefault, character)) return true;
  // Only a stored 1 counts as bought.
  return store.GetInt(std::string(keyLock) + std::string(character), 0) == 1;
}

bool IsFilterUnlocked(const engine::store::PreferenceStore& store, std::string_view character, int filterIndex,
                      const std::vector<std::string>& listUnlockDefault) {
  // Takes no phonePricing, so off phones too a filter above 0 must be listed or bought.
  return filterIndex == 0 || Listed(listUnlockDefault, character) ||
         store.GetInt(FilterBoughtKey(character, filterIndex), 0) == 1;
}

Voice VoiceOf(std::string_view character) {
  if (character.find("charles") != std::string_view::npos) {
    static const std::pair<const char*, double> kStarts[] = {{"charles_1", 16.41175},
                                                             {"charles_2", 12},
                                                             {"charles_3", 12.70588},
                                                             {"charles_4", 13.23529},
                                                             {"charles_5", 13.05881}};
    for (const auto& [name, start] : kStarts)
      if (character == name) return {Voice::Kind::Snippet, start, {}};
    // A name that contains "charles" but is not in the table stays silent and never becomes an
    // effect.
    return {};
  }
  // Cuts at the first dash, "a-2" giving "a"; without a dash the whole name stays.
  return {Voice::Kind::Effect, 0, std::string(character.substr(0, character.find('-')))};
}

engine::Vec3 SpawnPosition(std::string_view character) {
  if (character == "k") return {-0.83f, 0, 0};
  if (character == "x") return {0, -0.8f, 0};
  return {0, 0, 0};
}

BadgeLook CostBadge(int coins, int cost) {
  // Having exactly the cost is enough: 5 coins for 5 shows white.
  return coins < cost ? BadgeLook{{1, 0, 0, 1}, false} : BadgeLook{engine::Color::White(), true};
}

float CanvasMatch(float cameraAspect, float referenceWidth, float referenceHeight) {
  // The default reference is 1080 / 1920 = 0.5625: an aspect of 0.45 gives 0, one of 0.75 gives 1.
  return cameraAspect >= referenceWidth / referenceHeight ? 1.f : 0.f;
}

}  // namespace alphabettest
