/*
 * Turns clicks on a booster button into selecting, aborting or buying a booster, and keeps the
 * active and disabled flags that the button's state machine reads. Injection builds the booster
 * and subscribes to clicks, game states and signals; after that OnPress decides what a press
 * means. Signals from the bus feed back into the same flags, so selecting one booster blocks
 * buttons of other booster types and an abort releases them. An empty stock leads to the buy
 * popup, and the press is repeated once a purchase was made and play goes on.
 */
#pragma once

#include <concepts>
#include <memory>

#include "boosters/buy/buy_booster_popup_continue_button_abstract.h"
#include "boosters/i_gp_booster_base.h"
#include "boosters/power_up_buttons/power_up_ui_state.h"
#include "gameplay/loop/game_state_manager.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "startup/signals/gameplay_signals.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// Whether the level lets a booster be used now.
class ICanUseBooster {
  public:
    virtual ~ICanUseBooster() = default;
    virtual bool CanUseBooster() const = 0;
};

// A generic in-level booster button over the booster contract; it is the descriptor of the
// booster machine (its active and disabled flags) and BoosterCounter is its count text. The
// level's bottom bar uses its own buttons, so nothing closes this one: a concrete button
// answers the count, level and tutorial questions.
template <class T>
requires std::derived_from<T, IGPBoosterBase>
class BoosterButtonUI : public AbstractBoosterType {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<Popup> buyBoosterPopup;
    // The usage screen, made once under the popup parent the first time it is shown.
    engine::Ref<const engine::ObjectTemplate> boosterScreen;

    T* Booster() const { return booster_.get(); }
    engine::GameObject* BoosterScreen() const { return screen_; }

    // The order of the checks decides the press: a locked or running booster ignores it, a second
    // press on an active booster aborts it even where CanUseBooster() would refuse, and the stock
    // is looked at last. With 0 units the press ends in OpenBuyPopup and the flags stay as they
    // were.
    virtual void OnPress() {
        if (!booster_ || IsBoosterLocked() || booster_->IsRunning()) return;
        if (IsActive()) {
            booster_->AbortUse();
            return;
        }
        if (_canUseBooster && !_canUseBooster->CanUseBooster()) return;
        if (!IsHaveConsumableBooster()) {
            OpenBuyPopup();
            return;
        }
        // The flag goes up before Select, so handlers that run inside that call already read
        // IsActive() as true.
        SetIsActive(true);
        booster_->Select();
        ShowScreen(true);
    }

  protected:
    void OnDestroy() override {
        subscriptions_.Clear();
        // This subscription hangs on an event reached through a static call, which is not tied to
        // the life of this button, and its callback captures this.
        bought_.Reset();
    }

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<di::IInstantiator> instantiator,
                     di::Optional<di::SignalBus> signalBus, di::Optional<PopupManager> popupManager,
                     di::Optional<GameStateManager> gameStateManager,
                     di::Optional<ICanUseBooster> canUseBooster) {
        _signalBus = signalBus.Get();
        _popupManager = popupManager.Get();
        _gameStateManager = gameStateManager.Get();
        _canUseBooster = canUseBooster.Get();
        _instantiator = instantiator;
        // The instantiator is required and used unchecked, while the optional services may be null
        // and are tested where they are used.
        booster_ = instantiator->template Instantiate<T>();
        booster_->Init();
        // A borrowed pointer: booster_ holds the object.
        CurrentBooster = booster_.get();
        if (button) subscriptions_ += button->onClick.Subscribe([this] { OnPress(); });
        if (_gameStateManager) {
            subscriptions_ += _gameStateManager->OnGameStateChange().Subscribe(
                [this](GameState state) { OnGameStateChange(state); });
        }
        // Without a signal bus the button still answers clicks and game states, but none of the
        // handlers below is attached.
        if (!_signalBus) return;
        subscriptions_ += _signalBus->Subscribe<PevSignalBoosterSelected>(
            [this](const PevSignalBoosterSelected& s) { OnBoosterSelected(s); });
        subscriptions_ +=
            _signalBus->Subscribe<PevSignalBoosterUsageAborted>([this] { OnUsageAborted(); });
        subscriptions_ +=
            _signalBus->Subscribe<PevSignalBoosterTargetSelected>([this] { ShowScreen(false); });
        // The signal typed with the base interface reaches buttons whatever their booster; the one
        // typed with T is meant for this booster class.
        subscriptions_ += _signalBus->Subscribe<SignalEnableBoosterButton<IGPBoosterBase>>(
            [this](const SignalEnableBoosterButton<IGPBoosterBase>& s) { Enable(s.enable); });
        subscriptions_ += _signalBus->Subscribe<SignalEnableBoosterButton<T>>(
            [this](const SignalEnableBoosterButton<T>& s) { Enable(s.enable); });
    }

    void OpenBuyPopup() {
        if (_popupManager && buyBoosterPopup) _popupManager->OpenPopup(buyBoosterPopup.Get(), true);
        if (_signalBus) _signalBus->Fire(SignalPauseGameplay{});
        bought_ = BuyBoosterPopupContinueButtonAbstract::OnBoosterBought().Subscribe([this] {
            bought_.Reset();
            // The purchase only leaves a mark: the repeated press waits for the Play or Resume
            // state in OnGameStateChange.
            pressAfterPurchase_ = true;
        });
    }
    void OnGameStateChange(GameState state) {
        if (state == GameState::Win || state == GameState::Lose) {
            if (IsActive() && booster_) booster_->AbortUse();
            return;
        }
        if (pressAfterPurchase_ && (state == GameState::Play || state == GameState::Resume)) {
            // Cleared before the press, because a mark left standing would press again at the next
            // Play or Resume.
            pressAfterPurchase_ = false;
            OnPress();
        }
    }
    void OnBoosterSelected(const PevSignalBoosterSelected& signal) {
        // The button whose own booster was selected is left alone. The enum is cast because the
        // signal carries the type as a number.
        if (!booster_ || signal.boosterType == static_cast<std::int32_t>(booster_->BoosterType()))
            return;
        SetIsDisabled(true);
        if (button) button->SetInteractable(false);
        // Fired after the flag is set, since BoosterUIStateContext steps on this signal and its
        // guard reads IsDisabled().
        if (_signalBus) _signalBus->Fire(PevSignalBoosterDisabled{true});
    }
    void OnUsageAborted() {
        // The active flag tells the button whose use was aborted from those that were blocked
        // meanwhile, so it is read before it is cleared.
        if (IsActive()) {
            ShowScreen(false);
            SetIsActive(false);
        } else {
            SetIsDisabled(false);
            if (button) button->SetInteractable(true);
        }
        // A state machine also steps on the abort signal itself and may do so before the flags
        // above have changed; this later signal makes it step again with the new values.
        if (_signalBus) _signalBus->Fire(PevSignalBoosterDisabled{false});
    }
    // Changes only whether the button takes clicks; the disabled flag, and with it the machine's
    // guards, stays as it was.
    void Enable(bool enable) {
        if (button) button->SetInteractable(enable);
    }
    void ShowScreen(bool shown) {
        // Hiding never creates the screen, and a missing template or service leaves screen_ null,
        // so a later call tries again.
        if (!screen_ && shown && boosterScreen && _popupManager && _instantiator) {
            engine::InstantiateOptions options;
            options.parent = _popupManager->PopupParent();
            screen_ = _instantiator->InstantiatePrefab(*boosterScreen, options);
        }
        if (screen_) screen_->SetActive(shown);
    }

    std::shared_ptr<di::IInstantiator> _instantiator;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<GameStateManager> _gameStateManager;
    std::shared_ptr<ICanUseBooster> _canUseBooster;
    std::shared_ptr<T> booster_;
    engine::GameObject* screen_ = nullptr;
    bool pressAfterPurchase_ = false;
    SubscriptionBag subscriptions_;
    Subscription bought_;
};

}  // namespace pev
