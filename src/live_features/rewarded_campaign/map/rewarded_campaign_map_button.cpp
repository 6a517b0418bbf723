/*
 * Shows the campaign's map button while a campaign is available, opens the popup on a click, and
 * places the campaign's backgrounds. The button controller listens for the campaign state signal
 * while enabled and asks the campaign controller afresh each time, so the signal's content does
 * not matter. The button and its timer are switched together.
 */
#include "live_features/rewarded_campaign/map/rewarded_campaign_map_button.h"

#include <utility>

#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"
#include "live_features/rewarded_campaign/timers/rewarded_campaign_timers.h"
#include "startup/signals/feature_signals.h"

namespace pev {

void RewardedCampaignMapButtonListener::OnClickListener() {
    // Without a popup manager a click does nothing.
    if (_popupManager) _popupManager->OpenPopup(RewardedCampaignPopupNames::kPopup, true);
}

void RewardedCampaignPopupMapButtonController::Construct(
    std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
    std::shared_ptr<di::SignalBus> signalBus) {
    // Both dependencies must be stored before the OnEnable call below, which returns at once when
    // there is no signal bus.
    _rewardedCampaignSystemController = std::move(rewardedCampaignSystemController);
    _signalBus = std::move(signalBus);
    // A scene object is injected after its first enable: that enable is made up for here.
    if (isActiveAndEnabled()) OnEnable();
}

void RewardedCampaignPopupMapButtonController::OnEnable() {
    // An enable that comes before injection ends here; Construct repeats it later.
    if (!_signalBus) return;
    state_ = _signalBus->Subscribe<ICampaignSystem::ControlRewardedCampaignState>(
        [this](const auto&) { ControlCurrentIAPCampaignState(); });
    // Signals raised while this was disabled went unheard, so the state is checked once straight
    // away.
    ControlCurrentIAPCampaignState();
}

void RewardedCampaignPopupMapButtonController::OnDisable() {
    // The handler captures this, so it must not stay connected while the object is disabled.
    state_.Reset();
}

void RewardedCampaignPopupMapButtonController::ControlCurrentIAPCampaignState() {
    // A missing controller counts as no campaign and closes the button.
    if (_rewardedCampaignSystemController &&
        _rewardedCampaignSystemController->IsAnyRewardedCampaignAvailable())
        StartWhileActiveTimer();
    else
        CloseMapButton();
}

void RewardedCampaignPopupMapButtonController::StartWhileActiveTimer() {
    auto* button = mapButtonObject.Get();
    auto* timer = activeTimer.Get();
    if (!button || !timer) return;
    // Opens only when both parts are off, so a repeated signal does not restart a running timer.
    if (button->activeSelf() || timer->enabled()) return;
    button->SetActive(true);
    timer->SetEnabled(true);
}

void RewardedCampaignPopupMapButtonController::CloseMapButton() {
    auto* button = mapButtonObject.Get();
    auto* timer = activeTimer.Get();
    if (!button || !timer) return;
    // The mirror of the opening rule: closes only when both parts are on, so a repeated signal
    // changes nothing.
    if (!button->activeSelf() || !timer->enabled()) return;
    button->SetActive(false);
    timer->SetEnabled(false);
}

// The subclass picks the template and this shared step places it. Each call makes a new instance,
// so call it once per view.
void CampaignAbstractBgInitializer::InitBackground() {
    const auto background = GetCurrentBackGround();
    if (!background) return;
    background->Instantiate(parentBackgroundTransform.Get());
}

engine::Ref<const engine::ObjectTemplate>
RewardedCampaignMapButtonBgInitializer::GetCurrentBackGround() {
    // Without a controller the Ref is empty, and InitBackground then places nothing.
    return rewardedCampaignSystemController
               ? rewardedCampaignSystemController->GetCurrentMapCampaignBGObject()
               : engine::Ref<const engine::ObjectTemplate>();
}

engine::Ref<const engine::ObjectTemplate>
RewardedCampaignPopupBgInitializer::GetCurrentBackGround() {
    return rewardedCampaignSystemController
               ? rewardedCampaignSystemController->GetCurrentPopupCampaignBGObject()
               : engine::Ref<const engine::ObjectTemplate>();
}

}  // namespace pev
