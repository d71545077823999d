// The selection scene as it stands until the real one arrives: the switched-on mods as text.
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneLoader.h"
#include "game/scenes/SceneBuilders.h"
#include "game/scenes/SceneWidgets.h"

#include <string>

namespace {

// Copies the mod list into the two labels once, at Start; later changes to GameConfig::listMod
// don't show.
class SelectModList : public engine::Component {
 public:
  engine::ui::Text* list = nullptr;
  engine::ui::Text* count = nullptr;

  void Start() override {
    std::string text;
    for (const std::string& mod : GameConfig::listMod) {
      // The separator goes before each mod but the first: "a", "b" gives "a, b", and an empty list
      // gives an empty text.
      if (!text.empty()) text += ", ";
      text += mod;
    }
    if (list) list->text = text;
    if (count) count->text = std::to_string(GameConfig::listMod.size()) + " mods";
    // Runs last, once both texts are filled; the check lets the scene start without a loader.
    if (SceneLoader::instance) SceneLoader::instance->UnLoad();
  }
};

}  // namespace

// Both labels are built empty and handed to SelectModList, whose Start fills them.
void BuildSelectModScene(engine::Scene& scene) {
  auto* camera = scene.CreateRoot("Main Camera")->AddComponent<engine::ui::CameraComponent>();
  camera->background = {0.10f, 0.06f, 0.22f, 1};
  engine::Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  AddLabel(canvas, "Title", {0.5f, 0.9f}, {1000, 140}, "SELECT MOD", 96);
  engine::ui::Text* count = AddLabel(canvas, "ModCount", {0.5f, 0.82f}, {1000, 80}, "", 52);
  engine::ui::Text* list = AddLabel(canvas, "ModList", {0.5f, 0.5f}, {980, 1000}, "", 48);
  // AddLabel makes every text bold; the long list is set back to plain.
  list->bold = false;
  auto* controller = scene.CreateRoot("SelectMod")->AddComponent<SelectModList>();
  controller->list = list;
  controller->count = count;
}
