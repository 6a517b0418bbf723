#pragma once

#include <memory>
#include <string>

#include "offers/core/offer_system_controller.h"
#include "platform/di/injection.h"
#include "sequence/engine/new_sequence_element.h"

namespace pev {

// The offers' first step of the "Map" list: with no offer running it asks for one, so the
// next step of the same run already sees a newly chosen offer. It never opens a popup.
// Without the offers composed it has nothing to do.
class OffersAvailabilityControlSequenceNew final : public NewSequenceElement {
  public:
    static constexpr std::string_view kName = "OffersAvailabilityControl";

    PEV_INJECT(OffersAvailabilityControlSequenceNew,
               di::Optional<OfferSystemController> offerSystemController);

    std::string Name() const override { return std::string(kName); }
    bool HasAction() override {
        return _offerSystemController &&
               _offerSystemController->GetActiveOfferController() == nullptr;
    }
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;

  private:
    std::shared_ptr<OfferSystemController> _offerSystemController;
};

}  // namespace pev
