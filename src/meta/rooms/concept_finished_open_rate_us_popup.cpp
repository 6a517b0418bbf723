/*
 * Listens for finished rooms and, through a coroutine, may open the rating popup. Construct
 * subscribes, and each signal heard while the behaviour is active starts OpenAfterDelay, which
 * asks ShouldAsk once.
 */
#include "meta/rooms/concept_finished_open_rate_us_popup.h"

#include <utility>

#include "foundation/routines/wait_for.h"
#include "meta/rooms/room_buttons.h"
#include "startup/signals/meta_signals.h"

namespace pev {

void ConceptFinishedOpenRateUsPopup::Construct(engine::Ref<ConceptLoader> conceptLoader,
                                               std::shared_ptr<CoreDataModel> coreDataModel,
                                               std::shared_ptr<ConceptDataModel> conceptDataModel,
                                               std::shared_ptr<PopupManager> popupManager,
                                               std::shared_ptr<di::SignalBus> signalBus) {
    _conceptLoader = conceptLoader;
    _coreDataModel = std::move(coreDataModel);
    _conceptDataModel = std::move(conceptDataModel);
    _popupManager = std::move(popupManager);
    _signalBus = std::move(signalBus);
    conceptFinished_ = _signalBus->Subscribe<IConceptEvents::ConceptFinished>(
        [this](const IConceptEvents::ConceptFinished&) {
            // A signal heard while the behaviour is inactive is dropped, not postponed.
            if (isActiveAndEnabled()) StartCoroutine(OpenAfterDelay());
        });
}

engine::Routine ConceptFinishedOpenRateUsPopup::OpenAfterDelay() {
    // Read a frame later: whichever heard the signal first, the room loader has advanced.
    co_yield nullptr;
    // Room 4 with rating 0 goes on to the delay; room 5, or a rating of 1, ends here. The answer
    // is not checked again after the delay.
    if (!ShouldAsk(_conceptDataModel->CurrentConcept(), _coreDataModel->RatingByUser())) co_return;
    co_yield WaitFor::Seconds(_popupDelayTime);
    _popupManager->OpenPopup(room_popups::kRateUs, true);
}

}  // namespace pev
