#pragma once
// The playground's stage characters: five copies of the opponent (dad) and five of the player
// character (bf), made from the loaded templates, in the three-holder slot layout of StageLayout.h.
// Only the copies of the character GameConfig::TurnOnBf names are visible, as many as the song's
// CHAR_NUMBER (1 to 5), at the template's scale x 1 for one copy and x 0.7 for more; every copy of
// both characters is drawn with the colour effect CHAR_EFFECT (a material of listMaterials).
//
//   AddDad(template); AddBF(template);   once the templates are loaded (the bf applies the choices)
//   SwapChar();                          after TurnOnBf changed
//   PlayAnim("2", true);                 on every visible copy (AnimCharacter.h)
//   OnChangeCharNumber(3); OnChangeCharEffect(2);   a Test3 choice
//
// The scene builds the holders with their slots hidden; the templates are copied, never moved.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
class Material;
}
class AnimCharacter;

class CharController : public engine::Component {
 public:
  std::array<engine::Node*, 3> listDadHolder{};  // two, two and one slot children each
  std::array<engine::Node*, 3> listBFHolder{};
  std::vector<std::shared_ptr<engine::render::Material>> listMaterials;  // index = effect; name = display name
  std::vector<AnimCharacter*> listDadAnim;                               // in slot order
  std::vector<AnimCharacter*> listBFAnim;
  std::vector<AnimCharacter*>* listAnim = &listDadAnim;  // the shown character's
  engine::Vec3 defaultScaleDad{1, 1, 1};
  engine::Vec3 defaultScaleBF{1, 1, 1};

  // Five copies of the dad template, one per slot; the dad becomes the shown character.
  void AddDad(const std::shared_ptr<engine::Node>& dadGO);
  // Five copies of the bf template; then the song's number of copies and colour effect apply.
  void AddBF(const std::shared_ptr<engine::Node>& bfGO);
  // Shows the character TurnOnBf names, with the song's number of copies.
  void SwapChar();
  // Shows the first `number` copies of the shown character (none for 0 or less; at most five).
  void OnChangeCharNumber(int number);
  // Draws every copy of both characters with listMaterials[idx] (an index outside the list: effect 0).
  void OnChangeCharEffect(int idx);
  // Plays `anim` on every visible copy of the shown character; nothing without copies.
  void PlayAnim(const std::string& anim, bool _loop);

  // The slot node of a character's slot (0..4); null before the scene built it.
  engine::Node* Slot(bool bf, int slot) const;
  // The copies of the shown character that are visible now.
  int VisibleCount() const;

 private:
  std::vector<AnimCharacter*> MakeCopies(const std::shared_ptr<engine::Node>& tmpl, bool bf);
  // How far a character's frame reaches below its pivot (units at scale 1), so copies stand on their
  // slot with their feet, whatever pivot the frames have.
  static float FootOffset(const engine::Node& tmpl);
  float footDad_ = 0, footBf_ = 0;
  bool IsShown(const AnimCharacter* copy) const;
};
