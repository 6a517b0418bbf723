/*
 * Builds the state machine of an in-level booster button: its looks, the guarded moves between
 * them, and the signals that make it step. Construct stores the bus, lets the base class run
 * Initialize, then takes a first step out of Default. The guards read the flags and stock of the
 * descriptor afresh at each step, so a signal only says that something may have changed, not what
 * the new look is.
 */
#include "boosters/power_up_buttons/booster_ui_state_context.h"

#include "boosters/power_up_buttons/power_up_ui_states.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {
namespace {

// Adds nothing to the base state; unlike the menu's selected state it does not write the active
// flag, which BoosterButtonUI keeps.
class BoosterUISelectedState : public AbstractPowerUpUISelectedState {
    using AbstractPowerUpUISelectedState::AbstractPowerUpUISelectedState;
};

// Holds its own copy of the image list, so images added to imagesToDarken after Initialize are not
// tinted. Leaving the state sets the fixed normal color, not the color an image had before.
class PowerUpUIDisabledState : public PowerUpUIState {
  public:
    explicit PowerUpUIDisabledState(const std::vector<engine::Ref<engine::Image>>& images)
        : images_(images) {}
    void OnEnter() override { Tint(BoosterUIStateContext::kDisabledColor); }
    void OnExit() override { Tint(BoosterUIStateContext::kNormalColor); }

  private:
    void Tint(engine::Color color) {
        for (const auto& image : images_) {
            if (image) image->SetColor(color);
        }
    }
    std::vector<engine::Ref<engine::Image>> images_;
};

}  // namespace

void BoosterUIStateContext::Construct(std::shared_ptr<PlayerData> playerData,
                                      di::Optional<di::SignalBus> signalBus) {
    // Must come before Create, which runs Initialize, where the bus is subscribed to.
    _signalBus = signalBus.Get();
    Create(std::move(playerData));
    GetAndSetAvailableTransition();
}

void BoosterUIStateContext::Initialize() {
    if (_signalBus) {
        auto step = [this] { GetAndSetAvailableTransition(); };
        signals_.Add(_signalBus->Subscribe<PevSignalBoosterSelected>(step));
        signals_.Add(_signalBus->Subscribe<PevSignalBoosterDisabled>(step));
        signals_.Add(_signalBus->Subscribe<PevSignalBoosterUsageAborted>(step));
        signals_.Add(_signalBus->Subscribe<PevSignalBoosterUsageCompleted>(step));
    }
    AbstractBoosterType* d = Descriptor();
    defaultState = Own<PowerUpUIDefaultState>();
    lockState = Own<PowerUpUILockState>(boosterImageObject, lockBadge, button);
    freeState = Own<PowerUpUIFreeState>(freeBadge);
    countState = Own<PowerUpUICountState>(countBadge);
    plusState = Own<PowerUpUIPlusState>(plusBadge);
    selectedState = Own<BoosterUISelectedState>(selectedBackground, tickBadge, d);
    _disabledState = Own<PowerUpUIDisabledState>(imagesToDarken);
    // The guards capture the descriptor pointer as it is now and treat null as false, so without a
    // descriptor Default leads to Plus.
    auto locked = [d] { return d && d->IsBoosterLocked(); };
    auto tutorial = [d] { return d && d->IsTutorialActive(); };
    auto has = [d] { return d && d->IsHaveConsumableBooster(); };
    auto active = [d] { return d && d->IsActive(); };
    auto disabled = [d] { return d && d->IsDisabled(); };
    // Order is priority, as the first matching transition wins: a locked booster with 3 units goes
    // to Lock, not to Count. Lock has no way out in this table.
    AddTransition(defaultState, lockState, locked);
    AddTransition(defaultState, freeState, tutorial);
    AddTransition(defaultState, countState, has);
    AddTransition(defaultState, plusState, [has] { return !has(); });
    AddTransition(plusState, countState, has);
    AddTransition(countState, selectedState, active);
    // The two exits exclude each other: once inactive, 2 units left lead to Count and 0 units to
    // Plus.
    AddTransition(selectedState, countState, [=] { return !active() && has(); });
    AddTransition(selectedState, plusState, [=] { return !active() && !has(); });
    AddTransition(countState, _disabledState, disabled);
    AddTransition(_disabledState, countState, [=] { return !disabled() && has(); });
    AddTransition(plusState, _disabledState, disabled);
    AddTransition(_disabledState, plusState, [=] { return !disabled() && !has(); });
    // The end of the tutorial is tested before the active flag, so if both hold, the first step
    // goes to Count and the next one to Selected.
    AddTransition(freeState, countState, [tutorial] { return !tutorial(); });
    AddTransition(freeState, selectedState, active);
}

void BoosterUIStateContext::OnDestroy() {
    ConsumableUIStateContextAbstract::OnDestroy();
    signals_.Clear();
}

}  // namespace pev
