/*
 * Sells a life refill at one price, however many lives are missing: CanSell lets a click through
 * only while there is something to refill, and after the payment AddBoughtConsumables passes the
 * lives to the life controller.
 */
#include "boosters/buy/buy_power_up_popup_continue_button_refill_life.h"

#include "economy/life/life_shop_popup_ui.h"
#include "economy/life/life_top_bar_ui.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev {

std::int32_t BuyPowerUpPopupContinueButtonRefillLife::GetConsumablePrice() const {
    const ConsumablePrice* prices = Prices();
    return prices ? prices->EnergyRefillPrice() : 0;
}

void BuyPowerUpPopupContinueButtonRefillLife::AddBoughtConsumables() {
    if (!lifeController) return;
    // Passes the whole limit, not the missing count: at 2 of 5 lives the argument is 5, not 3.
    lifeController->AddLife(lifeController->LifeLimit(), true, kSource, true);
}

bool BuyPowerUpPopupContinueButtonRefillLife::CanSell() {
    const bool unlimited = (lifeController && lifeController->HasUnlimitedLife()) ||
                           LifeReading::Unlimited(PlayerData.get());
    // Without a controller the cap is read from the saved model.
    const std::int64_t limit =
        lifeController ? lifeController->LifeLimit() : LifeReading::Cap(PlayerData.get());
    // With a limit of 5, 4 lives sell and 5 do not.
    if (!unlimited && LifeReading::Lives(PlayerData.get()) < limit) return true;
    engine::Debug::Log(kNothingToRefill);
    engine::GameObject* root = buyBoosterPopup && buyBoosterPopup->ObjectInScene
                                   ? buyBoosterPopup->ObjectInScene.Get()
                                   : gameObject();
    if (auto* shop = root->GetComponentInChildren<LifeShopPopupUI>(true)) shop->SetUI();
    return false;
}

}  // namespace pev
