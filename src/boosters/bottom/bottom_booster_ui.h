#pragma once

#include <memory>
#include <string>

#include "boosters/freeze_controller.h"
#include "boosters/i_gp_booster_base.h"
#include "boosters/magnet_controller.h"
#include "boosters/mix_controller.h"
#include "boosters/undo_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

class BottomBoosterController;
class BottomBoosterModel;
class GameStateManager;
class ITutorialController;
class ITutorialDefinition;
class PlatformController;
class Popup;
class PopupManager;
namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

// One button of the level's bottom bar: shows the lock and the owned count, uses the booster
// when a unit is owned and opens its buy popup (pausing the level) when none is.
class BottomBoosterUI : public engine::Behaviour {
  public:
    static constexpr const char* kHitTrigger = "_Hit";

    engine::Ref<engine::Button> button;
    // The unlock tutorial (a tutorial definition asset); none means the booster is always open.
    engine::Ref<engine::DataAsset> tutorial;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::GameObject> boosterImage;
    engine::Ref<engine::GameObject> freeGroup;
    engine::Ref<engine::GameObject> countGroup;
    engine::Ref<engine::Text> boosterCount;
    engine::Ref<engine::ParticleSystem> boosterParticle;
    engine::Ref<engine::Animator> boosterAnimator;
    engine::Ref<Popup> boosterBuyPopup;

    virtual void Select();
    virtual bool LastSelectCheck() { return true; }

    void UpdateUISet();
    void TryUnlockBooster();
    void EnableFreeBanner(bool enable);

    // The unlock tutorial as a definition; null without one or for another kind of asset.
    const ITutorialDefinition* UnlockTutorial() const;

    BottomBoosterController* Controller() const { return _bottomBoosterController.get(); }

  protected:
    void OnDestroy() override;
    // The creation steps, once the concrete button has its controller and model.
    void OnCreated();
    // What every concrete button's injection does: keep its controller, the model and the bus,
    // listen for its enable signals, then run the creation steps.
    template <class TController>
    void Create(std::shared_ptr<TController> controller,
                std::shared_ptr<BottomBoosterModel> bottomBoosterModel,
                std::shared_ptr<di::SignalBus> signalBus) {
        _bottomBoosterController = std::move(controller);
        _bottomBoosterModel = std::move(bottomBoosterModel);
        _buttonSignalBus = std::move(signalBus);
        SubscribeEnableSignals<TController>(_buttonSignalBus);
        OnCreated();
    }
    template <class T>
    void SubscribeEnableSignals(const std::shared_ptr<di::SignalBus>& bus) {
        if (!bus) return;
        enableAll_ = bus->Subscribe<SignalEnableBoosterButton<IGPBoosterBase>>(
            [this](const SignalEnableBoosterButton<IGPBoosterBase>& s) {
                OnEnableBoosterButton(s);
            });
        enableOwn_ = bus->Subscribe<SignalEnableBoosterButton<T>>(
            [this](const SignalEnableBoosterButton<T>& s) { OnEnableBoosterButton(s); });
    }
    template <class T>
    void OnEnableBoosterButton(const SignalEnableBoosterButton<T>& signal) {
        if (button) button->SetInteractable(signal.enable);
    }

    std::shared_ptr<BottomBoosterController> _bottomBoosterController;
    std::shared_ptr<BottomBoosterModel> _bottomBoosterModel;
    // The bus the concrete button was created with; its enable signals come from it.
    std::shared_ptr<di::SignalBus> _buttonSignalBus;

  private:
    friend struct pev::di::InjectAccess;
    void Construct(di::Optional<ITutorialController> tutorialController,
                   di::Optional<PopupManager> popupManager, di::Optional<di::SignalBus> signalBus,
                   di::Optional<GameStateManager> gameStateManager);
    void OnBoosterBought();
    void OnPopupClosed(Popup* popup);
    std::string BoosterName() const;

    std::shared_ptr<ITutorialController> _tutorialController;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<GameStateManager> _gameStateManager;
    Subscription click_;
    Subscription tryDecrement_;
    Subscription purchaseComplete_;
    Subscription enableAll_;
    Subscription enableOwn_;
    Subscription bought_;
    Subscription popupClosed_;
};

// Undo needs a Full slot of the holder bar: an item still flying to it cannot be taken back.
class UndoUI : public BottomBoosterUI {
  public:
    static constexpr const char* kTypeName = "UndoUI";
    bool LastSelectCheck() override;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<UndoController> controller,
                     std::shared_ptr<BottomBoosterModel> bottomBoosterModel,
                     std::shared_ptr<di::SignalBus> signalBus,
                     di::Optional<PlatformController> platformController);
    std::shared_ptr<PlatformController> _platformController;
};

class MagnetUI : public BottomBoosterUI {
  public:
    static constexpr const char* kTypeName = "MagnetUI";
    engine::Ref<engine::RectTransform> _collectRectTransform;
    engine::Vector3 GetUIPosition() const;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<MagnetController> controller,
                     std::shared_ptr<BottomBoosterModel> bottomBoosterModel,
                     std::shared_ptr<di::SignalBus> signalBus);
};

class FreezeUI : public BottomBoosterUI {
  public:
    static constexpr const char* kTypeName = "FreezeUI";

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<FreezeController> controller,
                     std::shared_ptr<BottomBoosterModel> bottomBoosterModel,
                     std::shared_ptr<di::SignalBus> signalBus);
};

class MixUI : public BottomBoosterUI {
  public:
    static constexpr const char* kTypeName = "MixUI";

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<MixController> controller,
                     std::shared_ptr<BottomBoosterModel> bottomBoosterModel,
                     std::shared_ptr<di::SignalBus> signalBus);
};

// The level's bottom bar as the tutorial steps reach it.
class GameBottomBarUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "GameBottomBarUI";
    engine::Ref<pev::MagnetUI> MagnetUI;
    engine::Ref<pev::UndoUI> UndoUI;
    engine::Ref<pev::MixUI> MixUI;
    engine::Ref<pev::FreezeUI> FreezeUI;
};

}  // namespace pev
