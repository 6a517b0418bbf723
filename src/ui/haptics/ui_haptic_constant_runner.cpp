/*
 * Plays a UI preset on the device when a UI event fires. The triggers subscribe StartConstant to
 * their event in Start; it checks the setting and the lock and hands PlayConstant to the runner.
 * PlayConstant takes the lock and passes the steps on to PlaySteps, which releases it at the end.
 */
#include "ui/haptics/ui_haptic_constant_runner.h"

#include "foundation/routines/wait_for.h"
#include "platform/engine/debug.h"
#include "platform/sdk/haptics.h"

namespace pev {

void UIHapticConstantRunner::StartConstant() {
    if (!_settingsDataModel || !_settingsDataModel->Vibration() || _hapticLock) return;
    if (!coroutineRunner) {
        engine::Debug::LogError("UIHaptic | No routine runner on '" + gameObject()->name() + "'");
        return;
    }
    coroutineRunner->TryStartCoroutine(PlayConstant());
}

engine::Routine UIHapticConstantRunner::PlayConstant() {
    // Tested again because this routine is public and can be started without going through
    // StartConstant.
    if (_hapticLock) co_return;
    // Checked before the lock is taken: leaving after that point would keep the lock held, as the
    // release is in PlaySteps.
    if (!hapticConstantAsset) {
        engine::Debug::LogError("UIHaptic | '" + gameObject()->name() + "' has no preset");
        co_return;
    }
    _hapticLock = true;
    // The steps are taken now: the rest runs without this component, which may be gone.
    co_yield PlaySteps(hapticConstantAsset->hapticConstants);
}

engine::Routine UIHapticConstantRunner::PlaySteps(std::vector<HapticConstant> steps) {
    for (const auto& step : steps) {
        if (!step.IsPause())
            sdk::IHaptics::Instance()->PlayConstant(step.amplitude, step.frequency, step.duration);
        co_yield WaitFor::Seconds(step.duration);
    }
    _hapticLock = false;
}

void ButtonClickUIHaptic::Start() {
    // The handler captures this, so the subscription is kept in trigger_, which the base resets in
    // OnDestroy.
    if (_button) trigger_ = _button->onClick.Subscribe([this] { StartConstant(); });
}

void ToggleClickUIHaptic::Start() {
    if (_toggle) trigger_ = _toggle->onValueChanged.Subscribe([this](bool) { StartConstant(); });
}

void MenuPlayBoosterInstantiateHaptic::Start() {
    if (menuPlayBoosterUI)
        trigger_ = menuPlayBoosterUI->OnMenuPlayBoosterInstantiate().Subscribe(
            [this] { StartConstant(); });
}

void MenuPlayBoosterUIDestroyedHaptic::Start() {
    // The overlay raises this event before it asks for its own destruction, so the reference is
    // still good when Start subscribes and when the handler runs.
    if (menuPlayBoosterUI)
        trigger_ = menuPlayBoosterUI->OnMenuPlayBoosterUIDestroyed().Subscribe(
            [this] { StartConstant(); });
}

void GameWinScreenAnimationHaptics::Start() {
    if (gameWinScreenAnimationEventTrigger)
        trigger_ = gameWinScreenAnimationEventTrigger->OnWinScreenStarSoundStarted().Subscribe(
            [this] { StartConstant(); });
}

}  // namespace pev
