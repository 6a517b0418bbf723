#pragma once

#include <cstdint>
#include <memory>

#include "offers/core/offer_system_controller.h"
#include "offers/views/common/offers_system_timer_base.h"
#include "platform/base/event.h"

namespace pev {

// The running offer's countdown: publishes the remaining time each second (while the offer can
// be bought, and at 0) and ends the offer at 0.
class OfferPackageDurationTimer : public OffersSystemTimerBase {
  public:
    void Construct(std::shared_ptr<OfferSystemController> offersSystemController);

  protected:
    void OnDestroy() override { availability_.Reset(); }
    void GetValues() override;
    void UpdateText(std::int64_t seconds) override;
    void OnTimerFinishActions() override;

  private:
    std::shared_ptr<OfferSystemController> _offersSystemController;
    Subscription availability_;
};

}  // namespace pev
