#pragma once
// Small view helpers the playground's tab controllers share: wired fields may be left unset by a
// scene that has no such part, so each helper does nothing for a null view.
#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "game/core/PelmPlayerPrefs.h"

#include <string>

namespace playground::view {

// Whether the song's key of that family is stored as unlocked.
inline bool Unlocked(Pelm::BoolPrefs key, const std::string& song) {
  return Pelm::PelmPlayerPrefs::GetBool(key, song, false);
}

inline void Show(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}
template <typename C>
void Show(C* c, bool on) {
  if (c) c->node().SetActive(on);
}

inline void SetText(engine::ui::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}

}  // namespace playground::view
