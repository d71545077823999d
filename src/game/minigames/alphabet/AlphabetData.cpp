/*
 * Reads the dress-up configuration and keeps the player's choices in the preference store. The key
 * builders serve both reading and writing, so a stored selection is found again under the same
 * name. Parse accepts only a document with at least one letter and two categories, and
 * WriteFirstRunDefaults relies on that when it takes the first letter.
 */
#include "game/minigames/alphabet/AlphabetData.h"

#include "engine/store/PreferenceStore.h"

#include <nlohmann/json.hpp>

namespace alphabetkeys {

std::string Selection(std::string_view letter, std::string_view categoryId) {
  return std::string(letter) + "_" + std::string(categoryId);
}

std::string LetterUnlock(std::string_view letter) { return "Unlock_" + std::string(letter); }

std::string ItemUnlock(std::string_view letter, std::string_view categoryId, std::string_view itemId) {
  // Extends the selection key: letter A, category eye and item 3 give "A_eye_3".
  return Selection(letter, categoryId) + "_" + std::string(itemId);
}

}  // namespace alphabetkeys

std::optional<AlphabetConfig> AlphabetConfig::Parse(std::string_view text, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<AlphabetConfig> {
    if (error) *error = why;
    return std::nullopt;
  };
  // The last argument turns exceptions off; bad syntax gives a discarded value, tested next.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  AlphabetConfig config;
  // Appends while it checks, so a failure leaves a partly filled list; the callers then drop the
  // whole config.
  auto strings = [](const nlohmann::json& list, std::vector<std::string>& out) {
    if (!list.is_array()) return false;
    for (const auto& s : list) {
      if (!s.is_string() || s.get<std::string>().empty()) return false;
      out.push_back(s.get<std::string>());
    }
    return true;
  };
  if (!doc.contains("letters") || !strings(doc["letters"], config.letters) || config.letters.empty())
    return fail("\"letters\" must be a list of names");
  if (!doc.contains("categories") || !doc["categories"].is_array() || doc["categories"].size() < 2)
    return fail("\"categories\" must list the eye and the mouth category");
  for (const auto& c : doc["categories"]) {
    Category category;
    if (!c.is_object() || !c.contains("id") || !c["id"].is_string() || c["id"].get<std::string>().empty())
      return fail("a category has no \"id\"");
    category.id = c["id"].get<std::string>();
    // Items may be missing: the category then stays empty and gets no first-run defaults.
    if (c.contains("items") && !strings(c["items"], category.items))
      return fail("a category's \"items\" are not names");
    config.categories.push_back(std::move(category));
  }
  return config;
}

std::string ReadSelection(const engine::store::PreferenceStore& store, std::string_view letter,
                          std::string_view categoryId) {
  return store.GetString(alphabetkeys::Selection(letter, categoryId), "1");
}

void WriteFirstRunDefaults(const AlphabetConfig& config, engine::store::PreferenceStore& store) {
  if (store.GetInt(alphabetkeys::kSetDefaultData, 0) == 1) return;
  store.SetInt(alphabetkeys::LetterUnlock(config.letters.front()), 1);
  for (const std::string& letter : config.letters) {
    for (const AlphabetConfig::Category* c : {config.Eye(), config.Mouth()}) {
      if (!c || c->items.empty()) continue;
      store.SetInt(alphabetkeys::ItemUnlock(letter, c->id, c->items.front()), 1);
      store.SetString(alphabetkeys::Selection(letter, c->id), c->items.front());
    }
  }
  // Written last, so a run broken off earlier starts over the next time.
  store.SetInt(alphabetkeys::kSetDefaultData, 1);
}

int WrapIndex(int pos, int step, int size) {
  if (size <= 0) return 0;
  // In C++ the remainder keeps the sign of the dividend, hence the added size: from 0 by -1 with
  // size 26, -1 + 26 gives 25.
  return ((pos + step) % size + size) % size;
}
