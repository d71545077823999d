/*
 * Keeps one program-wide updater that is never null, starting with a fallback that answers its
 * callbacks before returning.
 */
#include "game/core/CatalogUpdater.h"

namespace {

// No remote catalog connected: every check fails (at once), nothing needs updating.
class NoCatalog final : public CatalogUpdater {
 public:
  void CheckForCatalogUpdates(CheckDone done) override {
    if (done) done(false, {});
  }
  void UpdateCatalogs(const std::vector<std::string>&, std::function<void()> done) override {
    if (done) done();
  }
};

std::unique_ptr<CatalogUpdater>& Global() {
  static std::unique_ptr<CatalogUpdater> updater = std::make_unique<NoCatalog>();
  return updater;
}

}  // namespace

CatalogUpdater& GetCatalogUpdater() { return *Global(); }

// Replacing destroys the previous updater, so a reference from GetCatalogUpdater must not be kept
// across this call; null restores the fallback.
void SetCatalogUpdater(std::unique_ptr<CatalogUpdater> updater) {
  Global() = updater ? std::move(updater) : std::make_unique<NoCatalog>();
}
