/*
 * Turns level presets into timed device vibration in two halves joined by an event. The controller
 * walks a preset's steps in a coroutine and raises each one that is not a pause; the mediator,
 * subscribed in its Construct, passes the step to the haptics SDK. Both Construct calls must come
 * first, since they supply the settings, the runner and the subscription. The running sequences
 * share hapticLockList, which decides whether a new one may begin.
 */
#include "ui/haptics/gameplay_haptic_controller.h"

#include <algorithm>

#include "foundation/routines/wait_for.h"
#include "platform/sdk/haptics.h"

namespace pev {

void GameplayHapticController::Construct(std::shared_ptr<SettingsDataModel> settingsDataModel,
                                         engine::Ref<CoroutineRunner> coroutineRunner) {
    _settingsDataModel = std::move(settingsDataModel);
    _coroutineRunner = std::move(coroutineRunner);
}

bool GameplayHapticController::IsLocked(std::type_index type) const {
    return std::find(hapticLockList.begin(), hapticLockList.end(), type) != hapticLockList.end();
}

void GameplayHapticController::StartConstant(GameHapticConstantAsset* asset, std::type_index type) {
    if (asset == nullptr || !_settingsDataModel || !_settingsDataModel->Vibration()) return;
    if (!_coroutineRunner) return;
    _coroutineRunner->TryStartCoroutine(
        PlayConstant(engine::Ref<GameHapticConstantAsset>(asset), type));
}

engine::Routine GameplayHapticController::PlayConstant(engine::Ref<GameHapticConstantAsset> asset,
                                                       std::type_index hapticType) {
    // The lock is tested and taken with no yield in between, so of two routines started for one
    // type only the first goes on.
    if (IsLocked(hapticType)) co_return;
    hapticLockList.push_back(hapticType);
    // The steps are copied: the routine outlives nothing it does not hold.
    const std::vector<HapticConstant> steps =
        asset ? asset->hapticConstants : std::vector<HapticConstant>{};
    for (const auto& step : steps) {
        // A pause raises nothing but is still waited: steps of 0.1, a pause of 0.2 and 0.1 take
        // about 0.4 seconds.
        if (!step.IsPause()) onHapticPlayed_.Invoke(step);
        co_yield WaitFor::Seconds(step.duration);
    }
    // Reached after the last step's wait, or at once for a null or empty preset, which has no
    // steps.
    std::erase(hapticLockList, hapticType);
}

void GameplayHapticMediator::Construct(
    std::shared_ptr<GameplayHapticController> gameplayHapticController) {
    _hapticController = std::move(gameplayHapticController);
    if (!_hapticController) return;
    played_ = _hapticController->OnHapticPlayed().Subscribe(
        [this](const HapticConstant& step) { PlayHaptic(step); });
}

void GameplayHapticMediator::PlayHaptic(const HapticConstant& currentHaptic) {
    sdk::IHaptics::Instance()->PlayConstant(currentHaptic.amplitude, currentHaptic.frequency,
                                            currentHaptic.duration);
}

void GameplayHapticMediator::Dispose() {
    played_.Reset();
}

}  // namespace pev
