/*
 * Registers each concrete buy button under a string equal to its class name, together with the two
 * fields that can be set by name. All of them go through one template, since the buttons differ in
 * type and name only.
 */
#include "boosters/buy/register_buy_button_types.h"

#include "boosters/buy/buy_popup_continue_buttons.h"
#include "boosters/buy/buy_power_up_popup_continue_button_refill_life.h"
#include "platform/di/injectable_registry.h"

namespace pev {
namespace {

// Both fields are inherited, so any class derived from the consumable buy button fits as T. The
// name is typed by hand and nothing compares it with T.
template <class T>
void RegisterBuyButton(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("_button", &T::_button)
        .Field("buyBoosterPopup", &T::buyBoosterPopup);
}

}  // namespace

void RegisterBuyButtonTypes() {
    RegisterBuyButton<BuyBoosterPopupContinueButtonUndo>("BuyBoosterPopupContinueButtonUndo");
    RegisterBuyButton<BuyBoosterPopupContinueButtonMagnet>("BuyBoosterPopupContinueButtonMagnet");
    RegisterBuyButton<BuyBoosterPopupContinueButtonFreezeBomb>(
        "BuyBoosterPopupContinueButtonFreezeBomb");
    RegisterBuyButton<BuyBoosterPopupContinueButtonMix>("BuyBoosterPopupContinueButtonMix");
    // The variants that no popup uses are registered as well.
    RegisterBuyButton<BuyBoosterPopupContinueButtonHammer>("BuyBoosterPopupContinueButtonHammer");
    RegisterBuyButton<BuyBoosterPopupContinueButtonHorizontal>(
        "BuyBoosterPopupContinueButtonHorizontal");
    RegisterBuyButton<BuyBoosterPopupContinueButtonVertical>(
        "BuyBoosterPopupContinueButtonVertical");
    RegisterBuyButton<BuyBoosterPopupContinueButtonShuffle>("BuyBoosterPopupContinueButtonShuffle");
    RegisterBuyButton<BuyPowerUpPopupContinueButtonRocket>("BuyPowerUpPopupContinueButtonRocket");
    RegisterBuyButton<BuyPowerUpPopupContinueButtonCrossRocket>(
        "BuyPowerUpPopupContinueButtonCrossRocket");
    RegisterBuyButton<BuyPowerUpPopupContinueButtonBomb>("BuyPowerUpPopupContinueButtonBomb");
    // This one isn't built from the button templates, but it has the same base and so the same two
    // fields.
    RegisterBuyButton<BuyPowerUpPopupContinueButtonRefillLife>(
        "BuyPowerUpPopupContinueButtonRefillLife");
}

}  // namespace pev
