#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"

namespace pev {

// Empties the content caches after an app update: the cached catalogues, the engine's
// package cache and the dependency cache of the levels already passed. It runs from its
// constructor; no installer binds it.
class BundleCacheCleaner {
  public:
    static constexpr const char* kCacheKept =
        "BundleCacheCleaner | Version not changed, the cache stays.";
    static constexpr const char* kCatalogCleared = "BundleCacheCleaner | Cached catalog cleared.";
    static constexpr const char* kClearedCache = "Cleared cache successfully? {0}";
    static constexpr const char* kDependencyCleared =
        "BundleCacheCleaner | Dependency cache of the passed levels cleared.";

    PEV_INJECT(BundleCacheCleaner, std::shared_ptr<CoreDataModel> coreDataModel);

    void ClearCache();
    static std::vector<std::string> GetAssetKeysForLevels(int startLevel, int levelCount);

    // The steps shared with the boot scene's component.
    static void ClearCachedCatalogs();
    static void ClearEngineCache();

  private:
    std::shared_ptr<CoreDataModel> _coreDataModel;
};

// The boot scene's cache clearing after an app update: the engine's package cache, then the
// cached catalogues, when it is created.
class BundleCacheClearMono : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BundleCacheClearMono";
    static constexpr const char* kVersionNotChanged = "Version not changed.";

  protected:
    void Awake() override;
};

}  // namespace pev
