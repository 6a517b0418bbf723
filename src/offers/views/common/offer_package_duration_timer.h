#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "offers/core/offer_system_controller.h"
#include "offers/views/common/offers_system_timer_base.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"

namespace pev {

// The running offer's countdown: publishes the remaining time each second (while the offer can
// be bought, and at 0) and ends the offer at 0.
class OfferPackageDurationTimer : public OffersSystemTimerBase {
  public:
    void Construct(di::Optional<OfferSystemController> offersSystemController);

  protected:
    void OnDestroy() override { availability_.Reset(); }
    void GetValues() override;
    void UpdateText(std::int64_t seconds) override;
    void OnTimerFinishActions() override;
    // Where the remaining time goes: the controller's timer-changed event.
    virtual void ShowText(const std::string& text);

    std::shared_ptr<OfferSystemController> _offersSystemController;

  private:
    Subscription availability_;
};

// Shows the running offer's remaining time as the duration timer publishes it.
class OfferTimerBehaviour : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _timerText;

    void Construct(di::Optional<OfferSystemController> offersSystemController);
    void UpdateText(const std::string& text);

  protected:
    void OnEnable() override;
    void OnDisable() override { timerChanged_.Reset(); }

  private:
    std::shared_ptr<OfferSystemController> _offersSystemController;
    Subscription timerChanged_;
};

}  // namespace pev
