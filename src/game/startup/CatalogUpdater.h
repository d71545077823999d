#pragma once
// The two operations of the remote asset catalog that start-up needs: check for catalog updates
// (handles released automatically) and update the catalogs that have one. By default they go to the
// process-wide remote catalog (engine::assets::Catalog(), configured by the application; an
// unconfigured one fails its check). Tests put their own in with SetCatalogUpdater. Callbacks run
// later on the frame thread, exactly once each.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CatalogUpdater {
 public:
  using CheckDone = std::function<void(bool ok, std::vector<std::string> catalogsWithUpdates)>;
  virtual ~CatalogUpdater() = default;
  // Starts a check for catalog updates.
  virtual void CheckForCatalogUpdates(CheckDone done) = 0;
  // Updates those catalogs; `done` runs when the update ended (success is not reported).
  virtual void UpdateCatalogs(const std::vector<std::string>& catalogs, std::function<void()> done) = 0;
};

// The updater start-up uses (the one set last; nullptr puts the remote catalog back).
CatalogUpdater& GetCatalogUpdater();
void SetCatalogUpdater(std::unique_ptr<CatalogUpdater> updater);
