#pragma once

#include <memory>
#include <string>

#include "economy/inout/targets/in_out_target_actions.h"
#include "foundation/models/player_data.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"

namespace pev {

// A counter target: its text shows the display copy's amount of one consumable when a
// flight ends. It never reads the saved model.
class CounterInOutTarget : public InOutTargetActions {
  public:
    static constexpr const char* kLogPrefix = "InOutTarget | ";

    void InOutActions() override { PunchA(); }
    engine::Vector3 Target() override;
    void CompleteActions() override;

    std::shared_ptr<PlayerData> _kestroUIPlayerData;
    PEV_INJECT_FIELDS(di::Field(&CounterInOutTarget::_kestroUIPlayerData).WithId("UIPlayerData"))

  protected:
    virtual engine::Text* CountText() const = 0;
    virtual const char* ConsumableName() const = 0;
};

// The coin counter.
class CurrencyInOutTarget : public CounterInOutTarget {
  public:
    engine::Ref<engine::Text> coinCountText;

  protected:
    engine::Text* CountText() const override { return coinCountText.Get(); }
    const char* ConsumableName() const override { return "VirtualCurrency"; }
};

// The star counter.
class MetaCurenncyInOutTarget : public CounterInOutTarget {
  public:
    engine::Ref<engine::Text> starCountText;

  protected:
    engine::Text* CountText() const override { return starCountText.Get(); }
    const char* ConsumableName() const override { return "MetaCurrency"; }
};

// The life counter; lives are refreshed by their own bar, not by a flight.
class EnergyInOutTarget : public InOutTargetActions {
  public:
    void InOutActions() override { PunchA(); }
    engine::Vector3 Target() override;
    // Unsupported: throws std::logic_error.
    void CompleteActions() override;
};

// The map's level button.
class BossterInOutTarget : public InOutTargetActions {
  public:
    using Interfaces = di::TypeList<IInOutTarget>;

    void InOutActions() override { PunchB(); }
    engine::Vector3 Target() override;
    void CompleteActions() override {}
};

}  // namespace pev
