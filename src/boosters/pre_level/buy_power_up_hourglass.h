#pragma once

#include "boosters/buy/buy_popup_continue_buttons.h"

namespace pev {

namespace buy_button_names {
inline constexpr char kHourglass[] = "Hourglass";
}  // namespace buy_button_names

// The button of the hourglass buy popup: 3 hourglasses for coins.
class BuyPowerUpPopupContinueButtonHourglass final
    : public BuyPowerUpButtonOf<buy_button_names::kHourglass, &ConsumablePrice::MpPowerUp2Price,
                                buy_button_items::kMPPowerUp2> {};

}  // namespace pev
