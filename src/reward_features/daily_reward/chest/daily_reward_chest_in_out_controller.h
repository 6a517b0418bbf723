#pragma once

#include <cstdint>
#include <vector>

#include "economy/inout/screens/chest_in_out_controller.h"
#include "platform/engine/math/animation_curve.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/tween/sequence.h"

namespace pev {

// The streak chest's flight: the chest jumps from its mark on the track onto the popup's own
// chest screen and grows, waits for the tap, then bursts and flies as any tapped chest. The
// screen and the chest's place come from the popup (SetChestData), one template per chest.
class DailyRewardChestInOutController : public ChestInOutController {
  public:
    static constexpr float kStartScale = 10.0f;
    static constexpr float kLandedScale = 50.0f;
    static constexpr float kGrowDuration = 1.0f;
    static constexpr const char* kNoChest =
        "DailyRewardChestInOutController | no chest template for chest {0}: its items land at "
        "once";

    std::vector<engine::Ref<const engine::ObjectTemplate>> chestObjectPrefabs;
    engine::AnimationCurve _chestAnimationCurve;
    float chestJumpPower = 1.0f;
    float chestJumpDuration = 1.0f;

    void SetChestData(engine::Transform* start, engine::Transform* end,
                      ChestScreenReferenceHolder* holder, std::int32_t chestIndex);
    void KillSequence(pev::CoroutineRunner* coroutineRunner) override;

    std::int32_t ChestIndex() const { return _chestIndex; }

  protected:
    engine::Routine Sequence(ConsumableData data, engine::Vector3 startPosition,
                             EndAction onEnded) override;

  private:
    void DropChest(std::uint64_t flight);

    engine::Ref<engine::Transform> _chestStartTransform;
    engine::Ref<engine::Transform> _chestEndTransform;
    std::int32_t _chestIndex = 0;
    tween::Sequence drop_;
};

}  // namespace pev
