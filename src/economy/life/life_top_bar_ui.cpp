/*
 * Shows lives in the top bar and opens the life shop from its button. A set of null-tolerant
 * readers takes lives, cap and unlimited state from whichever player-data copy is passed in. The
 * bar redraws fully on each display-copy change and timer update, while the button decides from
 * the saved model.
 */
#include "economy/life/life_top_bar_ui.h"

#include <string>
#include <utility>

#include "foundation/player_data/consumable_item_extensions.h"
#include "foundation/player_data/consumable_names.h"

namespace pev {

// Missing data and a missing item both read as 0, so callers need no null tests.
std::int64_t LifeReading::Lives(const PlayerData* data) {
    if (!data) return 0;
    auto item = data->ConsumableData().Item(ConsumableNames::Energy);
    return item ? item->Amount() : 0;
}

std::int64_t LifeReading::Cap(const PlayerData* data) {
    if (!data) return 0;
    auto item = data->ConsumableData().Item(ConsumableNames::Energy);
    return item ? item->MaxCount() : 0;
}

bool LifeReading::Unlimited(const PlayerData* data) {
    if (!data) return false;
    auto item = data->ConsumableData().Item(ConsumableNames::UnlimitedEnergy);
    return item && ConsumableItemExtensions::HasUnlimited(*item);
}

// ---- bar

void LifeTopBarUI::Construct(di::Optional<LifeController> lifeController,
                             di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData) {
    _lifeController = std::move(lifeController).Get();
    _uiPlayerData = std::move(uiPlayerData).Get();
}

// Draws once before subscribing, so the bar is right without waiting for a change.
void LifeTopBarUI::Awake() {
    UpdateUI();
    if (_uiPlayerData) {
        dataChanged_ = _uiPlayerData->ConsumableData().OnChanged(
            [this](ConsumableData&, const ConsumableData&) { UpdateUI(); });
    }
    if (_energyTimer)
        timerUpdate_ = _energyTimer->ShouldValuesUpdate().Subscribe([this] { UpdateUI(); });
}

// Paired with Awake, not with enabling, so a disabled bar keeps its subscriptions.
void LifeTopBarUI::OnDestroy() {
    dataChanged_.Reset();
    timerUpdate_.Reset();
}

void LifeTopBarUI::UpdateUI() {
    const PlayerData* display = _uiPlayerData.get();
    const bool unlimited = LifeReading::Unlimited(display);
    const std::int64_t lives = LifeReading::Lives(display);
    // The controller's cap comes from the saved model; without a controller the display copy's own
    // cap is used.
    const std::int64_t limit =
        _lifeController ? _lifeController->LifeLimit() : LifeReading::Cap(display);
    // With 3 of 5 lives the plus and the button are on; at 5 of 5, or during unlimited time, both
    // are off.
    const bool canBuy = !unlimited && lives < limit;
    if (plusButton) plusButton->SetActive(canBuy);
    if (button) button->SetInteractable(canBuy);
    if (lifeImage) lifeImage->SetSprite(unlimited ? unlimitedLifeIcon.Get() : singleLifeIcon.Get());
    if (lifeCountText) {
        lifeCountText->gameObject()->SetActive(!unlimited);
        if (!unlimited) lifeCountText->SetText(std::to_string(lives));
    }
}

// ---- bar button

void LifeBarButtonListener::Construct(std::shared_ptr<PopupManager> popupManager,
                                      std::shared_ptr<PlayerData> playerData) {
    _popupManager = std::move(popupManager);
    _playerData = std::move(playerData);
}

void LifeBarButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->OpenPopup(kLifeShopPopup, true);
}

// Skips the base activation when saved lives equal the cap or unlimited time runs, since there is
// nothing to buy.
void LifeBarButtonListener::TryActivateButton() {
    const PlayerData* saved = _playerData.get();
    if (!saved) return;
    if (LifeReading::Lives(saved) == LifeReading::Cap(saved) || LifeReading::Unlimited(saved))
        return;
    AbstractButtonListener::TryActivateButton();
}

}  // namespace pev
