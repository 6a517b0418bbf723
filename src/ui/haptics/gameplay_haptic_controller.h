#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "foundation/models/settings_data_model.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "ui/haptics/haptic_constant_asset.h"

namespace pev {

// Plays the level's presets: one sequence at a time per caller type (a second request of the
// same type while its sequence runs is dropped), different types overlap. Every played step
// is raised as OnHapticPlayed for the mediator that drives the device. Nothing plays while
// vibration is off; the switch is read when a sequence is asked for.
class GameplayHapticController {
  public:
    void Construct(std::shared_ptr<SettingsDataModel> settingsDataModel,
                   engine::Ref<CoroutineRunner> coroutineRunner);

    void StartConstant(GameHapticConstantAsset* gameHapticConstantAsset, std::type_index type);
    engine::Routine PlayConstant(engine::Ref<GameHapticConstantAsset> gameHapticConstantAsset,
                                 std::type_index hapticType);

    EventSink<const HapticConstant&> OnHapticPlayed() { return onHapticPlayed_.AsSink(); }
    bool IsLocked(std::type_index type) const;

  private:
    std::shared_ptr<SettingsDataModel> _settingsDataModel;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    std::vector<std::type_index> hapticLockList;
    Event<const HapticConstant&> onHapticPlayed_;
};

// Hands every played level step to the device. Bound in the level scene; disposed with it.
class GameplayHapticMediator : public di::IDisposable {
  public:
    void Construct(std::shared_ptr<GameplayHapticController> gameplayHapticController);
    void PlayHaptic(const HapticConstant& currentHaptic);
    void Dispose() override;

  private:
    std::shared_ptr<GameplayHapticController> _hapticController;
    Subscription played_;
};

}  // namespace pev
