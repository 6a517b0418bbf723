/*
 * Runs interstitial, rewarded and banner ads on top of a mediation SDK. InitializeInternalAsync
 * starts the SDK, whose initialized event attaches the handlers of each format and begins the
 * first loads. Interstitial and rewarded ads then go round a loop: load, show, and load again
 * after a close or a failed display, with growing waits after failed loads. A show stores the
 * caller's callbacks, and the SDK events that follow take them out and answer the caller. Rewarded
 * shows also carry an id and two flags, because the reward may arrive before or after the close.
 */
#include "ads_analytics/mediation/mediation_ads_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "platform/tasks/task_completion_source.h"

namespace pev {
namespace {

using sdk::AdFormat;

void Log(const std::string& text) {
    engine::Debug::Log(MediationAdsController::kLog + text);
}

// The parameters are taken by value, so they live in the coroutine frame for the whole wait, after
// the caller has returned.
tasks::FrameTask<> DelayThenRun(int milliseconds, std::weak_ptr<int> alive,
                                std::function<void()> work) {
    try {
        // Unscaled time keeps the wait at its real length while the game clock is slowed or
        // paused.
        auto wait = tasks::FrameTasks::Delay(milliseconds, tasks::DelayType::UnscaledDeltaTime);
        co_await wait;
    } catch (...) {
        engine::Debug::LogWarning(std::string(MediationAdsController::kLog) +
                                  "a delayed step could not wait and is dropped");
        co_return;
    }
    // The work usually holds a bare pointer to the controller, so it must not run once the
    // controller is gone.
    if (alive.expired()) co_return;
    // The task is started with Forget, so nobody awaits it; an exception has to be logged here or
    // it would have no one to report it.
    try {
        work();
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

}  // namespace

MediationAdsController::MediationAdsController(
    std::shared_ptr<IInterstitialShowCondition> interstitialShowCondition,
    std::shared_ptr<InterstitialShownModel> interstitialShownModel)
    : _sdk(sdk::IAdMediation::Instance()),
      _interstitialShownModel(std::move(interstitialShownModel)) {
    _interstitialShowCondition = std::move(interstitialShowCondition);
    // Without the settings asset the key and unit ids keep their initial values; construction
    // still completes, with only an error in the log.
    if (const auto* settings = engine::AssetLibrary::Instance().Load<MediationSettings>(
            MediationSettings::kAssetKey)) {
        MediationSdkKey = settings->MediationSdkKey;
        _interstitialAdUnitId = settings->interstitialAdUnitId;
        _rewardedAdUnitId = settings->rewardedAdUnitId;
        _bannerAdUnitId = settings->bannerAdUnitId;
    } else {
        engine::Debug::LogError(kNoSettings);
    }
}

MediationAdsController::~MediationAdsController() = default;

// Doubles the wait with each failed load: below the cap, attempt 1 gives 2 seconds, 2 gives 4 and
// 3 gives 8. The clamp keeps the shift count between 0 and kMaxRetryExponent, so the wait stops
// growing however long loads keep failing.
int MediationAdsController::RetryDelaySeconds(int attempt) {
    return 1 << std::clamp(attempt, 0, kMaxRetryExponent);
}

// A delay of zero or less runs the work inside this call, so the caller must have its own state in
// order first. A positive delay runs it after the wait, and only if the controller still exists.
void MediationAdsController::Later(int milliseconds, std::function<void()> work) {
    if (milliseconds <= 0) {
        work();
        return;
    }
    DelayThenRun(milliseconds, alive_, std::move(work)).Forget();
}

// The handlers capture this, so their handles are gathered in a member and end with the
// controller.
void MediationAdsController::Subscribe(EventSink<const sdk::AdInfo&> sink,
                                       std::function<void(const sdk::AdInfo&)> handler) {
    sdkSubscriptions_ += sink.Subscribe(std::move(handler));
}

tasks::Task<> MediationAdsController::InitializeInternalAsync() {
    tasks::TaskCompletionSource<> done;
    // Attached before InitializeSdk, so an SDK that reports at once is not missed. The returned
    // task completes from this handler, not when the call returns.
    initialized_ = _sdk->SdkInitialized().Subscribe([this, done](const sdk::AdSdkConfiguration&) {
        // Taken off first: a second initialized event would attach every ad handler again, and
        // each close or failure would be handled twice.
        initialized_ = {};
        Log("SDK initialized");
        InitializeInterstitialAds();
        InitializeRewardedAds();
        InitializeBannerAds();
        // Set after all three formats are prepared, so whoever reacts to it finds the handlers
        // attached and the first loads requested.
        SetIsInitialized(true);
        done.TrySetResult();
    });
    _sdk->SetSdkKey(MediationSdkKey);
    _sdk->InitializeSdk();
    return done.Task();
}

// ---- interstitial ----

void MediationAdsController::InitializeInterstitialAds() {
    // The handlers are attached before the first load at the end of this method, so that even an
    // immediate answer is heard.
    Subscribe(_sdk->AdLoaded(AdFormat::Interstitial), [this](const sdk::AdInfo&) {
        Log("interstitial loaded");
        // A good load ends the run of failures; the next failure starts again from the shortest
        // retry wait.
        interstitialRetryAttempt = 0;
        onInterstitialAdLoaded_.Invoke();
    });
    sdkSubscriptions_ +=
        _sdk->AdLoadFailed(AdFormat::Interstitial)
            .Subscribe([this](const std::string& unit, const sdk::AdErrorInfo& e) {
                // The count goes up before the delay is worked out, so the first failure already
                // uses attempt 1.
                const int n = ++interstitialRetryAttempt;
                Log(std::string("interstitial load failed: ") + sdk::AdErrorCodeName(e.code));
                TryLoadInterstitial(unit, RetryDelaySeconds(n));
            });
    Subscribe(_sdk->AdDisplayed(AdFormat::Interstitial),
              [](const sdk::AdInfo&) { Log("interstitial displayed"); });
    sdkSubscriptions_ += _sdk->AdDisplayFailed(AdFormat::Interstitial)
                             .Subscribe([this](const sdk::AdErrorInfo& e, const sdk::AdInfo& info) {
                                 OnInterstitialDisplayFailed(e, info);
                             });
    Subscribe(_sdk->AdHidden(AdFormat::Interstitial),
              [this](const sdk::AdInfo& info) { OnInterstitialHidden(info); });
    Subscribe(_sdk->AdRevenuePaid(AdFormat::Interstitial), [this](const sdk::AdInfo& info) {
        Log("interstitial revenue paid");
        onInterstitialRevenuePaid_.Invoke(RevenueInfo(info));
    });
    TryLoadInterstitial(_interstitialAdUnitId, 0);
}

void MediationAdsController::LoadInterstitialAds(const std::string& adUnitId) {
    const std::string& unit = adUnitId.empty() ? _interstitialAdUnitId : adUnitId;
    Log("loading interstitial");
    _sdk->LoadInterstitial(unit);
}

// The delay is in seconds and may have a fraction: 0.5 becomes 500 milliseconds. The unit id is
// copied into the lambda because a delayed load outlives the caller's string.
void MediationAdsController::TryLoadInterstitial(std::string adUnitId, double retryDelay) {
    if (adUnitId.empty()) adUnitId = _interstitialAdUnitId;
    const int ms = static_cast<int>(std::floor(retryDelay * 1000));
    Later(ms, [this, adUnitId] { LoadInterstitialAds(adUnitId); });
}

// An empty id stands for the configured unit, as it does when loading and showing.
bool MediationAdsController::IsInterstitialAdReady(const std::string& adUnitId) {
    return _sdk->IsInterstitialReady(adUnitId.empty() ? _interstitialAdUnitId : adUnitId);
}

void MediationAdsController::ShowInterstitialAds(std::function<void()> onSuccess,
                                                 std::function<void()> onFailed,
                                                 const std::string& adUnitId,
                                                 const std::string& tag) {
    const std::string unit = adUnitId.empty() ? _interstitialAdUnitId : adUnitId;
    // The condition decides by tag. Without a condition object every interstitial is refused,
    // before readiness is even looked at.
    if (!_interstitialShowCondition || !_interstitialShowCondition->ShowInterstitial(tag)) {
        if (onFailed) onFailed();
        return;
    }
    if (IsInterstitialAdReady(unit)) {
        Log("showing interstitial: " + tag);
        // Both callbacks are stored before the SDK is asked to show, so an event raised inside
        // that call already finds them.
        OnInterstitialDismissEvent = std::move(onSuccess);
        OnInterstitialFailEvent = std::move(onFailed);
        _sdk->ShowInterstitial(unit, tag);
        onAdStarted_.Invoke();
        return;
    }
    // A show that finds no ad also asks for one, so a later show has a chance to succeed.
    TryLoadInterstitial(unit, 0);
    Log("interstitial not ready: " + tag);
    if (onFailed) onFailed();
}

void MediationAdsController::OnInterstitialDisplayFailed(const sdk::AdErrorInfo& error,
                                                         const sdk::AdInfo& info) {
    Log(std::string("interstitial display failed: ") + sdk::AdErrorCodeName(error.code));
    // Taken out first: an answer may start the next show, which stores its own pair.
    auto onFailed = std::exchange(OnInterstitialFailEvent, nullptr);
    // The other half of the pair goes too, or a later hidden event could report this failed show
    // as a success.
    OnInterstitialDismissEvent = nullptr;
    if (onFailed) onFailed();
    // Raised after a failed display as well, so whoever reacted to onAdStarted_ also hears the
    // end.
    onAdCompleted_.Invoke();
    TryLoadInterstitial(info.adUnitIdentifier, 0);
}

void MediationAdsController::OnInterstitialHidden(const sdk::AdInfo& info) {
    Log("interstitial hidden");
    // Taken out before it is called, so a callback that starts another show can store a new pair
    // without losing it.
    auto onSuccess = std::exchange(OnInterstitialDismissEvent, nullptr);
    OnInterstitialFailEvent = nullptr;
    if (onSuccess) onSuccess();
    onInterstitialAdShown_.Invoke();
    if (_interstitialShowCondition) _interstitialShowCondition->AdShownActions();
    // The count is read afresh, after the onInterstitialAdShown_ listeners have run. From 4,
    // OnInterstitialShownActions makes it 5 and this step makes it 6.
    if (_interstitialShownModel)
        _interstitialShownModel->SetShownInterstitialCount(
            _interstitialShownModel->ShownInterstitialCount() + 1);
    onAdCompleted_.Invoke();
    // TryLoadInterstitial takes seconds, so the constant is converted; dividing by 1000.0 keeps
    // the fraction, 1500 giving 1.5 and not 1.
    TryLoadInterstitial(info.adUnitIdentifier, kReloadAfterInterstitialMs / 1000.0);
}

// ---- rewarded ----

void MediationAdsController::InitializeRewardedAds() {
    Subscribe(_sdk->AdLoaded(AdFormat::Rewarded), [this](const sdk::AdInfo&) {
        Log("rewarded ad loaded");
        rewardedRetryAttempt = 0;
        onRewardedAdLoaded_.Invoke();
    });
    sdkSubscriptions_ +=
        _sdk->AdLoadFailed(AdFormat::Rewarded)
            .Subscribe([this](const std::string& unit, const sdk::AdErrorInfo& e) {
                // Rewarded ads count their failures apart, so failing interstitials do not
                // lengthen this wait.
                const int n = ++rewardedRetryAttempt;
                Log(std::string("rewarded ad load failed: ") + sdk::AdErrorCodeName(e.code));
                TryLoadRewarded(unit, RetryDelaySeconds(n));
            });
    sdkSubscriptions_ += _sdk->AdDisplayFailed(AdFormat::Rewarded)
                             .Subscribe([this](const sdk::AdErrorInfo& e, const sdk::AdInfo& info) {
                                 OnRewardedDisplayFailed(e, info);
                             });
    Subscribe(_sdk->AdDisplayed(AdFormat::Rewarded),
              [this](const sdk::AdInfo&) { Log("rewarded ad displayed: " + _rewardedVideoTag); });
    Subscribe(_sdk->AdClicked(AdFormat::Rewarded),
              [this](const sdk::AdInfo&) { Log("rewarded ad clicked: " + _rewardedVideoTag); });
    Subscribe(_sdk->AdHidden(AdFormat::Rewarded),
              [this](const sdk::AdInfo& info) { OnRewardedHidden(info); });
    // The reward has its own event, separate from the close, and the two handlers together accept
    // either order.
    sdkSubscriptions_ += _sdk->RewardedAdReceivedReward().Subscribe(
        [this](const sdk::AdReward&, const sdk::AdInfo& info) { OnRewardedReceivedReward(info); });
    Subscribe(_sdk->AdRevenuePaid(AdFormat::Rewarded), [this](const sdk::AdInfo& info) {
        Log("rewarded ad revenue paid: " + _rewardedVideoTag);
        onRewardedRevenuePaid_.Invoke(RevenueInfo(info));
    });
    TryLoadRewarded(_rewardedAdUnitId, 0);
}

void MediationAdsController::LoadRewardedAds(const std::string& adUnitId) {
    const std::string& unit = adUnitId.empty() ? _rewardedAdUnitId : adUnitId;
    Log("loading rewarded ad");
    _sdk->LoadRewardedAd(unit);
}

void MediationAdsController::TryLoadRewarded(std::string adUnitId, double retryDelay) {
    if (adUnitId.empty()) adUnitId = _rewardedAdUnitId;
    const int ms = static_cast<int>(std::floor(retryDelay * 1000));
    Later(ms, [this, adUnitId] { LoadRewardedAds(adUnitId); });
}

bool MediationAdsController::IsRewardedAdReady(const std::string& adUnitId) {
    return _sdk->IsRewardedAdReady(adUnitId.empty() ? _rewardedAdUnitId : adUnitId);
}

void MediationAdsController::ShowRewardedAds(std::function<void()> onClaimReward,
                                             std::function<void()> onClaimFail,
                                             const std::string& adUnitId, const std::string& tag) {
    const std::string unit = adUnitId.empty() ? _rewardedAdUnitId : adUnitId;
    _rewardedVideoTag = tag;
    engine::Debug::Log(kRewardedPlacement + tag);
    // This test comes before any show state is touched, so a refused request leaves an earlier
    // show that still waits for its reward as it was.
    if (!IsRewardedAdReady(unit)) {
        Log("rewarded ad not ready: " + tag);
        if (onClaimFail) onClaimFail();
        TryLoadRewarded(_rewardedAdUnitId, 0);
        return;
    }
    // A closed show still waiting for its reward ends now, with its own failure.
    if (_closedUnrewarded) FailUnrewardedShow(_rewardedShowId);
    // A reward flag left from the last show would make OnRewardedHidden skip the wait for this
    // one.
    _receiveReward = false;
    ClearEvents();
    // Makes the timers of earlier shows stale. If show 4 was closed and its timer is still running
    // when show 5 starts, the timer compares 4 with 5 and leaves the new callbacks alone.
    ++_rewardedShowId;
    OnClaimReward = std::move(onClaimReward);
    OnRewardedFail = std::move(onClaimFail);
    Log("showing rewarded ad: " + tag);
    _sdk->ShowRewardedAd(unit, tag);
    onAdStarted_.Invoke();
}

void MediationAdsController::OnRewardedDisplayFailed(const sdk::AdErrorInfo& error,
                                                     const sdk::AdInfo& info) {
    OnClaimReward = nullptr;
    Log(std::string("rewarded ad display failed: ") + sdk::AdErrorCodeName(error.code));
    // Taken out before ClearEvents and called after it, so a callback that starts the next show
    // keeps the callbacks it has just stored.
    auto onFailed = std::exchange(OnRewardedFail, nullptr);
    ClearEvents();
    if (onFailed) onFailed();
    TryLoadRewarded(info.adUnitIdentifier, 0);
    onAdCompleted_.Invoke();
}

void MediationAdsController::OnRewardedHidden(const sdk::AdInfo& info) {
    // Raised on every close, with or without a reward, and before the caller can hear of a
    // failure.
    onAdCompleted_.Invoke();
    onRewardedAdShown_.Invoke();
    // The interstitial condition is told of closed rewarded ads too, not only of closed
    // interstitials.
    if (_interstitialShowCondition) _interstitialShowCondition->AdShownActions();
    Log(std::string("rewarded ad hidden, rewarded: ") + (_receiveReward ? "true" : "false") +
        ", placement: " + _rewardedVideoTag);
    // No wait is needed when the reward came before the close, or when no callback is left to
    // answer.
    if (!_receiveReward && (OnClaimReward || OnRewardedFail)) {
        // Closed before its reward: the reward may still be on its way; past the wait the
        // caller hears of the failure, so every show ends in one answer.
        const std::uint64_t showId = _rewardedShowId;
        _closedUnrewarded = true;
        // The id is captured by value, so the timer later judges the show it was started for and
        // not the one then running.
        Later(kRewardAfterCloseMs, [this, showId] { FailUnrewardedShow(showId); });
    }
    // The next ad is requested at once; loading does not depend on how the reward wait ends.
    TryLoadRewarded(info.adUnitIdentifier, 0);
}

// Reached from the timer and from ShowRewardedAds when a new show begins. Whichever comes first
// clears the flag, and the other then returns without a second answer.
void MediationAdsController::FailUnrewardedShow(std::uint64_t showId) {
    if (showId != _rewardedShowId || !_closedUnrewarded) return;
    _closedUnrewarded = false;
    if (_receiveReward || (!OnClaimReward && !OnRewardedFail)) return;
    Log("rewarded ad closed before its reward: " + _rewardedVideoTag);
    auto onFailed = std::exchange(OnRewardedFail, nullptr);
    ClearEvents();
    if (onFailed) onFailed();
}

void MediationAdsController::OnRewardedReceivedReward(const sdk::AdInfo&) {
    Log("rewarded ad granted its reward: " + _rewardedVideoTag);
    // Before the close, this flag keeps OnRewardedHidden from starting a wait. After the close,
    // clearing _closedUnrewarded turns the pending timer into a no-op. Both are set before
    // ClaimReward, so code run by the claim already sees the show as settled.
    _receiveReward = true;
    _closedUnrewarded = false;
    ClaimReward();
}

// ---- banner ----

void MediationAdsController::InitializeBannerAds() {
    _sdk->CreateBanner(_bannerAdUnitId, sdk::BannerPosition::BottomCenter);
    // All four channels are zero, alpha included, so the banner background is transparent.
    _sdk->SetBannerBackgroundColor(_bannerAdUnitId, sdk::AdColor{0, 0, 0, 0});
    Subscribe(_sdk->AdLoaded(AdFormat::Banner), [this](const sdk::AdInfo&) {
        Log("banner loaded");
        onBannerAdLoaded_.Invoke();
    });
    // Unlike the other two formats, a failed banner load schedules no retry here; it is only
    // passed on to the listeners.
    sdkSubscriptions_ +=
        _sdk->AdLoadFailed(AdFormat::Banner)
            .Subscribe([this](const std::string&, const sdk::AdErrorInfo& e) {
                Log(std::string("banner load failed: ") + sdk::AdErrorCodeName(e.code));
                onBannerAdLoadFailed_.Invoke();
            });
    Subscribe(_sdk->AdRevenuePaid(AdFormat::Banner), [this](const sdk::AdInfo& info) {
        onBannerAdRevenuePaid_.Invoke(RevenueInfo(info));
    });
    Subscribe(_sdk->AdExpanded(AdFormat::Banner),
              [](const sdk::AdInfo& info) { Log("banner expanded: " + info.placement); });
    Subscribe(_sdk->AdCollapsed(AdFormat::Banner),
              [](const sdk::AdInfo& info) { Log("banner collapsed: " + info.placement); });
}

// Automatic refresh is stopped before the banner appears, so changing its ad is left to explicit
// LoadBanner calls.
void MediationAdsController::ShowBannerAds() {
    _sdk->StopBannerAutoRefresh(_bannerAdUnitId);
    _sdk->ShowBanner(_bannerAdUnitId);
}

void MediationAdsController::HideBannerAds() {
    _sdk->HideBanner(_bannerAdUnitId);
}

// Listeners are told after the SDK call, so they react once the destroy has been requested.
void MediationAdsController::DestroyBannerAds() {
    _sdk->DestroyBanner(_bannerAdUnitId);
    onBannerDestroyed_.Invoke();
}

void MediationAdsController::LoadBanner() {
    _sdk->LoadBanner(_bannerAdUnitId);
}

// Scales the SDK's height by the screen density to get pixels: a height of 50 at density 3 gives
// 150.
float MediationAdsController::GetBannerHeight() {
    return _sdk->GetAdaptiveBannerHeight() * _sdk->GetScreenDensity();
}

// Shared by the revenue handlers of all three formats. The country code comes from the SDK
// configuration, not from the ad info, and is read when the revenue arrives; those handlers are
// attached only after the SDK has initialized.
AdRevenueInfo MediationAdsController::RevenueInfo(const sdk::AdInfo& info) const {
    return AdRevenueInfo(info.adUnitIdentifier, info.adFormat, info.networkName,
                         info.networkPlacement, info.placement, info.creativeIdentifier,
                         info.waterfallName, info.revenue, _sdk->SdkConfiguration().countryCode);
}

}  // namespace pev
