/*
 * Awake binds each button to its own index, and Show(index) activates that panel while
 * deactivating the rest.
 */
#include "game/minigames/Demo.h"

#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

void Demo::Awake() {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].button) entries[i].button->onClick.AddListener([this, i] { Show(i); });
}

void Demo::Show(size_t index) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].panel) entries[i].panel->SetActive(i == index);
}
