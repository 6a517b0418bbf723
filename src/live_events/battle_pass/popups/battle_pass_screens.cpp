/*
 * Fills the pass's reward lists and pays out what is still owed. The list screens clone a hidden
 * template once per reward and hand the step or item over as an extra construction argument; each
 * clone then draws itself from its own Construct. The two claim classes pay through the controller
 * first, then start a flight whose end callback moves the popups on. When the payment or the
 * flight is not possible, they move on at once, so the player is not left on the screen.
 */
#include "live_events/battle_pass/popups/battle_pass_screens.h"

#include <exception>
#include <utility>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "live_events/battle_pass/controller/battle_pass_popup_names.h"
#include "platform/engine/debug.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"

namespace pev {

namespace {

// Null entries are not counted, so a list of one item and one null gives 1 and is drawn as a
// single reward, not as a chest.
std::size_t ItemCount(const ConsumableData& data) {
    std::size_t count = 0;
    for (const auto& item : data.ConsumableItems)
        if (item) ++count;
    return count;
}

// A free function taking the manager, so that the flight's end callback can use it without
// touching the button that started the flight.
void CloseAndOpenFinished(PopupManager& popupManager) {
    popupManager.CloseThenOpenPopup(BattlePassPopupNames::FinishedUnclaimedRewardsPopup,
                                    BattlePassPopupNames::FinishedPopup, true);
}

}  // namespace

// ---- Reminder ----

void BattlePassReminderPopupUI::Construct(
    std::shared_ptr<BattlePassController> battlePassController,
    std::shared_ptr<di::IInstantiator> instantiator) {
    _battlePassController = std::move(battlePassController);
    _instantiator = std::move(instantiator);
    // Builds the cells, so both members must be stored first.
    SetUI();
}

void BattlePassReminderPopupUI::SetUI() {
    if (!_battlePassController || !_instantiator || !_paidRewardTemplate) {
        engine::Debug::LogError(
            "BattlePassReminderPopupUI | The reward list cannot be built: its template, the "
            "battle pass or the instantiator is missing.");
        return;
    }
    engine::InstantiateOptions options;
    options.parent = _rewardsParentTransform.Get();
    const int earned = _battlePassController->GetCurrentStepTemp();
    // Both bounds are exclusive. With 5 as the earned step and a StepCount of 30, steps 1 to 4 get
    // a cell; with a StepCount of 3, only 1 and 2 do. An earned step of 0 or 1 gives an empty
    // list.
    for (int step = 1; step < earned && step < _battlePassController->StepCount(); ++step) {
        // The step is wrapped as std::optional<int> to match the parameter type of the cell's
        // Construct.
        auto* cell = _instantiator->InstantiatePrefabForComponent<BattlePassReminderPopupReward>(
            *_paidRewardTemplate, options, std::optional<int>(step));
        if (!cell) continue;
        // The template itself stays hidden in the popup.
        cell->gameObject()->SetActive(true);
        // Counts only cells that were really created, so CellCount can be lower than the number of
        // steps walked.
        ++_cellCount;
    }
}

void BattlePassReminderPopupUI::OnEnable() {
    if (_battlePassController) {
        _battlePassController->StartEventSequence(_eventSource);
        _battlePassController->SendOpenEvent();
    }
    // Runs at each enable and does not depend on the controller: the list moves to position 1.0
    // over kScrollDuration, one second.
    if (auto* scroll = _scrollRect.Get()) {
        tween::To(scroll, &engine::ScrollRect::verticalNormalizedPosition,
                  &engine::ScrollRect::SetVerticalNormalizedPosition, 1.0f, kScrollDuration);
    }
}

void BattlePassReminderPopupReward::Construct(
    std::shared_ptr<BattlePassController> battlePassController, std::optional<int> rewardIndex) {
    _battlePassController = std::move(battlePassController);
    // The hidden template is built without a step and shows nothing.
    if (!rewardIndex || !_battlePassController) return;
    // Stays -1 in the template, which returned above.
    _rewardIndex = *rewardIndex;
    // A step whose reward cannot be read becomes an empty reward. SetUI then finds no items and
    // returns, and the exception does not break off the loop that is creating the other cells.
    try {
        _reward = _battlePassController->GetStepReward(_rewardIndex, true).Copy();
    } catch (const std::exception&) {
        _reward = ConsumableData{};
    }
    SetUI();
}

void BattlePassReminderPopupReward::SetUI() {
    // Three cases: no items leaves the cell as the template looks, one item shows picture and
    // amount, two or more show the chest instead.
    const std::size_t items = ItemCount(_reward);
    if (items == 0) return;
    if (items == 1) {
        if (!_uiHelper) return;
        const auto [reference, text] = _uiHelper->GetConsumableItemByDataStringSingle(_reward);
        if (_rewardImage && reference) _rewardImage->SetSprite(reference->sprite.Get());
        if (_rewardCount) _rewardCount->SetText(text);
        return;
    }
    if (_rewardImage) _rewardImage->gameObject()->SetActive(false);
    if (_rewardCount) _rewardCount->gameObject()->SetActive(false);
    if (!_chestImage) return;
    _chestImage->gameObject()->SetActive(true);
    if (!_battlePassController) return;
    const auto& sprites = _battlePassController->ChestSpritesDict();
    // The chest is already visible here, so a step without an entry in the dictionary keeps the
    // sprite the image came with.
    if (auto it = sprites.find(_rewardIndex); it != sprites.end())
        _chestImage->SetSprite(it->second.Get());
}

// ---- Unclaimed rewards ----

void BattlePassUnclaimedRewardScreenUI::Construct(
    std::shared_ptr<BattlePassController> battlePassController,
    std::shared_ptr<di::IInstantiator> instantiator) {
    _battlePassController = std::move(battlePassController);
    _instantiator = std::move(instantiator);
    SetUI();
}

void BattlePassUnclaimedRewardScreenUI::SetUI() {
    if (!_battlePassController || !_instantiator || !_rewardTemplate) {
        engine::Debug::LogError(
            "BattlePassUnclaimedRewardScreenUI | The reward list cannot be built: its template, "
            "the battle pass or the instantiator is missing.");
        return;
    }
    // Only displays the rewards; paying them is left to BattlePassUnclaimedRewardButtonListener.
    const ConsumableData rewards = _battlePassController->GetUnclaimedRewards();
    engine::InstantiateOptions options;
    options.parent = _rewardsParentTransform.Get();
    for (const auto& item : rewards.ConsumableItems) {
        // Null items get no entry: a list of item, null, item makes two.
        if (!item) continue;
        auto* entry = _instantiator->InstantiatePrefabForComponent<BattlePassUnclaimedScreenReward>(
            *_rewardTemplate, options, std::optional<ConsumableItem>(*item));
        if (entry) entry->gameObject()->SetActive(true);
    }
}

void BattlePassUnclaimedScreenReward::Construct(std::optional<ConsumableItem> consumableItem) {
    // The template is built without an item, so _reward stays empty and SetUI returns before
    // touching the image or the text.
    if (consumableItem) _reward.emplace(*consumableItem);
    SetUI();
}

void BattlePassUnclaimedScreenReward::SetUI() {
    if (!_reward || !_uiHelper) return;
    const auto [reference, text] = _uiHelper->GetSingleItemDataString(*_reward);
    if (_rewardImage && reference) _rewardImage->SetSprite(reference->sprite.Get());
    if (_rewardCount) _rewardCount->SetText(text);
}

void BattlePassUnclaimedRewardButtonListener::Construct(
    std::shared_ptr<BattlePassController> battlePassController,
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
    std::shared_ptr<PopupManager> popupManager) {
    _battlePassController = std::move(battlePassController);
    _inOutControllerReferences = std::move(inOutControllerReferences);
    _popupManager = std::move(popupManager);
}

void BattlePassUnclaimedRewardButtonListener::OnClickListener() {
    gameObject()->SetActive(false);
    if (!_battlePassController) {
        ClosePopup();
        return;
    }
    // Taken before GiveUnclaimedRewards, because the flight has to show the list as it stood
    // before the payment.
    const ConsumableData rewards = _battlePassController->GetUnclaimedRewards();
    // The order matters: the payment is tried before the flight controller is checked, so a
    // missing animation costs the player the flight but not the rewards.
    if (!_battlePassController->GiveUnclaimedRewards() || !_floatInOutController) {
        ClosePopup();
        return;
    }
    // The popup manager outlives this screen; the flight's end may come after it.
    std::weak_ptr<PopupManager> manager = _popupManager;
    // Captures only the weak pointer and not this. If the manager is gone when the flight ends,
    // nothing happens.
    InOutController<ConsumableData>::EndAction onEnded = [manager] {
        if (auto m = manager.lock()) CloseAndOpenFinished(*m);
    };
    _floatInOutController->StartInoutSequence(rewards, transform()->position(), onEnded,
                                              _inOutControllerReferences, "", kLayerOrder);
}

void BattlePassUnclaimedRewardButtonListener::ClosePopup() {
    if (_popupManager) CloseAndOpenFinished(*_popupManager);
}

// ---- Bonus bank ----

void BattlePassBonusBankClaimController::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<BattlePassController> battlePassController,
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences) {
    _popupManager = std::move(popupManager);
    _battlePassController = std::move(battlePassController);
    _inOutControllerReferences = std::move(inOutControllerReferences);
}

void BattlePassBonusBankClaimController::OnEnable() {
    // A popup opened over this screen and closed enables it again: pay at the first only.
    if (_claimed) return;
    // Marked before the payment is tried, so a payment that fails is not tried again at the next
    // enable either.
    _claimed = true;
    // As with the unclaimed rewards, the payment comes before the check for the flight controller.
    // A refused payment or a missing controller closes the screen straight away.
    if (!_battlePassController || !_battlePassController->GiveBonusBankReward() ||
        !_chestInOutControllerReferences) {
        Close();
        return;
    }
    std::weak_ptr<PopupManager> manager = _popupManager;
    InOutController<ConsumableData>::EndAction onEnded = [manager] {
        if (auto m = manager.lock())
            m->ClosePopup(BattlePassPopupNames::BonusBankClaimScreen, false);
    };
    // Here the reward is read after the payment, so GetBonusBankReward must still return the paid
    // amount once GiveBonusBankReward has succeeded.
    _chestInOutControllerReferences->StartInoutSequence(
        _battlePassController->GetBonusBankReward(), engine::Vector3{0, 0, 0}, onEnded,
        _inOutControllerReferences, "", kLayerOrder);
}

void BattlePassBonusBankClaimController::Close() {
    if (_popupManager) _popupManager->ClosePopup(BattlePassPopupNames::BonusBankClaimScreen, false);
}

}  // namespace pev
