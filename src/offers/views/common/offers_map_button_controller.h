#pragma once

#include <memory>
#include <vector>

#include "offers/core/offer_system_controller.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// Shows the running offer's map button while the offer can be bought. An offer that sells
// several packages keeps its button until it is sold out; the end of an offer shows the next
// offer's button, or none.
class OffersMapButtonController : public engine::Behaviour {
  public:
    static constexpr const char* kInstanceName = "OffersMapButton";

    engine::Ref<engine::Transform> offersMapButtonParent;

    // Optional: a map built without the boot scene (some composed tests) has no offers.
    void Construct(di::Optional<OfferSystemController> offerSystemController,
                   std::shared_ptr<di::IInstantiator> instantiator);

    void ControlOfferAvailability();
    void OpenCurrentOffer();
    void CloseOfferMapButton();
    void OnOfferTimerFinished();
    void OnSuccess();
    void OnOfferPurchased() { OnSuccess(); }
    void OnOfferRestored() { OnSuccess(); }
    void OnOfferClaimedAction() { CloseOfferMapButton(); }

    engine::GameObject* MapButtonInstance() const { return mapButtonInstance_.Get(); }

  protected:
    void OnDestroy() override { subscriptions_.clear(); }

  private:
    std::shared_ptr<OfferSystemController> _offerSystemController;
    std::shared_ptr<di::IInstantiator> _instantiator;
    engine::Ref<engine::GameObject> mapButtonInstance_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace pev
