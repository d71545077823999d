#pragma once
// The sound test's two kinds of cell. FilterItem is a character cell (its node is named like the
// character); CharacterFilter is a colour-filter cell of the shown character. Both show their cost
// badge red on the not-enough colour while the balance is below the cost (refreshed on UpdateCoinSignal).
#include "engine/scene/Component.h"
#include "game/minigames/alphabet/AlphabetTestRules.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::render {
class Material;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// What both kinds share: the lock with its cost badge, and the badge's colours.
class CostCell : public engine::Component {
 public:
  engine::Node* lockObject = nullptr;
  engine::ui::Image* m_icon = nullptr;
  engine::ui::Text* m_textCost = nullptr;
  engine::ui::Image* m_bgCost = nullptr;
  engine::Color m_colorEnought{0.2f, 0.75f, 0.35f, 1};
  engine::Color m_colorNoteEnought{0.35f, 0.3f, 0.4f, 1};
  engine::Node* selectedObj = nullptr;

  virtual int Cost() const = 0;
  void RefreshBadge();
  void Awake() override;
};

class FilterItem : public CostCell {
 public:
  int m_cost = alphabettest::kCharacterCost;
  std::string key_lock = alphabettest::kCharacterKeyDefault;
  int Cost() const override { return m_cost; }
  // Algorithm of a character cell's tap (GameManagerAlphabetTest decides).
  void OnClick();
  bool IsUnlocked() const;
  void RefreshLock();
  void SetSelected(bool selected);
};

class CharacterFilter : public CostCell {
 public:
  int m_cost = alphabettest::kFilterCost;
  std::string characterName;
  int filterIndex = 0;
  std::shared_ptr<engine::render::Material> m_Material;
  engine::ui::Image* icon = nullptr;
  bool m_selected = false;
  std::function<void(CharacterFilter&)> onClick;
  int Cost() const override { return m_cost; }
  void OnClick();
  bool IsUnlocked() const;
  void RefreshLock();
  void SetSelected(bool selected);
};
