/*
 * Runs the pre-level power-up button and keeps the list of chosen power-ups in step with it.
 * Entering Selected or Unlimited adds the power-up's record to the shared carrier, and leaving
 * removes it, so the list follows the state and not the tap. Taps toggle between Count and
 * Selected, data changes make the other moves, and the end of an unlimited period sends the
 * machine back through Default. Construct must receive the carrier before the states are built, as
 * they keep a pointer to it.
 */
#include "boosters/power_up_buttons/power_up_ui_state.h"

#include "boosters/power_up_buttons/power_up_ui_states.h"

namespace pev {
namespace {

using power_up_ui::Interactable;
using power_up_ui::Show;

class MenuPlayPowerUpUISelectedState : public AbstractPowerUpUISelectedState {
  public:
    MenuPlayPowerUpUISelectedState(engine::Ref<engine::GameObject> background,
                                   engine::Ref<engine::GameObject> tick,
                                   AbstractMenuPlayPowerUpType* type,
                                   std::shared_ptr<MenuPlayPowerUpsCarrier> carrier)
        : AbstractPowerUpUISelectedState(background, tick, type),
          _menuPlayPowerUps(std::move(carrier)),
          _menuPlayPowerUpType(type) {}
    void OnEnter() override {
        AbstractPowerUpUISelectedState::OnEnter();
        // The state itself writes the flag that the toggle guards read: a tap in Count with the
        // flag false leads here and sets it true, so the next tap finds it true and goes back.
        if (_boosterType) _boosterType->SetIsActive(true);
        MenuPlayPowerUpChoice::Add(_menuPlayPowerUps.get(), _menuPlayPowerUpType, false);
    }
    void OnExit() override {
        AbstractPowerUpUISelectedState::OnExit();
        if (_boosterType) _boosterType->SetIsActive(false);
        MenuPlayPowerUpChoice::Remove(_menuPlayPowerUps.get(), _menuPlayPowerUpType);
    }

  private:
    std::shared_ptr<MenuPlayPowerUpsCarrier> _menuPlayPowerUps;
    AbstractMenuPlayPowerUpType* _menuPlayPowerUpType;
};

// Chosen for the player without a tap: the record is added as unlimited and the button takes no
// clicks until the state is left. The active flag is not touched, so this state does not count as
// a selection.
class PowerUpUIUnlimitedState : public PowerUpUIState {
  public:
    PowerUpUIUnlimitedState(engine::Ref<engine::GameObject> background,
                            engine::Ref<engine::GameObject> badge,
                            engine::Ref<engine::GameObject> timerText,
                            engine::Ref<engine::Button> button, AbstractMenuPlayPowerUpType* type,
                            std::shared_ptr<MenuPlayPowerUpsCarrier> carrier)
        : background_(background),
          badge_(badge),
          timerText_(timerText),
          button_(button),
          type_(type),
          carrier_(std::move(carrier)) {}
    void OnEnter() override {
        Show(background_, true);
        Show(badge_, true);
        Show(timerText_, true);
        Interactable(button_, false);
        MenuPlayPowerUpChoice::Add(carrier_.get(), type_, true);
    }
    void OnExit() override {
        Show(background_, false);
        Show(badge_, false);
        Show(timerText_, false);
        Interactable(button_, true);
        MenuPlayPowerUpChoice::Remove(carrier_.get(), type_);
    }

  private:
    engine::Ref<engine::GameObject> background_, badge_, timerText_;
    engine::Ref<engine::Button> button_;
    AbstractMenuPlayPowerUpType* type_;
    std::shared_ptr<MenuPlayPowerUpsCarrier> carrier_;
};

}  // namespace

void MenuPlayPowerUpChoice::Add(MenuPlayPowerUpsCarrier* carrier, AbstractMenuPlayPowerUpType* type,
                                bool isUnlimited) {
    if (carrier == nullptr || type == nullptr) return;
    // Works on a copy and publishes it through SetData, so whoever still holds the previous list
    // sees it unchanged.
    auto list = carrier->Data ? std::make_shared<MPPowerUpList>(*carrier->Data)
                              : std::make_shared<MPPowerUpList>();
    const auto ballType = type->GetPowerUpType();
    for (const auto& record : *list) {
        // One record per type: a second Add keeps the existing record, including its unlimited
        // mark, but still publishes the list.
        if (record.ballType == ballType) {
            carrier->SetData(list);
            return;
        }
    }
    list->push_back(MPPowerUpData{ballType, isUnlimited, false});
    carrier->SetData(list);
}

void MenuPlayPowerUpChoice::Remove(MenuPlayPowerUpsCarrier* carrier,
                                   AbstractMenuPlayPowerUpType* type) {
    if (carrier == nullptr || type == nullptr) return;
    auto list = carrier->Data ? std::make_shared<MPPowerUpList>(*carrier->Data)
                              : std::make_shared<MPPowerUpList>();
    const auto ballType = type->GetPowerUpType();
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->ballType == ballType) {
            list->erase(it);
            // The erase invalidates the iterator, so the loop has to stop here; Add keeps types
            // unique, so one removal is enough.
            break;
        }
    }
    // Published even when nothing matched; a carrier without data then gets an empty list.
    carrier->SetData(list);
}

void PowerUpUIStateContext::Construct(
    std::shared_ptr<PlayerData> playerData,
    di::WithId<"MenuPlayPowerUps", di::Optional<MenuPlayPowerUpsCarrier>> carrier) {
    // Set before Create, because Initialize passes the carrier on to the states. No step follows
    // Create, so the machine rests in Default until an event such as a tap or a data change moves
    // it.
    _menuPlayPowerUps = std::move(carrier).Get().Get();
    Create(std::move(playerData));
}

void PowerUpUIStateContext::Initialize() {
    AbstractMenuPlayPowerUpType* d = Descriptor();
    if (d) {
        // The handler found here is kept, called first from the new one, and put back in
        // OnDestroy, because the new one captures this.
        previousUnlimited_ = d->CheckUnlimitedToOther;
        d->CheckUnlimitedToOther = [this, previous = previousUnlimited_](bool status) {
            if (previous) previous(status);
            UnlimitedControl(status);
        };
    }
    defaultState = Own<PowerUpUIDefaultState>();
    selectedState =
        Own<MenuPlayPowerUpUISelectedState>(selectedBackground, tickBadge, d, _menuPlayPowerUps);
    _unlimitedState = Own<PowerUpUIUnlimitedState>(
        selectedBackground, unlimitedBadge, unlimitedTimerText, button, d, _menuPlayPowerUps);
    countState = Own<PowerUpUICountState>(countBadge);
    plusState = Own<PowerUpUIPlusState>(plusBadge);
    _lockState = Own<PowerUpUILockedState>(boosterImageObject, lockBadge, button);
    // The base field points to the same object, so code that knows only the base class can compare
    // against it.
    lockState = _lockState;
    auto has = [d] { return d && d->IsHaveConsumableBooster(); };
    auto unlimited = [d] { return d && d->IsHaveUnlimitedBooster(); };
    // Tested in this order from Default: a locked power-up stays locked even during an unlimited
    // period, and an unlimited period hides the owned count.
    AddTransition(defaultState, _lockState, [d] { return d && d->IsBoosterLocked(); });
    AddTransition(defaultState, _unlimitedState, unlimited);
    AddTransition(defaultState, countState, has);
    AddTransition(defaultState, plusState, [has] { return !has(); });
    // Reads the cached field, not the descriptor, so it holds only after a data change or
    // UnlimitedControl has refreshed that field.
    AddTransition(plusState, countState, [this] { return isHasConsumable; });
    // The flag still has its old value when a tap is judged, so "not active" means select and
    // "active" means deselect.
    AddTransition(countState, selectedState, [d] { return d && !d->IsActive(); });
    AddTransition(selectedState, countState, [d] { return d && d->IsActive(); });
    AddTransition(_unlimitedState, countState,
                  [this, unlimited] { return isHasConsumable && !unlimited(); });
    AddTransition(_unlimitedState, plusState,
                  [this, unlimited] { return !isHasConsumable && !unlimited(); });
}

void PowerUpUIStateContext::CheckConsumableDataChanged(const ConsumableData&,
                                                       const ConsumableData&) {
    AbstractMenuPlayPowerUpType* d = Descriptor();
    isHasConsumable = d && d->IsHaveConsumableBooster();
    for (const auto& t : _transitions) {
        if (t.From != _currentState) continue;
        // The toggle guards depend on the active flag alone, so one of them would hold at nearly
        // any data change. If the stock falls from 3 to 2 in Count, a plain step would select the
        // power-up; skipping the pair leaves it in Count.
        const bool toggle = (t.From == countState && t.To == selectedState) ||
                            (t.From == selectedState && t.To == countState);
        if (toggle) continue;
        if (t.Condition()) {
            SetCurrentState(t.To);
            return;
        }
    }
}

void PowerUpUIStateContext::UnlimitedControl(bool status) {
    isHasConsumable = status;
    // Passing through Default runs the old state's OnExit, which for Unlimited frees the button
    // and drops the record. With the period over and the power-up unlocked, 2 units then lead to
    // Count and 0 units to Plus.
    SetCurrentState(defaultState);
    GetAndSetAvailableTransition();
}

void PowerUpUIStateContext::OnDestroy() {
    ConsumableUIStateContextAbstract::OnDestroy();
    if (auto* d = Descriptor()) d->CheckUnlimitedToOther = previousUnlimited_;
}

}  // namespace pev
