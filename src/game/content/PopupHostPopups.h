#pragma once
// Connects the loaders' popups (ContentPopups) to the popup host, written against the host's type
// so that this module does not depend on the selection module that owns the host (the selection
// hub depends on the loaders). The application, which sees both, connects them once:
//   SetContentPopups(std::make_unique<PopupHostPopups<PopupManager>>());
// Host needs: static Host& Ensure(); ShowLoadError(text, callback); ShowLoadingData();
// HideLoadingData(); LockInput(bool); and Loading() with UpdateFileCount and UpdateProgress.
#include "game/content/ContentPopups.h"

#include <string>

template <typename Host>
class PopupHostPopups final : public ContentPopups {
 public:
  void ShowLoadError() override { Host::Ensure().ShowLoadError(std::string(), nullptr); }
  void ShowLoadingData() override { Host::Ensure().ShowLoadingData(); }
  void HideLoadingData() override { Host::Ensure().HideLoadingData(); }
  void LockInput(bool lock) override { Host::Ensure().LockInput(lock); }
  void UpdateFileCount(int current, int total) override { Host::Ensure().Loading().UpdateFileCount(current, total); }
  void UpdateProgress(float fraction) override { Host::Ensure().Loading().UpdateProgress(fraction); }
};
