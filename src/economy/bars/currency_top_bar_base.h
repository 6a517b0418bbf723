#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_item.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/tween.h"

namespace pev {

// A top-bar count of one consumable of the display copy "UIPlayerData": it follows the
// item's changes while enabled and shows its amount at once when enabled. The bump and the
// final refresh are there for a landing reward flight.
class CurrencyTopBarBase : public engine::Behaviour {
  public:
    // The bump: up to 1.2 and back twice, then to 1 and back twice, 0.1 s each.
    static constexpr float kBumpScale = 1.2f;
    static constexpr float kBumpDuration = 0.1f;
    static constexpr int kBumpLoops = 2;

    // Where a flight lands: the world position of the bar's picture.
    engine::Vector3 Target() const;
    void InOutTargetActions();
    // Sets the text to the display copy's amount.
    void CompleteActions();

  protected:
    explicit CurrencyTopBarBase(const char* itemName) : itemName_(itemName) {}

    void OnEnable() override;
    void OnDisable() override;

    virtual void UpdateCountText(ConsumableItem& newData, const ConsumableItem& oldData) = 0;
    virtual engine::Text* CountText() const = 0;
    virtual engine::Image* TargetImage() const = 0;

    void SetCount(std::int64_t amount);
    std::int64_t CurrentAmount() const;

    std::shared_ptr<PlayerData> _uiPlayerData;

  private:
    friend struct di::InjectAccess;
    void Construct(di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData) {
        _uiPlayerData = std::move(uiPlayerData).Get();
    }

    const char* itemName_;
    Subscription itemChanged_;
    tween::Tween bump_;
};

}  // namespace pev
