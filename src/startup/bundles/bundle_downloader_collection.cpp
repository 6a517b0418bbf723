/*
 * Runs a pass in two stages, catalogue first and downloaders second, and skips the second when the
 * first throws. RunPass catches and logs what either stage throws, then records the outcome in
 * state shared with the collection. The start-up entry and the public one differ only in whether
 * the pass also marks the collection initialised. The separate download and catalogue methods
 * leave that state alone and let errors reach their caller.
 */
#include "startup/bundles/bundle_downloader_collection.h"

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "foundation/logging/pev_exception.h"
#include "platform/base/composite_format.h"
#include "platform/content/content_exceptions.h"
#include "platform/content/i_content_system.h"
#include "platform/di/type_name.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {
namespace {

// The class name without its namespaces, as the status line shows it.
std::string ShortTypeName(const std::type_info& type) {
    std::string name = di::Demangle(type.name());
    const auto templateStart = name.find('<');
    // Searching backwards from the first '<' ignores scopes inside template arguments:
    // "a::B<c::D>" becomes "B<c::D>". Without a '<' the whole name is searched.
    const auto lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
    return name;
}

// Logs `message` as a PevException with the caught failure inside.
void LogWrapped(const char* message, std::exception_ptr inner) {
    engine::Debug::LogException(content::WithInner(PevException(message, inner), inner));
}

}  // namespace

BundleDownloaderCollection::BundleDownloaderCollection(
    std::vector<std::shared_ptr<IBundleDownloader>> bundleList, bool isParallelDownload)
    : _bundleDownloaders(std::move(bundleList)), _isParallelDownload(isParallelDownload) {
    // Null entries are dropped once here, which is why the loops below use each downloader without
    // a check.
    std::erase(_bundleDownloaders, nullptr);
}

bool BundleDownloaderCollection::IsInitialized() const {
    return _state->isInitialized;
}

void BundleDownloaderCollection::SetIsInitialized(bool value) {
    _state->isInitialized = value;
}

bool BundleDownloaderCollection::IsDownloadComplete() const {
    return _state->isDownloadComplete;
}

tasks::Task<> BundleDownloaderCollection::InitializeInternalAsync() {
    // The pass gets copies of the list and of the state pointer, so it does not depend on the
    // collection staying alive.
    return RunPass(_state, _bundleDownloaders, _isParallelDownload, true).AsTask();
}

tasks::FrameTask<> BundleDownloaderCollection::UpdateCatalogThenDownloadBundlesAsync() {
    return RunPass(_state, _bundleDownloaders, _isParallelDownload, false);
}

tasks::FrameTask<> BundleDownloaderCollection::RunPass(std::shared_ptr<State> state,
                                                       Downloaders downloaders, bool parallel,
                                                       bool thenInitialize) {
    // Lowered first, so a pass under way does not show the result of the one before.
    state->isDownloadComplete = false;
    bool passed = false;
    bool catalogUpdated = false;
    try {
        auto update = UpdateCatalogAsync();
        co_await std::move(update);
        catalogUpdated = true;
    } catch (...) {
        // Logged and not rethrown. catalogUpdated stays false, so no downloader runs against a
        // catalogue that could not be brought up to date.
        LogWrapped(kCatalogError, std::current_exception());
    }
    if (catalogUpdated) {
        try {
            auto downloads =
                parallel ? DownloadInParallel(downloaders) : DownloadSequentially(downloaders);
            // A downloader that ended Failed or None is no error, but neither is the content
            // then complete: only a pass in which every downloader succeeded says so.
            passed = co_await std::move(downloads);
        } catch (...) {
            LogWrapped(kDownloadError, std::current_exception());
        }
    }
    // Still false if either stage threw. It is set before isInitialized, so whoever sees the
    // collection initialised by this pass also sees its final result.
    state->isDownloadComplete = passed;
    // Initialised whatever happened, so that the boot goes on with what is shipped or cached.
    if (thenInitialize) state->isInitialized = true;
}

tasks::FrameTask<> BundleDownloaderCollection::UpdateCatalogAsync() {
    engine::Debug::Log(kCheckingLog);
    auto system = content::IContentSystem::Instance();
    // Within a pass this ends up in the log as a catalogue error; a direct caller receives the
    // exception.
    if (!system) throw std::runtime_error("There is no content system.");
    auto check = system->CheckForCatalogUpdates(true).Task();
    std::vector<std::string> changed = co_await check;
    // An empty list means the catalogue is current, and the update request is skipped.
    if (!changed.empty()) {
        engine::Debug::Log(kUpdatingLog);
        auto update = system->UpdateCatalogs(std::move(changed), true).Task();
        co_await update;
    }
    engine::Debug::Log(kDoneLog);
}

tasks::FrameTask<bool> BundleDownloaderCollection::DownloadBundlesAsync() {
    return DownloadSequentially(_bundleDownloaders);
}

tasks::FrameTask<bool> BundleDownloaderCollection::DownloadBundlesParallelAsync() {
    return DownloadInParallel(_bundleDownloaders);
}

tasks::FrameTask<bool> BundleDownloaderCollection::DownloadSequentially(Downloaders downloaders) {
    bool allSucceeded = true;
    for (const auto& downloader : downloaders) {
        // Called only after the previous download has ended, which keeps one running at a time. An
        // unsuccessful status is logged and the loop goes on, whereas an exception leaves the loop
        // and the remaining downloaders are not started.
        auto download = downloader->DownloadBundleAsync();
        const auto status = co_await std::move(download);
        if (status != content::AsyncOperationStatus::Succeeded) {
            LogStatus(*downloader, status);
            allSucceeded = false;
        }
    }
    co_return allSucceeded;
}

tasks::FrameTask<bool> BundleDownloaderCollection::DownloadInParallel(Downloaders downloaders) {
    // Nothing to run counts as success, the same answer the sequential path gives for an empty
    // list.
    if (downloaders.empty()) co_return true;
    std::vector<tasks::FrameTask<content::AsyncOperationStatus>> downloads;
    downloads.reserve(downloaders.size());
    for (const auto& downloader : downloaders)
        downloads.push_back(downloader->DownloadBundleAsync());
    // Every download has been requested by this point; the wait covers them together.
    auto all = tasks::FrameTasks::WhenAll(std::move(downloads));
    const std::vector<content::AsyncOperationStatus> statuses = co_await std::move(all);
    bool allSucceeded = true;
    // Statuses are matched to downloaders by index, so the downloads must be queued in the order
    // of the downloaders.
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        if (statuses[i] != content::AsyncOperationStatus::Succeeded) {
            LogStatus(*downloaders[i], statuses[i]);
            allSucceeded = false;
        }
    }
    co_return allSucceeded;
}

void BundleDownloaderCollection::LogStatus(const IBundleDownloader& downloader,
                                           content::AsyncOperationStatus status) {
    // typeid on the reference gives the concrete downloader's type, so the log names that class
    // and not the interface.
    engine::Debug::Log(
        Format(kStatusLog, ShortTypeName(typeid(downloader)), content::ToString(status)));
}

float BundleDownloaderCollection::DownloadProgress() const {
    std::int64_t downloaded = 0;
    std::int64_t total = 0;
    for (const auto& downloader : _bundleDownloaders) {
        const auto status = downloader->Status();
        downloaded += status.DownloadedBytes;
        total += status.TotalBytes;
    }
    // Also avoids dividing by zero. Otherwise bytes are summed before dividing, so large downloads
    // weigh more: 30 of 100 and 0 of 50 give 30 / 150 = 0.2, not the average of 0.3 and 0.
    if (total == 0) return 1.0f;
    return static_cast<float>(downloaded) / static_cast<float>(total);
}

}  // namespace pev
