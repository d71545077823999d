#pragma once
// Small pieces the loaders' timed sequences share.
#include "engine/flow/Task.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::assets {
class Operation;
}

// Resumes once the operation's completion has been delivered by the catalog's Poll. Every per-item
// callback of the operation has run by then, which its status alone does not promise.
engine::flow::Task WaitForOperation(std::shared_ptr<engine::assets::Operation> op);
// The same, giving up once the catalog's clock passes `deadlineSec` (the operation may still be
// running then: check its status).
engine::flow::Task WaitForOperation(std::shared_ptr<engine::assets::Operation> op, double deadlineSec);

// `text` with every occurrence of `part` removed.
std::string RemoveAll(std::string_view text, std::string_view part);

// The download popup's progress throttle: a value is shown only when it is more than 10 % above
// the last one shown, so the first non-zero value always shows and small steps never do.
struct ProgressThrottle {
  float last = 0;
  // True (and remembered as the last shown) when p is to be shown.
  bool Rise(float p) {
    if (!(last * 1.1f < p)) return false;
    last = p;
    return true;
  }
};
