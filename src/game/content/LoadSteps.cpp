#include "game/content/LoadSteps.h"

#include "engine/assets/Operation.h"
#include "engine/assets/RemoteCatalog.h"

engine::flow::Task WaitForOperation(std::shared_ptr<engine::assets::Operation> op) {
  // Shared with the catalog's callback, which may run after this sequence was stopped.
  auto delivered = std::make_shared<bool>(false);
  op->OnCompleted([delivered](engine::assets::Operation&) { *delivered = true; });
  // Captured by reference: g++ 12 destroys a co_await operand's temporaries twice, so the lambda
  // in it must not own anything.
  co_await engine::flow::Until([&delivered] { return *delivered; });
}

engine::flow::Task WaitForOperation(std::shared_ptr<engine::assets::Operation> op, double deadlineSec) {
  auto delivered = std::make_shared<bool>(false);
  op->OnCompleted([delivered](engine::assets::Operation&) { *delivered = true; });
  co_await engine::flow::Until(
      [&delivered, &deadlineSec] { return *delivered || engine::assets::Catalog().Now() >= deadlineSec; });
}

std::string RemoveAll(std::string_view text, std::string_view part) {
  std::string out(text);
  if (part.empty()) return out;
  for (size_t at = out.find(part); at != std::string::npos; at = out.find(part, at)) out.erase(at, part.size());
  return out;
}
