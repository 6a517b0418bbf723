/*
 * Keeps the life shop's content in step with the player's balances and closes the shop when it has
 * done its job. Changes of the display copy and the end of the rewarded-video cooldown both lead
 * to one full refresh, which recomputes the icon, count and buttons from scratch. A watched video
 * instead takes its own path: show the life, then close. The subscriptions last from enable to
 * disable.
 */
#include "economy/life/life_shop_popup_ui.h"

#include <string>
#include <utility>

#include "economy/life/life_top_bar_ui.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"
#include "startup/scenes/scene_listener.h"
#include "startup/signals/feature_signals.h"

namespace pev {

// The optional services may be null, so later code tests each pointer before using it.
void LifeShopPopupUI::Construct(
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
    di::Optional<LifeController> lifeController,
    di::Optional<IRewardedAdLifeShop> rewardedAdLifeShop,
    di::Optional<InOutControllerReferences> inOutControllerReferences,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<PopupManager> popupManager,
    di::Optional<IRewardedCampaignSystemController> rewardedCampaign,
    std::shared_ptr<PlayerData> playerData) {
    _uiPlayerData = std::move(uiPlayerData).Get();
    _lifeController = std::move(lifeController).Get();
    _rewardedAdLifeShop = std::move(rewardedAdLifeShop).Get();
    _inOutControllerReferences = std::move(inOutControllerReferences).Get();
    _signalBus = std::move(signalBus);
    _popupManager = std::move(popupManager);
    _rewardedCampaignSystemController = std::move(rewardedCampaign).Get();
    _playerData = std::move(playerData);
}

void LifeShopPopupUI::Awake() {
    SetUI();
}

void LifeShopPopupUI::OnEnable() {
    // Checked before subscribing, because a life may already be there when the popup is enabled.
    AutoCloseCheck();
    if (_uiPlayerData) {
        // Display changes only trigger the refresh; the count shown is read from the saved model.
        dataChanged_ = _uiPlayerData->ConsumableData().OnChanged(
            [this](ConsumableData&, const ConsumableData&) { SetUI(); });
    }
    if (_signalBus) {
        cooldownFinished_ =
            _signalBus->Subscribe<ICampaignSystem::OnRewardedBannerLifeDurationTimerFinished>(
                [this](const ICampaignSystem::OnRewardedBannerLifeDurationTimerFinished&) {
                    SetUI();
                });
        watched_ = _signalBus->Subscribe<ICampaignSystem::OnRewardedBannerLifeWatched>(
            [this](const ICampaignSystem::OnRewardedBannerLifeWatched&) {
                AfterRewardedWatched();
            });
    }
}

void LifeShopPopupUI::OnDisable() {
    // Dropped here because OnEnable subscribes anew each time.
    dataChanged_.Reset();
    cooldownFinished_.Reset();
    watched_.Reset();
}

void LifeShopPopupUI::AutoCloseCheck() {
    // In a level the shop is only a way to a life: once there is one, it goes.
    if (!_popupManager || !SceneListener::IsActiveSceneGame()) return;
    Popup* top = _popupManager->ActivePopup();
    // Acts only while the life shop is the active popup, so a popup on top of it is left alone.
    if (!top || top->name() != kLifeShopPopup) return;
    // Unlimited time is read from the display copy, lives from the saved model.
    if (LifeReading::Unlimited(_uiPlayerData.get()) || LifeReading::Lives(_playerData.get()) > 0)
        _popupManager->ClosePopup(kLifeShopPopup);
}

void LifeShopPopupUI::SetUI() {
    AutoCloseCheck();
    const bool unlimited = _lifeController && _lifeController->HasUnlimitedLife();
    if (lifeIconImage)
        lifeIconImage->SetSprite(unlimited ? unlimitedLifeSprite.Get() : singleLifeSprite.Get());
    const std::int64_t savedLives = LifeReading::Lives(_playerData.get());
    if (lifeCountText) {
        lifeCountText->gameObject()->SetActive(!unlimited);
        if (!unlimited) lifeCountText->SetText(std::to_string(savedLives));
    }
    // The video is offered only at zero saved lives without unlimited time. Then exactly one of
    // the two buttons is on: the grey one while cooling, else the normal one. Without a campaign
    // controller cooling is false.
    const bool canShow = savedLives == 0 && !LifeReading::Unlimited(_uiPlayerData.get());
    const bool cooling = _rewardedCampaignSystemController &&
                         _rewardedCampaignSystemController->GetIsLifeBannerCampaignAvailable();
    if (videoRewardButton) videoRewardButton->SetActive(canShow && !cooling);
    if (greyVideoRewardButton) greyVideoRewardButton->SetActive(canShow && cooling);
}

void LifeShopPopupUI::AfterRewardedWatched() {
    // The saved model already holds the life; outside a level the flight shows it.
    const ConsumableData life{ConsumableItem(ConsumableNames::Energy, 1)};
    if (!SceneListener::IsActiveSceneGame()) {
        // The flight gets the life as its payload. Without a flight controller the life is added
        // to the display copy directly, so the player still sees it.
        if (defaultTInOutController) {
            InOutController<ConsumableData>::EndAction onEnded;
            defaultTInOutController->StartInoutSequence(life, engine::Vector3{}, onEnded,
                                                        _inOutControllerReferences, "",
                                                        kRewardedFlightLayer);
        } else if (_uiPlayerData) {
            engine::Debug::LogWarning(kNoFlight);
            Transaction<ConsumableData>(_uiPlayerData->ConsumableData()).AddThenCommit(life);
        }
    }
    // Reached on both paths. In a level this method only closes the shop and leaves the display
    // copy as it is.
    if (_popupManager) _popupManager->ClosePopup(kLifeShopPopup);
}

}  // namespace pev
