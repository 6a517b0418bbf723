/*
 * Declares the life shop's view, which combines widgets set on the object with services injected
 * through Construct. Saved and display balances are held side by side because the lives shown come
 * from the former and change notices from the latter. The engine callbacks drive the view, and
 * three subscriptions tie its refreshes to the time it is enabled.
 */
#pragma once

#include <memory>

#include "economy/life/life_controller.h"
#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "startup/ads/i_rewarded_services.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The content of "Popup_LifeShop": the lives of the saved model, the video buttons while the
// player has none, and the close of the shop once a life is there in a level.
class LifeShopPopupUI : public engine::Behaviour {
  public:
    static constexpr int kRewardedFlightLayer = 20;
    static constexpr const char* kNoFlight =
        "LifeShopPopupUI | No flight for the rewarded life; it is shown at once.";

    // The widget references may be left empty; the code tests each widget before touching it, so a
    // layout can omit some.
    engine::Ref<engine::Sprite> singleLifeSprite;
    engine::Ref<engine::Sprite> unlimitedLifeSprite;
    engine::Ref<engine::GameObject> videoRewardButton;
    engine::Ref<engine::GameObject> greyVideoRewardButton;
    engine::Ref<engine::Image> lifeIconImage;
    engine::Ref<engine::Text> lifeCountText;
    // Plays the rewarded life's flight outside a level. When empty, the life is added to the
    // display copy without one.
    engine::Ref<InOutController<ConsumableData>> defaultTInOutController;

    // Can be repeated at any time, since it derives the whole view from current data.
    void SetUI();
    void AfterRewardedWatched();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Lets the injector reach the private Construct.
    friend struct di::InjectAccess;
    void Construct(di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
                   di::Optional<LifeController> lifeController,
                   di::Optional<IRewardedAdLifeShop> rewardedAdLifeShop,
                   di::Optional<InOutControllerReferences> inOutControllerReferences,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<PopupManager> popupManager,
                   di::Optional<IRewardedCampaignSystemController> rewardedCampaign,
                   std::shared_ptr<PlayerData> playerData);

    // Runs on enable and at the start of each refresh.
    void AutoCloseCheck();

    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<LifeController> _lifeController;
    std::shared_ptr<IRewardedAdLifeShop> _rewardedAdLifeShop;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<IRewardedCampaignSystemController> _rewardedCampaignSystemController;
    std::shared_ptr<PlayerData> _playerData;
    // Their callbacks capture this, so they are reset when the popup is disabled.
    Subscription dataChanged_;
    Subscription cooldownFinished_;
    Subscription watched_;
};

}  // namespace pev
