#pragma once

#include <cstdint>

#include "economy/inout/screens/chest_animation_event_triggering.h"
#include "economy/inout/screens/claim_in_out_controllers.h"
#include "platform/base/event.h"

namespace pev {

// A reward in a chest the player taps open: the chest drops in, opens on the tap, the items
// burst into the grid, the chest closes and leaves, then the items fly to their bars. The
// chest's key frames (fall, open, leave) drive each step.
class ChestInOutController : public ScreenInOutController {
  public:
    static constexpr const char* kTapToOpenKey = "Tap to Open";

    engine::Ref<const engine::ObjectTemplate> chestClaimScreen;
    engine::Ref<const engine::ObjectTemplate> chestObjectPrefab;
    engine::Ref<engine::GameObject> _chestClone;
    engine::Ref<ChestScreenReferenceHolder> _chestScreenReferenceHolder;
    ConsumableItemDataHelper::EntryAmounts _rewards;
    engine::Coroutine _currentCoroutine;
    bool willWait = false;
    float inoutAnimationInterval = 0.5f;
    float exitChestAnimationDuration = 1.0f;

    // Raised when the chest has landed.
    EventSink<> GiftInOutStart() { return giftInOutStart_.AsSink(); }

    void SetTargets(int rewardCount);
    void KillSequence(pev::CoroutineRunner* coroutineRunner) override;

  protected:
    engine::Routine Sequence(ConsumableData data, engine::Vector3 startPosition,
                             EndAction onEnded) override;
    // Keeps the change set and end action, shows the screen's background and makes the chest
    // from `chestPrefab` under the screen's chest parent; its open key frame starts the burst.
    // With `tapOnFall` its fall key frame hands the tap to the background; otherwise the kind
    // calls OnChestLanded itself.
    void StartChestSequence(ConsumableData data, EndAction onEnded, std::uint64_t flight,
                            const engine::ObjectTemplate* chestPrefab, bool tapOnFall);
    void OnChestLanded(std::uint64_t flight);

  private:
    void OnTap();
    void ExitChest(std::uint64_t flight);
    engine::Routine ExitFromChestAnimation(engine::Vector3 startPosition, std::uint64_t flight);
    engine::Routine CompleteChestInoutCor(EndAction onEnded, std::uint64_t flight);
    InOutBackgroundController* Background() const;
    ChestAnimationEventTriggering* Chest() const;

    Event<> giftInOutStart_;
    ConsumableData data_;
    EndAction onEnded_;
    std::string tapToOpenText_;
    Subscription fall_;
    Subscription open_;
    Subscription leave_;
};

}  // namespace pev
