#pragma once
// The sound test "MainSceneAlphabetTestSound": a row of letter characters (FilterItem cells);
// tapping one shows it large and plays its voice; a second row (CharacterFilter cells) shows it
// through one of the colour filters. Characters cost 5 coins and filters 2, once, unless free.
//
// One per scene, reached through Instance(). The scene builder wires the fields.
#include "engine/audio/Clip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
class Material;
}
class AudioManager;
class CharacterFilter;
class FilterItem;

class GameManagerAlphabetTest : public engine::Component {
 public:
  static GameManagerAlphabetTest* Instance() { return instance_; }

  std::vector<engine::audio::ClipPtr> listSound;                          // by clip name; the last is the long clip
  std::vector<engine::Node*> m_listTemplate;                              // named like their characters
  std::vector<std::shared_ptr<const engine::render::Sprite>> m_listIcon;  // named like the characters
  std::vector<std::shared_ptr<engine::render::Material>> m_listMaterial;  // filter index = position
  engine::Node* m_filterParent = nullptr;
  // Makes one filter cell under the row (the scene's cell template).
  std::function<CharacterFilter*(engine::Node* row)> m_filterTemplate;
  std::vector<FilterItem*> m_listChar;
  engine::Node* parentItem = nullptr;
  std::vector<engine::Node*> listCharacter;    // shown with a filter
  std::vector<engine::Node*> listCharacterOG;  // shown without
  std::vector<CharacterFilter*> listFilter;
  std::vector<std::string> listUnlockDefault{"a", "b", "c", "charles_1"};
  // Phones sell the characters outside listUnlockDefault; off phones every character is free. The
  // desktop game ships the phone's economy, so this stays on unless a screen says otherwise.
  bool phonePricing = true;
  AudioManager* audioManager = nullptr;
  std::string selectedCharacter;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Algorithms of the two cells' taps.
  void OnCharacterClick(FilterItem& cell);
  void OnFilterClick(CharacterFilter& cell);
  // Shows the character with its chosen filter and rebuilds the filter row.
  void SelectCharacter(const std::string& name);
  // Shows the character with the filter (nullptr: none) and plays its voice.
  void ShowCharacter(const std::string& name, const std::shared_ptr<engine::render::Material>& filter);
  void PlayVoice(const std::string& name);
  bool IsCharacterUnlocked(const std::string& name, const std::string& keyLock) const;
  const engine::Node* ShownCharacter() const;

 private:
  engine::audio::ClipPtr Clip(const std::string& name) const;
  std::shared_ptr<const engine::render::Sprite> Icon(const std::string& name) const;
  static GameManagerAlphabetTest* instance_;
};
