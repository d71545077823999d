#include "game/framework/FileDelegate.h"

#include "engine/platform/Runtime.h"

#include <algorithm>

namespace Vask {

bool FileDelegate::IsOpened(const std::string& path) const {
  return std::any_of(openedFiles.begin(), openedFiles.end(), [&](const Data& d) { return d.path == path; });
}

void FileDelegate::OnApplicationPause(bool status) {
  const auto listeners = onPause;  // a save may open another file, which subscribes
  for (const auto& listener : listeners) listener(status);
}

void FileDelegate::OnApplicationQuit() {
  const auto listeners = onQuit;
  for (const auto& listener : listeners) listener();
}

void FileDelegate::Awake() {
  // The runtime's pause and quit phases reach whichever delegate exists then (once per run of the
  // runtime: its shutdown clears the hooks).
  using engine::platform::Phase;
  using engine::platform::Runtime;
  static uint64_t connectedEpoch = UINT64_MAX;
  if (connectedEpoch == Runtime::Instance().HookEpoch()) return;
  connectedEpoch = Runtime::Instance().HookEpoch();
  Runtime::Instance().AddHook(Phase::Pause, [] {
    if (FileDelegate* d = Existing()) d->OnApplicationPause(Runtime::Instance().IsPaused());
  });
  Runtime::Instance().AddHook(Phase::Quit, [] {
    if (FileDelegate* d = Existing()) d->OnApplicationQuit();
  });
}

}  // namespace Vask
