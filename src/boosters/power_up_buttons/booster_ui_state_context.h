#pragma once

#include <memory>
#include <vector>

#include "boosters/power_up_buttons/power_up_ui_state.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/math/color.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"

namespace pev {

// The machine of an in-level booster button. Its conditions mirror the flags the booster
// button keeps itself, so repeated steps settle instead of toggling. No button of the game
// carries it yet.
class BoosterUIStateContext : public ConsumableUIStateContextAbstract<AbstractBoosterType> {
  public:
    static constexpr const char* kTypeName = "BoosterUIStateContext";
    static constexpr engine::Color kDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr engine::Color kNormalColor{1.0f, 1.0f, 1.0f, 1.0f};

    std::vector<engine::Ref<engine::Image>> imagesToDarken;

    PowerUpUIState* DisabledState() const { return _disabledState; }

  protected:
    void Initialize() override;
    void OnDestroy() override;

  private:
    friend struct pev::di::InjectAccess;
    void Construct(std::shared_ptr<PlayerData> playerData, di::Optional<di::SignalBus> signalBus);

    PowerUpUIState* _disabledState = nullptr;
    std::shared_ptr<di::SignalBus> _signalBus;
    SubscriptionBag signals_;
};

}  // namespace pev
