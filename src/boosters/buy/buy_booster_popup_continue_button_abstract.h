#pragma once

#include <string>

#include "boosters/buy/buy_consumable_popup_continue_button_abstract.h"
#include "platform/base/event.h"

namespace pev {

// The buy button of an in-level booster: the units go to the saved model, then to the
// display copy, and every purchase, granted or refused, is announced to the booster buttons.
class BuyBoosterPopupContinueButtonAbstract : public BuyConsumablePopupContinueButtonAbstract {
  public:
    static constexpr const char* kSource = "buy_gameplay_booster";

    // Shared by every booster buy button; a bottom-booster button listens while its buy popup
    // is open.
    static EventSink<> OnBoosterBought() { return BoughtEvent().AsSink(); }

  protected:
    std::string GetStoreOpenEventSource() const override { return kSource; }
    void AddBoughtConsumables() override;
    // A new change set of what one purchase grants.
    virtual ConsumableData GetBoosterToAdd() const = 0;

  private:
    static Event<>& BoughtEvent();
};

// The buy button of a pre-level power-up: the units go to both copies, unreported.
class BuyPowerUpPopupContinueButtonAbstract : public BuyConsumablePopupContinueButtonAbstract {
  public:
    static constexpr const char* kSource = "buy_booster";

  protected:
    std::string GetStoreOpenEventSource() const override { return kSource; }
    void AddBoughtConsumables() override;
    virtual ConsumableData GetPowerUpToAdd() const = 0;
};

}  // namespace pev
