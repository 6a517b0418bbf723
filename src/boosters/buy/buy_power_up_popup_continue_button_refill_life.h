#pragma once

#include <cstdint>
#include <string>

#include "boosters/buy/buy_consumable_popup_continue_button_abstract.h"

namespace pev {

// The life shop's refill: every missing life for coins.
class BuyPowerUpPopupContinueButtonRefillLife final
    : public BuyConsumablePopupContinueButtonAbstract {
  public:
    static constexpr const char* kSource = "LifeShop";
    static constexpr const char* kStoreSource = "life_shop";
    static constexpr const char* kNothingToRefill =
        "BuyPowerUpPopupContinueButtonRefillLife | Lives are full or unlimited; no coins taken.";

  protected:
    std::string _boosterName() const override { return kSource; }
    std::string GetStoreOpenEventSource() const override { return kStoreSource; }
    std::int32_t GetConsumablePrice() const override;
    void AddBoughtConsumables() override;
    // A shop left open while lives came back to the cap (or unlimited time began) would take
    // the coins and add nothing: then it only refreshes the shop.
    bool CanSell() override;
};

}  // namespace pev
