/*
 * Provides the machinery that power-up and booster buttons share: a descriptor that answers
 * questions about one power-up, states that show a look, and a context that moves between them
 * along guarded transitions. A concrete context calls Create after injection; that finds the
 * descriptor, subscribes to data changes, and has Initialize build the states and the table.
 * Afterwards an event leads to a search of the table, and the first transition that leaves the
 * current state and whose guard holds is taken. The context owns the states; the table and the
 * named fields only point to them.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boosters/pre_level/mp_power_up_data.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"

namespace pev {

class PowerUpUIState {
  public:
    // Needed because the context deletes its states through pointers to this base.
    virtual ~PowerUpUIState() = default;
    virtual void OnEnter() {}
    virtual void OnExit() {}
};

struct PowerUpUIStateTransition {
    PowerUpUIStateTransition(PowerUpUIState* from, PowerUpUIState* to,
                             std::function<bool()> condition)
        : From(from), To(to), Condition(std::move(condition)) {}
    PowerUpUIState* From;
    PowerUpUIState* To;
    // Called without a check, so it must hold a callable: an empty std::function throws when
    // invoked.
    std::function<bool()> Condition;
};

// What a power-up button's machine asks about its power-up; reads the saved model.
class AbstractPowerUpType : public engine::Behaviour {
  public:
    // Both flags live in memory only and start out false; the count, lock and tutorial questions
    // are left to the concrete descriptor.
    virtual bool IsActive() const { return isActive_; }
    virtual void SetIsActive(bool v) { isActive_ = v; }
    virtual bool IsDisabled() const { return isDisabled_; }
    virtual void SetIsDisabled(bool v) { isDisabled_ = v; }
    virtual std::int64_t GetBoosterCount() = 0;
    virtual std::int32_t GetBoosterOpenLevel() = 0;
    virtual bool IsBoosterLocked() = 0;
    virtual bool IsHaveConsumableBooster() = 0;
    virtual bool IsTutorialActive() = 0;

    std::shared_ptr<pev::PlayerData> playerData;
    // Optional, so it may be null; code that reads the level has to allow for that.
    std::shared_ptr<pev::CoreDataModel> coreDataModel;

  private:
    friend struct pev::di::InjectAccess;
    void Construct(std::shared_ptr<pev::PlayerData> data, di::Optional<pev::CoreDataModel> core) {
        playerData = std::move(data);
        coreDataModel = core.Get();
    }
    bool isActive_ = false;
    bool isDisabled_ = false;
};

class AbstractMenuPlayPowerUpType : public AbstractPowerUpType {
  public:
    // The unlimited-finished notification, with whether units are owned.
    std::function<void(bool)> CheckUnlimitedToOther;
    virtual bool IsHaveUnlimitedBooster() = 0;
    virtual std::pair<std::string, std::string> GetPowerUpType() = 0;
    // Raises the notification, with whether units are owned.
    void IsUnlimitedFinished() {
        if (CheckUnlimitedToOther) CheckUnlimitedToOther(GetBoosterCount() > 0);
    }
};

// A forward declaration is enough, since only a pointer to the booster is held below.
class IGPBoosterBase;
class AbstractBoosterType : public AbstractPowerUpType {
  public:
    // Not owned: BoosterButtonUI sets it to the booster it holds itself. Null until then.
    IGPBoosterBase* CurrentBooster = nullptr;
};

// The machine of a power-up button: one object per look and ordered guarded transitions;
// every event makes at most one step.
template <class T>
class ConsumableUIStateContextAbstract : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> boosterImageObject, selectedBackground, plusBadge, countBadge,
        tickBadge, freeBadge, lockBadge;
    engine::Ref<engine::Button> button;
    engine::Ref<T> powerUpType;

    PowerUpUIState* CurrentState() const { return _currentState; }
    void SetCurrentState(PowerUpUIState* state) {
        // Staying in the same state runs neither OnExit nor OnEnter, so repeated events do not
        // redo the entry effects.
        if (state == _currentState) return;
        // The old state leaves before the new one enters, so where both touch the same object the
        // new state has the last word. The current state is switched before OnEnter, so a step
        // made from inside it starts from the new state.
        if (_currentState) _currentState->OnExit();
        _currentState = state;
        if (_currentState) _currentState->OnEnter();
    }
    // The order of AddTransition calls is the priority. The result points into the table and is no
    // longer valid once another transition is added.
    const PowerUpUIStateTransition* GetAvailableTransition() const {
        for (const auto& t : _transitions) {
            if (t.From == _currentState && t.Condition()) return &t;
        }
        return nullptr;
    }
    // Takes one step and does not follow on: if the new state's guard already holds too, that move
    // waits for the next event.
    void GetAndSetAvailableTransition() {
        if (const auto* t = GetAvailableTransition()) SetCurrentState(t->To);
    }
    void AddTransition(PowerUpUIState* from, PowerUpUIState* to, std::function<bool()> condition) {
        _transitions.emplace_back(from, to, std::move(condition));
    }
    virtual void CheckConsumableDataChanged(const ConsumableData&, const ConsumableData&) {
        // Refreshed before the step, because guards may read this field instead of asking the
        // descriptor.
        isHasConsumable = Descriptor() && Descriptor()->IsHaveConsumableBooster();
        GetAndSetAvailableTransition();
    }
    std::int64_t GetPowerUpCount() { return Descriptor() ? Descriptor()->GetBoosterCount() : 0; }
    std::int32_t GetPowerUpOpenLevel() {
        return Descriptor() ? Descriptor()->GetBoosterOpenLevel() : 0;
    }
    T* Descriptor() const { return powerUpType.Get(); }

    // Set by Initialize and not owned here. A machine that lacks a look leaves its field null, as
    // PowerUpUIStateContext does with freeState.
    PowerUpUIState* defaultState = nullptr;
    PowerUpUIState* selectedState = nullptr;
    PowerUpUIState* countState = nullptr;
    PowerUpUIState* plusState = nullptr;
    PowerUpUIState* freeState = nullptr;
    PowerUpUIState* lockState = nullptr;
    bool isHasConsumable = false;

  protected:
    // The creation steps, once the saved model is injected: no step is made here.
    void Create(std::shared_ptr<PlayerData> playerData) {
        _playerData = std::move(playerData);
        // A descriptor assigned beforehand wins; otherwise it is looked for on the same object. If
        // none is found the error is logged and creation goes on, so guards have to cope with a
        // null descriptor.
        if (!powerUpType) powerUpType = gameObject()->template GetComponent<T>();
        if (!powerUpType) {
            engine::Debug::LogError("ConsumableUIStateContext | No power-up descriptor on '" +
                                    gameObject()->name() + "'");
        }
        if (_playerData) {
            dataChanged_ = _playerData->ConsumableData().OnChanged(
                [this](ConsumableData& now, const ConsumableData& old) {
                    // The model reports the new data first, while the handler takes the old data
                    // first, hence the swap.
                    CheckConsumableDataChanged(old, now);
                });
        }
        Initialize();
        // Initialize has to set defaultState before this line. The plain assignment skips
        // SetCurrentState, so Default's OnEnter does not run at creation.
        _currentState = defaultState;
    }
    // The callback captures this, so an override has to call this version as well.
    void OnDestroy() override { dataChanged_.Reset(); }
    virtual void Initialize() = 0;
    template <class S, class... A>
    S* Own(A&&... args) {
        // The raw pointer stays valid when states_ grows, because the vector moves the owning
        // pointers and not the states.
        auto state = std::make_unique<S>(std::forward<A>(args)...);
        S* raw = state.get();
        states_.push_back(std::move(state));
        return raw;
    }

    std::shared_ptr<PlayerData> _playerData;
    PowerUpUIState* _currentState = nullptr;
    std::vector<PowerUpUIStateTransition> _transitions;

  private:
    Subscription dataChanged_;
    std::vector<std::unique_ptr<PowerUpUIState>> states_;
};

// The pre-level power-up button of the level-play popup.
class PowerUpUIStateContext : public ConsumableUIStateContextAbstract<AbstractMenuPlayPowerUpType> {
  public:
    static constexpr const char* kTypeName = "PowerUpUIStateContext";
    engine::Ref<engine::GameObject> unlimitedBadge, unlimitedTimerText;

    // Data changes only re-evaluate availability; Count and Selected move only on a tap.
    void CheckConsumableDataChanged(const ConsumableData& oldData,
                                    const ConsumableData& newData) override;
    // A tap (the box listener, a tutorial select): the one source of Count/Selected toggles.
    void Tap() { GetAndSetAvailableTransition(); }
    // Takes whether units are owned, as raised by IsUnlimitedFinished, and not whether unlimited
    // time is left.
    void UnlimitedControl(bool status);
    PowerUpUIState* UnlimitedState() const { return _unlimitedState; }

  protected:
    void Initialize() override;
    void OnDestroy() override;

  private:
    friend struct pev::di::InjectAccess;
    void Construct(std::shared_ptr<PlayerData> playerData,
                   di::WithId<"MenuPlayPowerUps", di::Optional<MenuPlayPowerUpsCarrier>> carrier);

    PowerUpUIState* _unlimitedState = nullptr;
    PowerUpUIState* _lockState = nullptr;
    // Handed to the Selected and Unlimited states. It may be null, in which case the choice
    // functions do nothing.
    std::shared_ptr<MenuPlayPowerUpsCarrier> _menuPlayPowerUps;
    std::function<void(bool)> previousUnlimited_;
};

// Adds and removes a power-up's record in the chosen list.
struct MenuPlayPowerUpChoice {
    static void Add(MenuPlayPowerUpsCarrier* carrier, AbstractMenuPlayPowerUpType* type,
                    bool isUnlimited);
    static void Remove(MenuPlayPowerUpsCarrier* carrier, AbstractMenuPlayPowerUpType* type);
};

}  // namespace pev
