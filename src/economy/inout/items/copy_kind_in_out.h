#pragma once

#include "economy/inout/items/consumable_item_in_out.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "economy/inout/targets/in_out_targets.h"
#include "platform/di/injection.h"

namespace pev {

// The kinds that fly one picture in a default flight and one copy of it per unit in a
// successive flight: lives, boosters and their unlimited forms.
class CopyKindInOut : public ConsumableItemInOut {
  public:
    engine::Routine PlayDefaultAnimation(Callback callback, engine::Transform* target) override;
    engine::Routine PlaySuccessiveAnimation(Callback callback, std::int64_t amount,
                                            engine::Vector3 target) override;
    void KillInOut() override { KillWithBurstAt(transform()->position()); }

  protected:
    void OnEnable() override { ShowAmountAndPlaySpawnSound(); }
    virtual const char* LandingSound() const = 0;
    // Lives count the share before their target reacts; the others after.
    virtual bool CallbackBeforeTarget() const { return false; }
    // The wait between two copies of a successive flight.
    virtual float CopyInterval() const { return 1.0f; }
    // The number of copies a successive flight of `amount` flies.
    virtual std::int64_t CopyCount(std::int64_t count) const { return count; }
};

// Lives, to the life counter.
class EnergyInOut : public CopyKindInOut {
  public:
    IInOutTarget* InOutTarget() override;

    engine::Ref<InOutMapTargetReferenceHolder> _inOutMapTargetReferenceHolder;
    PEV_INJECT_FIELDS(di::Field(&EnergyInOut::_audioController),
                      di::Field(&EnergyInOut::_inOutMapTargetReferenceHolder).Optional())

  protected:
    const char* LandingSound() const override { return "lifeSound"; }
    bool CallbackBeforeTarget() const override { return true; }
};

// Unlimited-life time, to the life counter; the amount is seconds.
class UnlimitedLifeInOut : public CopyKindInOut {
  public:
    IInOutTarget* InOutTarget() override;
    std::string AmountText() const override;

    engine::Ref<InOutMapTargetReferenceHolder> _inOutMapTargetReferenceHolder;
    PEV_INJECT_FIELDS(di::Field(&UnlimitedLifeInOut::_audioController),
                      di::Field(&UnlimitedLifeInOut::_inOutMapTargetReferenceHolder).Optional())

  protected:
    const char* LandingSound() const override { return "lifeSound"; }
    float CopyInterval() const override { return Values().inoutIntervalTime; }
    // A time, not a count: one copy stands for it.
    std::int64_t CopyCount(std::int64_t count) const override { return count > 0 ? 1 : 0; }
};

// Boosters, to the map's level button.
class BoosterInOut : public CopyKindInOut {
  public:
    IInOutTarget* InOutTarget() override { return openLevelPlayPopupButton.Get(); }

    engine::Ref<BossterInOutTarget> openLevelPlayPopupButton;
    PEV_INJECT_FIELDS(di::Field(&BoosterInOut::_audioController),
                      di::Field(&BoosterInOut::openLevelPlayPopupButton).Optional())

  protected:
    const char* LandingSound() const override { return "boosterSound"; }
};

// Timed unlimited boosters, to the map's level button; the amount is seconds.
class UnlimitedBoosterInOut : public CopyKindInOut {
  public:
    IInOutTarget* InOutTarget() override { return openLevelPlayPopupButton.Get(); }
    std::string AmountText() const override;

    engine::Ref<BossterInOutTarget> openLevelPlayPopupButton;
    PEV_INJECT_FIELDS(di::Field(&UnlimitedBoosterInOut::_audioController),
                      di::Field(&UnlimitedBoosterInOut::openLevelPlayPopupButton).Optional())

  protected:
    const char* LandingSound() const override { return "boosterSound"; }
    std::int64_t CopyCount(std::int64_t count) const override { return count > 0 ? 1 : 0; }
};

}  // namespace pev
