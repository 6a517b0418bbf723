/*
 * Keeps a local count of seconds that each slow tick draws and then lowers, with -1 meaning
 * stopped. Start and the pause signal refill the count from ReadRemainingTime, so a refill can
 * also restart a countdown that has ended.
 */
#include "foundation/behaviours/remaining_time_countdown.h"

#include <cstdio>
#include <utility>

#include "foundation/date/timer_formatter.h"
#include "foundation/lifecycle/signal_application_pause.h"
#include "foundation/localization/get_translation_from_localized_texts.h"

namespace pev {

namespace {

std::string CountdownTwoDigits(std::int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

}  // namespace

void RemainingTimeCountdown::ListenForPause(std::shared_ptr<di::SignalBus> signalBus) {
    _signalBus = std::move(signalBus);
    if (_signalBus) {
        // The handler captures this, so OnDestroy must drop the subscription before the object is
        // gone.
        pause_ = _signalBus->Subscribe<SignalApplicationPause>(
            [this](const SignalApplicationPause&) { RefreshRemainingTime(); });
    }
}

void RemainingTimeCountdown::OnDestroy() {
    pause_.Reset();
}

void RemainingTimeCountdown::RefreshRemainingTime() {
    // With no reading the old count stays and goes on ticking, or stays stopped at -1.
    if (const auto remaining = ReadRemainingTime()) _remainingTime = *remaining;
}

void RemainingTimeCountdown::Start() {
    RefreshRemainingTime();
    UpdateTextInit(_remainingTime);
}

void RemainingTimeCountdown::UpdateTextInit(std::int64_t remainingTime) {
    // A negative count leaves the text as it was.
    if (remainingTime < 0) return;
    UpdateText(remainingTime);
}

void RemainingTimeCountdown::UpdateText(std::int64_t remainingTime) {
    auto* text = _timerText.Get();
    if (!text) return;
    text->SetText(remainingTime == 0
                      ? GetTranslationFromLocalizedTexts::GetLocalizedText(kFinishedKey)
                      : GetFormattedTimerString(remainingTime));
}

void RemainingTimeCountdown::SlowLateTick() {
    // Drawing comes before lowering, so a count of 2 shows 2, 1 and 0 on three ticks, then becomes
    // -1 and later ticks return here.
    if (_remainingTime < 0) return;
    UpdateText(_remainingTime);
    if (_remainingTime != 0) {
        --_remainingTime;
        return;
    }
    _remainingTime = -1;
}

std::string RemainingTimeCountdown::GetFormattedTimerString(std::int64_t secs) {
    if (secs < 0) secs = 0;
    const std::int64_t days = secs / 86400;
    // 93784 seconds give 1 day and 26 % 24 = 2 hours, with the minutes dropped; 3725 seconds give
    // 01:02:05.
    const std::int64_t hours = secs / 3600 % 24;
    if (days >= 1) {
        return std::to_string(days) +
               GetTranslationFromLocalizedTexts::GetLocalizedText(TimerFormatter::kDaysKey) + " " +
               CountdownTwoDigits(hours) +
               GetTranslationFromLocalizedTexts::GetLocalizedText(TimerFormatter::kHoursKey);
    }
    return CountdownTwoDigits(hours) + ":" + CountdownTwoDigits(secs / 60 % 60) + ":" +
           CountdownTwoDigits(secs % 60);
}

}  // namespace pev
