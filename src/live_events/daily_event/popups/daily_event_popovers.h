#pragma once

#include <memory>
#include <vector>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/sequence.h"
#include "startup/signals/feature_signals.h"

namespace pev {

// The chest popover of the steps list: the items of a chest reward fade in, stay and fade out
// again. A chest of more items than the popover has groups fills its groups and warns.
class DailyEventChestPopover : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DailyEventChestPopover";
    static constexpr const char* kTooManyItems =
        "DailyEventChestPopover | The chest holds {0} items but the popover shows {1}; the rest "
        "are left out.";

    engine::Ref<ConsumableItemUIHelper> uiHelper;
    engine::Ref<engine::GameObject> rewardGroup;
    engine::Ref<engine::Image> backGround;
    std::vector<engine::Ref<engine::GameObject>> rewardGroups;
    std::vector<engine::Ref<engine::Image>> rewardImage;
    std::vector<engine::Ref<engine::Text>> rewardText;
    engine::Ref<engine::Button> closePopoverButton;
    engine::Ref<engine::Transform> _firstParent;
    float fadeInDuration = 0.5f;
    float idleDuration = 2.0f;
    float fadeOutDuration = 0.5f;

    void Construct(di::Optional<di::SignalBus> signalBus);

    void ShowPopover(
        const IDailyEventOpenChestPopoverEvent::DailyEventOpenChestPopoverEvent& signal);
    void HideRewards();
    void ClosePopover();
    void SetParent(engine::Transform* parent);
    void ResetParent();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    tween::Sequence _sequence;
    Subscription showSignal_;
    Subscription closeSignal_;
    Subscription closeClick_;
};

// A short hint popover: fades in at a place, stays a second and fades out; any press hides
// it at once.
class DailyEventLockPopover : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DailyEventLockPopover";

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> description;
    float fadeInDuration = 0.5f;
    float fadeOutDuration = 0.5f;

    void ShowPopover(engine::Vector3 position);

  protected:
    void Update() override;

  private:
    void Hide();

    tween::Sequence _sequence;
};

}  // namespace pev
