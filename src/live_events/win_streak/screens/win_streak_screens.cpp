/*
 * Fills the win streak's info and unclaimed-rewards screens. Injection drives the reward list: the
 * screen's Construct builds it, creating one entry per item, and each entry draws itself when its
 * own Construct receives that item.
 */
#include "live_events/win_streak/screens/win_streak_screens.h"

#include <utility>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "live_events/win_streak/audio/win_streak_audio_controller.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {

void WinStreakInfoPopup::Start() {
    if (_winStreakAudioController) _winStreakAudioController->PlayWinStreakInfoPopup();
}

void WinScreenUnclaimedRewardScreenUI::Construct(
    std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<di::IInstantiator> instantiator) {
    _winStreakDataController = std::move(winStreakDataController);
    _instantiator = std::move(instantiator);
    // The list is built on injection, so the template and parent must be set by then. SetUI does
    // not remove earlier entries; a second call would add the whole list again.
    SetUI();
}

void WinScreenUnclaimedRewardScreenUI::SetUI() {
    if (!_winStreakDataController || !_instantiator || !_rewardTemplate) {
        engine::Debug::LogError(
            "WinScreenUnclaimedRewardScreenUI | The reward list cannot be built: its template, "
            "the win-streak data or the instantiator is missing.");
        return;
    }
    const ConsumableData rewards = _winStreakDataController->GetAllUnclaimedRewards();
    engine::InstantiateOptions options;
    options.parent = _rewardsParentTransform.Get();
    for (const auto& item : rewards.ConsumableItems) {
        if (!item) continue;
        // The item travels as an extra argument and arrives in the entry's Construct, so the entry
        // is already filled in before it is made visible.
        auto* entry = _instantiator->InstantiatePrefabForComponent<WinStreakUnclaimedScreenReward>(
            *_rewardTemplate, options, std::optional<ConsumableItem>(*item));
        // The template itself stays hidden in the screen.
        if (entry) entry->gameObject()->SetActive(true);
    }
}

void WinStreakUnclaimedScreenReward::Construct(std::optional<ConsumableItem> consumableItem) {
    // Without an item _reward stays empty and SetUI returns early, leaving picture and text
    // untouched.
    if (consumableItem) _reward.emplace(*consumableItem);
    SetUI();
}

void WinStreakUnclaimedScreenReward::SetUI() {
    if (!_reward || !_uiHelper) return;
    const auto [reference, text] = _uiHelper->GetSingleItemDataString(*_reward);
    // A missing reference skips only the picture; the amount is still written.
    if (_rewardImage && reference) _rewardImage->SetSprite(reference->sprite.Get());
    if (_rewardCount) _rewardCount->SetText(text);
}

}  // namespace pev
