/*
 * Ties a chest button to a popover of that chest's contents. The scene references and the chest
 * index are public fields, the services come through Construct, and the button is listened to only
 * between OnEnable and OnDisable.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/player_data/consumable_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "reward_features/daily_reward/controller/daily_reward_controllers.h"
#include "ui/toolkit/popover/popover_provider.h"

namespace pev {

// A chest mark's popover: a tap shows what the chest holds, opening toward the middle of
// the screen.
class DailyRewardPopover : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> chestButtons;
    engine::Ref<const engine::ObjectTemplate> dailyRewardChestPopover;
    engine::Ref<engine::Transform> popoverArrowPosition;
    engine::Ref<engine::Transform> popoverRightTransform;
    engine::Ref<engine::Transform> popoverLeftTransform;
    // Zero-based position in the table's chest list, not the streak level that pays the chest.
    std::int32_t _index = 0;

    void GetSelectedChestConsumableData();
    // False without an arrow mark, in which case the popover takes the right-hand parent.
    bool IsThatInfoTransformAtRightOfTheScreen() const;

    void Construct(di::Optional<PopoverProvider> popoverProvider,
                   std::shared_ptr<DailyRewardConsumableDataHandler> dataHandler);

  protected:
    void OnEnable() override;
    void OnDisable() override { click_.Reset(); }

  private:
    std::shared_ptr<PopoverProvider> _popoverProvider;
    std::shared_ptr<DailyRewardConsumableDataHandler> _dataHandler;
    // The handler captures this, so the subscription must not outlive the component; OnDisable
    // drops it.
    Subscription click_;
};

}  // namespace pev
