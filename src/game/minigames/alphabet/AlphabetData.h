#pragma once
// The dress-up game's data: the item configuration "Data/Config" (letters and the eye and mouth
// categories), a cell's value record, the three view modes, and the store keys and first-run defaults.
// Pure: no nodes; the store is passed in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::store {
class PreferenceStore;
}

struct AlphabetConfig {
  // (Nested: the game state has a Category of its own, the mod categories.)
  struct Category {
    std::string id;                  // used in store keys and icon paths
    std::vector<std::string> items;  // item ids, in cell order
  };

  std::vector<std::string> letters;  // display order; also the rig's skin names
  std::vector<Category> categories;  // 0 eyes, 1 mouths; further entries are ignored

  const Category* Eye() const { return categories.size() > 0 ? &categories[0] : nullptr; }
  const Category* Mouth() const { return categories.size() > 1 ? &categories[1] : nullptr; }
  // Reads the JSON document; nullopt with `error` set when it is not a configuration.
  static std::optional<AlphabetConfig> Parse(std::string_view json, std::string* error);
};

// One cell's value record.
struct ItemData {
  std::string letter, categoryId, itemId;
  bool isUnlock = true;
  bool isSelect = false;
};

namespace GameHelper {
enum class MODE { Normal = 0, Preview = 1, Capture = 2 };
}

namespace alphabetkeys {
inline constexpr const char* kSetDefaultData = "set_default_data";
// letter + "_" + category id: the selected item id (read with default "1").
std::string Selection(std::string_view letter, std::string_view categoryId);
std::string LetterUnlock(std::string_view letter);  // "Unlock_" + letter
std::string ItemUnlock(std::string_view letter, std::string_view categoryId, std::string_view itemId);
}  // namespace alphabetkeys

// The letter's selected item of a category ("1" when none is stored).
std::string ReadSelection(const engine::store::PreferenceStore& store, std::string_view letter,
                          std::string_view categoryId);
// The first-run defaults unless "set_default_data" is 1: the first letter unlocked; for each letter
// and each of the two categories with items, its first item unlocked and selected; then the mark.
void WriteFirstRunDefaults(const AlphabetConfig& config, engine::store::PreferenceStore& store);
// `pos` moved by `step` within [0, size), wrapping at both ends.
int WrapIndex(int pos, int step, int size);
