/*
 * Runs the visible level clock: slider, text, fill colour, blinking and the pause button. The
 * remaining time is the shared state; the countdown coroutine lowers it, an increase coroutine
 * raises it, and a freeze replaces the countdown until its own time is used up. SetLevelPlayTimer
 * is the common path by which these changes reach the level-end record and the widgets. Coroutine
 * handles show what is running, so each has to be cleared when its routine ends or is stopped.
 * SetUIData must come before the first start, as it sets the times and the end callback.
 */
#include "gameplay/topbar/game_top_bar_ui.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "foundation/date/timer_formatter.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"

namespace pev {

// Resets the old subscription first, so a second call, even one without a bus, leaves no handler
// on the earlier bus.
void GameTopBarUI::Construct(
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
    std::shared_ptr<PopupManager> popupManager, di::Optional<di::SignalBus> signalBus,
    di::Optional<FlyTextProvider> flyTextProvider) {
    _levelEndDataCarrier = std::move(levelEndData).Get();
    _popupManager = std::move(popupManager);
    _signalBus = std::move(signalBus).Get();
    _flyTextProvider = std::move(flyTextProvider).Get();
    _enablePauseButtonSubscription.Reset();
    if (_signalBus) {
        _enablePauseButtonSubscription = _signalBus->Subscribe<SignalEnableSettingsButton>(
            [this](const SignalEnableSettingsButton& s) { OnEnablePauseButton(s); });
    }
}

// Gives null when either the carrier or its data is absent. It is looked up for each use instead
// of being stored, so data replaced in the carrier is picked up.
LevelEndDataVared3A* GameTopBarUI::Record() const {
    return _levelEndDataCarrier ? _levelEndDataCarrier->Data.get() : nullptr;
}

// Sets the clock to the full time without starting it; StartTimeCounting does that later.
void GameTopBarUI::SetUIData(std::int32_t levelEndTime, std::int32_t levelNumber,
                             std::function<void()> onGameTimeEndedAction) {
    _onGameTimeEndedAction = std::move(onGameTimeEndedAction);
    _totalTime = static_cast<float>(levelEndTime);
    _remainingTime = static_cast<float>(levelEndTime);
    if (LevelEndDataVared3A* record = Record()) record->MaxLevelTime = _totalTime;
    // The slider shows the full time before the countdown starts.
    if (timerSlider) {
        timerSlider->SetMinValue(0.0f);
        timerSlider->SetMaxValue(_totalTime);
        timerSlider->SetValueWithoutNotify(_remainingTime);
    }
    SetLevelNumber(levelNumber);
}

void GameTopBarUI::SetLevelNumber(std::int32_t levelNumber) {
    if (!levelText) return;
    const std::string format = GetTranslationFromLocalizedTexts::GetLocalizedText(kLevelTextKey);
    // Formatting a translated text can throw, for example on a malformed placeholder, and the key
    // itself then serves as the format.
    try {
        levelText->SetText(Format(format, levelNumber));
    } catch (const std::exception&) {
        // A broken translation must not leave the bar without its number.
        levelText->SetText(Format(kLevelTextKey, levelNumber));
    }
}

void GameTopBarUI::StartTimeCounting() {
    // Each return to Play or Resume comes through here, so the old click handler is dropped first;
    // otherwise one click could open the pause popup more than once.
    _pauseButtonSubscription.Reset();
    if (pauseButton) {
        _pauseButtonSubscription =
            pauseButton->onClick.Subscribe([this] { OnPauseButtonClicked(); });
    }
    StartTimer();
}

// Starts or resumes from the time left. Calling it while the countdown runs is harmless to the
// count, because a running routine is kept and not doubled.
void GameTopBarUI::StartTimer() {
    if (timerSlider) {
        timerSlider->SetMinValue(0.0f);
        timerSlider->SetMaxValue(_totalTime);
        timerSlider->SetValue(_remainingTime);
    }
    // Coroutines need an active, enabled component, so the slider is updated but nothing is
    // started here.
    if (!isActiveAndEnabled()) {
        engine::Debug::LogError(kInactive, this);
        return;
    }
    if (!IsRunning(_levelPlayTimerCoroutine)) {
        _levelPlayTimerCoroutine = {};
        // The first step may end the countdown at once; keep the handle only while it runs.
        engine::Coroutine started = StartCoroutine(UpdateLevelPlayTimerCor());
        if (!started.IsDone()) _levelPlayTimerCoroutine = started;
    }
    // The animation has its own check: a freeze stops the countdown but leaves the hourglass
    // running, and the restart afterwards must not add a second run.
    if (!IsRunning(_hourglassAnimationCoroutine) && hourglassAnimation) {
        _hourglassAnimationCoroutine = StartCoroutine(hourglassAnimation->AnimateHourglass());
    }
}

// Halts countdown, freeze and hourglass but leaves the remaining time alone, so a later StartTimer
// goes on from the same value. The loop uses pointers so that the member handles themselves are
// cleared, not copies.
void GameTopBarUI::StopTimer() {
    for (engine::Coroutine* handle :
         {&_levelPlayTimerCoroutine, &_levelFreezeTimerCoroutine, &_hourglassAnimationCoroutine}) {
        if (*handle) {
            StopCoroutine(*handle);
            *handle = {};
        }
    }
}

// Freezes add up: 10 seconds on top of 4 still left give 14. The countdown is stopped at once, and
// the freeze routine starts it again at its end.
void GameTopBarUI::FreezePlayTime(float seconds) {
    _remainingFreezeTime += seconds;
    if (_levelPlayTimerCoroutine) {
        StopCoroutine(_levelPlayTimerCoroutine);
        _levelPlayTimerCoroutine = {};
    }
    // The running freeze routine reads the total each frame, so the added seconds reach it without
    // a restart.
    if (IsRunning(_levelFreezeTimerCoroutine)) return;
    if (!isActiveAndEnabled()) {
        engine::Debug::LogError(kInactive, this);
        return;
    }
    _levelFreezeTimerCoroutine = {};
    engine::Coroutine started = StartCoroutine(UpdateLevelFreezeTimerCor());
    if (!started.IsDone()) _levelFreezeTimerCoroutine = started;
}

// Adds time as a gradual rise. With 20 seconds left, adding 10 rises from 20 to 30; if 5 more
// arrive at 25, the rise starts again from 25 towards 35, so neither amount is lost.
void GameTopBarUI::IncreaseLevelPlayTime(std::int32_t seconds) {
    if (_isIncreasing) {
        // Move on from where the running rise has got to, towards the raised target.
        _increaseFrom = _remainingTime;
        _increaseTarget += static_cast<float>(seconds);
        _increaseElapsed = 0.0f;
    } else {
        _increaseFrom = _remainingTime;
        _increaseTarget = _remainingTime + static_cast<float>(seconds);
        _increaseElapsed = 0.0f;
        if (isActiveAndEnabled()) {
            // Set before the start, because the routine's first step may already finish the rise
            // and clear the flag; setting it afterwards would leave it stuck on.
            _isIncreasing = true;
            StartCoroutine(AnimateLevelPlayTimeIncrease());
        } else {
            // No frames to rise over: the time is added at once, none of it lost.
            _remainingTime = _increaseTarget;
            SetLevelPlayTimer(_remainingTime, _totalTime);
        }
    }
    if (_flyTextProvider && hourglassTimerPosition) {
        // The added seconds as a number, not a text key.
        _flyTextProvider->InstantiateAnimationPlainText(hourglassTimerPosition.Get(),
                                                        std::to_string(seconds), kFlyTextScaleUp,
                                                        kFlyTextScaleDown, kFlyTextScale);
    }
}

// Blends the fill colour by the share of time left, in two bands. With a total of 100 and t above
// the low limit, 80 gives (0.80 - 0.66) * 3 = 0.42 of the way from middle to full, and 50 gives
// 0.51 of the way from none to middle. The clamp is needed because a full clock works out at 1.02.
engine::Color GameTopBarUI::RampColor(float t, float total) const {
    if (t > 0.0f && t <= kLowTime) return noTimeColor;
    // A total of zero would divide by zero, so the ratio becomes 0 and the result is the no-time
    // colour.
    const float r = total > 0.0f ? t / total : 0.0f;
    if (r > 0.66f) {
        return engine::Color::Lerp(midTimeColor, fullTimeColor,
                                   std::clamp((r - 0.66f) * 3.0f, 0.0f, 1.0f));
    }
    if (r > 0.33f) {
        return engine::Color::Lerp(noTimeColor, midTimeColor,
                                   std::clamp((r - 0.33f) * 3.0f, 0.0f, 1.0f));
    }
    return noTimeColor;
}

// Writes one time value to the record, slider, fill and text, and starts a blink when time is low.
// It does not change the remaining time, so callers set that themselves.
void GameTopBarUI::SetLevelPlayTimer(float t, float total) {
    if (LevelEndDataVared3A* record = Record()) record->LevelTime = t;
    if (timerSlider) timerSlider->SetValue(t);
    engine::Color color = RampColor(t, total);
    if (t > 0.0f && t <= kLowTime) {
        // A running blink owns the fill's alpha.
        if (IsBlinking() && timerFillImage) color = color.WithAlpha(timerFillImage->color().a);
        if (timerFillImage) timerFillImage->SetColor(color);
        // The test works on whole seconds: 20.7 floors to 20 and starts the short blink, and it
        // stays true for that whole second, with StartBlink ignoring the repeats. Other seconds
        // blink only within the continuous range.
        const auto s = static_cast<std::int64_t>(std::floor(t));
        if (s % 30 == 0 || s % 20 == 0) {
            StartBlink(false);
        } else if (t <= kContinuousBlinkTime) {
            StartBlink(true);
        }
    } else if (timerFillImage) {
        timerFillImage->SetColor(color);
    }
    if (timeText) {
        // The last countdown step can go slightly below zero; the text is held at 0 while the
        // record and slider get the raw value.
        const auto whole = static_cast<std::int64_t>(std::floor(std::max(t, 0.0f)));
        timeText->SetText(TimerFormatter::GetFormatTimeToHourMinute(whole));
    }
}

// At most one blink run at a time: a condition met while one runs starts nothing, so the
// fill visibly fades instead of being restarted every frame.
void GameTopBarUI::StartBlink(bool continuous) {
    if (IsBlinking() || !timerFillImage || !isActiveAndEnabled()) return;
    _blinkCoroutine = {};
    engine::Coroutine started =
        StartCoroutine(continuous ? ContinuousBlinkEffect() : BlinkEffect());
    if (!started.IsDone()) _blinkCoroutine = started;
}

// Counts down once a frame. With 0.01 left and a frame of 0.016 the time becomes -0.006, is shown,
// and the loop ends on the next frame unless added time has lifted it above zero by then.
engine::Routine GameTopBarUI::UpdateLevelPlayTimerCor() {
    while (_remainingTime > 0.0f) {
        // While added time rises, the rise sets the time; the countdown only shows it.
        if (!_isIncreasing) _remainingTime -= engine::Time::deltaTime();
        SetLevelPlayTimer(_remainingTime, _totalTime);
        co_yield nullptr;
    }
    SetLevelPlayTimer(0.0f, _totalTime);
    // Cleared before the callback, which may stop or start the timer and must not find this ending
    // run still listed as active.
    _levelPlayTimerCoroutine = {};
    if (_onGameTimeEndedAction) _onGameTimeEndedAction();
}

// Uses up the freeze time frame by frame while the level time stands still.
engine::Routine GameTopBarUI::UpdateLevelFreezeTimerCor() {
    while (_remainingFreezeTime > 0.0f) {
        _remainingFreezeTime -= engine::Time::deltaTime();
        co_yield nullptr;
    }
    // Cleared before StartTimer, so a freeze that arrives from here on starts a new routine
    // instead of relying on this one.
    _levelFreezeTimerCoroutine = {};
    StartTimer();
}

// Moves the time in a straight line from the start value to the target. Both are read again each
// frame, so an amount added midway bends the running rise without a second routine.
engine::Routine GameTopBarUI::AnimateLevelPlayTimeIncrease() {
    while (true) {
        _increaseElapsed += engine::Time::deltaTime();
        // Leaves the loop before interpolating, and the lines after it set the exact target, free
        // of rounding.
        if (_increaseElapsed >= kIncreaseDuration) break;
        const float progress = std::clamp(_increaseElapsed / kIncreaseDuration, 0.0f, 1.0f);
        _remainingTime = _increaseFrom + (_increaseTarget - _increaseFrom) * progress;
        SetLevelPlayTimer(_remainingTime, _totalTime);
        co_yield nullptr;
    }
    _remainingTime = _increaseTarget;
    _isIncreasing = false;
    SetLevelPlayTimer(_remainingTime, _totalTime);
}

// Two full fades out and in, after which the handle is cleared so that the next blink can start.
engine::Routine GameTopBarUI::BlinkEffect() {
    for (int i = 0; i < 2; ++i) {
        co_yield FadeOut(kFadeDuration);
        co_yield FadeIn(kFadeDuration);
    }
    _blinkCoroutine = {};
}

// The condition is tested only between full fades, so added time that lifts the clock out of the
// range ends the blink after the current pair.
engine::Routine GameTopBarUI::ContinuousBlinkEffect() {
    while (_remainingTime <= kContinuousBlinkTime) {
        co_yield FadeOut(kFadeDuration);
        co_yield FadeIn(kFadeDuration);
    }
    if (timerFillImage) timerFillImage->SetColor(timerFillImage->color().WithAlpha(1.0f));
    _blinkCoroutine = {};
}

engine::Routine GameTopBarUI::FadeOut(float duration) {
    return Fade(0.0f, duration);
}

engine::Routine GameTopBarUI::FadeIn(float duration) {
    return Fade(1.0f, duration);
}

// Moves the alpha from its present value, not from a fixed one, so a fade that follows an
// interrupted one does not jump. From 1 to 0, half the duration gives 0.5. A duration of zero or
// less skips the loop and sets the target directly.
engine::Routine GameTopBarUI::Fade(float target, float duration) {
    if (!timerFillImage) co_return;
    const float start = timerFillImage->color().a;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // Checked again after each wait, because the image may have been destroyed between frames.
        if (!timerFillImage) co_return;
        const float alpha = start + (target - start) * std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Only the alpha is replaced on the current colour, so the colour ramp can go on changing
        // the rest during a fade.
        timerFillImage->SetColor(timerFillImage->color().WithAlpha(alpha));
        co_yield nullptr;
    }
    if (timerFillImage) timerFillImage->SetColor(timerFillImage->color().WithAlpha(target));
}

void GameTopBarUI::UpdateItemCollectedCount(std::int32_t count) {
    if (!countText) return;
    countText->SetText(std::to_string(count));
    if (countParticle) {
        // Clearing the old particles first makes items collected in quick succession each restart
        // the burst.
        countParticle->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        countParticle->Play();
    }
}

// Sets the number without the particle burst that UpdateItemCollectedCount plays.
void GameTopBarUI::SetDailyEventItem(std::int32_t count) {
    if (countText) countText->SetText(std::to_string(count));
}

void GameTopBarUI::ShowDailyEventItem(bool show) {
    if (collectibleGroup) collectibleGroup->SetActive(show);
}

// Opens the popup and then announces the pause; the clock is not stopped here but through
// StopTimer.
void GameTopBarUI::OnPauseButtonClicked() {
    if (_popupManager) _popupManager->OpenPopup(kPausePopup, true);
    engine::Debug::Log(kPauseClicked);
    if (_signalBus) _signalBus->Fire(SignalPauseGameplay{});
}

void GameTopBarUI::OnEnablePauseButton(const SignalEnableSettingsButton& signal) {
    if (pauseButton) pauseButton->SetInteractable(signal.enable);
}

// Replaces both the total and the time left. A countdown already running goes on from the new
// value, since it reads the member each frame.
void GameTopBarUI::SetTestTimer(float seconds) {
    _totalTime = seconds;
    _remainingTime = seconds;
    StartTimer();
}

void GameTopBarUI::OnDisable() {
    // The engine stops every routine now; a rise in progress lands on its target so that no
    // added time is lost, and the handles read as clear.
    if (_isIncreasing) {
        _isIncreasing = false;
        _remainingTime = _increaseTarget;
    }
    _levelPlayTimerCoroutine = {};
    _levelFreezeTimerCoroutine = {};
    _hourglassAnimationCoroutine = {};
    _blinkCoroutine = {};
    // A fade cut off midway would otherwise leave the fill partly transparent when the bar is
    // shown again.
    if (timerFillImage) timerFillImage->SetColor(timerFillImage->color().WithAlpha(1.0f));
}

// Both handlers capture this, so they are released before the component is gone.
void GameTopBarUI::OnDestroy() {
    _enablePauseButtonSubscription.Reset();
    _pauseButtonSubscription.Reset();
}

}  // namespace pev
