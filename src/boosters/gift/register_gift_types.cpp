/*
 * Registers the gift claim button as an injectable component, with its button and the three
 * references it works on.
 */
#include "boosters/gift/register_gift_types.h"

#include "boosters/gift/gift_boosters_popup_claim_button.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterGiftTypes() {
    using Button = GiftBoostersPopupClaimButton;
    // _button is not declared by the class itself; it is inherited through AbstractButtonListener.
    di::RegisterComponent<Button>("GiftBoostersPopupClaimButton")
        .Field("_button", &Button::_button)
        .Field("tutorialStepGiftConsumables", &Button::tutorialStepGiftConsumables)
        .Field("giftBoostersPopup", &Button::giftBoostersPopup)
        .Field("inOutController", &Button::inOutController);
}

}  // namespace pev
