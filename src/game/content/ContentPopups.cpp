/*
 * Routes the content loaders' popup calls through one slot shared by the whole program.
 * GetContentPopups fills an empty slot with the logging version, so a caller gets an object even
 * before start-up has connected the popup host. UsePopupHostForContent then swaps in the version
 * that forwards each call to PopupManager.
 */
#include "game/content/ContentPopups.h"

#include "engine/core/Log.h"
#include "game/popups/PopupLoading.h"
#include "game/popups/PopupManager.h"

#include <string>

namespace {

// Stands in before the popup host is connected: the loaders still answer, and the log shows what
// the player would have seen.
class UnconnectedPopups final : public ContentPopups {
 public:
  void ShowLoadError() override { engine::log::Warn("content: load-error popup (no popup host connected)"); }
  void ShowLoadingData() override { engine::log::Info("content: download popup shown (no popup host connected)"); }
  void HideLoadingData() override { engine::log::Info("content: download popup hidden (no popup host connected)"); }
  // Unlike the three popup calls above, these leave no log line.
  void LockInput(bool) override {}
  void UpdateFileCount(int, int) override {}
  void UpdateProgress(float) override {}
};

// Asks for the host again on each call, so it keeps no pointer to it.
class PopupHostPopups final : public ContentPopups {
 public:
  void ShowLoadError() override { PopupManager::Ensure().ShowLoadError(std::string(), nullptr); }
  void ShowLoadingData() override { PopupManager::Ensure().ShowLoadingData(); }
  void HideLoadingData() override { PopupManager::Ensure().HideLoadingData(); }
  void LockInput(bool lock) override { PopupManager::Ensure().LockInput(lock); }
  void UpdateFileCount(int current, int total) override {
    PopupManager::Ensure().Loading().UpdateFileCount(current, total);
  }
  void UpdateProgress(float fraction) override { PopupManager::Ensure().Loading().UpdateProgress(fraction); }
};

std::unique_ptr<ContentPopups>& Slot() {
  static std::unique_ptr<ContentPopups> popups;
  return popups;
}

}  // namespace

// Replacing the popups destroys the old object, so fetch this reference afresh rather than keeping
// it across SetContentPopups.
ContentPopups& GetContentPopups() {
  auto& p = Slot();
  if (!p) p = std::make_unique<UnconnectedPopups>();
  return *p;
}

void SetContentPopups(std::unique_ptr<ContentPopups> popups) { Slot() = std::move(popups); }

void UsePopupHostForContent() { SetContentPopups(std::make_unique<PopupHostPopups>()); }
