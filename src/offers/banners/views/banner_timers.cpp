/*
 * Runs the play-on banner's countdown and removes the banner at its end. The timer fixes a finish
 * time once in Awake, derives the remaining seconds from the clock and reports the end through
 * BannersSystemController. The manager listens for that report while it is enabled on a normal
 * level, so the two meet only in the controller.
 */
#include "offers/banners/views/banner_timers.h"

#include <utility>

#include "foundation/date/timer_formatter.h"
#include "platform/engine/object.h"

namespace pev {

void BannersSystemTimerBase::Construct(std::shared_ptr<BannersSystemController> controller,
                                       std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider) {
    bannersSystemController = std::move(controller);
    _dateTimeNowProvider = std::move(dateTimeNowProvider);
}

std::int64_t NormalBannerDurationTimer::Now() const {
    // Without a clock both the finish time and the current time are based on 0, so the remaining
    // time stays at 60.
    return _dateTimeNowProvider ? _dateTimeNowProvider->UtcNowTimestamp() : 0;
}

void NormalBannerDurationTimer::Awake() {
    _finishUnixTime = Now() + BannersSystemController::Duration;
    RemainingTime = _finishUnixTime - Now();
}

void NormalBannerDurationTimer::Start() {
    GetValues();
}

void NormalBannerDurationTimer::OnEnable() {
    SlowBehaviour::OnEnable();
    RemainingTime = _finishUnixTime - Now();
}

void NormalBannerDurationTimer::GetValues() {
    RemainingTime = _finishUnixTime - Now();
    // A timer created at 1000 finishes at 1060: at 1059 one second is left and it goes on, at 1060
    // none is left and it ends. A later call reports the end again.
    if (RemainingTime < 1) OnTimerFinishActions();
}

void NormalBannerDurationTimer::UpdateText(std::int64_t remainingSeconds) {
    if (auto* text = timerText.Get())
        text->SetText(TimerFormatter::GetFormatTimeToHourMinute(remainingSeconds));
}

void NormalBannerDurationTimer::OnTimerFinishActions() {
    if (bannersSystemController) bannersSystemController->OnTimerFinish();
}

void PlayOnBannerTimerManager::Construct(
    std::shared_ptr<HardLevelsBaseSO> hardLevelsBaseSo,
    std::shared_ptr<BannersSystemController> bannersSystemController) {
    _hardLevelsBaseSo = std::move(hardLevelsBaseSo);
    _bannersSystemController = std::move(bannersSystemController);
}

bool PlayOnBannerTimerManager::IsNormalLevel() const {
    // Missing hard level data counts as normal, as it does in GetLevelType.
    return !_hardLevelsBaseSo || (!_hardLevelsBaseSo->IsCurrentLevelHard() &&
                                  !_hardLevelsBaseSo->IsCurrentLevelSuperHard());
}

void PlayOnBannerTimerManager::Awake() {
    gameObject()->SetActive(IsNormalLevel());
}

void PlayOnBannerTimerManager::OnEnable() {
    if (!IsNormalLevel() || !_bannersSystemController) return;
    _timerFinish = _bannersSystemController->OnBannerTimerFinishAction([this] { RemoveBanner(); });
}

void PlayOnBannerTimerManager::OnDisable() {
    _timerFinish.Reset();
}

void PlayOnBannerTimerManager::RemoveBanner() {
    // Dropped first, so a repeated end report does not destroy the banner twice.
    _timerFinish.Reset();
    if (auto* banner = _banner.Get()) engine::Object::Destroy(banner);
}

}  // namespace pev
