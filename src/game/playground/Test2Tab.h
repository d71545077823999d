#pragma once
// What the playground host asks of its second tab (section-by-section play): Test2Controller
// implements it. A scene built without the tab leaves the host's pointer null, and the host then
// skips every Test2 step (a return onto Test2 opens Test1).
#include "engine/flow/Task.h"
#include "engine/render/Sprite.h"
#include "game/charts/SongForTest.h"

#include <memory>
#include <string>

class Test2Tab {
 public:
  virtual ~Test2Tab() = default;
  // The chart and the icons, once the content is loaded.
  virtual void SetResource(const SongForTest& songForTest, std::shared_ptr<const engine::render::Sprite> bfIcon,
                           std::shared_ptr<const engine::render::Sprite> dadIcon, const std::string& songName) = 0;
  // The tab was switched on.
  virtual void SetUI() = 0;
  // Waits `delay` seconds, then lays out the current section (the host runs it).
  virtual engine::flow::Task LoadNextSection(float delay) = 0;
};
