#pragma once
// The start-up scene's controller: runs once, by itself, when the start-up scene starts.
//   Start: 60 frames per second, the screen kept awake, analytics started, coins loaded, the default
//          unlocks written, Alphabet, Door and BanBan switched on, then the mod-switch sequence:
//   mod switch: GET the switch document (StartupConfig) and apply it, or the built-in fallback list
//          when it cannot be fetched in time, is an error, or would leave no mod at all; one frame;
//          the catalog's default unlocks written in one store commit; the section maps emptied;
//   hand-over: 1 s; the remote catalog's update check; then the selection scene (or the scene the
//          command line asked for) through the scene loader, without an advertisement.
#include "engine/flow/Task.h"
#include "engine/scene/Component.h"

class StartSceneController : public engine::Component {
 public:
  void Start() override;

  // The default unlocks that depend on the switched-on mods (written at every start).
  static void WriteCatalogUnlocks();

 private:
  engine::flow::Task ModSwitchSequence();
  engine::flow::Task HandOverSequence();
  engine::flow::Task CatalogCheck();
};
