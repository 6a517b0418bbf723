#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "economy/inout/screens/chest_animation_event_triggering.h"
#include "economy/inout/screens/claim_screen_reference_holders.h"
#include "economy/inout/screens/in_out_background_controller.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "reward_features/reach/reach_outcome.h"
#include "ui/catalogue/consumable_item_data_helper.h"

namespace pev {

// The chest screen of a reach track on the win screen: the chest drops in, opens on a tap of
// the dimmed background, lays its contents out on the grid and leaves; then the track's close
// signal fires. It only shows: the win step committed the chest, and the map's reward flight
// brings it to the bars. A chest that was not granted (refused, or a replayed win) is not
// shown: the close signal fires at once.
class ReachChestClaimScreen : public engine::Behaviour {
  public:
    static constexpr const char* kTapToOpenKey = "Tap to Open";
    static constexpr const char* kNoChest =
        "ReachChestClaim | The chest template has no ChestAnimationEventTriggering; the screen "
        "closes.";

    // Editor settings.
    engine::Ref<const engine::ObjectTemplate> chestObjectPrefab;
    float exitChestAnimationDuration = 1.0f;
    engine::Ref<ConsumableItemDataHelper> consumableItemUIHelper;
    engine::Ref<ChestScreenReferenceHolder> chestScreenReferenceHolder;

    void StartChestSequence(const engine::ObjectTemplate* chest, ConsumableData chestRewards);
    void ExitChest(std::function<void()> callback, const ConsumableData& reward);
    void SetTargets(int rewardCount);
    virtual void FireChestClose() = 0;

    engine::GameObject* ChestClone() const { return _chestClone.Get(); }

  protected:
    void Bind(engine::Ref<CoroutineRunner> coroutineRunner,
              std::shared_ptr<di::SignalBus> signalBus,
              std::shared_ptr<di::IInstantiator> instantiator);
    void OnDisable() override;
    void OnDestroy() override { Reset(); }

    std::shared_ptr<di::SignalBus> _signalBus;

  private:
    engine::Routine ExitFromChestAnimation(engine::Vector3 startPos, ConsumableData reward,
                                           std::function<void()> callback);
    InOutBackgroundController* Background() const;
    ChestAnimationEventTriggering* Chest() const;
    void Reset();

    engine::Ref<engine::GameObject> _chestClone;
    ConsumableItemDataHelper::EntryAmounts _rewards;
    engine::Coroutine _currentCoroutine;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    std::shared_ptr<di::IInstantiator> _instantiator;
    ConsumableData reward_;
    Subscription fall_;
    Subscription open_;
    Subscription leave_;
};

}  // namespace pev
