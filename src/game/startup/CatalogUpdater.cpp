/*
 * Forwards start-up's check and update requests to the process-wide catalog through one
 * replaceable object. That object sits in a function-local static that is never left null, so it
 * exists from the first use, whichever of the two free functions runs first. Replacing it destroys
 * the previous updater, so a reference fetched earlier must not be used afterwards.
 */
#include "game/startup/CatalogUpdater.h"

#include "engine/assets/RemoteCatalog.h"

namespace {

using engine::assets::Catalog;
using engine::assets::Operation;
using engine::assets::OpStatus;

// The process-wide remote catalog (engine/assets/RemoteCatalog.h). Its completions run inside its
// Poll, which the application calls once per frame; both handles are released once they ended.
class RemoteCatalogUpdater final : public CatalogUpdater {
 public:
  void CheckForCatalogUpdates(CheckDone done) override {
    auto op = Catalog().CheckForCatalogUpdates();
    op->OnCompleted([done = std::move(done)](Operation& o) {
      auto& check = static_cast<engine::assets::ResultOperation<std::vector<std::string>>&>(o);
      const bool ok = o.Status() == OpStatus::Succeeded;
      // Copied out before the handle is released; a failed check passes on false and an empty
      // list.
      std::vector<std::string> catalogs = ok ? check.Result() : std::vector<std::string>{};
      Catalog().Release(o.shared_from_this());
      if (done) done(ok, std::move(catalogs));
    });
  }
  void UpdateCatalogs(const std::vector<std::string>& catalogs, std::function<void()> done) override {
    auto op = Catalog().UpdateCatalogs(catalogs);
    op->OnCompleted([done = std::move(done)](Operation& o) {
      Catalog().Release(o.shared_from_this());
      if (done) done();
    });
  }
};

std::unique_ptr<CatalogUpdater>& Global() {
  static std::unique_ptr<CatalogUpdater> updater = std::make_unique<RemoteCatalogUpdater>();
  return updater;
}

}  // namespace

CatalogUpdater& GetCatalogUpdater() { return *Global(); }

void SetCatalogUpdater(std::unique_ptr<CatalogUpdater> updater) {
  Global() = updater ? std::move(updater) : std::make_unique<RemoteCatalogUpdater>();
}
