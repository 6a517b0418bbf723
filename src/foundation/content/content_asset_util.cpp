/*
 * Answers whether a content key is on the device, has to be downloaded or cannot be had, by
 * combining a cached set of catalogue keys with a download-size query. A query first makes sure
 * that the key set is there; a silent one then consults it before the content system is asked. The
 * blocking and the awaiting form share StoreKeys and FromSizeQuery and differ in how they wait.
 * Operation handles opened here are released here once their results have been read, whereas the
 * time-out routine watches a download that stays the caller's.
 */
#include "foundation/content/content_asset_util.h"

#include <exception>
#include <memory>

#include "foundation/content/content_download_wait_util.h"
#include "foundation/content/load_handle_extensions.h"
#include "foundation/routines/wait_for.h"
#include "platform/content/i_content_system.h"
#include "platform/engine/debug.h"
#include "platform/engine/math/mathf.h"

namespace pev {
namespace {

constexpr const char* kNoContentSystem = "ContentAssetUtil | No content system is installed.";

// Logs the absence itself, so a caller only has to turn the null into its own empty answer.
std::shared_ptr<content::IContentSystem> RequireContentSystem() {
    auto system = content::IContentSystem::Instance();
    if (!system) engine::Debug::LogError(kNoContentSystem);
    return system;
}

void ReleaseIfValid(const content::AsyncOperationHandle<>& handle) {
    if (handle.IsValid()) handle.Release();
}

// Awaits a handle's end without its failure: the caller reads status and exception itself.
tasks::FrameTask<> AwaitEnd(content::AsyncOperationHandle<> handle) {
    if (!handle.IsValid()) co_return;
    auto ended = handle.Task();
    try {
        co_await ended;
    } catch (...) {
    }
}

}  // namespace

// Replaces the whole set. A result of another type or a null locator leaves the set present but
// empty, which KeySetReady treats as not ready.
void ContentAssetUtil::StoreKeys(const content::AsyncOperationHandle<>& initialization) {
    std::unordered_set<std::string> keys;
    using Locator = std::shared_ptr<content::ResourceLocator>;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an
    // unexpected result ends in an empty set.
    if (const Locator* locator = std::any_cast<Locator>(&initialization.ResultAny());
        locator && *locator) {
        keys.insert((*locator)->Keys().begin(), (*locator)->Keys().end());
    }
    _keySet = std::move(keys);
}

void ContentAssetUtil::EnsureKeySetIsInitialized() {
    if (KeySetReady()) return;
    auto system = RequireContentSystem();
    if (!system) return;
    auto initialization = system->InitializeAsync();
    initialization.WaitForCompletion();
    // The locator is reached through the handle, so the keys are copied out before the handle is
    // released.
    StoreKeys(initialization);
    ReleaseIfValid(initialization);
}

tasks::FrameTask<> ContentAssetUtil::EnsureKeySetIsInitializedAsync() {
    if (KeySetReady()) co_return;
    auto system = RequireContentSystem();
    if (!system) co_return;
    content::AsyncOperationHandle<> initialization = system->InitializeAsync();
    auto ended = AwaitEnd(initialization);
    co_await std::move(ended);
    StoreKeys(initialization);
    ReleaseIfValid(initialization);
}

// Expects a finished query and consumes it: the handle is released on each path, so the caller
// must not read it afterwards.
ContentAssetUtil::AvailabilityWithSize ContentAssetUtil::FromSizeQuery(
    const content::AsyncOperationHandle<std::int64_t>& query, const std::string& assetKey,
    bool silent) {
    // Status, size and exception are taken, and the log is written, while the handle is still
    // held.
    const auto status = query.Status();
    const std::int64_t size = query.Result();
    const std::exception_ptr failure = query.OperationException();
    if (!silent) LoadHandleExtensions::LogIfException(query, "IsAssetAvailable(" + assetKey + ")");
    ReleaseIfValid(query);
    // Failure is tested before the size, as a 0 beside a failed query must not pass for an asset
    // that is already on the device.
    if (failure || status != content::AsyncOperationStatus::Succeeded) {
        return {AssetAvailability::NotAvailable, 0};
    }
    if (size == 0) return {AssetAvailability::LocallyAvailable, 0};
    return {AssetAvailability::RemotelyAvailable, size};
}

ContentAssetUtil::AvailabilityWithSize ContentAssetUtil::GetAssetAvailabilityWithSize(
    const std::string& assetKey, bool silent) {
    EnsureKeySetIsInitialized();
    // _keySet is still unset when no content system was there to initialise, so the optional is
    // tested before contains. A non-silent query skips this shortcut, so the content system's own
    // failure for an unknown key reaches the log.
    if (silent && !(_keySet && _keySet->contains(assetKey))) {
        return {AssetAvailability::NotAvailable, 0};
    }
    auto system = RequireContentSystem();
    if (!system) return {AssetAvailability::NotAvailable, 0};
    auto query = system->GetDownloadSizeAsync(assetKey);
    query.WaitForCompletion();
    return FromSizeQuery(query, assetKey, silent);
}

AssetAvailability ContentAssetUtil::GetAssetAvailability(const std::string& assetKey, bool silent) {
    return GetAssetAvailabilityWithSize(assetKey, silent).first;
}

AssetAvailability ContentAssetUtil::GetAssetAvailabilitySilent(const std::string& assetKey) {
    return GetAssetAvailability(assetKey, true);
}

ContentAssetUtil::AvailabilityWithSize ContentAssetUtil::GetAssetAvailabilityWithSizeSilent(
    const std::string& assetKey) {
    return GetAssetAvailabilityWithSize(assetKey, true);
}

// The key is taken by value because a coroutine keeps its parameters in its frame; a reference
// could dangle if the caller's string ended during a wait.
tasks::FrameTask<ContentAssetUtil::AvailabilityWithSize>
ContentAssetUtil::GetAssetAvailabilityWithSizeAsync(std::string assetKey, bool silent) {
    auto keys = EnsureKeySetIsInitializedAsync();
    co_await std::move(keys);
    if (silent && !(_keySet && _keySet->contains(assetKey))) {
        co_return AvailabilityWithSize{AssetAvailability::NotAvailable, 0};
    }
    auto system = RequireContentSystem();
    if (!system) co_return AvailabilityWithSize{AssetAvailability::NotAvailable, 0};
    auto query = system->GetDownloadSizeAsync(assetKey);
    auto ended = AwaitEnd(query);
    // This wait swallows a failure of the query; FromSizeQuery finds it again in the handle.
    co_await std::move(ended);
    co_return FromSizeQuery(query, assetKey, silent);
}

tasks::FrameTask<ContentAssetUtil::AvailabilityWithSize>
ContentAssetUtil::GetAssetAvailabilityWithSizeSilentAsync(std::string assetKey) {
    return GetAssetAvailabilityWithSizeAsync(std::move(assetKey), true);
}

engine::Routine ContentAssetUtil::DownloadContentSoftTimeout(
    content::AsyncOperationHandle<> downloadHandle, int timeoutSeconds) {
    if (!downloadHandle.IsValid()) co_return;
    const int timeout = content_detail::CheckedTimeoutSeconds(timeoutSeconds, "ContentAssetUtil");
    int remaining = timeout;
    // With a time-out of 3 and no progress, remaining goes 3, 2, 1 and the third check ends the
    // routine. Movement seen at the second check puts it back to 3.
    while (true) {
        if (downloadHandle.IsDone()) co_return;
        const float noted = downloadHandle.PercentComplete();
        co_yield WaitFor::Seconds(1.0f);
        // Looks again after the pause, so a download that ended meanwhile is not counted as
        // another check or logged as timed out.
        if (downloadHandle.IsDone()) co_return;
        if (remaining-- == 1) {
            engine::Debug::Log(kDownloadTimedOut);
            co_return;
        }
        if (!engine::Mathf::Approximately(downloadHandle.PercentComplete(), noted)) {
            remaining = timeout;
        }
    }
}

}  // namespace pev
