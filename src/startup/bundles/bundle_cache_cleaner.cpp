/*
 * Clears cached content when the version has changed, by two routes: the cleaner's constructor and
 * the component's Awake. Both share the static catalogue and engine cache steps, and only the
 * cleaner goes on to the per-level dependency cache. Each step asks for the content system anew
 * and copes with its absence.
 */
#include "startup/bundles/bundle_cache_cleaner.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/base/composite_format.h"
#include "platform/content/i_content_system.h"
#include "platform/engine/debug.h"
#include "startup/levels/level_content_key.h"
#include "startup/version/version_helper.h"

namespace pev {

BundleCacheCleaner::BundleCacheCleaner(std::shared_ptr<CoreDataModel> coreDataModel)
    : _coreDataModel(std::move(coreDataModel)) {
    ClearCache();
}

void BundleCacheCleaner::ClearCache() {
    if (!VersionHelper::IsVersionChanged()) {
        engine::Debug::Log(kCacheKept);
        return;
    }
    ClearCachedCatalogs();
    ClearEngineCache();
    auto system = content::IContentSystem::Instance();
    if (!system) return;
    // The current level is left out: on level 5 the count is 4 and the keys cover levels 1 to 4.
    // On level 1 the count is 0, so the list is empty and no request is made.
    const auto keys = GetAssetKeysForLevels(1, _coreDataModel->CurrentLevel() - 1);
    if (keys.empty()) return;
    // Blocks until the clearing ends, so the constructor does not return before it.
    system->ClearDependencyCacheAsync(keys, true).WaitForCompletion();
    engine::Debug::Log(kDependencyCleared);
}

std::vector<std::string> BundleCacheCleaner::GetAssetKeysForLevels(int startLevel, int levelCount) {
    std::vector<std::string> keys;
    for (int i = 0; i < levelCount; ++i) keys.push_back(LevelContentKey::For(startLevel + i));
    return keys;
}

void BundleCacheCleaner::ClearCachedCatalogs() {
    auto system = content::IContentSystem::Instance();
    if (!system) return;
    const std::string folder = system->CachedCatalogFolder();
    // With an error code these filesystem calls report failure instead of throwing; a folder that
    // cannot be checked counts as absent.
    std::error_code error;
    if (folder.empty() || !std::filesystem::exists(folder, error)) return;
    std::filesystem::remove_all(folder, error);
    if (error) {
        engine::Debug::LogError("BundleCacheCleaner | " + error.message());
        return;
    }
    engine::Debug::Log(kCatalogCleared);
}

void BundleCacheCleaner::ClearEngineCache() {
    auto system = content::IContentSystem::Instance();
    // A missing content system is logged as not cleared.
    const bool cleared = system && system->ClearCache();
    engine::Debug::Log(Format(kClearedCache, cleared));
}

void BundleCacheClearMono::Awake() {
    if (!VersionHelper::IsVersionChanged()) {
        engine::Debug::Log(kVersionNotChanged);
        return;
    }
    BundleCacheCleaner::ClearEngineCache();
    BundleCacheCleaner::ClearCachedCatalogs();
}

}  // namespace pev
