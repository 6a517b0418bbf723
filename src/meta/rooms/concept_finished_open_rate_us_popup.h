#pragma once

#include <memory>

#include "foundation/models/concept_data_model.h"
#include "foundation/models/core_data_model.h"
#include "meta/loading/concept_loader.h"
#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// Asks for a rating after a room change: when the room reached is even (rooms 2, 4, 6...)
// and the player has not rated yet, "Popup_RateUs" opens `_popupDelayTime` seconds later.
// The room is read a frame after the signal, so the room loader's advance is counted.
class ConceptFinishedOpenRateUsPopup : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "ConceptFinishedOpenRateUsPopup";

    float _popupDelayTime = 1.0f;

    // The room loader comes first among the dependencies: it subscribes before this does.
    void Construct(engine::Ref<ConceptLoader> conceptLoader,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<ConceptDataModel> conceptDataModel,
                   std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<di::SignalBus> signalBus);

    static bool ShouldAsk(std::int32_t currentConcept, int ratingByUser) {
        return currentConcept % 2 == 0 && ratingByUser < 1;
    }

  protected:
    void OnDestroy() override { conceptFinished_.Reset(); }

  private:
    engine::Routine OpenAfterDelay();

    engine::Ref<ConceptLoader> _conceptLoader;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription conceptFinished_;
};

}  // namespace pev
