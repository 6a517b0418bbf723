/*
 * Backs the two shop-rewards popups: one view turns a click into a page change and a popup close,
 * the other shifts its container once. Both get their collaborators through Construct and check
 * them before use, so a missing one skips its part of the work. Construct has to run before the
 * first OnEnable, which settles the position and does not do so again.
 */
#include "tutorial/steps/features/shop_rewards_tutorial_views.h"

#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "ui/audio/audio_controller.h"

namespace pev {

void ShopRewardsTutorialButton::Construct(di::Optional<SliderMenuController> sliderMenuController,
                                          std::shared_ptr<PopupManager> popupManager) {
    _sliderMenuController = engine::Ref<SliderMenuController>(sliderMenuController.Get().get());
    _popupManager = std::move(popupManager);
}

void ShopRewardsTutorialButton::OnClickListener() {
    if (SliderMenuController* pager = _sliderMenuController.Get()) pager->SlideScreen(screenIndex);
    if (_popupManager) static_cast<void>(_popupManager->ClosePopup(kPopup, false));
}

void ShopRewardsTutorialStepTwoUI::Construct(
    std::shared_ptr<PlayerData> playerData,
    di::Optional<IInterstitialShowCondition> interstitialShowCondition) {
    _playerData = std::move(playerData);
    _interstitialShowCondition = std::move(interstitialShowCondition).Get();
}

bool ShopRewardsTutorialStepTwoUI::ShouldMoveDown() const {
    std::int64_t removeAds = 0;
    if (_playerData) {
        if (auto item = _playerData->ConsumableData()[ConsumableNames::RemoveAds])
            removeAds = item->Amount();
    }
    // Missing player data counts as amount 0, but a missing condition gives false, so the content
    // moves up.
    return removeAds < 1 && _interstitialShowCondition &&
           _interstitialShowCondition->CanShowInterstitial();
}

void ShopRewardsTutorialStepTwoUI::UpdateTutorialPosition() {
    if (ShouldMoveDown()) return;
    if (engine::RectTransform* container = _tutorialContainerRectTransform.Get()) {
        auto position = container->anchoredPosition();
        position.y += kMoveUp;
        container->SetAnchoredPosition(position);
    }
}

void ShopRewardsTutorialStepTwoUI::OnEnable() {
    if (_positioned) return;
    // The move is relative, so a second run would add to the first: y 0 would become 160, then
    // 320.
    _positioned = true;
    UpdateTutorialPosition();
}

}  // namespace pev
