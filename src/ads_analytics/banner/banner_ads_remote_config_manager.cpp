/*
 * Repeats a callback on a timer, on top of the segment records its base manages. StartTimer
 * launches a detached loop that waits, checks that it may go on and calls back; StopTimer and the
 * destructor end it through one shared cancellation source.
 */
#include "ads_analytics/banner/banner_ads_remote_config_manager.h"

#include <exception>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/tasks/frame_task.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {
namespace {

tasks::FrameTask<> RefreshLoop(int milliseconds, tasks::CancellationToken token,
                               std::weak_ptr<int> alive, std::function<void()> callback) {
    while (!token.IsCancellationRequested()) {
        try {
            // The wait comes first, so the callback runs after one full interval, not at once.
            auto wait = tasks::FrameTasks::Delay(milliseconds, tasks::DelayType::DeltaTime,
                                                 tasks::FramePhase::Update, token);
            co_await std::move(wait);
        } catch (const tasks::OperationCanceledException&) {
            co_return;
        }
        // Tested again after the wait: the manager may have gone or been stopped meanwhile, and
        // the callback must not run then.
        if (alive.expired() || token.IsCancellationRequested()) co_return;
        try {
            if (callback) callback();
        } catch (...) {
            // Caught here so that one failed callback does not end the loop.
            engine::Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace

BannerAdsRemoteConfigManager::BannerAdsRemoteConfigManager(
    std::shared_ptr<BannerAdsDataInitializer> dataInitializer,
    std::shared_ptr<IRemoteConfig> remoteConfig, std::int32_t bannerRefreshTimeMilliseconds)
    : SegmentRecordManager(std::move(dataInitializer), std::move(remoteConfig), kDeeplink,
                           "BannerAdsRemoteConfigManager"),
      _bannerRefreshTimeMilliseconds(bannerRefreshTimeMilliseconds) {}

BannerAdsRemoteConfigManager::~BannerAdsRemoteConfigManager() {
    // A loop still waiting ends with its manager.
    if (!_cancellationTokenSource.IsCancellationRequested()) _cancellationTokenSource.Cancel();
}

void BannerAdsRemoteConfigManager::StartTimer(std::function<void()> callback) {
    RefreshLoop(_bannerRefreshTimeMilliseconds, _cancellationTokenSource.Token(), alive_,
                std::move(callback))
        .Forget();
}

void BannerAdsRemoteConfigManager::StopTimer() {
    // Ends every loop started so far, since they share the source; one started with its cancelled
    // token ends before its first wait.
    _cancellationTokenSource.Cancel();
}

}  // namespace pev
