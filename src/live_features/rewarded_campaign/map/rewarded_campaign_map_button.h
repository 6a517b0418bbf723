/*
 * Puts the rewarded campaign's button on the map and gives the campaign's views their background.
 * A tap goes to the listener, while a separate behaviour ties the button object and its countdown
 * to the campaign's state. The background classes split one job between them: the base starts the
 * placement, a middle layer keeps the campaign controller, and the two leaves each supply the
 * template to place.
 */
#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

class RewardedCampaignSystemController;
class RewardedWhileActiveDurationTimer;

// Popups are looked up by these names, so opening and closing one has to use the same constant.
// The watch button closes kPopup and the test button closes kTestPopup.
struct RewardedCampaignPopupNames {
    static constexpr const char* kPopup = "Popup_RewardedCampaign";
    static constexpr const char* kTestPopup = "Popup_RewardedCampaign_Test";
};

// The map button's tap: the campaign popup, with its background.
class RewardedCampaignMapButtonListener : public AbstractButtonListener {
  public:
    void OnClickListener() override;

    std::shared_ptr<PopupManager> _popupManager;

  private:
    friend struct di::InjectAccess;
    // The popup manager arrives by field injection, as the listener has no Construct to receive
    // it.
    PEV_INJECT_FIELDS(di::Field(&RewardedCampaignMapButtonListener::_popupManager))
};

// Shows the map button and its window countdown while the campaign may be offered, and hides
// both once it may not.
class RewardedCampaignPopupMapButtonController : public engine::Behaviour {
  public:
    engine::Ref<RewardedWhileActiveDurationTimer> activeTimer;
    engine::Ref<engine::GameObject> mapButtonObject;

    void Construct(
        std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
        std::shared_ptr<di::SignalBus> signalBus);

    void ControlCurrentIAPCampaignState();
    void StartWhileActiveTimer();
    void CloseMapButton();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<RewardedCampaignSystemController> _rewardedCampaignSystemController;
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription state_;
};

// Places the current campaign's background under its parent on the first start.
class CampaignAbstractBgInitializer : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> parentBackgroundTransform;

    void InitBackground();

  protected:
    void Start() override { InitBackground(); }
    // The subclass picks the template here, so the placement itself is written once in the base.
    virtual engine::Ref<const engine::ObjectTemplate> GetCurrentBackGround() = 0;
};

class RewardedCampaignAbstractBgInitializer : public CampaignAbstractBgInitializer {
  public:
    // Keeps the controller for the subclasses. It has to run before Start, because Start already
    // begins the placement.
    void Construct(std::shared_ptr<RewardedCampaignSystemController> controller) {
        rewardedCampaignSystemController = std::move(controller);
    }

  protected:
    std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController;
};

class RewardedCampaignMapButtonBgInitializer : public RewardedCampaignAbstractBgInitializer {
  protected:
    engine::Ref<const engine::ObjectTemplate> GetCurrentBackGround() override;
};

class RewardedCampaignPopupBgInitializer : public RewardedCampaignAbstractBgInitializer {
  protected:
    engine::Ref<const engine::ObjectTemplate> GetCurrentBackGround() override;
};

}  // namespace pev
