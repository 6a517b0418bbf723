/*
 * Shows a win reward's amount in a text component. The base class does the whole job in Awake with
 * the injected carrier, which must be set by then, and a subclass supplies only the item's name.
 */
#pragma once

#include <memory>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {

class ConsumableData;
class ConsumableItem;
namespace engine {
class Text;
}

// The amount of one item of the level's win rewards, following that item's changes. When
// the carried rewards lack the item it shows 0.
class GameplayReachText : public engine::Behaviour {
  public:
    void SetCoinText(const ConsumableItem& newItem, const ConsumableItem& oldItem);

  protected:
    void Awake() override;
    // The change handler captures this, so the subscription must end before the object is gone.
    void OnDestroy() override { _itemChanged.Reset(); }
    // Read once in Awake as the lookup key, so a name that changes later has no effect.
    virtual const char* ItemName() const = 0;

    std::shared_ptr<DataCarrier<std::shared_ptr<ConsumableData>>> _gameWinRewards;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(
        di::Field(&GameplayReachText::_gameWinRewards).WithId(DataCarrierIds::GameWinRewardsId))

    engine::Ref<engine::Text> _text;
    Subscription _itemChanged;
};

class GameplayReachCoinText : public GameplayReachText {
  protected:
    const char* ItemName() const override { return "VirtualCurrency"; }
};

class GameplayReachStarText : public GameplayReachText {
  protected:
    const char* ItemName() const override { return "MetaCurrency"; }
};

}  // namespace pev
