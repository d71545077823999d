#pragma once
// Test1's note-choice panel: the notes of direction Test1Controller::selectingDirect for the shown
// character, one item each (NoteTestController), made from a template under `content` and reused.
// The chosen item's background is yellow, others white; an item not yet bought shows its lock.
// UpdateListNoteTest works only while the panel is visible; showing the panel refreshes it.
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

class NoteTestController;
class Test1Controller;

class Test1UnlockNotePanel : public engine::Component {
 public:
  static constexpr float kItemWidth = 168;  // canvas units between item centres

  std::vector<NoteTestController*> listNoteTest;
  std::shared_ptr<engine::Node> noteItemTemplate;  // detached; copies go under `content`
  Test1Controller* test1Controller = nullptr;
  engine::Node* content = nullptr;

  void UpdateListNoteTest();

  void OnEnable() override;
};
