#include "game/framework/Signals.h"

#include <unordered_map>

namespace {

using Registry = std::unordered_map<std::type_index, std::unique_ptr<SignalBase>>;

Registry& Instances() {
  // Deliberately never destroyed: signals live as long as the process, past every static destructor.
  static Registry* registry = new Registry();
  return *registry;
}

}  // namespace

SignalBase& Signals::Obtain(std::type_index type, std::unique_ptr<SignalBase> (*make)()) {
  auto& slot = Instances()[type];
  if (!slot) slot = make();
  return *slot;
}

int Signals::TotalListenerCount() {
  int n = 0;
  for (const auto& [type, signal] : Instances()) n += signal->ListenerCount();
  return n;
}
